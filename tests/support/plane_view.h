// Reading the program's world in tests.
#pragma once

#include <string>

namespace lifebench::testing {

// The live cells of the next-generation plane (the world as it now is) as
// rows of '.' and '*', each ended by a line feed, for columns c0..c1 and
// rows r0..r1.
std::string world_rows(int c0, int c1, int r0, int r1);

}  // namespace lifebench::testing
