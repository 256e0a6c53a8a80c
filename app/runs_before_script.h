// What the command line runs before the key script starts: --generations N
// generations, then --until-repeat's search, its report on standard output.
// The world is drawn once where they leave it.
#pragma once

#include <cstdint>
#include <optional>

namespace lifebench {

struct runs_before_script {
  std::uint64_t generations = 0;              // --generations
  std::optional<std::uint64_t> until_repeat;  // --until-repeat's limit
};

// Runs them on the world as start-up left it (app/lifebench.h,
// start_program). A key typed meanwhile (in the window) stops a run.
void do_runs_before_script(const runs_before_script& runs);

}  // namespace lifebench
