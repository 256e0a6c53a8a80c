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

#include "menu/command.h"
#include "platform/program_link.h"

namespace lifebench {

// The command runner (menu/navigate.h): runs `command` with `node`,
// noting the change for undo when it is one of the commands that change the
// world (the cell toggle, Fill, Empty, Reverse, Stamp onto cell plane, Seed).
void run_command_noting_change(fn command, submenu* node);

// The commands themselves, as the queue carries them out.
void paste_clipboard();
void copy_block();
void undo_edit();
void redo_edit();
void turn_or_flip(Action action);  // rotate_left, rotate_right, flip_left_right, flip_top_bottom
void mark_world();
void empty_world();
void open_file(const std::string& path);

}  // namespace lifebench
