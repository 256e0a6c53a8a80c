// A world of any size as the tests reckon it, cell by cell and with no help
// from the program: [row][column], true for a live cell.
#pragma once

#include <vector>

namespace lifebench::testing {

using grid = std::vector<std::vector<bool>>;

// One generation on the torus under `births`/`survivals` (bit n: n
// neighbours).
grid step_of(const grid& w, unsigned births, unsigned survivals);

}  // namespace lifebench::testing
