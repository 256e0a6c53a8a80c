// Test program: opens the window host and prints the key-table name of every
// key it reads, one a line, until the end key ("[ESCAPE]" unless --until
// names another). Each name but the end key's is also shown on the screen,
// below a fixed picture, so that the window's contents can be checked.
// "[CTRL-T]" visits the text screen: graphics off, a prompt on the text
// screen, one line read from it and printed as "line: ...", graphics on
// again with the picture as it was. "[CTRL-R]" runs the interactive command
// interpreter on the text screen instead, prints "command: RESULT" when it
// has ended, waits for one key, prints "key: NAME" and goes back to the
// graphics.
//
//   keyprobe [--until NAME] [--scale N] [--speed N] [--keys SCRIPT]
//            [--snapshot PATH] [--copy TEXT] [--f1 list]
//
// --snapshot writes the screen as a PNG when the end key has been read.
// What the window asks of the program (actions, the pointer, clicks) is
// printed as tests/support/probe_link.h says; --copy is the text the copy
// action puts on the clipboard, and with --f1 list F1 shows the key list
// (else it is a key like any other).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "menu/getkey.h"
#include "menu/keyscript.h"
#include "menu/keytable.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/run_speed.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "host/window/window_host.h"
#include "support/probe_link.h"

namespace {

void draw_picture() {
  using namespace lifebench;
  setcolor(15);
  rectangle(0, 0, getmaxx(), getmaxy());
  setfillstyle(8, 15);
  bar(10, 10, 109, 59);
  setfillstyle(1, 15);
  bar(120, 10, 129, 59);
  putpixel(140, 10, 15);
  putpixel(719, 347, 0);
  outtextxy(150, 10, "keyprobe: the keys read show below");
}

void show_name(int count, const char* name) {
  using namespace lifebench;
  setfillstyle(0, 0);
  bar(150, 30, 600, 45);
  char line[96];
  std::snprintf(line, sizeof line, "%d: %s", count, name);
  setcolor(15);
  outtextxy(150, 34, line);
}

void visit_text_screen(bool command) {
  using namespace lifebench;
  const unsigned size = imagesize(0, 0, getmaxx(), getmaxy());
  std::vector<unsigned char> saved(size);
  getimage(0, 0, getmaxx(), getmaxy(), saved.data());
  closegraph();
  if (command) {
    std::printf("command: %d\n", host().run_command(""));
    std::fflush(stdout);
    std::printf("key: %s\n", find_keyname(get_key()));
  } else {
    host().text_write("keyprobe: type a line\n");
    std::string line;
    if (!host().text_read_line(line, 80)) line = "(end of input)\n";
    std::printf("line: %s", line.c_str());
  }
  std::fflush(stdout);
  initgr();
  putimage(0, 0, saved.data(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lifebench;
  std::string until = "[ESCAPE]";
  std::string snapshot;
  std::string script_text;
  std::string copy;
  bool f1_lists_keys = false;
  WindowOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    const char* value = argv[i + 1];
    if (opt == "--until") until = value;
    else if (opt == "--scale") options.scale = std::atoi(value);
    else if (opt == "--speed") set_run_speed(std::atoi(value));
    else if (opt == "--keys") script_text = value;
    else if (opt == "--snapshot") snapshot = value;
    else if (opt == "--copy") copy = value;
    else if (opt == "--f1" && std::strcmp(value, "list") == 0) f1_lists_keys = true;
    else {
      std::fprintf(stderr, "keyprobe: unknown option %s\n", opt.c_str());
      return 2;
    }
  }
  init_keys();
  if (!script_text.empty()) {
    std::string error;
    if (!parse_key_script(script_text, &options.script, error)) {
      std::fprintf(stderr, "keyprobe: %s\n", error.c_str());
      return 2;
    }
  }
  set_host(make_window_host(std::move(options)));
  probe::install_targets(copy, f1_lists_keys);
  initgr();
  draw_picture();
  for (int count = 1;; ++count) {
    const char* name = find_keyname(get_key());
    std::printf("%s\n", name);
    std::fflush(stdout);
    if (until == name) break;
    if (std::strcmp(name, "[CTRL-T]") == 0) visit_text_screen(false);
    if (std::strcmp(name, "[CTRL-R]") == 0) visit_text_screen(true);
    show_name(count, name);
  }
  if (!snapshot.empty()) {
    std::string error;
    if (!write_screen_png(snapshot, error)) std::fprintf(stderr, "keyprobe: %s\n", error.c_str());
  }
  closegraph();
  platform_exit(0);
}
