// Typing keys into the BIOS keyboard buffer on the program's own behalf,
// as if they were pressed: what a click on a menu does, and what closes the
// menus for a command that waits for the world. A logical key is typed as
// the physical key that delivers it now (its one-key macro), so the user's
// own bindings are honoured.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lifebench {

// The physical key whose one-key macro delivers logical key `lkey` now (the
// first such slot of the key table); nothing when no key does.
std::optional<std::int32_t> key_delivering(std::int32_t lkey);
// Whether the physical key `code` has a macro or binding of its own.
bool key_has_macro(std::int32_t code);
// Types the keys of `codes` (physical key codes) into the empty buffer,
// all or none: nothing is typed when a key waits already, one of them has
// no keystroke or they do not all fit. Answers whether they were typed.
bool type_keys(const std::vector<std::int32_t>& codes);

}  // namespace lifebench
