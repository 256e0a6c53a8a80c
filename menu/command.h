// Commands: what a menu entry runs and what a hotkey is bound to. A command
// returns nothing and is called with the menu node it acts on (the chosen
// entry, the highlighted node of the open menu, or the root node); most
// commands ignore it.
#pragma once

namespace lifebench {

struct submenu;
using fn = void (*)(submenu*);

// The command that does nothing: the default command of every menu node and
// entry 0 of the hotkey table.
void nofn(submenu* node);

}  // namespace lifebench
