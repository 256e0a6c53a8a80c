// Line input on the text screen, as a PC console reads a line: the
// keystrokes typed are edited into one line, echoed on the screen, and
// handed out only once Enter ends it.
//
// - A character (a BIOS word whose low byte is 0x20 or above, other than
//   0x7F) is added at the end of the line and written on the screen, as
//   long as the line holds fewer than kLineLimit characters; beyond that it
//   is dropped.
// - Backspace (low byte 0x08) takes the last character back and blanks its
//   cell (TextScreen::erase_left); on an empty line it does nothing.
// - Enter (low byte 0x0D) ends the line: a line break is written and the
//   line, with "\n" at its end, is complete.
// - Every other key (arrows, function keys, Escape, control characters)
//   is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/common/text_screen.h"

namespace lifebench {

// Characters a line can hold, the line break not counted.
constexpr std::size_t kLineLimit = 255;

class LineInput {
 public:
  // One keystroke of the line being typed. Answers true when it ended the
  // line; keys after that are ignored until take().
  bool key(std::uint16_t word, TextScreen& screen);
  bool complete() const { return complete_; }
  // The completed line (with its "\n"); starts a new one.
  std::string take();

 private:
  std::string line_;
  bool complete_ = false;
};

// Lines typed on the text screen, handed out as Host::text_read_line hands
// them out (as fgets does): a line once Enter ends it, max - 1 characters
// at a time, the rest at the next reads.
class LineReader {
 public:
  // The next piece of the line typed into `line`: until Enter ends one,
  // calls `serve` (one turn of the host's text screen: the script, events
  // and frame served, then a wait) and takes the keys waiting in the
  // keyboard buffer as line input, echoed on `screen`. With `max` 1, the
  // empty string at once; with 0, nothing (false).
  bool read(std::string& line, std::size_t max, TextScreen& screen, const std::function<void()>& serve);
  // Forgets the line being typed and what is left of one handed out
  // (graphics back on).
  void clear();

 private:
  LineInput input_;
  std::string typed_;  // a line typed and not yet all handed out
};

}  // namespace lifebench
