// Making gzip data in tests, through zlib as the gzip program would.
#pragma once

#include <string>
#include <string_view>

namespace lifebench::testing {

// One gzip member holding `data`.
std::string gzip_bytes(std::string_view data);

}  // namespace lifebench::testing
