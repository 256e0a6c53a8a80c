/*
 * Translates SDL key and text events into BIOS keystrokes. key_down() types at once the keys whose
 * word it can know, and swallows the text event that may follow them. For a key whose meaning
 * depends on the layout or on Num Lock it leaves the scan code, and sometimes a pending keystroke,
 * for text_input() to settle. A pending keystroke that gets no text is typed by resolve_pending(),
 * at the latest before the next ordinary key, so keystrokes keep their order. Alt with keypad
 * digits builds up a code that key_up() types when Alt is released.
 */
#include "host/pc_keyboard.h"

#include <cctype>
#include <vector>

#include "platform/keyboard.h"

namespace lifebench {
namespace {

// The scan code goes in the high byte and the character in the low one: 0x1E and 'a' (0x61) give
// 0x1E61.
std::uint16_t word_of(std::uint8_t scan, std::uint8_t ch) { return static_cast<std::uint16_t>(scan << 8 | ch); }

std::uint8_t shift_state(Uint16 mod) {
  std::uint8_t s = 0;
  if (mod & KMOD_RSHIFT) s |= kRightShift;
  if (mod & KMOD_LSHIFT) s |= kLeftShift;
  if (mod & KMOD_CTRL) s |= kCtrlDown;
  if (mod & KMOD_ALT) s |= kAltDown;
  return s;
}

// The scan code (set 1, as the BIOS reports it) of a key of the main block or
// the keypad, 0 when the PC keyboard has no such key.
std::uint8_t pc_scan(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    // Indexed by the alphabet, while the values follow the rows of the keyboard: Q, at index 16,
    // is 0x10 and W, at index 22, is 0x11.
    static constexpr std::uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return letters[sc - SDL_SCANCODE_A];
  }
  // SDL puts 0 after 9, as the keyboard does, so 1 gives 0x02 and 0 gives 0x0B.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<std::uint8_t>(0x02 + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_NONUSHASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    // The keypad's / and Enter share the codes of the main block's keys; in set 1 only a prefix
    // byte tells them apart, and a word has no room for it.
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_ENTER: return 0x1C;
    default: return 0;
  }
}

// The character the key at this position types on a US keyboard without
// shift, 0 for keys that type none.
char us_char(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<char>('1' + (sc - SDL_SCANCODE_1));
  switch (sc) {
    // Not covered by the range above: SDL's 0 follows 9, and '1' + 9 would be ':'.
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_NONUSHASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_SPACE: return ' ';
    default: return 0;
  }
}

// The US scan code of a letter.
std::uint8_t letter_scan(char c) { return pc_scan(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'))); }

// Ctrl with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t ctrl_word(char c) {
  // Letters give the control codes 1 to 26: 'c' gives 3 with scan code 0x2E, so 0x2E03.
  if (c >= 'a' && c <= 'z') return word_of(letter_scan(c), static_cast<std::uint8_t>(c - 'a' + 1));
  switch (c) {
    case '[': return 0x1A1B;
    case '\\': return 0x2B1C;
    case ']': return 0x1B1D;
    case '6': case '^': return 0x071E;
    case '-': case '_': return 0x0C1F;
    // The character is 0 here, but the scan byte keeps the word from being taken for "nothing".
    case '2': case '@': return 0x0300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

// Alt with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t alt_word(char c) {
  if (c >= 'a' && c <= 'z') return word_of(letter_scan(c), 0);
  // Alt with the digit row has scan codes of its own, not those of pc_scan(): 1 gives 0x7800 and 9
  // gives 0x8000, and 0 follows below.
  if (c >= '1' && c <= '9') return word_of(static_cast<std::uint8_t>(0x78 + (c - '1')), 0);
  switch (c) {
    case '0': return 0x8100;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

// Ctrl or Alt with a printable key: by the layout's character first, then by
// the US key at that position.
std::uint16_t combo_word(SDL_Keycode sym, SDL_Scancode sc, bool alt) {
  // On a Cyrillic layout the keycode lies above 0x7F, so the first candidate is empty and the US
  // key decides: Ctrl with the key at C still gives 0x2E03. On a French layout the key at the US A
  // position has the keycode 'q', and the layout's letter wins.
  const char candidates[2] = {sym > 0 && sym < 0x7F ? static_cast<char>(sym) : '\0', us_char(sc)};
  for (char c : candidates) {
    if (c == 0) continue;
    std::uint16_t w = alt ? alt_word(c) : ctrl_word(c);
    if (w != 0) return w;
  }
  return 0;
}

enum class Mod { Plain, Shift, Ctrl, Alt };

// One modifier decides when several are held: Alt before Ctrl before Shift, so Ctrl+Alt counts as
// Alt.
Mod mod_of(std::uint8_t shift) {
  if (shift & kAltDown) return Mod::Alt;
  if (shift & kCtrlDown) return Mod::Ctrl;
  if (shift & (kLeftShift | kRightShift)) return Mod::Shift;
  return Mod::Plain;
}

// The words of a key that types no character: plain, with Shift, Ctrl, Alt
// (0: none).
struct SpecialKey {
  std::uint16_t plain, shift, ctrl, alt;
};

// The editing block, by keypad position (also the grey keys).
enum class Edit { NotEditing, Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete };

// The low byte stays 0, as these keys type no character; a reader tells them apart by the scan
// byte. A word of 0 means that the combination types nothing.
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

Edit grey_edit(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_HOME: return Edit::Home;
    case SDL_SCANCODE_UP: return Edit::Up;
    case SDL_SCANCODE_PAGEUP: return Edit::PageUp;
    case SDL_SCANCODE_LEFT: return Edit::Left;
    case SDL_SCANCODE_RIGHT: return Edit::Right;
    case SDL_SCANCODE_END: return Edit::End;
    case SDL_SCANCODE_DOWN: return Edit::Down;
    case SDL_SCANCODE_PAGEDOWN: return Edit::PageDown;
    case SDL_SCANCODE_INSERT: return Edit::Insert;
    case SDL_SCANCODE_DELETE: return Edit::Delete;
    default: return Edit::NotEditing;
  }
}

// What the keypad keys mean without Num Lock. The 5 has no editing meaning, so key_down() handles
// it like a key that types a character.
Edit keypad_edit(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return Edit::Home;
    case SDL_SCANCODE_KP_8: return Edit::Up;
    case SDL_SCANCODE_KP_9: return Edit::PageUp;
    case SDL_SCANCODE_KP_4: return Edit::Left;
    case SDL_SCANCODE_KP_6: return Edit::Right;
    case SDL_SCANCODE_KP_1: return Edit::End;
    case SDL_SCANCODE_KP_2: return Edit::Down;
    case SDL_SCANCODE_KP_3: return Edit::PageDown;
    case SDL_SCANCODE_KP_0: return Edit::Insert;
    case SDL_SCANCODE_KP_PERIOD: return Edit::Delete;
    default: return Edit::NotEditing;
  }
}

// The keypad digit of a key, -1 for others.
int keypad_digit(SDL_Scancode sc) {
  if (sc == SDL_SCANCODE_KP_0) return 0;
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 1 + (sc - SDL_SCANCODE_KP_1);
  return -1;
}

std::optional<SpecialKey> special_key(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    auto i = static_cast<std::uint8_t>(sc - SDL_SCANCODE_F1);
    // F1 gives 0x3B00 plain, 0x5400 with Shift, 0x5E00 with Ctrl and 0x6800 with Alt; each column
    // runs on for ten keys. F11 and F12 never get here, as key_down() takes them for the window.
    return SpecialKey{word_of(0x3B + i, 0), word_of(0x54 + i, 0), word_of(0x5E + i, 0), word_of(0x68 + i, 0)};
  }
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return SpecialKey{0x011B, 0x011B, 0x011B, 0};
    case SDL_SCANCODE_BACKSPACE: return SpecialKey{0x0E08, 0x0E08, 0x0E7F, 0};
    // Shift+Tab carries no character, so a reader must look at the scan byte 0x0F to know it.
    case SDL_SCANCODE_TAB: return SpecialKey{0x0F09, 0x0F00, 0, 0};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return SpecialKey{0x1C0D, 0x1C0D, 0x1C0A, 0};
    default: break;
  }
  Edit e = grey_edit(sc);
  if (e != Edit::NotEditing) return edit_key(e);
  return std::nullopt;
}

std::uint16_t pick(const SpecialKey& k, Mod m) {
  switch (m) {
    case Mod::Plain: return k.plain;
    case Mod::Shift: return k.shift;
    case Mod::Ctrl: return k.ctrl;
    case Mod::Alt: return k.alt;
  }
  return 0;
}

// Relies on SDL numbering the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run.
bool is_modifier(SDL_Scancode sc) { return sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI; }

// Decodes UTF-8 text into code points (malformed bytes are skipped).
std::vector<char32_t> code_points(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    // The lead byte's top bits tell how many continuation bytes follow; -1 is a byte that can't
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    // Drops the length bits of the lead byte: one continuation byte leaves 5 bits, two leave 4,
    // three leave 3. The bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
    if (extra > 0) c &= 0x3F >> extra;
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // The terminating zero fails this test too, so a sequence cut short never reads past the
      // end. The byte that failed isn't consumed and is tried next as a lead byte.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = c << 6 | (*p & 0x3F);
    }
    if (ok) out.push_back(c);
  }
  return out;
}

}  // namespace

void PcKeyboard::resolve_pending() {
  // A word of 0 stands for a combination that types nothing, so it is dropped.
  if (pending_ && pending_->word != 0) type_(*pending_);
  pending_.reset();
}

WindowKey PcKeyboard::key_down(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  const std::uint8_t shift = shift_state(key.keysym.mod);
  // Comes before all the returns below, so that a modifier pressed alone, or with F11 or F12, is
  // noted too.
  kbd_set_live_shift(shift);
  // Auto-repeat is ignored, or holding the key would switch back and forth.
  if (sc == SDL_SCANCODE_F11) return key.repeat ? WindowKey::None : WindowKey::FullScreen;
  if (sc == SDL_SCANCODE_F12) {
    if (key.repeat) return WindowKey::None;
    return key.keysym.mod & KMOD_SHIFT ? WindowKey::Record : WindowKey::Picture;
  }
  if (is_modifier(sc)) return WindowKey::None;

  // No text came for the key before this one, so its pending keystroke is typed now, ahead of the
  // new key. Flags left for its text are dropped as well, or they would act on this key's text.
  resolve_pending();
  swallow_text_ = false;
  text_scan_ = 0;
  const Mod mod = mod_of(shift);
  const bool alt = mod == Mod::Alt, ctrl = mod == Mod::Ctrl;

  // Alt with keypad digits: a character by its decimal code.
  const int digit = keypad_digit(sc);
  if (alt && digit >= 0) {
    // -1 means that no code has been begun. The code is kept to one byte: Alt with 1, 3, 0 gives
    // 130, while 3, 0, 0 gives 300 & 0xFF = 44. Repeats don't count, so a held digit enters once.
    if (!key.repeat) alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) & 0xFF;
    swallow_text_ = true;
    return WindowKey::None;
  }
  const Edit pad = keypad_edit(sc);
  if (pad != Edit::NotEditing) {
    const std::uint16_t w = pick(edit_key(pad), mod);
    if (mod == Mod::Plain || mod == Mod::Shift) {
      // With Num Lock the digit comes as a text event; without it, the
      // editing key. (The text tells: SDL's own Num Lock flag can be wrong.)
      text_scan_ = pc_scan(sc);
      // Keypad 7 waits as Home (0x4700). If the text "7" arrives, text_input() drops this and
      // types 0x4737 instead. A pending_char_ of 0 lets whatever text comes win.
      pending_ = Keystroke{w, shift};
      pending_char_ = 0;
    } else {
      if (w) type_({w, shift});
      swallow_text_ = true;
    }
    return WindowKey::None;
  }
  if (std::optional<SpecialKey> k = special_key(sc)) {
    if (std::uint16_t w = pick(*k, mod)) type_({w, shift});
    swallow_text_ = true;
    return WindowKey::None;
  }
  // A key that types a character.
  text_scan_ = pc_scan(sc);
  if (alt || ctrl) {
    const std::uint16_t w = combo_word(key.keysym.sym, sc, alt);
    // Left Alt, or Ctrl held as well, leaves nothing to wait for: the word is typed at once below.
    const bool only_right_alt = alt && (key.keysym.mod & KMOD_ALT) == KMOD_RALT && !(key.keysym.mod & KMOD_CTRL);
    if (only_right_alt) {
      // Perhaps AltGr: the text event, if one comes, decides.
      pending_ = Keystroke{w, shift};
      const SDL_Keycode sym = key.keysym.sym;
      pending_char_ = sym > 0 && sym < 0x7F ? static_cast<char>(sym) : us_char(sc);
      if (pending_char_ == 0) pending_char_ = '\x01';
      return WindowKey::None;
    }
    if (w) type_({w, shift});
    // Reached with Ctrl or Alt only. A plain or shifted key types nothing here; its text event
    // brings the character, and text_scan_ the scan code.
    swallow_text_ = true;
  }
  return WindowKey::None;
}

// The release of Alt may go to another window, so a code half entered is forgotten and no modifier
// is left looking held.
void PcKeyboard::focus_lost() {
  resolve_pending();
  alt_code_ = -1;
  kbd_set_live_shift(0);
}

void PcKeyboard::key_up(const SDL_KeyboardEvent& key) {
  kbd_set_live_shift(shift_state(key.keysym.mod));
  const SDL_Scancode sc = key.keysym.scancode;
  if ((sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) && alt_code_ >= 0) {
    // The BIOS types nothing for a code of 0.
    if (alt_code_ > 0) type_({static_cast<std::uint16_t>(alt_code_), shift_state(key.keysym.mod)});
    alt_code_ = -1;
  }
}

void PcKeyboard::text_input(const char* text) {
  // The key was dealt with in key_down(), so its text would type it twice. Only one event is
  // swallowed.
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  std::vector<char32_t> chars = code_points(text);
  if (pending_) {
    // Right Alt with A and the text "a" is Alt+A, 0x1E00. On a German layout the key Q brings "@",
    // which differs from 'q', so it was AltGr and "@" is typed. Case is ignored, so that Shift or
    // Caps Lock doesn't make a difference.
    if (pending_char_ != 0 && chars.size() == 1 && chars[0] < 0x80 &&
        std::tolower(static_cast<int>(chars[0])) == std::tolower(pending_char_)) {
      // Right Alt with the key's own character: an Alt key after all.
      resolve_pending();
      return;
    }
    pending_.reset();  // AltGr, or a keypad digit: the text wins
  }
  const std::uint8_t shift = shift_state(static_cast<Uint16>(SDL_GetModState()));
  std::uint8_t scan = text_scan_;
  for (char32_t c : chars) {
    // A word has one byte for the character, so code points above 0xFF are left out, as are
    // control codes; 0xE9 passes unchanged.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0xFF) continue;
    type_({word_of(scan, static_cast<std::uint8_t>(c)), shift});
    // One key press can bring several characters; only the first belongs to the key's scan code,
    // and the rest go with 0.
    scan = 0;
  }
  text_scan_ = 0;
}

}  // namespace lifebench
