// Menu navigation, selection and the hotkey dispatcher.
//
// A visit starts at the top-level menu. The user walks the tree with the
// navigation keys (menu/keyreader.h, 501-507) and the entries' choice
// letters; submenus open on top of their parents and close in reverse order.
//
//   key              vertical menu           horizontal menu
//   <KEY-RIGHT>      next shown entry        next shown entry
//   <KEY-LEFT>       previous shown entry    previous shown entry
//   <KEY-SUB>        choose the highlighted node
//   <KEY-DOWN>       next shown entry        choose the highlighted node
//   <KEY-UP>         previous shown entry    close this menu
//   <KEY-ESC>        close this menu (the top-level one: end the visit)
//   <KEY-TOTAL-ESC>  close every menu, no command
//
// There is no wrap-around; stepping back from the first shown entry leaves
// nothing highlighted (the cursor rests on the header). A letter chooses the
// first shown entry with that choice key; while convert_case is set a
// lower-case letter also chooses an entry with the upper-case letter.
//
// Choosing a node that opens nothing does not run its command: the command
// and node are recorded (donefun, donecur), every open menu closes and
// restores the screen beneath it, and then menu_run runs the command with
// the chosen node. A hotkey runs at once, inside the menus, with the
// highlighted node of the innermost open menu (its header when nothing is
// highlighted), the highlight erased while it runs.
//
// A menu that does not fit on the screen is not shown (see update_submenu)
// and counts as closed at once, as with <KEY-ESC>.
//
// A menu move run as a hotkey (menu/customise.h) takes the open menu off
// the screen and, while more keys wait, leaves memory null without drawing
// it again. Meanwhile no highlight is drawn; the key loop draws the menu
// again once no key waits or before it serves a key that runs no command,
// so a held move key costs one drawing and nothing lands on the bare screen.
#pragma once

#include <cstdint>

#include "menu/command.h"

namespace lifebench {

struct submenu;

extern fn donefun;           // command chosen in this visit; nofn if none
extern submenu* donecur;     // the chosen node; null if none
extern std::int16_t quitflag;  // 1 once every open menu is to close

// Runs menu visits, and runs each visit's chosen command after its menus
// have closed, until no macro keys are pending.
void menu_run();
// Opens the menu whose header is `it` (running its opening hook first), runs
// its key loop and closes it. Answers 0 to return to the parent, 1 to close
// everything; 0 for null, and 0 when the menu does not fit on the screen.
int run_submenu(submenu* it);
// Chooses `it`: a node that opens nothing is recorded as the command
// (quitflag 1); an opener's submenu is run, keeping the parent's backdrop
// record. Answers quitflag (unchanged for null).
int subrun_submenu(submenu* it);
// The key loop of the open menu whose header is `it`. Answers 0 or 1.
int key_submenu(submenu* it);
// Chooses `one` when the_key is its choice key (or, with convert_case, the
// lower-case form of it), unless something has been chosen already.
void matchkey(submenu* one);
// Move the highlight to the next or previous shown node; answer the new
// cursor. The highlight stays where no shown node lies that way.
submenu* cur_next(submenu* oldcursor);
submenu* cur_prev(submenu* oldcursor);
// Reads one key with get_stack_key; a logical key 1-508 with a command runs
// that command with `cursor` (highlight erased around it) while
// enable_hotkeys is set. The key stays in the_key either way.
void call_for_key(submenu* cursor);

// Every command the menus and the hotkeys run (a visit's chosen command, a
// hotkey's) is run through the command runner: the command itself unless
// one is installed. The program installs one that notes what a command
// changes in the world (undo).
using command_runner = void (*)(fn command, submenu* node);
void set_command_runner(command_runner r);  // null: the command itself

// Back to the state at program start (no command runner). For tests.
void reset_navigation();

}  // namespace lifebench
