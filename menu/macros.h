// Key macros, the user's side: recording a macro for a key on the text
// screen, and removing a key's macro (or binding) through a text pad.
//
// A recorded macro holds the keys as get_stack_key delivered them while
// recording: a key bound to a logical key is recorded as that logical key
// (the Right arrow as 501), a key with a longer macro as the keys it plays,
// any other key as its own code. Recording ends with the logical key 504
// (<KEY-ESC>, Escape at start-up) when no macro keys are pending; that 504 is
// not recorded. A key that is not in the key table (and the key in slot 0)
// is filed under slot 0, where playback never finds it.
#pragma once

#include "menu/command.h"

namespace lifebench {

struct mac;

// "define key Macro": a text-mode excursion that asks for a key (read raw,
// so a key that has a macro or binding can be chosen), prints its name, warns
// when it has a macro already, records the keys typed until 504 and makes
// them the key's macro, replacing what it had (ending at once leaves it with
// none). Keys are being chosen (menu/keychoice.h) throughout. `node` is
// ignored.
void mk_macro(submenu* node);

// The recording loop: reads keys with get_stack_key, printing each one's
// name (find_keyname) with no separator, until a 504 with no macro keys
// pending. Answers the head of the new list, or null if nothing was
// recorded.
struct mac* get_macs();

// "Undefine macro": asks for a key in a text pad at `one`'s anchor (read
// raw) and removes its macro or binding. A key that is not in the key table
// (or the key in slot 0) is answered with "Internal problem." and nothing
// changes.
void undo_macro(submenu* one);

}  // namespace lifebench
