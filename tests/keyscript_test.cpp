/*
 * Checks that key codes, keystrokes and script text agree with one another. keystroke_for_code is
 * held against compose_key over a whole range of codes, and script text is parsed into steps whose
 * keys are composed again or played through get_key. The refusal tests pin the exact error
 * messages and the rule that a failed parse leaves the caller's script alone. Program state is
 * reset around each test; only the round trip starts the platform, the others calling the parser
 * and the conversion directly.
 */
#include "menu/keyscript.h"

#include <gtest/gtest.h>

#include "platform/program_link.h"

#include <set>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "menu/getkey.h"
#include "menu/keytable.h"
#include "host/headless/headless_host.h"
#include "platform/keyboard.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class KeyScriptTest : public ::testing::Test {
 protected:
  // The parser must not need init_keys.
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
};

// Every code some keystroke (any word, any shift state) composes.
std::set<std::int32_t> producible_codes() {
  std::set<std::int32_t> codes;
  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end the loop.
  for (int word = 0; word <= 0xFFFF; ++word)
    for (int shift = 0; shift <= 3; ++shift)
      codes.insert(compose_key(static_cast<std::uint16_t>(word), static_cast<std::uint8_t>(shift)));
  return codes;
}

TEST_F(KeyScriptTest, KeystrokeForCodeIsTheInverseOfComposeKey) {
  const std::set<std::int32_t> producible = producible_codes();
  // The scan starts below zero and runs past 0x2FFFF, so a wrong acceptance outside the two
  // prefixes 0x1 and 0x2 shows as well.
  for (std::int32_t code = -0x200; code <= 0x30200; ++code) {
    // If a true answer left the outputs unwritten, these fill values would compose one fixed code
    // and fail for the others.
    std::uint16_t word = 0xAAAA;
    std::uint8_t shift = 0xAA;
    const bool made = keystroke_for_code(code, &word, &shift);
    ASSERT_EQ(made, producible.count(code) == 1) << std::hex << code;
    if (made) {
      // The keystroke is judged by the code it composes, not by its own word, so any pair giving
      // that code will do.
      ASSERT_EQ(compose_key(word, shift), code) << std::hex << code;
    }
  }
  std::uint16_t word;
  std::uint8_t shift;
  for (std::int32_t code : {INT32_MIN, INT32_MAX, 0x7FFF0000}) EXPECT_FALSE(keystroke_for_code(code, &word, &shift));
}

TEST_F(KeyScriptTest, CodesNoKeystrokeProduces) {
  std::uint16_t word;
  std::uint8_t shift;
  // The codes spelled out as accepted in these tests have a character in the low byte or a scan
  // code in the byte above, not both. 0x10150 and 0x2FF01 fill both bytes.
  for (std::int32_t code : {0, 1, 504, 0xFFFF, 0x10150, 0x101FF, 0x2FF01, 0x30000, -1})
    EXPECT_FALSE(keystroke_for_code(code, &word, &shift)) << std::hex << code;
}

TEST_F(KeyScriptTest, ExtendedKeysAreTypedAsTheirScanCode) {
  struct Case {
    std::int32_t code;
    std::uint16_t word;
    bool shifted;
  };
  // The leading digit does not tell the shift state: 0x20F00 needs Shift, but for scan code 0x80
  // it is 0x18000 that needs it and 0x28000 that does not. Word 0x0000 is a valid keystroke too,
  // giving 0x10000.
  const Case cases[] = {
      {0x20F00, 0x0F00, true},  {0x13B00, 0x3B00, false}, {0x28000, 0x8000, false},
      {0x18000, 0x8000, true},  {0x10000, 0x0000, false}, {0x2FF00, 0xFF00, false},
  };
  for (const Case& c : cases) {
    std::uint16_t word;
    std::uint8_t shift;
    ASSERT_TRUE(keystroke_for_code(c.code, &word, &shift));
    EXPECT_EQ(word, c.word) << std::hex << c.code;
    EXPECT_EQ((shift & (kLeftShift | kRightShift)) != 0, c.shifted) << std::hex << c.code;
  }
}

TEST_F(KeyScriptTest, EveryKeyCodeRoundTripsThroughTheKeyboard) {
  std::string text;
  std::vector<std::int32_t> expected;
  for (const KeyEntry& entry : kBuiltinKeyTable) {
    text += std::string(entry.name) + " ";
    expected.push_back(entry.code);
  }
  // The newline before the bracketed codes ends the comment; without it they would be skipped as
  // part of it. Hex digits may be in either case.
  text += "\n# codes outside the table\n[00010003] [00010000] [0002FF00] [0001ff00] [00018000] [00020000]";
  for (std::int32_t code : {0x10003, 0x10000, 0x2FF00, 0x1FF00, 0x18000, 0x20000}) expected.push_back(code);
  // A name beats the hex form: "[SHIFT-ALT-9]" is in the table, its code
  // 0x18000 also written as hex above.

  KeyScript script;
  std::string error;
  ASSERT_TRUE(parse_key_script(text, &script, error)) << error;
  ASSERT_EQ(script.size(), expected.size());

  testing::start_platform(script);
  // The 272 splits table names from hex codes in the failure message, so it has to follow the
  // length of the table.
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(get_key(), expected[i]) << "key " << i << ": " << (i < 272 ? kBuiltinKeyTable[i].name : "hex");
  EXPECT_THROW(get_key(), ScriptExhausted);
}

TEST_F(KeyScriptTest, WaitsSnapsAndComments) {
  KeyScript script;
  std::string error;
  // Tokens end at white space, which is why "[CTRL-]]" keeps both closing brackets. A "#" that
  // begins a token starts a comment up to the line's end, while inside brackets it is a key.
  ASSERT_TRUE(parse_key_script("# a script\n  [a] # [b] is commented out\n\twait:25 snap:out/x.png\n[#] [CTRL-]] []",
                               &script, error))
      << error;
  ASSERT_EQ(script.size(), 6u);
  EXPECT_EQ(script[0].kind, ScriptStep::Kind::Key);
  EXPECT_EQ(compose_key(script[0].word, script[0].shift), 0x10061);
  EXPECT_EQ(script[1].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(script[1].polls, 25);
  EXPECT_EQ(script[2].kind, ScriptStep::Kind::Snap);
  EXPECT_EQ(script[2].path, "out/x.png");
  EXPECT_EQ(compose_key(script[3].word, script[3].shift), 0x10023);  // "#" as a key
  EXPECT_EQ(compose_key(script[4].word, script[4].shift), 0x1001D);
  EXPECT_EQ(compose_key(script[5].word, script[5].shift), 0x1005C);

  // The script still holds six steps here, so a successful parse must replace the old steps, even
  // with none.
  ASSERT_TRUE(parse_key_script("  \n # nothing\n", &script, error));
  EXPECT_TRUE(script.empty());
}

TEST_F(KeyScriptTest, ABadTokenNamesItselfInOneLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The form of the token picks the message: brackets at both ends give "bad key", "wait:" gives
  // "bad wait", the rest here "bad token", so "[a]x" is no key. Hex codes of five digits, with a
  // sign or with a "G" are refused, and a wait count too large to hold is an error rather than
  // being cut down.
  const Case cases[] = {
      {"[a] [FOO] [b]", "bad key in script: [FOO]"},
      {"[alt-x]", "bad key in script: [alt-x]"},
      {"[CTRL-C]", "bad key in script: [CTRL-C]"},
      {"[000001F8]", "bad key in script: [000001F8]"},  // logical 504
      {"[00010150]", "bad key in script: [00010150]"},
      {"[00000000]", "bad key in script: [00000000]"},
      {"[1003F]", "bad key in script: [1003F]"},
      {"[0001003G]", "bad key in script: [0001003G]"},
      {"[+0010003]", "bad key in script: [+0010003]"},
      {"[a]x", "bad token in script: [a]x"},
      {"a", "bad token in script: a"},
      {"[a]\nwait:x", "bad wait in script: wait:x"},
      {"wait:", "bad wait in script: wait:"},
      {"wait:-3", "bad wait in script: wait:-3"},
      {"wait:99999999999999999999", "bad wait in script: wait:99999999999999999999"},
      {"snap:", "bad token in script: snap:"},
      // Terminal escapes come out as text.
      {"[a] \x1b]0;owned\x07", "bad token in script: \\x1B]0;owned\\x07"},
      {"[\x1b[2J]", "bad key in script: [\\x1B[2J]"},
  };
  for (const Case& c : cases) {
    // The one step put in beforehand reveals a parser that empties the script first: "wait:" would
    // then leave size 0.
    KeyScript script{ScriptStep{}};
    std::string error;
    EXPECT_FALSE(parse_key_script(c.text, &script, error)) << c.text;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(script.size(), 1u) << "a failed parse leaves the script alone";
  }
}

TEST_F(KeyScriptTest, ActionsAndPointerStepsAreReadWithTheirNamesAndPoints) {
  KeyScript script;
  std::string error;
  // Action names are written with a hyphen where the enumerator has an underscore. "mark-" keeps
  // the kind of pointer event and sets its marking flag.
  ASSERT_TRUE(parse_key_script("do:paste do:rotate-left press:0,0 move:719,347 release:5,6 mark-press:16,35 "
                               "mark-move:20,40 mark-release:21,41",
                               &script, error))
      << error;
  ASSERT_EQ(script.size(), 8u);
  EXPECT_EQ(script[0].kind, ScriptStep::Kind::Action);
  EXPECT_EQ(script[0].action, Action::paste);
  EXPECT_EQ(script[1].action, Action::rotate_left);
  struct Want {
    PointerEvent::Kind kind;
    int x, y;
    bool marking;
  } want[] = {{PointerEvent::Kind::press, 0, 0, false},      {PointerEvent::Kind::move, 719, 347, false},
              {PointerEvent::Kind::release, 5, 6, false},    {PointerEvent::Kind::press, 16, 35, true},
              {PointerEvent::Kind::move, 20, 40, true},      {PointerEvent::Kind::release, 21, 41, true}};
  for (std::size_t i = 0; i < 6; ++i) {
    // Two actions come first, so want[0] belongs to script[2].
    const ScriptStep& s = script[i + 2];
    EXPECT_EQ(s.kind, ScriptStep::Kind::Pointer) << i;
    EXPECT_EQ(s.pointer.kind, want[i].kind) << i;
    EXPECT_EQ(s.pointer.x, want[i].x) << i;
    EXPECT_EQ(s.pointer.y, want[i].y) << i;
    EXPECT_EQ(s.pointer.marking, want[i].marking) << i;
  }
}

TEST_F(KeyScriptTest, AnUnknownActionOrAPointOffTheScreenIsRefused) {
  const char* const actions[] = {"do:", "do:fly", "do:rotate_left", "do:PASTE"};
  for (const char* text : actions) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(parse_key_script(text, &script, error)) << text;
    EXPECT_EQ(error, std::string("bad action in script: ") + text);
  }
  // The screen is 720 by 348, so x ends at 719 and y at 347. Exactly two unsigned numbers are
  // required, and "mark-press" without a point still counts as a pointer step in the message.
  const char* const points[] = {"press:720,0", "press:0,348", "press:-1,5", "move:1",   "move:1,2,3",
                                "release:,4",  "press:1,x",   "mark-fly:1,2", "mark-press", "press:+1,2"};
  for (const char* text : points) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(parse_key_script(text, &script, error)) << text;
    EXPECT_EQ(error, std::string("bad pointer step in script: ") + text);
  }
}

TEST_F(KeyScriptTest, ALongBadTokenIsShownShortened) {
  KeyScript script;
  std::string error;
  // The message keeps the token's first 80 characters and gives the full length of the token
  // alone, without the four characters before it.
  EXPECT_FALSE(parse_key_script("[a] " + std::string(10'000'000, 'x'), &script, error));
  EXPECT_EQ(error, "bad token in script: " + std::string(80, 'x') + "... (10000000 bytes)");
}

}  // namespace
}  // namespace lifebench
