/*
 * Simulates a text screen with two strings: writes append to one, reads take characters off the
 * front of the other. Commands are recorded before the base class runs them.
 */
#include "support/text_host.h"

#include <memory>
#include <optional>

#include "app/program_state.h"
#include "support/platform_fixture.h"

namespace lifebench::testing {

TextScreenHost::TextScreenHost(KeyScript script, std::string text)
    : HeadlessHost(std::move(script), std::nullopt, ScriptEnd::Throw), typed(std::move(text)) {}

void TextScreenHost::text_write(std::string_view text) { written += text; }

bool TextScreenHost::text_read_line(std::string& line, std::size_t max) {
  line.clear();
  if (max == 0) return false;
  // One place is kept for fgets' terminator: with max 4, "hello\n" is read as "hel", then "lo\n".
  while (line.size() + 1 < max && !typed.empty()) {
    const char c = typed.front();
    typed.erase(0, 1);
    line.push_back(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

int TextScreenHost::run_command(const std::string& line) {
  commands.push_back(line);
  return HeadlessHost::run_command(line);
}

TextScreenHost& start_text_platform(const std::string& typed, KeyScript script) {
  reset_program_state();
  return use_text_host(typed, std::move(script));
}

TextScreenHost& use_text_host(const std::string& typed, KeyScript script) {
  auto owned = std::make_unique<TextScreenHost>(std::move(script), typed);
  // Taken before the move, which hands over the pointer and leaves the object where it is.
  TextScreenHost& h = *owned;
  use_host(std::move(owned));
  return h;
}

}  // namespace lifebench::testing
