// The native build's gzip reader (platform/gzip.h), through zlib; chosen in
// host/native_build.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// gunzip's contract (platform/gzip.h).
std::optional<std::string> zlib_gunzip(std::string_view data, std::size_t limit, std::string& error);

}  // namespace lifebench
