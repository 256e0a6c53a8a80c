/*
 * Maps a key position and its modifiers to the word a PC BIOS reports, scan code in the high byte
 * and character in the low one. pc_mod picks the one modifier that counts, special_key and
 * keypad_edit_key give the four words of an editing or function key, and combo_word finds the word
 * for Ctrl or Alt with a printable key. A 0 means no word, scan code or character. Nothing here
 * keeps state, and the range tests rely on the consecutive numbers in the usage namespace.
 */
#include "host/common/pc_keys.h"

#include "platform/keyboard.h"

namespace lifebench {
namespace {

// The editing block, by keypad position (also the grey keys).
enum class Edit { NotEditing, Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete };

// Each entry lists the words for plain, Shift, Ctrl and Alt. The low byte is 0 because these keys
// have no character; Ctrl with Up has no word at all.
SpecialKey edit_key(Edit e) {
  switch (e) {
    case Edit::Home: return {0x4700, 0x4700, 0x7700, 0};
    case Edit::Up: return {0x4800, 0x4800, 0, 0};
    case Edit::PageUp: return {0x4900, 0x4900, 0x8400, 0};
    case Edit::Left: return {0x4B00, 0x4B00, 0x7300, 0};
    case Edit::Right: return {0x4D00, 0x4D00, 0x7400, 0};
    case Edit::End: return {0x4F00, 0x4F00, 0x7500, 0};
    case Edit::Down: return {0x5000, 0x5000, 0, 0};
    case Edit::PageDown: return {0x5100, 0x5100, 0x7600, 0};
    case Edit::Insert: return {0x5200, 0x5200, 0, 0};
    case Edit::Delete: return {0x5300, 0x5300, 0, 0};
    case Edit::NotEditing: break;
  }
  return {0, 0, 0, 0};
}

Edit grey_edit(KeyUsage key) {
  switch (key) {
    case usage::Home: return Edit::Home;
    case usage::Up: return Edit::Up;
    case usage::PageUp: return Edit::PageUp;
    case usage::Left: return Edit::Left;
    case usage::Right: return Edit::Right;
    case usage::End: return Edit::End;
    case usage::Down: return Edit::Down;
    case usage::PageDown: return Edit::PageDown;
    case usage::Insert: return Edit::Insert;
    case usage::Delete: return Edit::Delete;
    default: return Edit::NotEditing;
  }
}

Edit keypad_edit(KeyUsage key) {
  // Keypad 1 to 9, 0 and the point follow one another.
  static constexpr Edit pad[] = {Edit::End,  Edit::Down,       Edit::PageDown, Edit::Left,   Edit::NotEditing,
                                 Edit::Right, Edit::Home,      Edit::Up,       Edit::PageUp, Edit::Insert,
                                 Edit::Delete};
  // The table must keep its eleven entries in usage order, 89 to 99: keypad 0 is 98, so index 9,
  // Insert.
  if (key >= usage::Kp1 && key <= usage::KpPeriod) return pad[key - usage::Kp1];
  return Edit::NotEditing;
}

// The US scan code of a letter.
std::uint8_t letter_scan(char c) { return pc_scan(static_cast<KeyUsage>(usage::A + (c - 'a'))); }

// Ctrl with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t ctrl_word(char c) {
  // The character is the letter's place in the alphabet: 'c' gives 0x2E03.
  if (c >= 'a' && c <= 'z') return pc_word(letter_scan(c), static_cast<std::uint8_t>(c - 'a' + 1));
  switch (c) {
    case '[': return 0x1A1B;
    case '\\': return 0x2B1C;
    case ']': return 0x1B1D;
    // With Shift held the layout's character may be '^', '_' or '@', so these stand beside the
    // unshifted ones.
    case '6': case '^': return 0x071E;
    case '-': case '_': return 0x0C1F;
    // Only the character byte is 0; the word itself is not, so it still counts as a keystroke.
    case '2': case '@': return 0x0300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

// Alt with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t alt_word(char c) {
  if (c >= 'a' && c <= 'z') return pc_word(letter_scan(c), 0);
  // These scan codes are not the digit keys' own: '3' gives 0x7A00, though its key has scan code
  // 0x04.
  if (c >= '1' && c <= '9') return pc_word(static_cast<std::uint8_t>(0x78 + (c - '1')), 0);
  switch (c) {
    case '0': return 0x8100;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

}  // namespace

std::uint8_t pc_scan(KeyUsage key) {
  if (key >= usage::A && key <= usage::Z) {
    static constexpr std::uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return letters[key - usage::A];
  }
  // Digit0 follows Digit9 here as in the scan codes, so one range serves all ten: 0 gives 0x02 + 9
  // = 0x0B.
  if (key >= usage::Digit1 && key <= usage::Digit0) return static_cast<std::uint8_t>(0x02 + (key - usage::Digit1));
  // Keypad 1 to 9, 0 and the point.
  static constexpr std::uint8_t pad[] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52, 0x53};
  if (key >= usage::Kp1 && key <= usage::KpPeriod) return pad[key - usage::Kp1];
  switch (key) {
    case usage::Escape: return 0x01;
    case usage::Minus: return 0x0C;
    case usage::Equals: return 0x0D;
    case usage::Backspace: return 0x0E;
    case usage::Tab: return 0x0F;
    case usage::LeftBracket: return 0x1A;
    case usage::RightBracket: return 0x1B;
    case usage::Return: return 0x1C;
    case usage::Semicolon: return 0x27;
    case usage::Apostrophe: return 0x28;
    case usage::Grave: return 0x29;
    case usage::Backslash: return 0x2B;
    case usage::NonUsHash: return 0x2B;
    case usage::Comma: return 0x33;
    case usage::Period: return 0x34;
    case usage::Slash: return 0x35;
    case usage::Space: return 0x39;
    case usage::NonUsBackslash: return 0x56;
    case usage::KpMultiply: return 0x37;
    case usage::KpMinus: return 0x4A;
    case usage::KpPlus: return 0x4E;
    // The same scan code as the main Slash key, so the two cannot be told apart by it.
    case usage::KpDivide: return 0x35;
    case usage::KpEnter: return 0x1C;
    default: return 0;
  }
}

// Keypad keys are not listed, so combo_word has no US character to fall back on for them.
char us_char(KeyUsage key) {
  if (key >= usage::A && key <= usage::Z) return static_cast<char>('a' + (key - usage::A));
  if (key >= usage::Digit1 && key <= usage::Digit9) return static_cast<char>('1' + (key - usage::Digit1));
  switch (key) {
    case usage::Digit0: return '0';
    case usage::Minus: return '-';
    case usage::Equals: return '=';
    case usage::LeftBracket: return '[';
    case usage::RightBracket: return ']';
    case usage::Backslash: return '\\';
    case usage::NonUsHash: return '\\';
    case usage::Semicolon: return ';';
    case usage::Apostrophe: return '\'';
    case usage::Grave: return '`';
    case usage::Comma: return ',';
    case usage::Period: return '.';
    case usage::Slash: return '/';
    case usage::Space: return ' ';
    default: return 0;
  }
}

std::uint16_t combo_word(char layout, KeyUsage key, bool alt) {
  // On a French layout the key "Digit2" gives an accented letter, which the page's keyboard passes
  // as 0; the US '2' then supplies the Ctrl word 0x0300.
  for (char c : {layout, us_char(key)}) {
    if (c == 0) continue;
    std::uint16_t w = alt ? alt_word(c) : ctrl_word(c);
    if (w != 0) return w;
  }
  return 0;
}

PcMod pc_mod(std::uint8_t shift) {
  // The first test that holds wins, so Ctrl and Alt together give the Alt word.
  if (shift & kAltDown) return PcMod::Alt;
  if (shift & kCtrlDown) return PcMod::Ctrl;
  if (shift & (kLeftShift | kRightShift)) return PcMod::Shift;
  return PcMod::Plain;
}

std::uint16_t SpecialKey::with(PcMod m) const {
  switch (m) {
    case PcMod::Plain: return plain;
    case PcMod::Shift: return shift;
    case PcMod::Ctrl: return ctrl;
    case PcMod::Alt: return alt;
  }
  return 0;
}

std::optional<SpecialKey> special_key(KeyUsage key) {
  if (key >= usage::F1 && key <= usage::F10) {
    auto i = static_cast<std::uint8_t>(key - usage::F1);
    // F3 has i = 2 and gives 0x3D00, 0x5600, 0x6000 and 0x6A00.
    return SpecialKey{pc_word(0x3B + i, 0), pc_word(0x54 + i, 0), pc_word(0x5E + i, 0), pc_word(0x68 + i, 0)};
  }
  switch (key) {
    case usage::Escape: return SpecialKey{0x011B, 0x011B, 0x011B, 0};
    case usage::Backspace: return SpecialKey{0x0E08, 0x0E08, 0x0E7F, 0};
    // Shift with Tab keeps the scan code but has character 0, which tells it from plain Tab.
    case usage::Tab: return SpecialKey{0x0F09, 0x0F00, 0, 0};
    case usage::Return:
    case usage::KpEnter: return SpecialKey{0x1C0D, 0x1C0D, 0x1C0A, 0};
    default: break;
  }
  Edit e = grey_edit(key);
  if (e != Edit::NotEditing) return edit_key(e);
  return std::nullopt;
}

std::optional<SpecialKey> keypad_edit_key(KeyUsage key) {
  Edit e = keypad_edit(key);
  if (e == Edit::NotEditing) return std::nullopt;
  return edit_key(e);
}

int keypad_digit(KeyUsage key) {
  // Kp0 lies after Kp9 in the numbering, so it needs its own test.
  if (key == usage::Kp0) return 0;
  if (key >= usage::Kp1 && key <= usage::Kp9) return 1 + (key - usage::Kp1);
  return -1;
}

// Caps Lock and Num Lock lie outside this range and are not modifiers here.
bool is_modifier(KeyUsage key) { return key >= usage::LeftCtrl && key <= usage::RightGui; }

// Everything let through fits in one byte, so callers can cast it without loss: 0xE9 passes, while
// the euro sign, 0x20AC, is refused.
bool typable(char32_t c) { return !(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0xFF); }

}  // namespace lifebench
