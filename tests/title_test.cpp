/*
 * Turns window states into title strings and compares the whole text, so the order of the parts
 * and their separators are fixed here as well. The parts run from the program's name over the
 * world's figures to what the window is doing, with a message at the end.
 */
#include "host/common/title.h"

#include <gtest/gtest.h>

#include <vector>

namespace lifebench {
namespace {

struct TitleCase {
  // Holds the world's status, whether a recording runs, and a message. Without a world the title
  // keeps the name, the recording and the message.
  TitleState state;
  std::string expected;
};

TEST(WindowTitle, ShowsTheWorldThenWhatTheWindowDoes) {
  // An empty rule and the default speed add no part. The largest generation is 2^64 - 1, which a
  // signed count would show wrongly. A message that itself begins with "recording to" stands in
  // place of the plain "recording", so the word does not appear twice.
  for (const TitleCase& c : std::vector<TitleCase>{
           {{WorldStatus{1234, 567, false, ""}, false, ""}, "lifebench - generation 1234 - population 567"},
           {{WorldStatus{0, 0, true, ""}, false, ""}, "lifebench - generation 0 - population 0 - paused"},
           {{WorldStatus{12, 34, false, "B36/S23"}, false, ""},
            "lifebench - generation 12 - population 34 - rule B36/S23"},
           {{WorldStatus{5, 0, true, "B/S"}, true, ""},
            "lifebench - generation 5 - population 0 - rule B/S - paused - recording"},
           {{WorldStatus{18446744073709551615u, 8160, true, ""}, true, ""},
            "lifebench - generation 18446744073709551615 - population 8160 - paused - recording"},
           {{WorldStatus{9, 3, false, ""}, true, "cannot write lifebench-0002.png: Permission denied"},
            "lifebench - generation 9 - population 3 - recording - cannot write lifebench-0002.png: Permission denied"},
           {{WorldStatus{7, 8, false, "", 120}, false, ""}, "lifebench - generation 7 - population 8 - speed 120/s"},
           {{WorldStatus{7, 8, true, "B2/S", 1}, true, ""},
            "lifebench - generation 7 - population 8 - rule B2/S - speed 1/s - paused - recording"},
           {{WorldStatus{7, 8, false, "", kFullSpeed}, false, ""}, "lifebench - generation 7 - population 8 - full speed"},
           {{WorldStatus{7, 8, false, "", kDefaultSpeed}, false, ""}, "lifebench - generation 7 - population 8"},
           {{WorldStatus{3, 4, false, ""}, true, "recording to lifebench-0001.gif"},
            "lifebench - generation 3 - population 4 - recording to lifebench-0001.gif"},
           {{std::nullopt, false, ""}, "lifebench"},
           {{std::nullopt, true, "cannot write x.gif: No space left on device"},
            "lifebench - recording - cannot write x.gif: No space left on device"},
       })
    EXPECT_EQ(title_text(c.state), c.expected);
}

TEST(WindowTitle, ShowsTheWorldsSizeAndViewAfterTheRule) {
  WorldStatus world{77, 12, true, "B36/S23"};
  // Goes into the title word for word, before "paused".
  world.view = "world 1024x1024 - view 448,482 at 2 px a cell";
  EXPECT_EQ(title_text(TitleState{world, false, ""}),
            "lifebench - generation 77 - population 12 - rule B36/S23 - world 1024x1024 - view 448,482 at 2 px a cell"
            " - paused");
}

}  // namespace
}  // namespace lifebench
