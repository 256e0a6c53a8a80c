// Test program for the page: the web host's key probe. Prints the
// key-table name of every key it reads, one a line (the page hands standard
// output to the test), until [ALT-X]; each name is also shown on the screen.
// What the page asks of the program (actions, the pointer, clicks) is
// printed as tests/support/probe_link.h says; the copy action puts "x = 1,
// y = 1\no!" on the clipboard, and F1 shows the key list with ?f1=list in
// the page's address.
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "host/web/web_host.h"
#include "menu/getkey.h"
#include "menu/keytable.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "tests/support/probe_link.h"

int main() {
  using namespace lifebench;
  init_keys();
  set_host(make_web_host(WebOptions{}));
  const bool f1_lists_keys = emscripten_run_script_int("new URLSearchParams(location.search).get('f1') === 'list'") != 0;
  probe::install_targets("x = 1, y = 1\no!\n", f1_lists_keys);
  initgr();
  setcolor(15);
  outtextxy(10, 10, "key probe: the keys read show below");
  for (int count = 1;; ++count) {
    const char* name = find_keyname(get_key());
    std::printf("%s\n", name);
    std::fflush(stdout);
    if (std::strcmp(name, "[ALT-X]") == 0) break;
    char line[96];
    std::snprintf(line, sizeof line, "%d: %s", count, name);
    setfillstyle(0, 0);
    bar(10, 30, 600, 45);
    outtextxy(10, 34, line);
  }
  closegraph();
  platform_exit(0);
}
