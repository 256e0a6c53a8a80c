// The workbench's editing commands, beside the system's keys: paste and
// copy through the clipboard, undo and redo, turning and flipping the stamp
// or the marked block, the whole world marked or emptied; and opening a
// pattern file handed over by the host (a file dropped). Hosts ask for them
// through the queue of app/actions.h, which carries them out here.
//
// Every change to the world made here (paste, an opened pattern, a turned
// block, the world emptied), and every command of the menus and hotkeys
// that changes it, is noted for undo (app/undo.h). With the world running,
// a change is drawn at once, as the main loop draws the menus' commands.
#pragma once

#include <string>

#include "cells/turn.h"
#include "menu/command.h"

namespace lifebench {

// The command runner (menu/navigate.h): runs `command` with `node`,
// noting the change for undo when it is one of the commands that change the
// world (the cell toggle, Fill, Empty, Reverse, Stamp onto cell plane, Seed).
void run_command_noting_change(fn command, submenu* node);

// The commands themselves, as the queue carries them out.
// Paste: the clipboard's pattern into hand, floating at the cursor
// (hold_stamp, cells/opening.h); no cell changes, and a world that stood
// still under the menus the paste closed (paste_closes_menus, told by the
// queue as it closes them) stays still (paused).
void paste_clipboard();
void paste_closes_menus();
// Place: the stamp in hand stamped at the cursor (one change for undo),
// then let go; past the system's world's edge it is cut and a pad says so.
// Let go: the stamp block dropped, nothing stamped.
void place_hand();
void let_go_of_hand();
void copy_block();
void undo_edit();
void redo_edit();
void turn_or_flip(turn_step step);  // the stamp in hand, or else the marked block
void mark_world();
void empty_world();
void open_file(const std::string& path);  // afresh (app/fresh_open.h)

// Whether the user worked the world: a generation run, or a change to undo
// or redo. The window closed on a worked world asks Quit's question
// (kQuitQuestion) in a pad, ask_to_quit: Y ends the run as Quit's Yes does,
// any other key goes back.
bool world_worked();
inline constexpr const char* kQuitQuestion = "  ARE YOU SURE YOU WANT TO QUIT?  Y: yes, any other key: no  ";
void ask_to_quit();

}  // namespace lifebench
