// The window's and the page's own keys for the workbench's actions
// (platform/action_keys.h), told apart from the keys typed to the program;
// both keyboards (host/window/pc_keyboard.h, host/common/dom_keyboard.h) ask
// here before they map a key.
//
// - Ctrl and Shift (either side) without Alt, with a letter of the table, ask
//   for its action. The letter is the layout's (`layout`, the character the
//   key gives in the user's layout, either case) when that is a letter, else
//   the US key's at that position. Ctrl+Shift with any other key, and with
//   Alt too, is no action: the keyboards type it as always.
// - Plain F1 asks for the key list when the program says F1 shows it
//   (f1_shows_key_list, platform/program_link.h); else it is typed.
// - A key the system repeats while it is held asks again only for actions
//   that repeat (repeats_when_held); for the others the repeat is taken and
//   asks for nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "host/common/pc_keys.h"
#include "platform/program_link.h"

namespace lifebench {

struct ActionKeyPress {
  Action action;
  bool ask;  // false: a repeat that asks for nothing, but is typed neither
};

// What a key going down is to the workbench: nothing (a key for the
// program), or one of its actions' keys. `shift` is the shift state
// (platform/keyboard.h) the key came with.
std::optional<ActionKeyPress> action_key_press(char layout, KeyUsage key, std::uint8_t shift, bool repeat);

}  // namespace lifebench
