// The table of the workbench's actions (platform/program_link.h): one row
// each, with everything the program, the hosts and the help tell of it.
// Every place that names an action's key or says what it does reads it
// here: the key script's do:NAME (menu/keyscript.h), the window's and the
// page's keys (host/common/action_key_press.h), the key list
// (app/keylist.h), --help (app/cli.h) and through it the man page, and the
// page's buttons and their tooltips (action_table_json). The program
// carries each action out through its handler (app/actions.h), when the
// row's `runs` says it may.
//
// The keys are Ctrl+Shift with a letter, which the PC keyboard cannot tell
// from Ctrl with the same letter (so no key the program could see is taken
// from it, Ctrl+letter reaching it as always), and F1 for the key list
// unless the user bound F1 to a command.
//
// To add an action: an enumerator in Action (platform/program_link.h), its
// row in kActions (platform/action_keys.cpp), and its handler in kHandlers
// (app/actions.cpp). Every output above follows from the row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/program_link.h"

namespace lifebench {

// When the program may carry an action out, once a host asked for it.
enum class ActionRuns : std::uint8_t {
  at_once,         // there and then, wherever the program is
  over_the_menus,  // with the world in front, or while the menus wait for a key
  closing_menus,   // with the world in front; open menus are closed for it
  world_in_front,  // with the world in front (no menu, pad or command open)
};

struct ActionKey {
  Action action;
  std::string_view name;    // the key script's do:NAME, the page's: "rotate-left"
  char letter;              // upper case: Ctrl+Shift+letter; '\0': F1 (the key list)
  bool repeats;             // a held key asks again as it repeats (steps do, questions not)
  ActionRuns runs;
  std::string_view button;  // the page's button for it; "" for none
  std::string_view what;    // what it does, in the words the key list and --help give
};

// Every action's row, in the order the key list and --help show them; the
// key list (F1) comes last.
std::span<const ActionKey> actions();
// The rows of the Ctrl+Shift combinations: every row but the key list's.
std::span<const ActionKey> action_keys();
// The row of an action.
const ActionKey& action_row(Action action);
// "Ctrl+Shift+Z", or "F1" for the key list.
std::string key_name(const ActionKey& row);

// The action of Ctrl+Shift+letter (either case); nothing for a letter
// without one or a character that is no letter.
std::optional<Action> ctrl_shift_action(char letter);
// The letter of an action's Ctrl+Shift combination; nothing for the key
// list (F1).
std::optional<char> ctrl_shift_letter(Action action);
// Whether a held key asks for the action again as it repeats.
bool repeats_when_held(Action action);

// The page's own key, which no action has: Ctrl+Shift with this letter
// takes the keys to the page's side panel and gives them back.
struct PageKey {
  char letter;
  std::string_view what;
};
constexpr PageKey kSidePanelKey{'X', "the keys to the page's side panel and back (the page only)"};
// "Ctrl+Shift+X".
std::string key_name(const PageKey& key);

// The table for the page, as JSON: {"actions": [{"name": "undo", "key":
// "Ctrl+Shift+Z", "letter": "Z", "repeats": true, "button": "Undo",
// "what": "undo (...)"}, ...], "panel": {"key": "Ctrl+Shift+X", "letter":
// "X", "what": "..."}}; the key list's letter is "".
std::string action_table_json();

}  // namespace lifebench
