// The population of every generation the world computes, told to whoever
// keeps it: the --population file, a page's graph. The program tells it
// only while someone listens, so an unobserved run counts nothing.
#pragma once

#include <cstdint>

namespace lifebench {

// Called once for every generation: its number (as the status counts it,
// from 0 after the world was last seeded) and its live cells.
using PopulationObserver = void (*)(std::uint64_t generation, int population);

constexpr int kPopulationObservers = 4;

// Adds an observer; false (and nothing added) when kPopulationObservers
// are there already.
bool add_population_observer(PopulationObserver observer);
// Whether any observer listens.
bool population_observed();
// Tells every observer, in the order they were added.
void tell_population(std::uint64_t generation, int population);

// Back to the state at program start: no observers.
void reset_population_log();

}  // namespace lifebench
