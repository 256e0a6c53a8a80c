/*
 * Looks ahead for a repetition first, then advances the world by as many generations as the search
 * found, and words the outcome in one line. The text-screen command wraps this with a progress
 * line, a wait for a key and the final drawing.
 */
#include "app/until_repeat.h"

#include "app/run_prompts.h"
#include "app/simulation.h"
#include "cells/engine/plane.h"
#include "menu/getkey.h"
#include "platform/excursion.h"
#include "platform/host.h"
#include "platform/run_speed.h"
#include "platform/wrapped_lines.h"

namespace lifebench {
namespace {

std::string generations_text(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " generation" : " generations"); }

}  // namespace

std::string repetition_report(const repetition_search& search, std::uint64_t from, std::uint64_t limit) {
  using end = repetition_search::end;
  // The two outcomes without a find return first, so search.found is read only after a find.
  if (search.how == end::stopped)
    return "stopped: no repetition found in " + generations_text(search.computed) + " searched";
  if (search.how == end::beyond_limit)
    return "no repetition within " + generations_text(limit) + " of generation " + std::to_string(from);
  const repetition& r = search.found;
  std::string kind = speed_name(r);
  // An empty speed name leaves the period to decide: 1 is a still, anything longer an oscillator.
  if (kind.empty()) kind = r.period == 1 ? "still" : "oscillator";
  return "repeats from generation " + std::to_string(from + r.start) + ": period " + std::to_string(r.period) +
         ", shift " + std::to_string(r.shift.dx) + "," + std::to_string(r.shift.dy) + " (" + kind + ")";
}

std::string search_and_run(UndrawnRun& run, std::uint64_t limit, const std::function<void(std::uint64_t)>& tell) {
  // Taken before the run below moves the world on, since the report counts from where the search
  // began.
  const std::uint64_t from = generations;
  repetition_search search;
  {
    const FastRun unpaced;
    PollPace pace;
    search = find_repetition(new_ptr, limit, 1, [&](std::uint64_t computed) {
      if (tell && computed % kProgressEvery == 0) tell(computed);
      // True lets the search go on; the key is asked for only when the pace says a poll is due.
      return !pace.due(computed) || !stopping_key();
    });
  }
  // Begun at generation 10 with start 3 and period 2, this runs 5 generations to 15, while the
  // report names 13. Without a find the world is not run.
  if (search.how == repetition_search::end::found) run.run(search.found.start + search.found.period);
  return repetition_report(search, from, limit);
}

void until_repeat() {
  savescr();
  host().text_write("\n\n\nRunning until the world repeats, at most " + std::to_string(kDefaultRepeatLimit) +
                    " generations from generation " + std::to_string(generations) + "; any key stops\n");
  UndrawnRun run;
  bool progress_shown = false;
  const std::string report = search_and_run(run, kDefaultRepeatLimit, [&](std::uint64_t computed) {
    host().text_write("\r searched " + std::to_string(computed) + " generations");
    progress_shown = true;
  });
  // Broken between words short of the screen's last column, where the text
  // screen would break it wherever the line ends.
  host().text_write(std::string(progress_shown ? "\n" : "") + wrapped_lines(report, 79, " ") + " Press a key.\n");
  get_key();
  restorescr();
  // Drawn last, because restorescr() brings back the picture from before the run.
  run.draw();
}

}  // namespace lifebench
