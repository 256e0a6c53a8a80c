// lifebench: the entry point. Reads the command line, installs the host and
// runs the program.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/lifebench.h"
#include "app/population_csv.h"
#include "app/runs_before_script.h"
#include "app/startpattern.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "cells/engine/step_pool.h"
#include "platform/clock.h"
#include "platform/run_speed.h"
#include "platform/samples.h"
#include "platform/signals.h"
#include "host/install_host.h"

namespace {

// The step's threads: --threads, else LIFEBENCH_THREADS when it is a whole
// number from 1 up, else one a core.
void apply_step_threads(int option) {
  int threads = option;
  if (threads == 0) {
    if (const char* env = std::getenv("LIFEBENCH_THREADS")) threads = std::atoi(env);
  }
  lifebench::set_step_threads(threads > 0 ? threads : 0);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lifebench;
  Options options;
  std::string error;
  if (!parse_command_line(std::vector<std::string>(argv + 1, argv + argc), &options, error)) {
    std::fprintf(stderr, "lifebench: %s (see lifebench --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lifebench %s\n", LIFEBENCH_VERSION);
    return 0;
  }
  apply_step_threads(options.threads);
#if defined(LIFEBENCH_BUILD_DIR) && defined(LIFEBENCH_SOURCE_SAMPLES)
  set_build_tree(LIFEBENCH_BUILD_DIR, LIFEBENCH_SOURCE_SAMPLES);
#endif
  // The world's size first: a pattern read keeps the cells it holds.
  change_world(options.world);
  // The pattern is read before any window opens: one that cannot be read
  // stops the program here.
  std::optional<start_pattern> pattern;
  if (options.pattern) {
    pattern = read_start_pattern(*options.pattern, error);
    if (!pattern) {
      std::fprintf(stderr, "lifebench: %s\n", error.c_str());
      return 2;
    }
  }
  if (options.population && !write_population_to(*options.population, error)) {
    std::fprintf(stderr, "lifebench: %s\n", error.c_str());
    return 2;
  }
  catch_ending_signals();
  set_fixed_clock(options.clock);
  set_world_rule(options.rule);
  set_run_speed(options.speed);
  const runs_before_script runs = runs_asked_for(options);
  install_host(host_choice(std::move(options)));
  start_program(pattern ? &*pattern : nullptr);
  do_runs_before_script(runs);
  main_loop();
}
