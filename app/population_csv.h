// The --population file: "generation,population", then one line for every
// generation the world computes (platform/population_log.h), written as
// the run goes, so it can be followed while it grows. "-" is standard
// output. After a Seed the count starts again at generation 0.
#pragma once

#include <string>

namespace lifebench {

// Opens (creates or empties) the file, writes the header and starts
// listening. False, with a one-line reason in `error`, when the file
// cannot be opened. A write that fails later is told once on standard
// error, and nothing more is written.
bool write_population_to(const std::string& path, std::string& error);

}  // namespace lifebench
