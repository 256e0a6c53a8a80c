// Sizes as messages tell them: whole mebibytes as such, any other figure
// exactly.
#include "platform/byte_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lifebench {
namespace {

TEST(ByteSize, WholeMebibytesAreToldSoAndEveryOtherSizeExactly) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  const struct Case {
    std::uintmax_t bytes;
    std::string told;
  } cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {1000, "1000 bytes"},
      {4096, "4096 bytes"},
      {kMiB - 1, "1048575 bytes"},
      {kMiB, "1 MiB"},
      {kMiB + 1, "1048577 bytes"},
      {kMiB + kMiB / 2, "1572864 bytes"},
      {4 * kMiB, "4 MiB"},
      {256 * kMiB, "256 MiB"},
  };
  for (const Case& c : cases) EXPECT_EQ(byte_size(c.bytes), c.told) << c.bytes;
}

}  // namespace
}  // namespace lifebench
