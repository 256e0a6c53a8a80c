// Test program for the page: the web host's key probe. Prints the
// key-table name of every key it reads, one a line (the page hands standard
// output to the test), until [ALT-X]; each name is also shown on the screen.
#include <cstdio>
#include <cstring>

#include "host/web/web_host.h"
#include "menu/getkey.h"
#include "menu/keytable.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/screen.h"

int main() {
  using namespace lifebench;
  init_keys();
  set_host(make_web_host(WebOptions{}));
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
