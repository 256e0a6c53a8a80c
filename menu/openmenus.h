// The menus open on the screen, from the top-level one to the innermost,
// and whether the innermost one is waiting for its next key: what a pointer
// over the screen acts on (menu/menupointer.h) and what tells the program
// that the menus, not a pad or a prompt, are in front. The navigation
// (menu/navigate.h) keeps them.
#pragma once

#include <cstddef>

namespace lifebench {

struct submenu;

// A menu whose header is `header` has been drawn and runs its key loop.
void menu_opened(submenu* header);
// The innermost open menu has closed.
void menu_closed();
// The open menus: 0 when none is; open_menu(0) is the top-level one (the
// root), open_menu(open_menus() - 1) the innermost.
std::size_t open_menus();
submenu* open_menu(std::size_t depth);

// Set by the innermost menu's key loop while it reads its next key, cleared
// once the key is read (before a hotkey's command runs).
void set_menus_waiting(bool waiting);
bool menus_waiting();

// Back to the state at program start: no menu open. For tests.
void reset_open_menus();

}  // namespace lifebench
