// The workbench's editing commands, beside the system's keys: paste and
// copy through the clipboard, undo and redo, turning and flipping the stamp
// or the marked block, the whole world marked or emptied, and the key list;
// and opening a pattern file handed over by the host (a file dropped).
//
// Hosts ask for them from within a keyboard poll (platform/program_link.h),
// where nothing may wait for a key, so each request is queued and carried
// out at the next place that is safe for it:
//   - with the world in front (the main loop's idle steps): every request;
//   - while the menus wait for a key: the key list and copy, which change
//     nothing in the world; for the others the menus are closed first, as
//     <KEY-TOTAL-ESC> closes them, and the request waits for the world;
//   - anywhere else (a pad, a prompt): the request waits.
//
// Every change to the world made here (paste, an opened pattern, a turned
// block, the world emptied), and every command of the menus and hotkeys
// that changes it, is noted for undo (app/undo.h). With the world running,
// a change is drawn at once, as the main loop draws the menus' commands.
#pragma once

#include <string>

#include "menu/command.h"
#include "platform/program_link.h"

namespace lifebench {

// The action target's part for editing: queues `action` and answers true
// when it is an editing action, else answers false and does nothing.
bool editing_action(Action action);
// The open target: queues opening the pattern file `path` (as a pattern
// named on the command line opens: cells/opening.h).
void request_open_file(const std::string& path);

// Whether a request waits.
bool edits_waiting();
// Carries out every waiting request; the main loop calls it with the world
// in front (and not in front while it runs).
void serve_edits();
// Called by the program's wait hook: while the menus wait for a key,
// carries out the waiting requests that may run there, in order, up to the
// first that waits for the world.
void serve_edits_in_menus();

// The command runner (menu/navigate.h): runs `command` with `node`,
// noting the change for undo when it is one of the commands that change the
// world (the cell toggle, Fill, Empty, Reverse, Stamp onto cell plane, Seed).
void run_command_noting_change(fn command, submenu* node);

// The commands themselves, as the requests carry them out.
// Paste: the clipboard's pattern into hand, floating at the cursor
// (hold_stamp, cells/opening.h); no cell changes, and a world that stood
// still under the menus the paste closed stays still (paused).
void paste_clipboard();
// Place: the stamp in hand stamped at the cursor (one change for undo),
// then let go. Let go: the stamp block dropped, nothing stamped.
void place_hand();
void let_go_of_hand();
void copy_block();
void undo_edit();
void redo_edit();
void turn_or_flip(Action action);  // rotate_left, rotate_right, flip_left_right, flip_top_bottom
void mark_world();
void empty_world();
void open_file(const std::string& path);

// The window closed by the user (the close target, platform/program_link.h):
// the run ends at once on a world not worked yet (generation 0, nothing to
// undo or redo); otherwise, once the world is in front, the question Quit
// asks (kQuitQuestion) in a pad: Y ends the run as Quit's Yes does, any
// other key goes back.
inline constexpr const char* kQuitQuestion = "  ARE YOU SURE YOU WANT TO QUIT?  Y: yes, any other key: no  ";
void window_closed();
void ask_to_quit();

// Back to the state at program start: nothing queued. For tests.
void reset_editing();

}  // namespace lifebench
