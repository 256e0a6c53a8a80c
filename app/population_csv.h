// The --population file: "generation,population", then one line for every
// generation the world computes (platform/population_log.h). A file is
// written as the program's other files are (platform/fileopen.h): to a
// temporary file beside it, put in its place as the run ends
// (platform/run_outputs.h), so that a run that fails to write it leaves
// what stood there before and never half a file. "-" is standard output,
// written as the run goes. After a Seed the count starts again at
// generation 0.
#pragma once

#include <string>

namespace lifebench {

// Checks the name, starts the temporary file, writes the header and starts
// listening. False, with a one-line reason in `error`, when the file
// cannot be written. A write that fails later is told once on standard
// error, nothing more is written, the file is not put in place, and the
// run ends with a failing status; so too when the end cannot complete it.
bool write_population_to(const std::string& path, std::string& error);

}  // namespace lifebench
