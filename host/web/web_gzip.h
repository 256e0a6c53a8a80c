// gunzip (platform/gzip.h) in the web page, which has no zlib: the page's
// inflater (pako, Debian's node-pako, loaded by index.html as the global
// `pako`) reads every member, and the output is counted as it comes, so a
// small file that inflates without end stops at `limit`. Chosen in
// host/web/web_build.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// gunzip's contract (platform/gzip.h).
std::optional<std::string> page_gunzip(std::string_view data, std::size_t limit, std::string& error);

}  // namespace lifebench
