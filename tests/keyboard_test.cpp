/*
 * Checks the keystroke buffer as bioskey shows it: 1 peeks, 0 takes the oldest key and 2 gives the
 * shift state. kbd_type adds a word with its shift state, and refuses when the buffer is full.
 * With the buffer empty, the host is asked for keys, and its used-up script throws.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

using KeyboardTest = testing::PlatformTest;

TEST_F(KeyboardTest, PeekingNeverConsumes) {
  ASSERT_TRUE(kbd_type(0x1E61, 0));
  EXPECT_EQ(bioskey(1), 0x1E61);
  EXPECT_EQ(bioskey(1), 0x1E61);
  EXPECT_EQ(bioskey(0), 0x1E61);
  EXPECT_FALSE(kbd_waiting());
}

TEST_F(KeyboardTest, KeysComeOutOldestFirstWithTheirShiftState) {
  kbd_set_live_shift(kAltDown);
  EXPECT_EQ(bioskey(2), kAltDown);  // before any key: the live state
  kbd_type(0x4D00, kLeftShift);
  kbd_type(0x4B00, 0);
  EXPECT_EQ(bioskey(0), 0x4D00);
  EXPECT_EQ(bioskey(2), kLeftShift);
  EXPECT_EQ(bioskey(0), 0x4B00);
  EXPECT_EQ(bioskey(2), 0);
}

TEST_F(KeyboardTest, AFullBufferDropsTheKeystroke) {
  for (int i = 0; i < kKeyBufferSize; ++i) ASSERT_TRUE(kbd_type(static_cast<std::uint16_t>(0x100 + i), 0));
  EXPECT_FALSE(kbd_type(0x4444, 0));
  for (int i = 0; i < kKeyBufferSize; ++i) ASSERT_EQ(bioskey(0), 0x100 + i);
  EXPECT_FALSE(kbd_waiting());
}

// A peek answers 0 for no key, so a waiting word of 0 has to be reported as something else.
TEST_F(KeyboardTest, TheZeroWordStillCountsAsWaiting) {
  kbd_type(0, 0);
  EXPECT_NE(bioskey(1), 0);
  EXPECT_EQ(bioskey(0), 0);
}

TEST_F(KeyboardTest, EmptyPeekWithNoScriptLeftEndsThroughTheHost) {
  EXPECT_THROW(bioskey(1), ScriptExhausted);
  EXPECT_THROW(bioskey(0), ScriptExhausted);
}

}  // namespace
}  // namespace lifebench
