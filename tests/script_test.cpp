/*
 * Checks that a KeyScript gives back the steps put into it, whether they came by push_back, an
 * initializer list or append. The small builders make one step of a kind with its unused fields
 * zero or empty, and expect_steps compares a whole script with a plain vector of such steps. What
 * matters most is the data that varies in size, long waits and paths, which must stay with its own
 * step.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace lifebench {
namespace {

ScriptStep key(std::uint16_t word, std::uint8_t shift = 0) { return {ScriptStep::Kind::Key, word, shift, 0, {}}; }
ScriptStep wait(long polls) { return {ScriptStep::Kind::Wait, 0, 0, polls, {}}; }
ScriptStep snap(const std::string& path) { return {ScriptStep::Kind::Snap, 0, 0, 0, path}; }

void expect_same(const ScriptStep& got, const ScriptStep& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.word, want.word);
  EXPECT_EQ(got.shift, want.shift);
  EXPECT_EQ(got.polls, want.polls);
  EXPECT_EQ(got.path, want.path);
}

// Reads the script twice, by index and then by iterator, since both ways must rebuild the same
// steps. The size is asserted first so that no index runs past the end of a shorter script.
void expect_steps(const KeyScript& script, const std::vector<ScriptStep>& want) {
  ASSERT_EQ(script.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    expect_same(script[i], want[i]);
  }
  std::size_t i = 0;
  for (const ScriptStep& step : script) expect_same(step, want[i++]);
  EXPECT_EQ(i, want.size());
}

// Every kind at the edges of what a step holds in itself: the largest
// keystroke word and shift state, waits on both sides of 2^30 polls (kept
// beside the steps from there on), paths short, long and holding spaces.
const std::vector<ScriptStep> kEdges = {
    key(0x0000),
    key(0xFFFF, 0xFF),
    key(0x1E61, 0x03),
    wait(0),
    wait((1L << 30) - 1),
    wait(1L << 30),
    wait(LONG_MAX),
    snap("x.png"),
    snap(std::string(300, 'p') + ".png"),
    snap("a b/c\nd.png"),
    key(0x2D78),
};

TEST(KeyScript, GivesBackEveryStepAsItWasGiven) {
  KeyScript script;
  for (const ScriptStep& step : kEdges) script.push_back(step);
  expect_steps(script, kEdges);
  // Picks a key, the LONG_MAX wait and the 300-letter path, so that a listed script also holds one
  // large wait and one long path.
  KeyScript listed{kEdges[0], kEdges[6], kEdges[8]};
  expect_steps(listed, {kEdges[0], kEdges[6], kEdges[8]});
}

// Both scripts hold a path and a wait above 2^30 of their own. If append mixed up whose is whose,
// second.png could come back as first.png, or LONG_MAX as LONG_MAX - 1.
TEST(KeyScript, AppendedStepsKeepTheirOwnPathsAndWaits) {
  KeyScript first{snap("first.png"), wait(LONG_MAX - 1), key(0x1E61)};
  const KeyScript second{wait(LONG_MAX), snap("second.png"), snap("third.png"), key(0x3062)};
  first.append(second);
  expect_steps(first, {snap("first.png"), wait(LONG_MAX - 1), key(0x1E61), wait(LONG_MAX), snap("second.png"),
                       snap("third.png"), key(0x3062)});
  // With nothing in front, the appended steps must come out just as they were.
  KeyScript empty;
  empty.append(second);
  expect_steps(empty, {wait(LONG_MAX), snap("second.png"), snap("third.png"), key(0x3062)});
  EXPECT_TRUE(KeyScript{}.empty());
}

}  // namespace
}  // namespace lifebench
