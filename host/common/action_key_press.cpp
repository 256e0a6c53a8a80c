/*
 * Decides whether a key going down belongs to the workbench: action_of picks the action from the
 * modifiers and the letter, and action_key_press adds whether a held key's repeat asks again.
 */
#include "host/common/action_key_press.h"

#include "platform/action_keys.h"
#include "platform/keyboard.h"

namespace lifebench {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<Action> action_of(char layout, KeyUsage key, std::uint8_t shift) {
  const bool ctrl = shift & kCtrlDown, alt = shift & kAltDown;
  const bool shifted = shift & (kLeftShift | kRightShift);
  if (key == usage::F1) return !ctrl && !alt && !shifted && f1_shows_key_list() ? std::optional(Action::key_list) : std::nullopt;
  if (!ctrl || !shifted || alt) return std::nullopt;
  // A Cyrillic character reaches this as 0 from the page's keyboard, so the US letter at that
  // position decides.
  const char letter = is_letter(layout) ? layout : us_char(key);
  return is_letter(letter) ? ctrl_shift_action(letter) : std::nullopt;
}

}  // namespace

std::optional<ActionKeyPress> action_key_press(char layout, KeyUsage key, std::uint8_t shift, bool repeat) {
  const std::optional<Action> action = action_of(layout, key, shift);
  if (!action) return std::nullopt;
  return ActionKeyPress{*action, !repeat || repeats_when_held(*action)};
}

}  // namespace lifebench
