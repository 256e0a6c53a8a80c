/*
 * Collects typed keys into one echoed line and hands it out in pieces. LineReader::read runs the
 * host through serve and feeds waiting keys to LineInput until Enter completes the line, which
 * then moves to typed_ for this and later reads.
 */
#include "host/common/line_input.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard.h"

namespace lifebench {

bool LineInput::key(std::uint16_t word, TextScreen& screen) {
  if (complete_) return false;
  const auto ch = static_cast<std::uint8_t>(word & 0xFF);
  if (ch == '\r') {
    line_.push_back('\n');
    screen.write("\n");
    complete_ = true;
    return true;
  }
  if (ch == '\b') {
    if (!line_.empty()) {
      line_.pop_back();
      screen.erase_left();
    }
    return false;
  }
  if (ch >= 0x20 && ch != 0x7F && line_.size() < kLineLimit) {
    const char c = static_cast<char>(ch);
    line_.push_back(c);
    screen.write(std::string_view(&c, 1));
  }
  return false;
}

std::string LineInput::take() {
  complete_ = false;
  return std::exchange(line_, std::string());
}

bool LineReader::read(std::string& line, std::size_t max, TextScreen& screen, const std::function<void()>& serve) {
  line.clear();
  if (max <= 1) return max == 1;
  while (typed_.empty()) {
    // Keys typed after Enter stay in the keyboard buffer for the next line.
    serve();
    while (kbd_waiting() && !input_.complete()) input_.key(static_cast<std::uint16_t>(bioskey(0)), screen);
    if (input_.complete()) typed_ = input_.take();
  }
  // With max 4, "hello\n" comes out as "hel" and then "lo\n".
  const std::size_t n = std::min(typed_.size(), max - 1);
  line = typed_.substr(0, n);
  typed_.erase(0, n);
  return true;
}

void LineReader::clear() {
  typed_.clear();
  input_.take();
}

}  // namespace lifebench
