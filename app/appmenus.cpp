/*
 * Defines the menu tree and five hotkeys, and hooks the serving of queued requests into the menus'
 * wait for a key. A def_submenu and the endef_submenu of the same name enclose the entries between
 * them, so the order of the calls makes the nesting, and a submenu left open would take in what
 * follows.
 */
#include "app/appmenus.h"

#include "app/actions.h"
#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/stampfile.h"
#include "menu/command.h"
#include "menu/getkey.h"
#include "menu/keyreader.h"
#include "menu/menuinit.h"
#include "menu/menutree.h"

namespace lifebench {
namespace {

// The wait hook: the cursor blinks, and while the menus wait for a key the
// requests that may run over them are served.
void blink_cursor(submenu*) {
  updpointer();
  // Returns at once while another request is being carried out or when something other than the
  // menus is in front.
  serve_requests_in_menus();
}

void block_menu() {
  def_submenu('B', "Block", "--cell block menu--");
  def_entry('B', "Begin block", m_beginblk);
  def_entry('U', "Unbegin block", m_unblock);
  // Nested inside Block, so its R (read a stamp) does not meet Block's own R (reverse cells).
  def_submenu('D', "Disk", "-------Blocks-------");
  def_entry('W', "Write box to disk", m_writedisk);
  def_entry('R', "Read stamp from disk", m_readdisk);
  def_entry('S', "Stamp onto cell plane", m_usefile);
  endef_submenu("Disk");
  menu_horizontal();
  def_entry('F', "Fill block", m_fill);
  def_entry('E', "Empty block", m_empty);
  def_entry('R', "Reverse cells", m_reverse);
  endef_submenu("Block");
}

}  // namespace

void user_menus() {
  // The numbers 1 to 5 tie each command to its key names below: 5 runs m_exit and is named [ALT-Q]
  // and <QUIT>.
  hot_key(1, m_go_right);
  hot_key(2, m_go_left);
  hot_key(3, m_go_up);
  hot_key(4, m_go_down);
  hot_key(5, m_exit);

  def_fkey(1, "[SHIFT-ARROW-RIGHT]", "<RIGHT>");
  def_fkey(2, "[SHIFT-ARROW-LEFT]", "<LEFT>");
  def_fkey(3, "[SHIFT-ARROW-UP]", "<UP>");
  def_fkey(4, "[SHIFT-ARROW-DOWN]", "<DOWN>");
  def_fkey(5, "[ALT-Q]", "<QUIT>");

  wait_key(blink_cursor);

  def_submenu('Q', "Quit", "  ARE YOU SURE YOU WANT TO QUIT?  ");
  def_entry('Y', "Yes", m_exit);
  def_entry('N', "No", nofn);
  endef_submenu("Quit");
  block_menu();
  def_entry('P', "Pause", m_pause);
  def_entry('S', "Step", m_step);
  def_entry('R', "Run", m_run);
  def_entry('S', "Seed the cell plane", m_seed);
  def_submenu('C', "Cell menu", "---Cell manipulations---");
  def_entry('C', "Cell value toggle", m_celltoggle);
  def_entry('R', "Move cursor right", m_go_right);
  def_entry('L', "Move cursor left", m_go_left);
  def_entry('U', "Move cursor up", m_go_up);
  def_entry('D', "Move cursor down", m_go_down);
  endef_submenu("Cell menu");
}

}  // namespace lifebench
