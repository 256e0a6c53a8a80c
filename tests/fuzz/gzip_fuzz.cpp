// Fuzz target: the gzip reader. Whatever the bytes, it answers the data of
// a gzip stream or a one-line reason, and never more than its limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gzip.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLimit = 1 << 20;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto out = gunzip(bytes, kLimit, error);
  if (!out) {
    check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  check(is_gzip(bytes));
  check(out->size() <= kLimit);
  return 0;
}
