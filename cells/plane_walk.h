// The world's planes as the screen meets them: the walk of every cell that
// keeps the display's pointer in step, and clearing the world with the
// screen. The planes themselves are cells/engine/plane.h's.
#pragma once

#include <cstdint>

#include "cells/engine/plane.h"

namespace lifebench {

// Per-cell callback of eachunit: the cell's masked bits in the current- and
// next-generation planes.
using unitfn = void (*)(std::int16_t, std::int16_t);

// Visits every cell, row by row from row 0, each row from column 0 to the
// last, calling funct(old & bit, new & bit) with the cell's bit masked out of
// the current- and next-generation words (each argument 0 or the bit's
// value). Each current-generation word is set to its next-generation word
// once its eight cells are visited, and updpointer() (cells/view/display.h) is
// called after every row.
void eachunit(unitfn funct);

// Blank screen with its rim, no block (its outline erased first), and every
// word of both planes zero.
void cleardat();

}  // namespace lifebench
