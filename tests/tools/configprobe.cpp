// Test program: the menu start-up on the headless host, then one thing done
// to MENU.TMP in the current directory, then every key table printed.
//
//   configprobe startup   writes MENU.TMP right after start-up
//   configprobe write     changes the set-up (a macro for F9 with a bound
//                         key, a plain key, a key outside the table and the
//                         key in slot 0; F2 as a second escape key; logical
//                         key 3 renamed; a command without a name at 6),
//                         then writes MENU.TMP
//   configprobe read      reads MENU.TMP
//
// The tables are printed after that, one item a line: "lastkey N", then
// "slot I CODE NAME" for every slot in use, "name K NAME" for every named
// logical key, and "macro NAME: CODE..." for every slot in use that has a
// macro. A pad the reader or writer shows ends the run (the key script is
// empty), so nothing is printed then.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/simulation.h"
#include "menu/config.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menuinit.h"
#include "platform/graphics.h"
#include "host/headless/headless_host.h"
#include "platform/host.h"

namespace {

using namespace lifebench;

void change_setup() {
  const std::int32_t recorded[] = {KEY_RIGHT, 0x10061, 0x10003, 0x10001, 5};
  struct mac* last = nullptr;
  for (std::int32_t code : recorded) last = append_mac(mac[indexofname("[F9]")], last, code);
  def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>");
  def_fkey(3, "[CTRL-B]", "<CURSOR-UP>");
  hot_key(6, m_step);
}

void print_tables() {
  std::printf("lastkey %d\n", lastkey);
  for (int slot = 0; slot < lastkey && slot < kKeySlots; ++slot)
    std::printf("slot %d %08" PRIX32 " %s\n", slot, static_cast<std::uint32_t>(keys[slot]),
                keynames[slot] ? keynames[slot] : "(none)");
  for (int k = 1; k <= kLastLogicalKey; ++k)
    if (fkeynames[k]) std::printf("name %d %s\n", k, fkeynames[k]);
  for (int slot = 0; slot < lastkey && slot < kKeySlots; ++slot) {
    if (!mac[slot]) continue;
    std::printf("macro %s:", keynames[slot] ? keynames[slot] : "(none)");
    for (const struct mac* m = mac[slot]; m; m = m->next)
      std::printf(" %08" PRIX32, static_cast<std::uint32_t>(m->fkey));
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "startup") != 0 && std::strcmp(argv[1], "write") != 0 &&
                    std::strcmp(argv[1], "read") != 0)) {
    std::fprintf(stderr, "usage: configprobe startup|write|read\n");
    return 2;
  }
  set_host(std::make_unique<HeadlessHost>(KeyScript{}, std::nullopt, ScriptEnd::Exit));
  initgr();
  menu_init();
  const std::string mode = argv[1];
  if (mode == "write") change_setup();
  if (mode == "read")
    read_config(nullptr);
  else
    write_config(nullptr);
  print_tables();
  return 0;
}
