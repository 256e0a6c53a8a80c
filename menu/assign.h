// Binding physical keys while the system runs: a key for a menu entry's
// command (meta_hotkey), and another key that acts as <KEY-ESC>
// (asgn_escape). Both ask for the key in a text pad that reads it raw, so a
// key that is bound or has a macro can be chosen, and bind it with def_fkey:
// the binding is a one-key macro that replaces whatever the key had, and the
// configuration file saves it.
#pragma once

#include <string>

#include "menu/command.h"

namespace lifebench {

// "assign Hotkey to menu entry's function": gives `here`'s command a logical
// key if it has none (new_fn; the fatal stop "Not enough room in hot key
// table." should it still have none), asks "Press the key you wish to assign
// this function to." at `here`'s anchor, binds the key pressed to that
// logical key (its name unchanged) and confirms with assignment_text. A key
// that is not in the key table (or the key in slot 0) is named "[CTRL-A]"
// and binds nothing.
void meta_hotkey(submenu* here);

// "assign Escape key": asks "Which key should become <ESCAPE>?" at `one`'s
// anchor, shows the key's name alone at (50, 50), and binds it to 504,
// named "<KEY-ESC>". The keys bound to 504 before stay bound.
void asgn_escape(submenu* one);

// "key <key name> assigned function <logical-key name>", whole, however long
// the names; a text pad shows it cut to the screen.
std::string assignment_text(const char* key_name, const char* function_name);

}  // namespace lifebench
