#include "app/lifebench.h"

#include <cstdint>
#include <cstdlib>

#include "app/actions.h"
#include "app/appmenus.h"
#include "app/editing.h"
#include "app/fresh_open.h"
#include "app/keylist.h"
#include "app/pointer.h"
#include "app/run_prompts.h"
#include "app/simulation.h"
#include "app/startpattern.h"
#include "app/viewing.h"
#include "app/undo.h"
#include "app/viewing.h"
#include "cells/view/display.h"
#include "cells/opening.h"
#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "cells/stampfile.h"
#include "cells/worldswitch.h"
#include "cells/worldtext.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "menu/openmenus.h"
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
// Whether the world was switched to another size since the hint was last
// drawn: switching clears the screen, the hint with it.
bool hint_cleared = false;

void click(int x, int y) {
  if (what_is_in_front() == in_front::world) place_cursor_at(x, y);
}

// The requests that wait for the world in front, carried out with nothing
// in front of it meanwhile for a click or stroke to act on.
void serve_waiting_requests() {
  world_in_front = false;
  hint_cleared = false;
  serve_requests();
  // A paste whose pad switched the world cleared the hint with the screen;
  // the menus, which save the screen beneath them, bring theirs back.
  if (hint_cleared) boxtext(0, 0, kHelpHint);
  hint_cleared = false;
  world_in_front = true;
}

// The pattern named on the command line: stamped at once, centred, and
// shown under the menus; then the hint, and the pads about its rule and its
// size.
void open_start_pattern(const start_pattern& pattern) {
  // The pad about the world's size it asks for first: a world switched, the
  // file is read again for it.
  std::optional<start_pattern> again;
  if (offer_world(pattern.stamp)) {
    std::string error;
    again = read_start_pattern(pattern.path, error);
    if (!again) padtext(50, 50, error.c_str(), 5);
  }
  const stamp_source& stamp = again ? again->stamp : pattern.stamp;
  const std::string note = open_fresh(stamp);
  display();
  boxtext(0, 0, kHelpHint);
  offer_rule(stamp);
  if (!note.empty()) padtext(50, 50, note.c_str(), 5);
}

// A world switched to another size: none of the old one's generations and
// changes are kept.
void world_switched() {
  generations = 0;
  start_undo_history();
  hint_cleared = true;
}

}  // namespace

in_front what_is_in_front() {
  if (menus_waiting()) return in_front::menus;
  return world_in_front ? in_front::world : in_front::other;
}

void lifebench_main(const start_pattern* pattern) {
  start_program(pattern);
  main_loop();
}

void start_program(const start_pattern* pattern) {
  initgr();
  menu_init();
  cleardat();
  lifebench::srand(static_cast<unsigned>(lifebench::time(nullptr)));
  set_world_switched_hook(world_switched);
  if (pattern) {
    open_start_pattern(*pattern);
  } else {
    boxtext(0, 0, kHelpHint);
  }
  start_undo_history();
  set_status_source(world_status_now);
  set_click_target(click);
  set_action_target(ask_for_action);
  set_pointer_target(pointer_event);
  set_open_target(ask_to_open);
  set_f1_query(f1_free_for_key_list);
  set_key_list_source(key_list_text);
  set_command_runner(run_command_noting_change);
  set_pattern_text_source(marked_or_world_rle);
  set_rule_target(rule_typed);
  set_view_targets({view_zoom_about, view_pan});
  set_hover_query(pointer_hover_wanted_now);
  set_close_target(window_closed);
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
        serve_waiting_requests();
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

void reset_main_loop() {
  world_in_front = false;
  hint_cleared = false;
}

}  // namespace lifebench
