/*
 * Uses one UndrawnRun for both the counted run and the search, so a stop during the first also
 * skips the search and its report.
 */
#include "app/runs_before_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/fast_run.h"
#include "app/until_repeat.h"
#include "platform/run_outputs.h"

namespace lifebench {

void do_runs_before_script(const runs_before_script& runs) {
  if (runs.generations == 0 && !runs.until_repeat) return;
  UndrawnRun run;
  run.run(runs.generations);
  if (runs.until_repeat && !run.stopped()) {
    const std::string report = search_and_run(run, *runs.until_repeat, {}) + "\n";
    // The flush is checked too, as fwrite may only have filled the buffer.
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "lifebench: cannot write the report to standard output: %s\n", std::strerror(errno));
      note_output_lost();
    }
  }
  run.draw();
}

}  // namespace lifebench
