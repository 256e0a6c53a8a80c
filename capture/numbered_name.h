// The names of the window's pictures and recordings: "lifebench-0001.png",
// "lifebench-0002.gif", ... in the current directory, four digits at least
// and as many as the number needs past 9999.
#pragma once

#include <optional>
#include <string>

namespace lifebench {

// Claims the next name for a file ending in `ext` (".png", ".gif"): one past
// the highest number of that kind in the directory, created there at once
// as an empty file, exclusively, so that no existing file is ever replaced
// and two runs never take one name; when the name is taken meanwhile, the
// next number is tried. The caller then writes the file over its claim.
// Nothing, with the reason in `error`, when no name could be created.
std::optional<std::string> claim_numbered_name(const char* ext, std::string& error);

// Gives back a claimed name whose file was never written: removed while it
// is still empty.
void release_numbered_name(const std::string& name);

}  // namespace lifebench
