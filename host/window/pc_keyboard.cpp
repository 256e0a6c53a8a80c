#include "host/window/pc_keyboard.h"

#include <cctype>
#include <vector>

#include "host/common/action_key_press.h"
#include "platform/keyboard.h"

namespace lifebench {
namespace {

// SDL's scancodes are the keys' USB HID usages.
static_assert(SDL_SCANCODE_A == usage::A && SDL_SCANCODE_0 == usage::Digit0 && SDL_SCANCODE_F12 == usage::F12 &&
              SDL_SCANCODE_KP_PERIOD == usage::KpPeriod && SDL_SCANCODE_NONUSBACKSLASH == usage::NonUsBackslash &&
              SDL_SCANCODE_LCTRL == usage::LeftCtrl && SDL_SCANCODE_RGUI == usage::RightGui);

KeyUsage position(SDL_Scancode sc) { return static_cast<KeyUsage>(sc); }

std::uint8_t shift_state(Uint16 mod) {
  std::uint8_t s = 0;
  if (mod & KMOD_RSHIFT) s |= kRightShift;
  if (mod & KMOD_LSHIFT) s |= kLeftShift;
  if (mod & KMOD_CTRL) s |= kCtrlDown;
  if (mod & KMOD_ALT) s |= kAltDown;
  return s;
}

// The layout's character of a key event (0: none in ASCII).
char layout_char(SDL_Keycode sym) { return sym > 0 && sym < 0x7F ? static_cast<char>(sym) : '\0'; }

// Decodes UTF-8 text into code points (malformed bytes are skipped).
std::vector<char32_t> code_points(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    if (extra > 0) c &= 0x3F >> extra;
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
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
  if (pending_ && pending_->word != 0) type_(*pending_);
  pending_.reset();
}

HostKey PcKeyboard::key_down(const SDL_KeyboardEvent& key) {
  const KeyUsage sc = position(key.keysym.scancode);
  const std::uint8_t shift = shift_state(key.keysym.mod);
  kbd_set_live_shift(shift);
  if (sc == usage::F11) return key.repeat ? HostKey::None : HostKey::FullScreen;
  if (sc == usage::F12) {
    if (key.repeat) return HostKey::None;
    return key.keysym.mod & KMOD_SHIFT ? HostKey::Record : HostKey::Picture;
  }
  if (is_modifier(sc)) return HostKey::None;

  resolve_pending();
  swallow_text_ = false;
  text_scan_ = 0;
  if (std::optional<ActionKeyPress> a = action_key_press(layout_char(key.keysym.sym), sc, shift, key.repeat)) {
    if (a->ask && act_) act_(a->action);
    swallow_text_ = true;
    return HostKey::None;
  }
  const PcMod mod = pc_mod(shift);
  const bool alt = mod == PcMod::Alt, ctrl = mod == PcMod::Ctrl;

  // Alt with keypad digits: a character by its decimal code.
  const int digit = keypad_digit(sc);
  if (alt && digit >= 0) {
    if (!key.repeat) alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) & 0xFF;
    swallow_text_ = true;
    return HostKey::None;
  }
  if (std::optional<SpecialKey> pad = keypad_edit_key(sc)) {
    const std::uint16_t w = pad->with(mod);
    if (mod == PcMod::Plain || mod == PcMod::Shift) {
      // With Num Lock the digit comes as a text event; without it, the
      // editing key. (The text tells: SDL's own Num Lock flag can be wrong.)
      text_scan_ = pc_scan(sc);
      pending_ = Keystroke{w, shift};
      pending_char_ = 0;
    } else {
      if (w) type_({w, shift});
      swallow_text_ = true;
    }
    return HostKey::None;
  }
  if (std::optional<SpecialKey> k = special_key(sc)) {
    if (std::uint16_t w = k->with(mod)) type_({w, shift});
    swallow_text_ = true;
    return HostKey::None;
  }
  // A key that types a character.
  text_scan_ = pc_scan(sc);
  if (alt || ctrl) {
    const std::uint16_t w = combo_word(layout_char(key.keysym.sym), sc, alt);
    const bool only_right_alt = alt && (key.keysym.mod & KMOD_ALT) == KMOD_RALT && !(key.keysym.mod & KMOD_CTRL);
    if (only_right_alt) {
      // Perhaps AltGr: the text event, if one comes, decides.
      pending_ = Keystroke{w, shift};
      pending_char_ = layout_char(key.keysym.sym);
      if (pending_char_ == 0) pending_char_ = us_char(sc);
      if (pending_char_ == 0) pending_char_ = '\x01';
      return HostKey::None;
    }
    if (w) type_({w, shift});
    swallow_text_ = true;
  }
  return HostKey::None;
}

void PcKeyboard::focus_lost() {
  resolve_pending();
  alt_code_ = -1;
  kbd_set_live_shift(0);
}

void PcKeyboard::key_up(const SDL_KeyboardEvent& key) {
  kbd_set_live_shift(shift_state(key.keysym.mod));
  const KeyUsage sc = position(key.keysym.scancode);
  if ((sc == usage::LeftAlt || sc == usage::RightAlt) && alt_code_ >= 0) {
    // The BIOS types nothing for a code of 0.
    if (alt_code_ > 0) type_({static_cast<std::uint16_t>(alt_code_), shift_state(key.keysym.mod)});
    alt_code_ = -1;
  }
}

void PcKeyboard::text_input(const char* text) {
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  std::vector<char32_t> chars = code_points(text);
  if (pending_) {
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
    if (!typable(c)) continue;
    type_({pc_word(scan, static_cast<std::uint8_t>(c)), shift});
    scan = 0;
  }
  text_scan_ = 0;
}

}  // namespace lifebench
