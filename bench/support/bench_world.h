// The world the benchmarks time: the program as it starts, headless, with
// graphics on, and random soups seeded from a number.
#pragma once

namespace lifebench::bench {

// The whole program's state back to program start (app/program_state.h), a
// headless host with no keys installed, and graphics on.
void start();

// A fresh random soup in the current-generation plane, half the cells live,
// on a cleared screen; the display has not drawn it yet. The same `seed`
// gives the same soup, whatever ran before.
void soup(unsigned seed);

// The same in a world of `columns` x `rows` (cells/engine/world.h), its view at
// the world's top-left cell, 5 pixels a cell.
void soup_in(int columns, int rows, unsigned seed);

}  // namespace lifebench::bench
