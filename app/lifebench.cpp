#include "app/lifebench.h"

#include <cstdint>
#include <cstdlib>

#include "app/appmenus.h"
#include "app/run_control.h"
#include "app/run_prompts.h"
#include "app/simulation.h"
#include "app/startpattern.h"
#include "cells/display.h"
#include "cells/plane.h"
#include "cells/stampfile.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "menu/pads.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"

namespace lifebench {
namespace {

// Whether the idle steps run with no menu, pad or command in front of the
// world, so that a click may place the cursor.
bool world_in_front = false;

void click(int x, int y) {
  if (world_in_front) place_cursor_at(x, y);
}

// The workbench's actions, as hosts ask for them.
void workbench_action(Action action) { run_control_action(action); }

}  // namespace

void lifebench_main(const start_pattern* pattern) {
  start_program(pattern);
  main_loop();
}

void start_program(const start_pattern* pattern) {
  initgr();
  menu_init();
  cleardat();
  lifebench::srand(static_cast<unsigned>(lifebench::time(nullptr)));
  // The outline first: the hint's box keeps what lies beneath it. Then the
  // pad about an RLE file's rule, as reading it at the prompt shows.
  if (pattern) choose_stamp(pattern->path, pattern->stamp);
  boxtext(0, 0, kHelpHint);
  if (pattern) offer_rule(pattern->stamp);
  set_status_source(world_status_now);
  set_click_target(click);
  set_action_target(workbench_action);
  set_rule_target(rule_typed);
}

void main_loop() {
  const std::int32_t menukey = lkeyof('/');
  const std::int32_t helpkey = lkeyof('?');

  for (;;) {
    menu_run();
    while (bioskey(1)) menu_run();  // typed-ahead keys go to the menus
    if (mod != 0 && steps != 0) {
      display();
      mod = 0;
    }
    do {
      world_in_front = true;
      while (!keyready()) {
        run_waiting_control();
        mystep();
      }
      world_in_front = false;
      call_for_key(rootmenu);
      // A menu move run as a hotkey here draws the top-level menu at its new
      // place; take that picture off the world again.
      drop_stray_menu();
    } while (the_key != helpkey && the_key != menukey);
  }
}

void reset_main_loop() { world_in_front = false; }

}  // namespace lifebench
