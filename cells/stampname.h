// Where the stamp commands find a stamp that is named without its folder:
// a name that does not exist as given, and holds no "/", is looked for in
// images/ (the folder the stamp prompt lists) and then in the installed
// samples folder (platform/samples.h), so "glider" reads images/glider, and
// an installed program started anywhere reads its own samples.
#pragma once

#include <string>

namespace lifebench {

// The path a stamp named `name` is read from: `name` itself when something
// of that name exists (a file that cannot be read included, so that its
// reason is told); else, for a name that is not empty and holds no "/",
// images/NAME when that exists, then SAMPLES/NAME (`samples` a folder, or
// "" for none); else `name`, so that the reason it cannot be read names
// what was asked for.
std::string find_stamp(const std::string& name, const std::string& samples);

// Whether the working directory has an images/ folder for the prompt to
// list; without one the prompt lists the installed samples.
bool has_images_folder();

}  // namespace lifebench
