/*
 * Pins the wording and order of the status items made from a title state, and how they are joined
 * into one line. Whole lists are compared, so an extra or misplaced item fails just as a missing
 * one does. status_line gets literal lists, so its test does not depend on status_items.
 */
#include "host/common/status_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lifebench {
namespace {

struct StatusCase {
  TitleState state;
  std::vector<std::string> items;
};

TEST(StatusText, TellsEveryItemOfTheWorldThenWhetherItRecords) {
  using V = std::vector<std::string>;
  // An empty rule text reads as B3/S23, and a speed left unset as 60/s. The notice enters no list:
  // without a world, notice "x" gives no items at all.
  for (const StatusCase& c : std::vector<StatusCase>{
           {{WorldStatus{1234, 567, false, ""}, false, ""},
            V{"generation 1234", "population 567", "rule B3/S23", "speed 60/s"}},
           {{WorldStatus{0, 0, true, "B36/S23", 120}, true, "saved lifebench-0001.png"},
            V{"generation 0", "population 0", "rule B36/S23", "speed 120/s", "paused", "recording"}},
           {{WorldStatus{7, 8, false, "B/S", kFullSpeed}, false, ""},
            V{"generation 7", "population 8", "rule B/S", "full speed"}},
           {{WorldStatus{18446744073709551615u, 8160, false, "", 1}, true, ""},
            V{"generation 18446744073709551615", "population 8160", "rule B3/S23", "speed 1/s", "recording"}},
           {{std::nullopt, true, ""}, V{"recording"}},
           {{std::nullopt, false, "x"}, V{}},
       }) {
    EXPECT_EQ(status_items(c.state), c.items);
  }
}

TEST(StatusText, TellsTheWorldsSizeAndTheViewAsTwoItemsBeforePaused) {
  // The view text is cut at " - " into two items, and the separator itself is dropped.
  WorldStatus w{9, 80, true, "", 60};
  w.view = "world 1024x1024 - view 448,482 at 2 px a cell";
  EXPECT_EQ(status_items(TitleState{w, false, ""}),
            (std::vector<std::string>{"generation 9", "population 80", "rule B3/S23", "speed 60/s", "world 1024x1024",
                                      "view 448,482 at 2 px a cell", "paused"}));
}

TEST(StatusText, TheLinePutsThreeBlanksBetweenItems) {
  EXPECT_EQ(status_line({"generation 5", "population 9", "paused"}), "generation 5   population 9   paused");
  EXPECT_EQ(status_line({"recording"}), "recording");
  EXPECT_EQ(status_line({}), "");
}

}  // namespace
}  // namespace lifebench
