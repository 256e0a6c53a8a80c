// The terminal that commands run in: an 80 x 25 terminal emulation
// (libvterm) drawn into a TextScreen.
//
// - feed() takes what the program wrote (UTF-8 with the terminal's
//   control sequences). The cells it changes, and the cursor, are set on
//   the text screen; characters outside the font's Latin-1 set are shown
//   as their nearest Latin-1 look-alike (box lines as "-", "|" and "+",
//   curly quotes as straight ones) or "?". Reverse video stays reverse;
//   colours and the other attributes are not shown.
// - The terminal starts with its cursor where the text screen's is; what
//   stands on the screen already stays until the program writes over it.
// - key() turns a keystroke typed on the PC keyboard (a BIOS word) into
//   the bytes a terminal sends: characters as UTF-8, Enter as CR,
//   Backspace as DEL, Ctrl with a letter as its control character, Escape,
//   Tab, the arrows, Home, End, Page Up, Page Down, Insert, Delete and F1
//   to F10 as the terminal's sequences for them (which follow the modes
//   the program set, such as application cursor keys). Those bytes, and the
//   terminal's answers to the program's queries, go to `send`.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "host/common/text_screen.h"

struct VTerm;

namespace lifebench {

class Terminal {
 public:
  using Send = std::function<void(std::string_view bytes)>;

  Terminal(TextScreen& screen, Send send);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void feed(std::string_view bytes);
  void key(std::uint16_t word);

 private:
  struct Callbacks;
  void copy_cells(int top, int bottom, int left, int right);

  TextScreen& screen_;
  Send send_;
  VTerm* vt_ = nullptr;
};

// The Latin-1 character a Unicode code point is shown as.
std::uint8_t latin1_look_alike(std::uint32_t code_point);

}  // namespace lifebench
