// The bit-parallel step of the two-state rules that are not Life-like:
// isotropic non-totalistic rules (shapes of the eight neighbours), and the
// hexagonal and von Neumann neighbourhoods (cells/engine/rule.h).
//
// The world is stepped in tiles (cells/engine/tiled_step.h). A tile is
// copied into a grid of bytes, a column of rows + 2 bytes per column group
// with the row above its first and below its last round the torus, and one
// column more either side. It is worked a block of bytes at a
// time: first, in one loop, the centre byte and its eight neighbour bytes
// (each cell of a byte beside the same cell of the other) and the bits of
// their count; then the counts the rule takes whatever their shape, as a
// lookup by those bits; then the shapes of the counts the rule takes only in
// part, as a short program of ANDs and ORs of the neighbours made when the
// rule is set (a shape of n neighbours is its n live neighbours all live, or
// its 8 - n dead ones all dead, when the count is n).
#pragma once

#include <cstdint>
#include <vector>

#include "cells/engine/plane.h"
#include "cells/engine/rule.h"
#include "cells/engine/tile_kernel.h"
#include "cells/engine/world.h"

namespace lifebench {

// A rule prepared for the step (prepare_shaped_step).
struct shaped_program {
  // One operation: value `out` = a OP b, over the values of a block.
  enum class op : std::uint8_t { and_, or_, and_not };
  struct instruction {
    op kind;
    std::uint16_t a, b, out;
  };
  neighbourhood hood = neighbourhood::moore;
  std::uint8_t table[2][9] = {};  // [live][count] 0x00 or 0xff: the whole counts
  std::uint16_t counts_used = 0;  // the counts whose shapes the program looks at
  std::uint32_t inputs_used = 0;  // bit k: the program reads input value k
  std::vector<instruction> program;
  std::uint16_t values = 0;        // values the program uses, inputs included
  int birth_value = -1, survival_value = -1;  // values of the shapes taken, or -1
};

// The values a program starts with: the eight neighbours (mask bits 0..7),
// their complements (8..15), the centre (16), "the count is n" (17 + n).
inline constexpr std::uint16_t kNeighbourValue = 0, kNotNeighbourValue = 8, kCentreValue = 16, kCountValue = 17;
inline constexpr std::uint16_t kInputValues = 26;

shaped_program prepare_shaped_step(const life_rule& rule);

// The tile kernel (cells/engine/tile_kernel.h): tile t of job.to under the
// prepared rule job.rule points at (a shaped_program); built for plain
// x86-64 and for AVX2, the one for the step's instruction set
// (cells/engine/lifelike_kernel.h, step_isa_now).
tile_kernel shaped_kernel();

// One generation of plane `from` into plane `to` (two distinct planes of
// world `size`) under the prepared rule, tile by tile (cells/engine/tiled_step.h).
void step_shaped(plane_ptr from, plane_ptr to, const world_size& size, const shaped_program& program);

}  // namespace lifebench
