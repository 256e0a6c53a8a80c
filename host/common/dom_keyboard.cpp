/*
 * Turns page key events into BIOS keystrokes by trying one reading of the key after another and
 * stopping at the first that fits. key_down resolves the code to a key usage, updates the held
 * shift keys, then tests window keys, modifiers, actions, AltGr, Alt codes, the keypad, special
 * keys, Ctrl or Alt combinations and plain characters, in that order. An Alt code builds up over
 * several key_down calls and is typed by key_up when Alt is released.
 */
#include "host/common/dom_keyboard.h"

#include <array>
#include <optional>
#include <utility>

#include "host/common/action_key_press.h"
#include "platform/keyboard.h"

namespace lifebench {
namespace {

struct CodeName {
  std::string_view code;
  KeyUsage key;
};

// The codes of the keys that are neither letters, digits, F-keys nor keypad
// digits (those are counted out below).
constexpr std::array<CodeName, 45> kCodes = {{
    {"Enter", usage::Return},         {"Escape", usage::Escape},
    {"Backspace", usage::Backspace},  {"Tab", usage::Tab},
    {"Space", usage::Space},          {"Minus", usage::Minus},
    {"Equal", usage::Equals},         {"BracketLeft", usage::LeftBracket},
    {"BracketRight", usage::RightBracket}, {"Backslash", usage::Backslash},
    {"Semicolon", usage::Semicolon},  {"Quote", usage::Apostrophe},
    {"Backquote", usage::Grave},      {"Comma", usage::Comma},
    {"Period", usage::Period},        {"Slash", usage::Slash},
    {"CapsLock", usage::CapsLock},    {"Insert", usage::Insert},
    {"Home", usage::Home},            {"PageUp", usage::PageUp},
    {"Delete", usage::Delete},        {"End", usage::End},
    {"PageDown", usage::PageDown},    {"ArrowRight", usage::Right},
    {"ArrowLeft", usage::Left},       {"ArrowDown", usage::Down},
    {"ArrowUp", usage::Up},           {"NumLock", usage::NumLock},
    {"NumpadDivide", usage::KpDivide}, {"NumpadMultiply", usage::KpMultiply},
    {"NumpadSubtract", usage::KpMinus}, {"NumpadAdd", usage::KpPlus},
    {"NumpadEnter", usage::KpEnter},  {"NumpadDecimal", usage::KpPeriod},
    {"IntlBackslash", usage::NonUsBackslash}, {"ControlLeft", usage::LeftCtrl},
    {"ShiftLeft", usage::LeftShift},  {"AltLeft", usage::LeftAlt},
    {"MetaLeft", usage::LeftGui},     {"OSLeft", usage::LeftGui},
    {"ControlRight", usage::RightCtrl}, {"ShiftRight", usage::RightShift},
    {"AltRight", usage::RightAlt},    {"MetaRight", usage::RightGui},
    {"OSRight", usage::RightGui},
}};

// The number that follows `prefix` in `code`, when it is all digits.
std::optional<int> numbered(std::string_view code, std::string_view prefix) {
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return std::nullopt;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // Testing n before the next digit is added keeps it at 1009 or less, so a long run of digits
    // cannot overflow.
    if (c < '0' || c > '9' || n > 100) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The character as the layout's ASCII key for Ctrl and Alt (letters in
// lower case), 0 for others.
char layout_char(char32_t c) {
  // The Ctrl and Alt tables behind combo_word know letters in lower case only, so 'A' from Shift
  // or Caps Lock must become 'a'.
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c > 0x20 && c < 0x7F ? static_cast<char>(c) : (c == ' ' ? ' ' : '\0');
}

}  // namespace

KeyUsage dom_key_usage(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<KeyUsage>(usage::A + (code[3] - 'A'));
  // Digit0 comes after Digit9 in the usage numbering, so 0 is handled apart; "Digit7" gives 30 + 7
  // - 1 = 36.
  if (std::optional<int> d = numbered(code, "Digit"); d && *d <= 9)
    return *d == 0 ? usage::Digit0 : static_cast<KeyUsage>(usage::Digit1 + *d - 1);
  if (std::optional<int> f = numbered(code, "F"); f && *f >= 1 && *f <= 12)
    return static_cast<KeyUsage>(usage::F1 + *f - 1);
  if (std::optional<int> d = numbered(code, "Numpad"); d && *d <= 9)
    return *d == 0 ? usage::Kp0 : static_cast<KeyUsage>(usage::Kp1 + *d - 1);
  for (const CodeName& c : kCodes)
    if (c.code == code) return c.key;
  return 0;
}

std::uint8_t DomKeyboard::shift_state(const DomKeyEvent& key) const {
  std::uint8_t s = 0;
  if (key.shift) {
    if (right_shift_) s |= kRightShift;
    // The event tells only that some shift key is held. If neither side was seen going down, the
    // left one is reported, so a held shift never goes missing.
    if (left_shift_ || !right_shift_) s |= kLeftShift;
  }
  if (key.ctrl) s |= kCtrlDown;
  if (key.alt) s |= kAltDown;
  return s;
}

HostKey DomKeyboard::key_down(const DomKeyEvent& key) {
  const KeyUsage k = dom_key_usage(key.code);
  // Set before shift_state runs, so that the press of a shift key is already counted on its own
  // side.
  if (k == usage::LeftShift) left_shift_ = true;
  if (k == usage::RightShift) right_shift_ = true;
  std::uint8_t shift = shift_state(key);
  kbd_set_live_shift(shift);
  if (k == usage::F11) return key.repeat ? HostKey::None : HostKey::FullScreen;
  if (k == usage::F12) {
    if (key.repeat) return HostKey::None;
    return key.shift ? HostKey::Record : HostKey::Picture;
  }
  if (is_modifier(k)) return HostKey::None;
  // Must come before special_key and combo_word, which would otherwise type F1 or a Ctrl letter
  // that asks for an action.
  if (std::optional<ActionKeyPress> a = action_key_press(layout_char(key.key), k, shift, key.repeat)) {
    if (a->ask && act_) act_(a->action);
    return HostKey::None;
  }

  // Tested before pc_mod, since AltGr may arrive with Ctrl and Alt set and would then be read as
  // an Alt combination.
  if (key.altgraph && typable(key.key)) {
    // AltGr: the layout's character, typed as without Ctrl and Alt.
    shift &= static_cast<std::uint8_t>(~(kCtrlDown | kAltDown));
    type_({pc_word(pc_scan(k), static_cast<std::uint8_t>(key.key)), shift});
    return HostKey::None;
  }
  const PcMod mod = pc_mod(shift);
  const int digit = keypad_digit(k);
  // The code is kept to one byte: 1, 9, 6 builds 1, 19, 196, while 3, 0, 0 ends as 300 & 0xFF =
  // 44. A single 0 moves alt_code_ from -1 to 0, which marks a code as begun.
  if (mod == PcMod::Alt && digit >= 0) {
    // Alt with keypad digits: a character by its decimal code.
    if (!key.repeat) alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) & 0xFF;
    return HostKey::None;
  }
  // Keypad 5 has no editing key, so it passes by here and is typed as a plain character at the end
  // if the page reports one.
  if (std::optional<SpecialKey> pad = keypad_edit_key(k)) {
    // With Num Lock the page reports the digit; without it, the editing key.
    if ((mod == PcMod::Plain || mod == PcMod::Shift) && typable(key.key) && key.key < 0x7F)
      type_({pc_word(pc_scan(k), static_cast<std::uint8_t>(key.key)), shift});
    else if (std::uint16_t w = pad->with(mod))
      type_({w, shift});
    return HostKey::None;
  }
  if (std::optional<SpecialKey> s = special_key(k)) {
    // A word of 0, as for Ctrl with Tab, drops the key; it does not go on to the character cases.
    if (std::uint16_t w = s->with(mod)) type_({w, shift});
    return HostKey::None;
  }
  if (mod == PcMod::Alt || mod == PcMod::Ctrl) {
    if (std::uint16_t w = combo_word(layout_char(key.key), k, mod == PcMod::Alt)) type_({w, shift});
    return HostKey::None;
  }
  // Only plain and shifted keys get this far. On a German layout "KeyY" gives 'z' with the scan
  // code of the US Y key, 0x157A.
  if (typable(key.key)) type_({pc_word(pc_scan(k), static_cast<std::uint8_t>(key.key)), shift});
  return HostKey::None;
}

void DomKeyboard::key_up(const DomKeyEvent& key) {
  const KeyUsage k = dom_key_usage(key.code);
  if (k == usage::LeftShift) left_shift_ = false;
  if (k == usage::RightShift) right_shift_ = false;
  // A shift key released while the page lacked the keyboard sends no event here, so an event
  // without shift clears both sides.
  if (!key.shift) left_shift_ = right_shift_ = false;
  kbd_set_live_shift(shift_state(key));
  // The code is the whole word, with scan code 0: 196 is typed as 0x00C4.
  if ((k == usage::LeftAlt || k == usage::RightAlt) && alt_code_ >= 0) {
    // The BIOS types nothing for a code of 0.
    if (alt_code_ > 0) type_({static_cast<std::uint16_t>(alt_code_), shift_state(key)});
    alt_code_ = -1;
  }
}

void DomKeyboard::focus_lost() {
  alt_code_ = -1;
  left_shift_ = right_shift_ = false;
  kbd_set_live_shift(0);
}

}  // namespace lifebench
