/*
 * Brings the menu program to its start state on a host that plays scripted keys, runs either its
 * start-up or its whole main loop, and copies the key tables into values that tests can compare.
 * Both ways in go through the same reset, which installs a new host and empties the shots, so
 * text_screen() tells of the latest run. A snapshot owns its strings and code lists and does not
 * follow later changes to the tables.
 */
#include "support/key_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/lifebench.h"
#include "app/program_state.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menuinit.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/menu_fixture.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"

namespace lifebench::testing {
namespace {

void take_shot(submenu*) { shots().push_back(screen_picture()); }

// The host of the present run, whose text screen the test reads.
TextScreenHost* text_host = nullptr;

// Every table back to its state at program start, and a fresh platform
// playing `keys` with its text screen recorded.
void fresh_program_state(const std::string& keys) {
  reset_program_state();
  auto owned = std::make_unique<TextScreenHost>(script_of(keys), "");
  // Taken before the move, since owned is null once set_host has the host.
  text_host = owned.get();
  set_host(std::move(owned));
  shots().clear();
}

// A null name becomes nullopt, so a missing name and an empty one compare as different.
std::optional<std::string> text_of(const char* name) {
  if (!name) return std::nullopt;
  return std::string(name);
}

}  // namespace

void start_program_tables(const std::string& keys) {
  fresh_program_state(keys);
  int driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
  menu_init();
  wait_key(take_shot);
}

void run_program(const std::string& keys) {
  fresh_program_state(keys);
  start_program();
  // The end of the script arrives as an exception thrown out of the main loop; it is the normal
  // end of a run here, and other exceptions still reach the test.
  try {
    main_loop();
  } catch (const ScriptExhausted&) {
  }
}

std::string& text_screen() {
  // Stands in before the first run, when there is no host to ask.
  static std::string none;
  return text_host ? text_host->written : none;
}

KeySetup KeySetup::now() {
  KeySetup s;
  s.lastkey = lifebench::lastkey;
  for (int i = 0; i < kKeySlots; ++i) {
    s.keys[i] = lifebench::keys[i];
    s.keynames[i] = text_of(lifebench::keynames[i]);
    // Follows the linked list in order, so two macros are equal only with the same codes in the
    // same order. A null head gives an empty list.
    for (const struct mac* m = mac[i]; m; m = m->next) s.macros[i].push_back(m->fkey);
  }
  for (int k = 0; k < kLogicalKeys; ++k) {
    s.fkeynames[k] = text_of(lifebench::fkeynames[k]);
    s.hotkeyfn[k] = reinterpret_cast<void*>(lifebench::hotkeyfn[k]);
  }
  return s;
}

// Covers the same fields as operator==, so the text is empty exactly when the set-ups are equal.
std::string differences(const KeySetup& a, const KeySetup& b) {
  std::string out;
  int shown = 0;
  const auto note = [&](const std::string& line) {
    // Every difference is counted but only the first eight are written, which keeps a failure
    // message short.
    if (shown++ < 8) out += line + "\n";
  };
  const auto name = [](const std::optional<std::string>& n) { return n ? "\"" + *n + "\"" : std::string("none"); };
  if (a.lastkey != b.lastkey) note("lastkey " + std::to_string(a.lastkey) + " vs " + std::to_string(b.lastkey));
  for (int i = 0; i < kKeySlots; ++i) {
    if (a.keys[i] != b.keys[i]) note("slot " + std::to_string(i) + " code differs");
    if (a.keynames[i] != b.keynames[i])
      note("slot " + std::to_string(i) + " name " + name(a.keynames[i]) + " vs " + name(b.keynames[i]));
    if (a.macros[i] != b.macros[i]) note("slot " + std::to_string(i) + " macro differs");
  }
  for (int k = 0; k < kLogicalKeys; ++k) {
    if (a.fkeynames[k] != b.fkeynames[k])
      note("logical key " + std::to_string(k) + " name " + name(a.fkeynames[k]) + " vs " + name(b.fkeynames[k]));
    if (a.hotkeyfn[k] != b.hotkeyfn[k]) note("logical key " + std::to_string(k) + " command differs");
  }
  return out;
}

std::vector<std::int32_t> macro_of(const char* name) {
  std::vector<std::int32_t> codes;
  for (const struct mac* m = mac[indexofname(name)]; m; m = m->next) codes.push_back(m->fkey);
  return codes;
}

InFreshDirectory::InFreshDirectory() {
  old_ = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "lifebench-keys-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  // mkdtemp has replaced the X's in pattern in place, so this is the real directory name.
  path_ = pattern;
  std::filesystem::current_path(path_);
}

InFreshDirectory::~InFreshDirectory() {
  // Leaves the directory before it is removed.
  std::filesystem::current_path(old_);
  std::error_code ignored;
  // A test may have taken write permission away from the directory, which would stop its files
  // from being deleted. The error_code forms keep a failure here from throwing out of the
  // destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lifebench::testing
