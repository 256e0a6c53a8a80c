/*
 * Checks how the program dies by running a probe as a child process, since a fatal stop ends the
 * process that calls it, and comparing exit status and output; the allocation check runs in the
 * test process itself.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include "support/process.h"

namespace lifebench {
namespace {

const std::string kProbe = std::string(LIFEBENCH_TOOLS_DIR) + "/fatal_probe";

// The fatal stop must reach a POSIX parent as a failure: status 1, never 0.
TEST(FatalStop, PrintsTheMessageOnceAndExitsWithStatusOne) {
  auto r = testing::run_process(kProbe, {"failure", "End of menu 'block' doesn't match 'Block'\n"});
  EXPECT_EQ(r.status, 1);
  // The message brings its own line break and the stop adds one more.
  EXPECT_EQ(r.err, "End of menu 'block' doesn't match 'Block'\n\n");
  EXPECT_EQ(r.out, "");
}

TEST(FatalStop, OutOfMemoryEndsWithTwoLineBreaks) {
  auto r = testing::run_process(kProbe, {"malloc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Out of memory\n\n");
}

TEST(FatalStop, GraphicsThatCannotStartPrintFailWithTheCode) {
  auto r = testing::run_process(kProbe, {"initgr"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fail -2");
}

TEST(Allocation, ZeroBytesStillGiveThreeUsableBytes) {
  auto* p = static_cast<char*>(g_malloc(0));
  ASSERT_NE(p, nullptr);
  p[0] = p[1] = p[2] = 'z';
  std::free(p);
}

}  // namespace
}  // namespace lifebench
