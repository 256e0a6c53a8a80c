/*
 * Gathers typed keys into one line and echoes them; after Enter, key() refuses everything until
 * take() empties the line.
 */
#include "host/line_input.h"

#include <utility>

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
  // The limit leaves out the newline Enter adds, so a full line is kLineLimit + 1 characters long.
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

}  // namespace lifebench
