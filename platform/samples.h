// The sample stamps installed with the program: the folder
// share/lifebench/images under its installation prefix.
#pragma once

#include <optional>
#include <string>

namespace lifebench {

// The installed samples folder, found from where the running program lies
// (bin/lifebench beside share/, the same path the install rules use), so an
// installed tree works under any prefix. "" when there is no such folder:
// the program runs from a build directory, say.
std::string installed_samples();

// The program left in the folder it was built in (not installed) finds the
// samples of the source it was built from: main() tells where that folder
// and those samples are. build_tree_samples() answers the samples when the
// running program lies in that folder, else "".
void set_build_tree(std::string build_folder, std::string samples);
std::string build_tree_samples();

// For tests: installed_samples() answers `folder` from now on; nullopt goes
// back to looking.
void set_installed_samples_for_tests(std::optional<std::string> folder);
// Back to looking, as at program start.
void reset_samples();

}  // namespace lifebench
