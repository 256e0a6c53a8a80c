/*
 * Holds plain function pointers in a fixed array filled from the front, and passes each
 * generation's figures to them in turn.
 */
#include "platform/population_log.h"

#include <array>

namespace lifebench {
namespace {

std::array<PopulationObserver, kPopulationObservers> observers{};
int observer_count = 0;

}  // namespace

bool add_population_observer(PopulationObserver observer) {
  // Refusing null here lets tell_population() call every slot below observer_count without a
  // check.
  if (observer_count == kPopulationObservers || !observer) return false;
  observers[static_cast<std::size_t>(observer_count++)] = observer;
  return true;
}

bool population_observed() { return observer_count > 0; }

void tell_population(std::uint64_t generation, int population) {
  for (int i = 0; i < observer_count; ++i) observers[static_cast<std::size_t>(i)](generation, population);
}

void reset_population_log() {
  observers = {};
  observer_count = 0;
}

}  // namespace lifebench
