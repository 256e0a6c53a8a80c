// The web page's keyboard: turns the page's key events (KeyboardEvent) into
// the keystrokes a PC BIOS reports, the same ones the window's keyboard
// (host/window/pc_keyboard.h) makes of the same keys, from the same tables
// (host/common/pc_keys.h).
//
// - The key's position is KeyboardEvent.code; its character is
//   KeyboardEvent.key when that is one character (so characters follow the
//   user's layout, with the scan code of the key's US position).
// - Enter, Tab, Backspace, Escape, the function keys and the editing and
//   arrow keys follow the US PC keyboard, plain, with Shift, Ctrl or Alt
//   (Alt before Ctrl before Shift); Ctrl and Alt with a printable key are
//   mapped by the layout's character when the BIOS has a word for it, else
//   by the US key at that position. Keys only an enhanced keyboard reports
//   are dropped, as in the window.
// - The keypad types its character when the page reports one (Num Lock
//   on), and is the editing block otherwise; Alt with keypad digits types
//   the character of that decimal code when Alt is released.
// - AltGr (the AltGraph modifier) types the character the layout gives.
// - F11, F12 and Shift-F12 are answered as window keys and never typed.
// - The page's keys for the workbench's actions (as the window's:
//   host/common/action_key_press.h) go to `act` and are never typed.
//
// Every key event also sets the live shift state (kbd_set_live_shift).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "host/common/pc_keys.h"
#include "platform/program_link.h"

namespace lifebench {

struct DomKeyEvent {
  std::string_view code;  // KeyboardEvent.code: "KeyA", "ShiftLeft", "Numpad7", ...
  char32_t key = 0;       // KeyboardEvent.key when it is one character, else 0
  bool shift = false, ctrl = false, alt = false, altgraph = false, repeat = false;
};

// The USB HID usage of a KeyboardEvent.code, 0 for codes without a PC key.
KeyUsage dom_key_usage(std::string_view code);

class DomKeyboard {
 public:
  // `type` receives every keystroke, in the order typed.
  // `act` receives the actions asked for by the page's own keys.
  explicit DomKeyboard(std::function<void(Keystroke)> type, std::function<void(Action)> act = {})
      : type_(std::move(type)), act_(std::move(act)) {}

  // A key went down; answers the window key it was, if any (auto-repeated
  // window keys answer None).
  HostKey key_down(const DomKeyEvent& key);
  void key_up(const DomKeyEvent& key);
  // The page lost the keyboard: an Alt code is dropped and no shift key is
  // held any more.
  void focus_lost();

 private:
  std::uint8_t shift_state(const DomKeyEvent& key) const;

  std::function<void(Keystroke)> type_;
  std::function<void(Action)> act_;
  bool left_shift_ = false, right_shift_ = false;
  int alt_code_ = -1;  // Alt + keypad digits so far, -1 when none
};

}  // namespace lifebench
