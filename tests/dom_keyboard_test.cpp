// The page's keyboard on the cases the browser test's key table does not
// type: the codes' positions, AltGr, Alt with keypad digits, the keypad with
// and without Num Lock, layouts other than the US one, the page's own keys.
#include "host/common/dom_keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"

namespace lifebench {
namespace {

TEST(DomKeyboardTest, CodesNameTheKeysUsbPositions) {
  struct Case {
    const char* code;
    KeyUsage key;
  } cases[] = {{"KeyA", usage::A},        {"KeyZ", usage::Z},         {"Digit1", usage::Digit1},
               {"Digit0", usage::Digit0}, {"F1", usage::F1},          {"F12", usage::F12},
               {"Numpad1", usage::Kp1},   {"Numpad0", usage::Kp0},    {"NumpadDecimal", usage::KpPeriod},
               {"Enter", usage::Return},  {"ArrowUp", usage::Up},     {"IntlBackslash", usage::NonUsBackslash},
               {"AltRight", usage::RightAlt}, {"Quote", usage::Apostrophe},
               // no PC key
               {"", 0}, {"Key", 0}, {"Keya", 0}, {"F13", 0}, {"F0", 0}, {"Digit10", 0}, {"Numpad", 0},
               {"MediaPlayPause", 0}};
  for (const Case& c : cases) EXPECT_EQ(dom_key_usage(c.code), c.key) << c.code;
}

class DomKeyboardKeys : public ::testing::Test {
 protected:
  void SetUp() override { kbd_reset(); }
  DomKeyEvent ev(const char* code, char32_t key, bool shift = false, bool ctrl = false, bool alt = false,
                 bool altgraph = false) {
    DomKeyEvent e;
    e.code = code;
    e.key = key;
    e.shift = shift;
    e.ctrl = ctrl;
    e.alt = alt;
    e.altgraph = altgraph;
    return e;
  }
  std::vector<std::uint16_t> words;
  std::vector<Action> actions;
  DomKeyboard keyboard{[this](Keystroke k) { words.push_back(k.word); }, [this](Action a) { actions.push_back(a); }};
};

TEST_F(DomKeyboardKeys, LayoutCharactersComeWithTheUsScanCode) {
  keyboard.key_down(ev("KeyQ", 'a'));          // AZERTY: the key at US Q types a
  keyboard.key_down(ev("Semicolon", 0xF6));    // German: o umlaut, Latin-1
  keyboard.key_down(ev("KeyE", 0x20AC));       // the euro sign is not in the font: nothing
  keyboard.key_down(ev("KeyQ", 'a', false, true));  // Ctrl with the layout's letter
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x1061, 0x27F6, 0x1E01}));
}

TEST_F(DomKeyboardKeys, AltGrTypesTheLayoutsCharacter) {
  keyboard.key_down(ev("KeyQ", '@', false, true, true, true));  // AltGr+Q on a German layout
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x1040}));
  EXPECT_EQ(bioskey(2) & (kCtrlDown | kAltDown), kCtrlDown | kAltDown) << "the live state is the keys held";
}

TEST_F(DomKeyboardKeys, AltWithKeypadDigitsTypesTheCodeWhenAltIsReleased) {
  keyboard.key_down(ev("AltLeft", 0, false, false, true));
  for (const char* d : {"Numpad2", "Numpad1", "Numpad0"}) keyboard.key_down(ev(d, d[6], false, false, true));
  EXPECT_TRUE(words.empty());
  keyboard.key_up(ev("AltLeft", 0));
  keyboard.key_down(ev("AltLeft", 0, false, false, true));
  keyboard.key_down(ev("Numpad0", '0', false, false, true));
  keyboard.key_up(ev("AltLeft", 0));  // code 0: nothing
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x00D2}));
}

TEST_F(DomKeyboardKeys, TheKeypadTypesDigitsWithNumLockAndIsTheEditingBlockWithout) {
  keyboard.key_down(ev("Numpad7", '7'));
  keyboard.key_down(ev("NumpadDecimal", '.'));
  keyboard.key_down(ev("Numpad7", 0));  // "Home": Num Lock off
  keyboard.key_down(ev("Numpad5", 0));  // "Clear": no key
  keyboard.key_down(ev("Numpad1", '1', false, true));  // Ctrl: Ctrl-End either way
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x4737, 0x532E, 0x4700, 0x7500}));
}

TEST_F(DomKeyboardKeys, TheWindowsKeysAreAnsweredAndNeverTyped) {
  EXPECT_EQ(keyboard.key_down(ev("F11", 0)), HostKey::FullScreen);
  EXPECT_EQ(keyboard.key_down(ev("F12", 0)), HostKey::Picture);
  EXPECT_EQ(keyboard.key_down(ev("F12", 0, true)), HostKey::Record);
  DomKeyEvent repeat = ev("F12", 0);
  repeat.repeat = true;
  EXPECT_EQ(keyboard.key_down(repeat), HostKey::None);
  EXPECT_TRUE(words.empty());
}

TEST_F(DomKeyboardKeys, ThePagesOwnKeysAskForActionsAndAreNeverTyped) {
  set_f1_query([] { return true; });
  keyboard.key_down(ev("KeyZ", 'Z', true, true));  // Ctrl+Shift+Z: undo
  keyboard.key_down(ev("KeyW", 'Z', true, true));  // a layout's Z elsewhere: undo too
  keyboard.key_down(ev("F1", 0));                  // the key list
  keyboard.key_down(ev("KeyZ", 'z', false, true));  // Ctrl+Z: the program's
  keyboard.key_down(ev("KeyQ", 'Q', true, true));   // no action: Ctrl-Q
  set_f1_query(nullptr);
  keyboard.key_down(ev("F1", 0));                   // no key list: F1
  EXPECT_EQ(actions, (std::vector<Action>{Action::undo, Action::undo, Action::key_list}));
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x2C1A, 0x1011, 0x3B00}));
}

}  // namespace
}  // namespace lifebench
