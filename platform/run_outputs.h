// What a run writes as it goes besides the screen and its pictures: the
// --population file, the report of --until-repeat on standard output. Each
// such output adds a finisher, called once as the process ends
// (platform_exit), before the host finishes: it completes the output (a
// file renamed over its name, standard output flushed) and answers false,
// having told why on standard error, when the output was lost. An output
// that fails on the way notes it (note_output_lost) once it has told why.
// Either way a run that would end with status 0 then ends with 1.
#pragma once

namespace lifebench {

using output_finisher = bool (*)();

constexpr int kOutputFinishers = 4;

// Adds a finisher; false (and nothing added) when kOutputFinishers are
// there already.
bool add_output_finisher(output_finisher finisher);
// An output failed and has been told.
void note_output_lost();
// Calls every finisher (each once, in the order they were added; a second
// call calls none). Answers false when an output was lost: noted, or a
// finisher answered false.
bool finish_outputs();

// Back to the state at program start: no finishers, nothing lost.
void reset_run_outputs();

}  // namespace lifebench
