#include "menu/navigate.h"

#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "menu/layout.h"
#include "menu/menutree.h"
#include "menu/openmenus.h"
#include "menu/pads.h"

namespace lifebench {

fn donefun = nofn;
submenu* donecur = nullptr;
std::int16_t quitflag = 0;

namespace {

command_runner runner = nullptr;

void run(fn command, submenu* node) {
  if (runner) {
    runner(command, node);
  } else {
    command(node);
  }
}

bool hidden(const submenu* node) { return node->direction == kHidden; }

bool opens_nothing(const submenu* node) { return node->sub == nullptr || node->sub == node; }

bool runs_command(std::int32_t key) {
  return key >= 1 && key <= kLastLogicalKey && hotkeyfn[key] && enable_hotkeys;
}

// Inside a menu, memory is null only while a move run as a hotkey has taken
// the menu off the screen and left its drawing for later, because more keys
// were waiting; its highlight is not drawn meanwhile.
void highlight_on(submenu* cursor) {
  if (memory) curson(cursor);
}
void highlight_off(submenu* cursor) {
  if (memory) cursoff(cursor);
}

}  // namespace

void set_command_runner(command_runner r) { runner = r; }

void call_for_key(submenu* cursor) {
  get_stack_key();
  set_menus_waiting(false);
  if (runs_command(the_key)) {
    highlight_off(cursor);
    run(hotkeyfn[the_key], cursor);
    highlight_on(cursor);
  }
}

void menu_run() {
  do {
    run_submenu(rootmenu);
    memory = nullptr;
    run(donefun, donecur);
    donefun = nofn;
    donecur = nullptr;
    drop_stray_menu();
    quitflag = 0;
  } while (keys_ptr != 0);
}

int run_submenu(submenu* it) {
  if (!it) return 0;
  it->funct(it);
  if (!update_submenu(it)) return 0;
  menu_opened(it);
  const int result = key_submenu(it);
  menu_closed();
  undo_footpad(glob_x, glob_y, memory);
  memory = nullptr;
  return result;
}

int subrun_submenu(submenu* it) {
  if (!it) return quitflag;
  if (opens_nothing(it)) {
    donefun = it->funct;
    donecur = it;
    quitflag = 1;
    return 1;
  }
  void* const saved_memory = memory;
  const std::int16_t saved_x = glob_x, saved_y = glob_y;
  quitflag = static_cast<std::int16_t>(run_submenu(it->sub));
  memory = saved_memory;
  glob_x = saved_x;
  glob_y = saved_y;
  return quitflag;
}

int key_submenu(submenu* it) {
  submenu* cursor = it;
  for (;;) {
    highlight_on(cursor);
    set_menus_waiting(true);
    call_for_key(cursor);
    // A move left the menu undrawn while keys were waiting: it is drawn
    // again once they have been read, or before any key other than a
    // hotkey is served, so that nothing is drawn over the bare screen.
    if (!memory && (!keyready() || !runs_command(the_key)) && !update_submenu(it)) return 0;
    // Read after the key: a hotkey may just have changed the layout.
    const bool horizontal = it->esc->direction == kShownHorizontal;
    switch (the_key) {
      case KEY_ESC:
        cursoff(cursor);
        return 0;
      case KEY_TOTAL_ESC:
        cursoff(cursor);
        return 1;
      case KEY_RIGHT:
        cursor = cur_next(cursor);
        break;
      case KEY_LEFT:
        cursor = cur_prev(cursor);
        break;
      case KEY_DOWN:
        if (horizontal)
          quitflag = static_cast<std::int16_t>(subrun_submenu(cursor));
        else
          cursor = cur_next(cursor);
        break;
      case KEY_UP:
        if (horizontal) {
          cursoff(cursor);
          return 0;
        }
        cursor = cur_prev(cursor);
        break;
      case KEY_SUB:
        quitflag = static_cast<std::int16_t>(subrun_submenu(cursor));
        break;
      default:
        break;
    }
    highlight_off(cursor);
    doeach_entry(it, matchkey);
    if (quitflag) return quitflag;
  }
}

void matchkey(submenu* one) {
  if (quitflag) return;
  if (one->choicekey == the_key) quitflag = static_cast<std::int16_t>(subrun_submenu(one));
  const std::int32_t lower_a = lkeyof('a');
  if (convert_case && the_key >= lower_a && the_key <= lkeyof('z') &&
      the_key - lower_a + lkeyof('A') == one->choicekey)
    quitflag = static_cast<std::int16_t>(subrun_submenu(one));
}

submenu* cur_next(submenu* oldcursor) {
  cursoff(oldcursor);
  submenu* node = oldcursor;
  if (oldcursor->next) {
    node = oldcursor->next;
    while (hidden(node) && node->next) node = node->next;
    if (hidden(node)) node = oldcursor;
  }
  curson(node);
  return node;
}

submenu* cur_prev(submenu* oldcursor) {
  cursoff(oldcursor);
  submenu* node = oldcursor;
  if (oldcursor->prev) {
    node = oldcursor->prev;
    while (hidden(node) && node->prev) node = node->prev;
  }
  curson(node);
  return node;
}

void reset_navigation() {
  runner = nullptr;
  donefun = nofn;
  donecur = nullptr;
  quitflag = 0;
}

}  // namespace lifebench
