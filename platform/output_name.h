// Whether two names given by the user would be written as one file, so
// that two outputs asked for under them would be written over each other.
#pragma once

#include <string>

namespace lifebench {

// True when writing to `a` and writing to `b` write one file: the same name
// in the same folder, once both are made absolute and normal and the links
// among their folders are followed ("x.gif", "./x.gif", "sub/../x.gif",
// "linked-folder/x.gif"). A link at the name itself is not followed: a
// write replaces the link (platform/fileopen.h), so it names a file of its
// own, and so does each of two hard links.
bool same_output_name(const std::string& a, const std::string& b);

}  // namespace lifebench
