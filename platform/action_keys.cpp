/*
 * Holds one constant table and answers lookups over it: by action, by name, and by Ctrl+Shift
 * letter. The searches are linear and stop at the first match, so they depend on the uniqueness of
 * the column searched. A compile-time check guards the actions and the place of the row without a
 * letter, which the other functions build on. The JSON writer walks the same rows in table order,
 * then adds the side panel's key, which has no row.
 */
#include "platform/action_keys.h"

#include <array>

namespace lifebench {
namespace {

constexpr bool kRepeats = true, kOnce = false;
using enum ActionRuns;

// clang-format off
constexpr std::array<ActionKey, kActionCount> kActions = {{
  // action                  name                letter held      runs            button          what
  {Action::paste,            "paste",            'V', kOnce,    closing_menus,  "",             "paste the clipboard's RLE or plaintext as the stamp"},
  {Action::copy,             "copy",             'C', kOnce,    over_the_menus, "Copy block",   "copy the marked block to the clipboard as RLE"},
  {Action::undo,             "undo",             'Z', kRepeats, closing_menus,  "Undo",         "undo (a change, or a run back to where it started)"},
  {Action::redo,             "redo",             'Y', kRepeats, closing_menus,  "Redo",         "redo"},
  {Action::rotate_left,      "rotate-left",      'L', kRepeats, closing_menus,  "Turn left",    "turn the stamp (or the block) a quarter left"},
  {Action::rotate_right,     "rotate-right",     'R', kRepeats, closing_menus,  "Turn right",   "turn it a quarter right"},
  {Action::flip_left_right,  "flip-left-right",  'H', kRepeats, closing_menus,  "Flip \u2194", "flip it left to right"},
  {Action::flip_top_bottom,  "flip-top-bottom",  'U', kRepeats, closing_menus,  "Flip \u2195", "flip it top to bottom"},
  {Action::mark_world,       "mark-world",       'A', kOnce,    closing_menus,  "Mark world",   "mark the whole world as the block"},
  {Action::empty_world,      "empty-world",      'E', kOnce,    closing_menus,  "Empty world",  "empty the world"},
  {Action::faster,           "faster",           'F', kRepeats, at_once,        "Faster",       "run faster"},
  {Action::slower,           "slower",           'S', kRepeats, at_once,        "Slower",       "run slower"},
  {Action::ask_rule,         "ask-rule",         'B', kOnce,    world_in_front, "Rule\u2026",   "ask for a rule"},
  {Action::go_to_generation, "go-to-generation", 'G', kOnce,    world_in_front, "Go to\u2026",  "go to a generation"},
  {Action::until_repeat,     "until-repeat",     'P', kOnce,    world_in_front, "Until repeat", "run until the world repeats; tell its period"},
  {Action::zoom_out,         "zoom-out",         'O', kRepeats, at_once,        "Zoom out",     "zoom the view out: 2, then 1 pixel a cell"},
  {Action::zoom_in,          "zoom-in",          'I', kRepeats, at_once,        "Zoom in",      "zoom it in again, up to 5 pixels a cell"},
  {Action::key_list,         "key-list",         '\0', kOnce,   over_the_menus, "Key list",     "this list (unless F1 has a binding or macro)"},
}};
// clang-format on

// Each action has exactly one row, and only the key list's has no letter,
// in the last row.
constexpr bool one_row_each() {
  // Tallies rows by enumerator value. If a row were left out, the array's last element would be
  // zero-filled and count for the action of value 0, leaving the omitted action at 0 and failing
  // the check.
  std::array<int, kActionCount> rows{};
  for (const ActionKey& k : kActions) ++rows[static_cast<std::size_t>(k.action)];
  for (int n : rows)
    if (n != 1) return false;
  // The two sides must agree for each row: an empty letter before the end fails, and so does a
  // letter in the last row. action_keys relies on this when it cuts off the last row.
  for (std::size_t i = 0; i < kActions.size(); ++i)
    if ((kActions[i].letter == '\0') != (i + 1 == kActions.size())) return false;
  return kActions.back().action == Action::key_list;
}
static_assert(one_row_each(), "every action has one row; the key list's, without a letter, comes last");

// Appends to `out` instead of returning a new string. Just the quote and the backslash are
// escaped, so the texts passed in must hold no control characters, which JSON forbids inside a
// string.
void json_string(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const ActionKey> actions() { return kActions; }

// Leaving out the last row also keeps '\0' from matching in ctrl_shift_action, which would
// otherwise answer the key list for it.
std::span<const ActionKey> action_keys() { return std::span<const ActionKey>(kActions).first(kActions.size() - 1); }

const ActionKey& action_row(Action action) {
  for (const ActionKey& k : kActions)
    if (k.action == action) return k;
  return kActions.back();  // not reached: every action has a row
}

std::string key_name(const ActionKey& row) {
  return row.letter ? "Ctrl+Shift+" + std::string(1, row.letter) : std::string("F1");
}

std::string key_name(const PageKey& key) { return "Ctrl+Shift+" + std::string(1, key.letter); }

std::string_view action_name(Action action) { return action_row(action).name; }

// The match is exact and case-sensitive: "undo" finds its action, "Undo" gives nothing.
std::optional<Action> action_named(std::string_view name) {
  for (const ActionKey& k : kActions)
    if (k.name == name) return k.action;
  return std::nullopt;
}

std::optional<Action> ctrl_shift_action(char letter) {
  // Lower case is folded to the table's upper case: 'z' - 'a' + 'A' is 'Z', which finds undo.
  // Other characters pass unchanged and match no row.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // The first row with the letter wins, so letters must differ between rows; the compile-time
  // check does not compare them.
  for (const ActionKey& k : action_keys())
    if (k.letter == letter) return k.action;
  return std::nullopt;
}

std::optional<char> ctrl_shift_letter(Action action) {
  const char letter = action_row(action).letter;
  return letter ? std::optional(letter) : std::nullopt;
}

bool repeats_when_held(Action action) { return action_row(action).repeats; }

std::string action_table_json() {
  std::string out = "{\"actions\": [";
  for (const ActionKey& k : kActions) {
    // A comma goes before every row but the first, told apart by its action, which no other row
    // shares.
    if (k.action != kActions.front().action) out += ", ";
    out += "{\"name\": ";
    json_string(out, k.name);
    out += ", \"key\": ";
    json_string(out, key_name(k));
    out += ", \"letter\": ";
    // An empty letter needs its own case: std::string(1, '\0') would be one NUL character, not the
    // empty string.
    json_string(out, k.letter ? std::string(1, k.letter) : std::string());
    out += std::string(", \"repeats\": ") + (k.repeats ? "true" : "false") + ", \"button\": ";
    json_string(out, k.button);
    out += ", \"what\": ";
    json_string(out, k.what);
    out += "}";
  }
  out += "], \"panel\": {\"key\": ";
  json_string(out, key_name(kSidePanelKey));
  out += ", \"letter\": ";
  json_string(out, std::string(1, kSidePanelKey.letter));
  out += ", \"what\": ";
  json_string(out, kSidePanelKey.what);
  out += "}}";
  return out;
}

}  // namespace lifebench
