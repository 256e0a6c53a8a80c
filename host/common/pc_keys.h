// The US PC keyboard as a PC BIOS reports it, by key position: the tables
// both keyboards of the hosts use (host/window/pc_keyboard.h for the window's SDL
// events, host/common/dom_keyboard.h for a web page's key events).
//
// A key position is its USB HID usage on the keyboard page, the numbering
// that SDL's scancodes and the page's KeyboardEvent.code both follow.
// A keystroke is the word the BIOS keyboard service answers and the shift
// state it was typed with (Keystroke, platform/keyboard.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace lifebench {

// Keys the window (or the page) keeps for itself.
enum class HostKey { None, FullScreen /* F11 */, Picture /* F12 */, Record /* Shift-F12 */ };

using KeyUsage = std::uint16_t;

namespace usage {
constexpr KeyUsage A = 4, Z = 29, Digit1 = 30, Digit9 = 38, Digit0 = 39;
constexpr KeyUsage Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44, Minus = 45, Equals = 46;
constexpr KeyUsage LeftBracket = 47, RightBracket = 48, Backslash = 49, NonUsHash = 50, Semicolon = 51;
constexpr KeyUsage Apostrophe = 52, Grave = 53, Comma = 54, Period = 55, Slash = 56, CapsLock = 57;
constexpr KeyUsage F1 = 58, F10 = 67, F11 = 68, F12 = 69;
constexpr KeyUsage Insert = 73, Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78;
constexpr KeyUsage Right = 79, Left = 80, Down = 81, Up = 82, NumLock = 83;
constexpr KeyUsage KpDivide = 84, KpMultiply = 85, KpMinus = 86, KpPlus = 87, KpEnter = 88;
constexpr KeyUsage Kp1 = 89, Kp9 = 97, Kp0 = 98, KpPeriod = 99, NonUsBackslash = 100;
constexpr KeyUsage LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, LeftGui = 227;
constexpr KeyUsage RightCtrl = 228, RightShift = 229, RightAlt = 230, RightGui = 231;
}  // namespace usage

constexpr std::uint16_t pc_word(std::uint8_t scan, std::uint8_t ch) {
  return static_cast<std::uint16_t>(scan << 8 | ch);
}

// The scan code (set 1, as the BIOS reports it) of a key of the main block
// or the keypad, 0 when the PC keyboard has no such key.
std::uint8_t pc_scan(KeyUsage key);
// The character the key types on a US keyboard without shift, 0 for keys
// that type none.
char us_char(KeyUsage key);

// Ctrl or Alt with a printable key: by the layout's character `layout`
// first (0: none), then by the US key at that position; 0 when the BIOS
// gives nothing.
std::uint16_t combo_word(char layout, KeyUsage key, bool alt);

// Which modifier decides a key's word: Alt before Ctrl before Shift, as the
// BIOS decides.
enum class PcMod { Plain, Shift, Ctrl, Alt };
PcMod pc_mod(std::uint8_t shift);

// The words of a key that types no character: plain, with Shift, Ctrl, Alt
// (0: none).
struct SpecialKey {
  std::uint16_t plain, shift, ctrl, alt;
  std::uint16_t with(PcMod m) const;
};
// Enter, Tab, Backspace, Escape, F1 to F10 and the grey editing and arrow
// keys; nothing for other keys.
std::optional<SpecialKey> special_key(KeyUsage key);
// A keypad key as the editing block it is without Num Lock (7 Home, 8 Up,
// ..., 0 Insert, . Delete); nothing for other keys.
std::optional<SpecialKey> keypad_edit_key(KeyUsage key);
// The digit of a keypad key, -1 for others.
int keypad_digit(KeyUsage key);
bool is_modifier(KeyUsage key);
// Whether a character can be typed as a BIOS character: printable and in
// the screen font's Latin-1 set.
bool typable(char32_t c);

}  // namespace lifebench
