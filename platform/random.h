// The standard library's pseudo-random generator, the same on every machine:
// the additive feedback generator of the GNU C library's rand() (its
// default TYPE_3 state of 31 words), so that a seed gives the same world in
// the window, headless and in a web page, whatever C library the program
// is built with.
#pragma once

namespace lifebench {

constexpr int kRandMax = 2147483647;

// Like std::srand: starts the sequence for `seed` (0 is taken as 1).
void srand(unsigned seed);
// Like std::rand: the next number, 0 to kRandMax. Before any srand, the
// sequence of srand(1).
int rand();

// Back to the state at program start: the sequence of srand(1), from its
// beginning.
void reset_random();

}  // namespace lifebench
