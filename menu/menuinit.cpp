#include "menu/menuinit.h"

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/menutree.h"

namespace lifebench {

void menu_init() {
  make_root();
  init_keys();
  init_fkeys();
  menu_horizontal();
  user_menus();
  utilities_menu();
}

void utilities_menu() {
  // The key, menu and disk utilities join this submenu as their commands
  // are built; the submenu itself already closes the top-level bar.
  def_submenu('U', "Utilities", "--- utilities ---");
  endef_submenu("Utilities");
}

}  // namespace lifebench
