// A headless host whose text screen is held in memory: lines typed on it
// come from a string given in advance, and what is written on it is kept.
// Commands still run through the real interpreter (their own output goes to
// the test process's standard output); each command line is recorded.
#pragma once

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/script.h"

namespace lifebench::testing {

class TextScreenHost : public HeadlessHost {
 public:
  TextScreenHost(KeyScript script, std::string typed);

  void text_write(std::string_view text) override;
  // fgets on the typed text: at most max - 1 characters, the line break
  // included if it fits; false once it is used up.
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;

  std::string written;                // everything written on the text screen
  std::string typed;                  // what is still to be read
  std::vector<std::string> commands;  // lines handed to the interpreter
};

// As start_platform (support/platform_fixture.h), with this host installed;
// answers it (owned by the platform until the next start).
TextScreenHost& start_text_platform(const std::string& typed, KeyScript script = {});
// As use_host: this host for the next step of a test, the program's state
// left as it is.
TextScreenHost& use_text_host(const std::string& typed, KeyScript script = {});

}  // namespace lifebench::testing
