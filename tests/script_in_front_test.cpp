// A key script in front of the real keyboard: keys typed while it plays
// wait behind it, and what the buffer cannot take is dropped.
#include <gtest/gtest.h>

#include <vector>

#include "host/common/script_in_front.h"
#include "platform/keyboard.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

ScriptStep key(std::uint16_t word) { return {ScriptStep::Kind::Key, word, 0, 0, {}}; }
ScriptStep wait(long polls) { return {ScriptStep::Kind::Wait, 0, 0, polls, {}}; }
// These scripts take no pictures.
bool no_snapshot(const std::string& path, std::string&) {
  ADD_FAILURE() << "snapshot of " << path;
  return false;
}

// Every keystroke waiting in the buffer, oldest first (bioskey(0) does not
// poll while one waits).
std::vector<int> taken() {
  std::vector<int> words;
  while (kbd_waiting()) words.push_back(bioskey(0));
  return words;
}

TEST(ScriptInFront, KeysTypedWhileTheScriptPlaysComeAfterItAndLaterOnesAtOnce) {
  testing::start_platform();
  ScriptInFront keys({key(1), wait(1), key(2)}, no_snapshot);
  keys.type({0x10, 0});
  keys.poll();  // the script's first key
  keys.type({0x11, 0});
  EXPECT_EQ(taken(), (std::vector<int>{1}));
  keys.poll();  // the wait
  EXPECT_EQ(taken(), std::vector<int>{});
  keys.poll();  // the last key, then the held ones behind it
  EXPECT_EQ(taken(), (std::vector<int>{2, 0x10, 0x11}));
  keys.type({0x12, 0});  // the script is done: typed at once
  EXPECT_EQ(taken(), (std::vector<int>{0x12}));
  keys.poll();
  EXPECT_EQ(taken(), std::vector<int>{});
}

TEST(ScriptInFront, HeldKeysBeyondWhatTheBufferTakesAreDropped) {
  testing::start_platform();
  ScriptInFront keys({wait(1), key(1)}, no_snapshot);
  for (int i = 0; i < kKeyBufferSize + 10; ++i) keys.type({static_cast<std::uint16_t>(0x100 + i), 0});
  keys.poll();  // the wait
  keys.poll();  // key 1 and as many held keys as still fit
  std::vector<int> want{1};
  for (int i = 0; i < kKeyBufferSize - 1; ++i) want.push_back(0x100 + i);
  EXPECT_EQ(taken(), want);
  keys.poll();  // nothing is left held
  EXPECT_EQ(taken(), std::vector<int>{});
}

}  // namespace
}  // namespace lifebench
