// When a world repeats, reckoned the plain way, for checking the program's
// search: every world kept (packed) in a map until one comes again exactly,
// then the least period whose world is a shift of the start's, tried over
// the divisors of the exact period, each shift tested cell by cell. Life's
// rule, on the 136 x 60 torus, with a stepper of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "support/life_world.h"

namespace lifebench::testing {

struct Repetition {
  std::uint64_t start = 0;         // first generation whose world comes round (shifted)
  std::uint64_t period = 0;        // least p: world start + p is world start shifted
  int dx = 0, dy = 0;              // that shift, the short way round; the shortest when several
  std::uint64_t exact_start = 0;   // first generation whose world comes back unshifted
  std::uint64_t exact_period = 0;  // ... and after how many generations
};

// The repetition of the worlds after `w`; nothing when no world comes back
// exactly within `most` generations.
std::optional<Repetition> reckon_repetition(const World& w, std::size_t most);

}  // namespace lifebench::testing
