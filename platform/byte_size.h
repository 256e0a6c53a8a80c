// A size or limit in bytes as messages tell it: the same figure in one form
// wherever it is told.
#pragma once

#include <cstdint>
#include <string>

namespace lifebench {

// "256 MiB" for a whole number of mebibytes (2^20 bytes), else the exact
// figure: "4096 bytes", "1 byte", "0 bytes".
std::string byte_size(std::uintmax_t bytes);

}  // namespace lifebench
