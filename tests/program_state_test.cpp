// One reset for the whole program: every piece of state a run leaves behind
// is back at its start value after reset_program_state.
#include "app/program_state.h"

#include <gtest/gtest.h>

#include <ctime>

#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/stampfile.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "menu/navigate.h"
#include "platform/clock.h"
#include "platform/excursion.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/random.h"
#include "platform/samples.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

void some_hook(submenu*) {}
// The contents don't matter: the test only asks whether a source is still set after the reset.
WorldStatus some_status() { return {}; }

TEST(ProgramState, EveryLayerIsBackAtItsStartValues) {
  testing::start_platform();
  // A run's worth of state in every layer.
  putpixel(3, 3, 15);
  kbd_type(0x1e61, 0);
  set_fixed_clock(1000);
  set_status_source(some_status);
  savescr();  // also turns the hotkeys off
  init_keys();
  init_fkeys();
  struct mac* last = nullptr;
  append_mac(mac[5], last, 0x10061);
  keys_ptr = 2;
  wait_key(some_hook);
  make_root();
  glob_x = 40;
  quitflag = 1;
  set_cell(7, 8, true);
  curX = oldX = 9;
  blockon = 1;
  mod = 1;
  failflag = 1;
  filnam = "images/glider";
  set_installed_samples_for_tests("/nowhere/samples");
  steps = 0;
  generations = 12;
  lifebench::srand(5);
  lifebench::rand();

  reset_program_state();

  EXPECT_FALSE(graphics_on());
  EXPECT_EQ(getpixel(3, 3), 0);
  EXPECT_FALSE(kbd_waiting());
  EXPECT_NE(lifebench::time(nullptr), 1000);
  EXPECT_EQ(lifebench::rand(), 1804289383);  // the first number of srand(1), as at start
  EXPECT_FALSE(world_status());
  EXPECT_EQ(scrdata, nullptr);
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keynames[0], nullptr);
  EXPECT_EQ(fkeynames[1], nullptr);
  EXPECT_EQ(mac[5], nullptr);
  EXPECT_EQ(keys_ptr, 0);
  EXPECT_EQ(enable_hotkeys, 1);
  EXPECT_EQ(the_wait_key, &my_wait_key);
  EXPECT_EQ(rootmenu, nullptr);
  EXPECT_EQ(glob_x, 0);
  EXPECT_EQ(quitflag, 0);
  EXPECT_FALSE(cell_at(new_ptr, 7, 8));
  EXPECT_EQ(old_ptr, data1);
  EXPECT_EQ(curX, 0);
  EXPECT_EQ(oldX, 0);
  EXPECT_EQ(blockon, 0);
  EXPECT_EQ(mod, 0);
  EXPECT_EQ(failflag, 0);
  EXPECT_EQ(filnam, "");
  EXPECT_NE(installed_samples(), "/nowhere/samples");
  EXPECT_EQ(steps, -1);
  EXPECT_EQ(generations, 0u);
}

}  // namespace
}  // namespace lifebench
