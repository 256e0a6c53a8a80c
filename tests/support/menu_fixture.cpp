/*
 * Starts the menus on scripted keys and gathers screen pictures through a hook handed to wait_key.
 * Both starts reset the platform, then build the menus, and set the hook last.
 */
#include "support/menu_fixture.h"

#include "cells/engine/plane.h"
#include "cells/plane_walk.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"
#include "platform/screen.h"
#include "support/platform_fixture.h"

namespace lifebench::testing {

namespace {
void take_shot(submenu*) { shots().push_back(screen_picture()); }
}  // namespace

std::vector<Picture>& shots() {
  static std::vector<Picture> taken;
  return taken;
}

namespace {
void reset_menu_state(const std::string& keys) { start_platform(script_of(keys)); }
void take_shots() {
  // The list outlives a single start, so pictures from an earlier one are dropped.
  shots().clear();
  wait_key(take_shot);
}
}  // namespace

void start_menus(const std::string& keys) {
  reset_menu_state(keys);
  init_keys();
  init_fkeys();
  make_root();
  take_shots();
}

void start_program_menus(const std::string& keys) {
  reset_menu_state(keys);
  menu_init();
  cleardat();
  take_shots();
}

// Later waits add no pictures, while those already taken stay in shots().
void stop_menus() { wait_key(my_wait_key); }

void show(const Picture& picture) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) putpixel(x, y, picture.at(x, y));
}

}  // namespace lifebench::testing
