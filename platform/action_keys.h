// The window's and the page's own key combinations for the workbench's
// actions (platform/program_link.h): Ctrl+Shift with a letter, which the PC
// keyboard cannot tell from Ctrl with the same letter (so no key the
// program could see is taken from it, Ctrl+letter reaching it as always),
// and F1 for the key list unless the user bound F1 to a command. The hosts
// map keys by this table, and the key list is made from it.
//
//   Ctrl+Shift+V paste          Ctrl+Shift+C copy
//   Ctrl+Shift+Z undo           Ctrl+Shift+Y redo
//   Ctrl+Shift+L rotate left    Ctrl+Shift+R rotate right
//   Ctrl+Shift+H flip left-right  Ctrl+Shift+U flip top-bottom (upside down)
//   Ctrl+Shift+A mark the whole world   Ctrl+Shift+E empty the world
//   Ctrl+Shift+F faster         Ctrl+Shift+S slower
//   Ctrl+Shift+B the rule       Ctrl+Shift+G go to a generation
//   Ctrl+Shift+P run until the world repeats
//   Ctrl+Shift+O zoom the view out   Ctrl+Shift+I zoom it in
//
// Every action but the key list has one letter; the key list has F1.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/program_link.h"

namespace lifebench {

struct ActionKey {
  char letter;            // upper case: Ctrl+Shift+letter
  Action action;
  std::string_view what;  // what it does, as the key list (app/keylist.h) says: "redo"
};

// The table, in the order the key list shows it.
std::span<const ActionKey> action_keys();
// The action of Ctrl+Shift+letter (either case); nothing for a letter
// without one or a character that is no letter.
std::optional<Action> ctrl_shift_action(char letter);
// The letter of an action's Ctrl+Shift combination; nothing for the key
// list (F1).
std::optional<char> ctrl_shift_letter(Action action);
// Whether a held key asks for the action again as it repeats: those that
// step (undo, redo, a turn or flip, faster, slower, a zoom) do; those that ask or
// show something (paste, the rule, the key list, ...) are asked for once a
// press.
bool repeats_when_held(Action action);

}  // namespace lifebench
