#include "platform/action_keys.h"

#include <array>

namespace lifebench {
namespace {

constexpr std::array<ActionKey, kActionCount - 1> kKeys = {{
    {'V', Action::paste, "paste the clipboard's pattern (RLE or plaintext)"},
    {'C', Action::copy, "copy the block to the clipboard as RLE"},
    {'Z', Action::undo, "undo (a change, or a run back to its start)"},
    {'Y', Action::redo, "redo"},
    {'L', Action::rotate_left, "turn the stamp or block a quarter left"},
    {'R', Action::rotate_right, "turn it a quarter right"},
    {'H', Action::flip_left_right, "flip it left to right"},
    {'U', Action::flip_top_bottom, "flip it top to bottom"},
    {'A', Action::mark_world, "mark the whole world as the block"},
    {'E', Action::empty_world, "empty the world"},
    {'F', Action::faster, "faster"},
    {'S', Action::slower, "slower"},
    {'B', Action::ask_rule, "the rule"},
    {'G', Action::go_to_generation, "go to a generation"},
    {'P', Action::until_repeat, "run until the world repeats"},
    {'O', Action::zoom_out, "zoom the view out (down to 16 cells a pixel)"},
    {'I', Action::zoom_in, "zoom the view in again"},
    {'X', Action::fit, "fit the view to the live cells"},
}};

}  // namespace

std::span<const ActionKey> action_keys() { return kKeys; }

std::optional<Action> ctrl_shift_action(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const ActionKey& k : kKeys)
    if (k.letter == letter) return k.action;
  return std::nullopt;
}

std::optional<char> ctrl_shift_letter(Action action) {
  for (const ActionKey& k : kKeys)
    if (k.action == action) return k.letter;
  return std::nullopt;
}

bool repeats_when_held(Action action) {
  switch (action) {
    case Action::undo:
    case Action::redo:
    case Action::rotate_left:
    case Action::rotate_right:
    case Action::flip_left_right:
    case Action::flip_top_bottom:
    case Action::faster:
    case Action::slower:
    case Action::zoom_out:
    case Action::zoom_in: return true;
    default: return false;
  }
}

}  // namespace lifebench
