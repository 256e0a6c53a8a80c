// The size a pattern asks of the world: the torus its rule names, or room
// for a pattern larger than the world; what the pad says and offers; and the
// rule an RLE written from the world carries.
#include "cells/worldpad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lifebench {
namespace {

TEST(WorldPad, ATorusIsReadFromTheRulesSuffixAlone) {
  struct Case {
    const char* rule;
    std::optional<world_size> torus;
  };
  const Case cases[] = {
      {"B3/S23:T72,48", world_size{72, 48}},
      {"b3/s23 : t 20 , 20", world_size{20, 20}},
      {"B25678/S5678:T20,20", world_size{20, 20}},
      {"B3/S23", std::nullopt},
      {"", std::nullopt},
      {"B3/S23:P72,48", std::nullopt},         // a bounded plane is no torus
      {"LifeHistory:K40*,20", std::nullopt},   // nor a Klein bottle
      {"LifeHistory:T30+7,20", std::nullopt},  // nor a torus with a shift
      {"B3/S23:T0,20", std::nullopt},          // infinite one way
      {"B3/S23:T72", std::nullopt},
      {"B3/S23:T72,48,3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(named_torus(c.rule), c.torus) << c.rule;
}

TEST(WorldPad, OffersTheTorusOrRoomAndSaysWhatItDoes) {
  struct Case {
    const char* rule;
    int width, height;
    world_size world;
    const char* text;
    std::optional<world_size> offered;
  };
  const Case cases[] = {
      {"B3/S23:T72,48", 72, 48, {136, 60}, "torus 72 x 48 (world 136 x 60): W switches to it, emptied; other keys keep",
       world_size{72, 48}},
      {"B3/S23:T72,48", 72, 48, {72, 48}, "", std::nullopt},  // the world it asks for already
      {"B25678/S5678:T20,20", 3, 2, {136, 60},
       "torus 20 x 20 (world 136 x 60): W switches to 24 x 20, emptied; other keys keep", world_size{24, 20}},
      {"B25678/S5678:T20,20", 3, 2, {24, 20}, "", std::nullopt},
      {"B3/S23:T5000,20", 3, 3, {136, 60}, "torus 5000 x 20 is larger than any world (4096 x 4096)", std::nullopt},
      {"B3/S23", 960, 981, {136, 60}, "960 x 981 (world 136 x 60): W switches to 1440 x 1471, emptied; other keys keep",
       world_size{1440, 1471}},
      // Room of at least 16 a side, never a side smaller than the world's.
      {"", 140, 10, {136, 60}, "140 x 10 (world 136 x 60): W switches to 216 x 60, emptied; other keys keep",
       world_size{216, 60}},
      {"", 30, 3000, {1024, 1024}, "30 x 3000 (world 1024 x 1024): W switches to 1024 x 4096, emptied; other keys keep",
       world_size{1024, 4096}},
      {"B3/S23", 36, 9, {136, 60}, "", std::nullopt},  // fits
      {"B3/S23", 136, 60, {136, 60}, "", std::nullopt},
      {"B3/S23", 5000, 10, {136, 60}, "", std::nullopt},  // no world holds it: its middle is kept, as opening says
  };
  for (const Case& c : cases) {
    const world_pad pad = world_pad_for(c.rule, c.width, c.height, c.world);
    EXPECT_EQ(pad.text, c.text) << c.rule << " " << c.width << "x" << c.height;
    EXPECT_EQ(pad.offered, c.offered) << c.rule << " " << c.width << "x" << c.height;
  }
}

TEST(WorldPad, AGridThatIsNotRunIsToldAndTheWorldKept) {
  struct Case {
    const char* rule;
    const char* text;
  };
  const Case cases[] = {
      {"B3/S23:T0,48", "grid :T0,48 is no torus :TW,H of 1 to 4096 a side: the world is kept"},
      {"B3/S23:T-1,5", "grid :T-1,5 is no torus :TW,H of 1 to 4096 a side: the world is kept"},
      {"B3/S23:T72", "grid :T72 is no torus :TW,H of 1 to 4096 a side: the world is kept"},
      {"B3/S23:T99999999999,3", "grid :T99999999999,3 is no torus :TW,H of 1 to 4096 a side: the world is kept"},
      {"B3/S23:K72,48", "grid :K72,48 (a Klein bottle) is not run here: the world is kept"},
      {"B3/S23:p72,48", "grid :p72,48 (a bounded plane) is not run here: the world is kept"},
      {"B3/S23:S40", "grid :S40 (a sphere) is not run here: the world is kept"},
      {"B3/S23:C40,40", "grid :C40,40 (a cross-surface) is not run here: the world is kept"},
      {"B3/S23:T72+1,48", "grid :T72+1,48 (a twisted torus) is not run here: the world is kept"},
      {"B3/S23:T1,2,3,4,5,6,7,8,9,10,11,12", "grid :T1,2,3,4,5,6,7,8,9,1... is no torus :TW,H of 1 to 4096 a side: the world is kept"},
      // Nothing to tell: no grid, or a torus (told by the pad when no world can be it).
      {"B3/S23", ""},
      {"B3/S23:T72,48", ""},
      {"B3/S23:T5000,20", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid_not_run(c.rule), c.text) << c.rule;
    // In the system's world, a small pattern: the pad says so and offers
    // nothing; one larger than the world still gets its offer.
    if (std::string(c.text).empty()) continue;
    const world_pad pad = world_pad_for(c.rule, 3, 3, {136, 60});
    EXPECT_EQ(pad.text, c.text) << c.rule;
    EXPECT_FALSE(pad.offered) << c.rule;
    EXPECT_EQ(world_pad_for(c.rule, 140, 10, {136, 60}).offered, (world_size{216, 60})) << c.rule;
  }
}

TEST(WorldPad, TheLongestOffersFitAPadWithoutTheWorldsSize) {
  // Whole, these would be cut at the screen's edge ("other keys kee").
  struct Case {
    const char* rule;
    int width, height;
    world_size world;
    const char* text;
  };
  const Case cases[] = {
      {"B3/S23:T4095,4096", 3, 3, {136, 60}, "torus 4095 x 4096: W switches to 4096 x 4096, emptied; other keys keep"},
      {"B3/S23:T4095,4095", 3, 3, {4088, 4088}, "torus 4095 x 4095: W switches to 4096 x 4095, emptied; other keys keep"},
      // Those that fit keep the world's size.
      {"B3/S23:T4096,4096", 3, 3, {136, 60},
       "torus 4096 x 4096 (world 136 x 60): W switches to it, emptied; other keys keep"},
      {"", 4000, 4000, {4088, 4088}, ""},
      {"", 3000, 2000, {2048, 1024},
       "3000 x 2000 (world 2048 x 1024): W switches to 4096 x 3000, emptied; other keys keep"},
  };
  for (const Case& c : cases) {
    const world_pad pad = world_pad_for(c.rule, c.width, c.height, c.world);
    EXPECT_EQ(pad.text, c.text) << c.rule;
    EXPECT_LE(pad.text.size(), kPadLongest) << pad.text;
  }
}

TEST(WorldPad, AWrittenRuleNamesTheTorusOutsideTheSystemsWorld) {
  EXPECT_EQ(rule_text_for_world("B3/S23", {136, 60}), "B3/S23");
  EXPECT_EQ(rule_text_for_world("B3/S23", {1024, 1024}), "B3/S23:T1024,1024");
  EXPECT_EQ(rule_text_for_world("B36/S23", {72, 48}), "B36/S23:T72,48");
}

}  // namespace
}  // namespace lifebench
