/*
 * Holds no state of its own and only calls the units' resets one after another, so a unit that
 * gains state lasting between runs needs its reset called here, or one test's values reach the
 * next.
 */
#include "app/program_state.h"

#include "app/actions.h"
#include "app/lifebench.h"
#include "app/pointer.h"
#include "app/run_control.h"
#include "app/simulation.h"
#include "app/undo.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "cells/worldswitch.h"
#include "cells/stamphand.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "menu/openmenus.h"
#include "platform/clock.h"
#include "platform/excursion.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/population_log.h"
#include "platform/random.h"
#include "platform/run_outputs.h"
#include "platform/run_speed.h"
#include "platform/samples.h"
#include "platform/screen.h"

namespace lifebench {

void reset_program_state() {
  reset_screen();
  kbd_reset();
  reset_clock();
  reset_program_link();
  reset_excursion();
  reset_samples();
  reset_random();
  reset_run_speed();
  reset_population_log();
  reset_run_outputs();

  reset_keytable();
  reset_keyreader();
  reset_getkey();
  reset_menutree();
  reset_layout();
  reset_navigation();
  reset_open_menus();

  reset_planes();
  reset_display();
  reset_blocks();
  reset_stampfile();
  reset_stamphand();
  reset_worldswitch();

  // From here the world runs without end again (steps is -1) and the count stands at 0.
  reset_simulation();
  reset_main_loop();
  reset_undo();
  reset_actions();
  reset_pointer();
  // A rule still held is dropped, not set, so it cannot change the rule of the world just reset.
  reset_run_control();
}

}  // namespace lifebench
