#include "app/runs_before_script.h"

#include <cstdio>
#include <string>

#include "app/fast_run.h"
#include "app/until_repeat.h"

namespace lifebench {

void do_runs_before_script(const runs_before_script& runs) {
  if (runs.generations == 0 && !runs.until_repeat) return;
  UndrawnRun run;
  run.run(runs.generations);
  if (runs.until_repeat && !run.stopped()) {
    const std::string report = search_and_run(run, *runs.until_repeat, {}) + "\n";
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
  }
  run.draw();
}

}  // namespace lifebench
