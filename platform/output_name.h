// Whether two names given by the user would be written as one file, so
// that two outputs asked for under them would be written over each other.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lifebench {

// True when writing to `a` and writing to `b` write one file: the same name
// in the same folder, once both are made absolute and normal and the links
// among their folders are followed ("x.gif", "./x.gif", "sub/../x.gif",
// "linked-folder/x.gif"). A link at the name itself is not followed: a
// write replaces the link (platform/fileopen.h), so it names a file of its
// own, and so does each of two hard links.
bool same_output_name(const std::string& a, const std::string& b);

// A file the run is asked to write, by the option that asks for it.
struct named_output {
  std::string option;  // "--snapshot"
  std::optional<std::string> name;  // nothing when not asked for
};

// Of the outputs in order, the first two that name one file, told in one
// line: "--snapshot './x.gif' and --record 'x.gif' name the same file: one
// would be written over the other" (the names as given, their control
// characters escaped). Nothing when every output has a file of its own.
// "-" (standard output) is no file.
std::optional<std::string> outputs_sharing_a_name(const std::vector<named_output>& outputs);

}  // namespace lifebench
