// Reading gzip data: what it holds, several members, and every way a stream
// can be broken or too big, each refused with its reason.
#include "platform/gzip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gzip_bytes.h"

namespace lifebench {
namespace {

using testing::gzip_bytes;

constexpr std::size_t kLimit = 1 << 20;

std::optional<std::string> gunzip_ok(const std::string& data, std::size_t limit = kLimit) {
  std::string error;
  std::optional<std::string> out = gunzip(data, limit, error);
  EXPECT_TRUE(out.has_value()) << error;
  return out;
}

std::string refusal(const std::string& data, std::size_t limit = kLimit) {
  std::string error;
  EXPECT_FALSE(gunzip(data, limit, error).has_value());
  return error;
}

TEST(Gzip, TellsGzipByItsMagic) {
  EXPECT_TRUE(is_gzip(gzip_bytes("x")));
  EXPECT_TRUE(is_gzip("\x1f\x8b"));
  EXPECT_FALSE(is_gzip("\x1f"));
  EXPECT_FALSE(is_gzip("x = 3, y = 3\n"));
  EXPECT_FALSE(is_gzip(""));
}

TEST(Gzip, GivesBackWhatWasCompressed) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += std::to_string(i * 7919 % 1000) + "bo$";  // more than one output chunk
  const std::vector<std::string> texts = {"", "x = 3, y = 3\r\nbo$2bo$3o!\r\n", std::string("a\0b\x1a", 4), big};
  for (const std::string& text : texts) EXPECT_EQ(gunzip_ok(gzip_bytes(text)), text) << text.size();
}

TEST(Gzip, ReadsMembersOneAfterAnotherAndZeroPadding) {
  const std::string two = gzip_bytes("x = 1, y = 1\n") + gzip_bytes("o!\n");
  EXPECT_EQ(gunzip_ok(two), "x = 1, y = 1\no!\n");
  EXPECT_EQ(gunzip_ok(gzip_bytes("3o!") + std::string(512, '\0')), "3o!");
}

TEST(Gzip, BrokenStreamsAreRefusedWithTheirReason) {
  const std::string good = gzip_bytes("x = 3, y = 3\nbo$2bo$3o!\n");
  std::string bad_crc = good;
  bad_crc[bad_crc.size() - 6] ^= 0x55;  // the CRC-32 of the trailer
  std::string bad_method = good;
  bad_method[2] = 7;  // not deflate
  struct Case {
    const char* what;
    std::string data;
    const char* reason;
  } cases[] = {
      {"not gzip", "x = 3, y = 3\n", "not gzip data"},
      {"the magic alone", "\x1f\x8b", "gzip data ends early"},
      {"cut in the data", good.substr(0, good.size() / 2), "gzip data ends early"},
      {"cut in the trailer", good.substr(0, good.size() - 3), "gzip data ends early"},
      {"wrong checksum", bad_crc, "damaged gzip data"},
      {"unknown method", bad_method, "damaged gzip data"},
      {"garbage after the member", good + "junk", "damaged gzip data"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.data), c.reason) << c.what;
}

TEST(Gzip, StopsAtTheLimit) {
  const std::string exactly(4096, 'o');
  EXPECT_EQ(gunzip_ok(gzip_bytes(exactly), exactly.size()), exactly);
  EXPECT_EQ(refusal(gzip_bytes(exactly + "!"), exactly.size()), "more than 4096 bytes when uncompressed");
  // A bomb: 64 MiB of one byte in some 64 KB, refused once 1 MiB is out.
  const std::string bomb = gzip_bytes(std::string(std::size_t{64} << 20, 'b'));
  ASSERT_LT(bomb.size(), 100'000u);
  EXPECT_EQ(refusal(bomb), "more than 1048576 bytes when uncompressed");
  // Members together count against the one limit.
  EXPECT_EQ(refusal(gzip_bytes(std::string(3000, 'a')) + gzip_bytes(std::string(3000, 'a')), 4096),
            "more than 4096 bytes when uncompressed");
}

}  // namespace
}  // namespace lifebench
