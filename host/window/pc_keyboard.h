// The PC keyboard: turns the window's key and text events into the
// keystrokes a PC BIOS reports (the tables are host/common/pc_keys.h, shared with
// the web page's keyboard).
//
// A keystroke is the word the PC BIOS keyboard service answers (scan code in
// the high byte, character in the low byte) and the shift state it was typed
// with. The BIOS read service is the plain one (not the enhanced one), so the
// keys that only an enhanced keyboard reports (Ctrl with the up and down
// arrows, Insert or Delete; Alt with arrows, Tab, Enter, Backspace or
// punctuation) are dropped, as such a BIOS drops them.
//
// - Printable characters come from SDL's text events, so they follow the
//   user's layout; the scan code is that of the key's US position. Characters
//   from 0xA0 to 0xFF are typed as their Latin-1 code (the screen font's
//   character set); other characters are dropped.
// - Enter, Tab, Backspace, Escape, the function keys and the editing and
//   arrow keys follow the US PC keyboard, plain, with Shift, Ctrl or Alt
//   (Alt before Ctrl before Shift, as the BIOS decides).
// - Ctrl and Alt with a printable key are mapped from the key: the layout's
//   letter when it has one, else the US key at that position.
// - The numeric keypad types digits while Num Lock is on (the key then comes
//   with a text event), and is the editing block otherwise. Digits typed on
//   the keypad while Alt is held type the character of that decimal code
//   when Alt is released (Alt 2 1 0 types 0xD2), as on a PC.
// - A right Alt that the layout uses as AltGr types the character the layout
//   gives (the text event tells): it is taken as Alt only when the text is
//   the key's own character.
// - F11, F12 and Shift-F12 belong to the window: they are answered as
//   window keys and never typed.
// - The window's keys for the workbench's actions (Ctrl+Shift with a letter
//   of the table, F1 for the key list when the program says so:
//   host/common/action_key_press.h) go to `act` and are never typed.
//
// Every key event also sets the live shift state (kbd_set_live_shift).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "host/common/pc_keys.h"
#include "platform/program_link.h"

namespace lifebench {

class PcKeyboard {
 public:
  // `type` receives every keystroke, in the order typed.
  // `act` receives the actions asked for by the window's own keys.
  explicit PcKeyboard(std::function<void(Keystroke)> type, std::function<void(Action)> act = {})
      : type_(std::move(type)), act_(std::move(act)) {}

  // A key went down; answers the window key it was, if any (auto-repeated
  // window keys answer None).
  HostKey key_down(const SDL_KeyboardEvent& key);
  void key_up(const SDL_KeyboardEvent& key);
  void text_input(const char* utf8);
  // The window lost the keyboard: a half-typed key is typed as it stands,
  // an Alt code is dropped and no shift key is held any more.
  void focus_lost();
  // A key whose text event did not come with it is typed as the key itself.
  // Called after each batch of events.
  void resolve_pending();

 private:
  std::function<void(Keystroke)> type_;
  std::function<void(Action)> act_;
  std::uint8_t text_scan_ = 0;        // scan code for the next text event
  bool swallow_text_ = false;         // the key was typed from the key event already
  std::optional<Keystroke> pending_;  // typed unless a text event for the same key says otherwise
  char pending_char_ = 0;             // AltGr check: the key's own character (0: a keypad key)
  int alt_code_ = -1;                 // Alt + keypad digits so far, -1 when none
};

}  // namespace lifebench
