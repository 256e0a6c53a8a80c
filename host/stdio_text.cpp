/*
 * Text input and output over C stdio, flushing each write and reading lines byte by byte.
 */
#include "host/stdio_text.h"

#include <cstdio>

#include "host/shell.h"

namespace lifebench {

void stdio_text_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

bool stdio_text_read_line(std::string& line, std::size_t max) {
  line.clear();
  // No room for a byte: nothing is read, and 1 succeeds with an empty line while 0 fails.
  if (max <= 1) return max == 1;
  while (line.size() < max - 1) {
    const int c = std::getchar();
    if (c == EOF) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

int stdio_run_command(const std::string& line) {
  std::fflush(stdout);
  return run_in_terminal(line);
}

}  // namespace lifebench
