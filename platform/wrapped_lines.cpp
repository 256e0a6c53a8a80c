/*
 * Fills lines greedily: a word joins the current line while it fits with one space before it,
 * otherwise the line is ended and the next starts from the indent.
 */
#include "platform/wrapped_lines.h"

namespace lifebench {

std::string wrapped_lines(std::string_view text, std::size_t width, std::string_view indent) {
  std::string out, line(indent);
  std::size_t at = 0;
  auto end_line = [&] {
    out += line + "\n";
    line = indent;
  };
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // With width 10 and no indent, "word" still joins "hello" (5 + 1 + 4 = 10), while "words" goes
    // to the next line.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > width) end_line();
    while (line.size() + word.size() > width) {  // longer than a line
      const std::size_t room = width - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      end_line();
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
  }
  end_line();
  return out;
}

}  // namespace lifebench
