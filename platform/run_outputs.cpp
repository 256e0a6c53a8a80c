/*
 * Collects the finishers of a run's outputs and one shared loss flag, which stays set until the
 * reset.
 */
#include "platform/run_outputs.h"

#include <array>
#include <cstddef>

namespace lifebench {
namespace {

std::array<output_finisher, kOutputFinishers> finishers{};
int finisher_count = 0;
bool lost = false;

}  // namespace

bool add_output_finisher(output_finisher finisher) {
  if (finisher_count == kOutputFinishers || !finisher) return false;
  finishers[static_cast<std::size_t>(finisher_count++)] = finisher;
  return true;
}

void note_output_lost() { lost = true; }

bool finish_outputs() {
  const int count = finisher_count;
  // Emptied before the calls, so a second call runs no finisher yet still answers from the flag.
  finisher_count = 0;
  for (int i = 0; i < count; ++i)
    if (!finishers[static_cast<std::size_t>(i)]()) lost = true;
  return !lost;
}

void reset_run_outputs() {
  finishers = {};
  finisher_count = 0;
  lost = false;
}

}  // namespace lifebench
