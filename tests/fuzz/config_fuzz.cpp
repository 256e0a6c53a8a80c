// Fuzz target: the configuration reader, both halves. A file is parsed
// into its staging form; what parses is applied to key tables as the
// program's start-up leaves them, and the tables must then hold what the
// file said. The tables are put back to the start-up state after each input
// so that one input cannot hide a fault behind another, and what an input
// allocated is freed before it ends (an input that ends with more blocks
// than it began is run again by libFuzzer to look for a leak).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "menu/config.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

namespace {

// Frees the input's macros and copied names.
void end_tables() { reset_program_state(); }

void start_tables() {
  static const bool cleared = (end_tables(), true);  // before the first input
  (void)cleared;
  init_keys();
  init_fkeys();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto setup = parse_config(text, error);
  if (!setup) {
    // "MENU.TMP line N: what", N from 1 and something said.
    check(error.rfind("MENU.TMP line ", 0) == 0 && error.size() > 14 && error[14] >= '1' && error[14] <= '9' &&
          error.back() != ' ');
    return 0;
  }
  const int count = static_cast<int>(setup->slots.size());
  check(count <= kKeySlots);
  for (const auto& key : setup->logical_keys) check(key.number >= 1 && key.number <= kLastLogicalKey);

  start_tables();
  apply_config(*setup);
  check(lastkey == count);
  for (int slot = 0; slot < count; ++slot) {
    check(keys[slot] == setup->slots[slot].code);
    check(std::strcmp(keynames[slot], setup->slots[slot].name.c_str()) == 0);
  }
  // Macro keys resolve as the one-at-a-time lookup does: the file's last
  // macro is the one its slot keeps, and its first keys are looked up
  // again (all of them would cost more than the rest together).
  if (!setup->macros.empty()) {
    const auto& macro = setup->macros.back();
    const struct mac* key = mac[indexofname(macro.slot_name.c_str())];
    for (std::size_t k = 0; k < macro.keys.size() && k < 8; ++k, key = key->next)
      check(key != nullptr && key->fkey == lkeyofname(macro.keys[k].c_str()));
  }
  // Writing the set-up out must work on whatever was read in.
  (void)config_text();
  end_tables();
  return 0;
}
