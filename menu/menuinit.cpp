/*
 * Builds the whole menu tree at start-up through calls that act on a shared definition cursor, so
 * the order of the calls is the shape of the tree.
 */
#include "menu/menuinit.h"

#include "menu/assign.h"
#include "menu/config.h"
#include "menu/customise.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/macros.h"
#include "menu/menutree.h"
#include "platform/interpreter.h"

namespace lifebench {

void menu_init() {
  make_root();
  // The key table must be filled before any entry is defined, because lkeyof turns each choice
  // letter into a code through it.
  init_keys();
  init_fkeys();
  // Works on the root only while the cursor is still there, so it comes before the first
  // definition.
  menu_horizontal();
  user_menus();
  utilities_menu();
}

void utilities_menu() {
  // Each def_submenu moves the cursor inside the new menu, and the matching endef_submenu, given
  // the same text, moves it back to the opener. The next definition then becomes a sibling, as
  // "Menus" follows "Keys".
  def_submenu('U', "Utilities", "--- utilities ---");

  def_submenu('K', "Keys", " -- key utilities -- ");
  def_entry('H', "assign Hotkey to menu entry's function", meta_hotkey);
  def_entry('E', "assign Escape key", asgn_escape);
  def_entry('M', "define key Macro", mk_macro);
  def_entry('U', "Undefine macro", undo_macro);
  endef_submenu("Keys");

  def_submenu('M', "Menus", " -- hotkey menu utilities -- ");
  def_entry('C', "Change background color", delta_style);
  def_entry('H', "Make menu horizontal", mk_horiz);
  def_entry('V', "Make menu vertical", mk_vert);
  def_entry('I', "Make menu entry invisible", mk_invisible);
  def_entry('V', "Make entries visible in this menu", mk_visible);
  def_submenu('M', "Move menu", "moving menus on the screen");
  def_entry('R', "to the Right", MM_right);
  def_entry('L', "to the Left", MM_left);
  def_entry('U', "Upward", MM_up);
  def_entry('D', "Downward", MM_down);
  endef_submenu("Move menu");
  endef_submenu("Menus");

  def_submenu('D', "Disk", "     -- disk stuff --     ");
  def_entry('L', "show Long directory", long_dir);
  def_entry('S', "show Short directory", short_dir);
  def_entry('A', "Alphabetize directory", alpha_dir);
  def_entry('D', "DOS shell", DOSshell);
  def_entry('W', "Write configuration to disk", write_config);
  def_entry('R', "Read configuration from disk", read_config);
  endef_submenu("Disk");

  endef_submenu("Utilities");
}

}  // namespace lifebench
