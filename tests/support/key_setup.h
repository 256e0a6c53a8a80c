// Set-up for the tests of the key set-up commands (macros, assignment, the
// configuration file): the key tables exactly as the program's start-up
// leaves them, a snapshot of every key table to compare, and a directory of
// its own for the files a test writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/keytable.h"

namespace lifebench::testing {

// The program's state as at start (reset_program_state) and a host playing
// `keys`, then the menu start-up with the application's menus (menu_init),
// then a wait hook that takes a picture at every keyboard poll that finds no
// key (shots(), support/menu_fixture.h). The
// host's text screen is kept in text_screen(); when the keys run out, a key
// read throws ScriptExhausted.
void start_program_tables(const std::string& keys = "");
// What the program wrote on the text screen since start_program_tables (or
// run_program).
std::string& text_screen();

// The whole program with its menus (start_program, then the main loop) from
// the state at program start, on a host playing `keys`, until the keys run
// out.
void run_program(const std::string& keys);

// Every key table as it stands: names as texts (nothing for no name),
// macros as lists of codes.
struct KeySetup {
  int lastkey = 0;
  std::array<std::int32_t, kKeySlots> keys{};
  std::array<std::optional<std::string>, kKeySlots> keynames;
  std::array<std::optional<std::string>, kLogicalKeys> fkeynames;
  std::array<std::vector<std::int32_t>, kKeySlots> macros;
  std::array<void*, kLogicalKeys> hotkeyfn{};

  static KeySetup now();
  bool operator==(const KeySetup&) const = default;
};
// The first differences between two set-ups, one a line (empty when equal).
std::string differences(const KeySetup& expected, const KeySetup& actual);

// The macro of the key named `name` as codes.
std::vector<std::int32_t> macro_of(const char* name);

// Runs the test in a fresh empty directory of its own, the current directory
// put back at the end.
class InFreshDirectory {
 public:
  InFreshDirectory();
  ~InFreshDirectory();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_;
};

}  // namespace lifebench::testing
