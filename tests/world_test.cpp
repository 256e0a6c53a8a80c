// The world's size as written on the command line and in a page's address,
// and the smallest world that holds a pattern.
#include "cells/engine/world.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lifebench {
namespace {

// Checks the reading of a world's size from text, the reasons given for refusing one, and the
// smallest world that holds a pattern. Both sides run from 8 to 4096 and the width must also be a
// multiple of 8, as a row is stored in words of eight cells.
TEST(WorldSize, ReadsWidthTimesHeightInEachSpelling) {
  struct Case {
    const char* text;
    world_size want;
  };
  // The literal with the multiplication sign is split because the digits after it would otherwise
  // be read as part of the hex escape. Leading zeros don't make a number octal: 0009 is 9. A
  // height such as 4095 needs no multiple of 8.
  const Case cases[] = {
      {"136x60", {136, 60}},         {"1024X1024", {1024, 1024}}, {"8x8", {8, 8}},
      {"4096x4096", {4096, 4096}},   {"72\xc3\x97" "48", {72, 48}}, {"16x4095", {16, 4095}},
      {"0008x0009", {8, 9}},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<world_size> size = parse_world_size(c.text, error);
    ASSERT_TRUE(size) << c.text << ": " << error;
    EXPECT_EQ(*size, c.want) << c.text;
    EXPECT_TRUE(valid_world_size(*size)) << c.text;
  }
}

TEST(WorldSize, RefusesWithAReason) {
  struct Case {
    const char* text;
    const char* says;
  };
  // A number too long to read counts as bad form, not as out of range. For a width between
  // multiples both neighbours are named: 100 lies between 96 and 104.
  const Case cases[] = {
      {"", "not a size W x H"},
      {"136", "not a size W x H"},
      {"136x", "not a size W x H"},
      {"x60", "not a size W x H"},
      {"136 x 60", "not a size W x H"},
      {"-8x8", "not a size W x H"},
      {"+8x8", "not a size W x H"},
      {"8x8x8", "not a size W x H"},
      {"99999999999x8", "not a size W x H"},
      {"0x60", "the width 0 is not from 8 to 4096"},
      {"4104x60", "the width 4104 is not from 8 to 4096"},
      {"136x7", "the height 7 is not from 8 to 4096"},
      {"136x4097", "the height 4097 is not from 8 to 4096"},
      {"100x60", "the width 100 is not a multiple of 8 (96 or 104)"},
      {"9x9", "the width 9 is not a multiple of 8 (8 or 16)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_world_size(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

// The width is rounded up to a multiple of 8, 73 giving 80, while the height is kept unless it is
// below 8. A side over 4096 gives no world.
TEST(WorldSize, TheSmallestWorldHoldingAPattern) {
  EXPECT_EQ(world_holding(1, 1), (world_size{8, 8}));
  EXPECT_EQ(world_holding(72, 48), (world_size{72, 48}));
  EXPECT_EQ(world_holding(73, 48), (world_size{80, 48}));
  EXPECT_EQ(world_holding(20, 20), (world_size{24, 20}));
  EXPECT_EQ(world_holding(4096, 4096), (world_size{4096, 4096}));
  EXPECT_FALSE(world_holding(4097, 10));
  EXPECT_FALSE(world_holding(10, 4097));
  EXPECT_EQ(world_size_name({1024, 512}), "1024x512");
}

}  // namespace
}  // namespace lifebench
