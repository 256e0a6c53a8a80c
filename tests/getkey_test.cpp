/*
 * Checks how a keyboard word and its shift state become one key code, and how get_key fetches such
 * codes from the keyboard buffer. One table drives two tests, first straight through compose_key,
 * then typed with kbd_type and read back. The other tests cover what get_key does before a key
 * comes.
 */
#include "menu/getkey.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/program_state.h"
#include "menu/keytable.h"
#include "host/headless/headless_host.h"
#include "platform/keyboard.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class GetKeyTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    testing::PlatformTest::SetUp();
    init_keys();
  }
  void TearDown() override { reset_program_state(); }
};

struct Keystroke {
  const char* what;
  std::uint16_t word;
  std::uint8_t shift;
  std::int32_t code;
  const char* name;  // find_keyname of the code
};

// A nonzero low byte, the character, decides alone: 0x1E61 gives 0x10061 whatever the scan code or
// shift. With a zero low byte the whole word is kept under an upper half of 1, or 2 when shifted.
// From 0x8000 on, where the word is negative as 16 bits, the two swap: 0x8000 gives 0x28000
// unshifted and 0x18000 shifted. Ctrl and Alt flags change nothing.
constexpr Keystroke kKeystrokes[] = {
    {"Tab", 0x0F09, 0, 0x10009, "[TAB]"},
    {"Shift-Tab", 0x0F00, kLeftShift, 0x20F00, "[BACKTAB]"},
    {"F1", 0x3B00, 0, 0x13B00, "[F1]"},
    {"Shift-F1", 0x5400, kRightShift, 0x25400, "[SHIFT-F1]"},
    {"Shift-F1, both shifts", 0x5400, kRightShift | kLeftShift, 0x25400, "[SHIFT-F1]"},
    {"F1, Ctrl and Alt held", 0x3B00, kCtrlDown | kAltDown, 0x13B00, "[F1]"},
    {"Alt-1", 0x7800, 0, 0x17800, "[ALT-1]"},
    {"Shift-Alt-1", 0x7800, kLeftShift, 0x27800, "[SHIFT-ALT-1]"},
    {"Alt-9", 0x8000, 0, 0x28000, "[ALT-9]"},
    {"Shift-Alt-9", 0x8000, kLeftShift, 0x18000, "[SHIFT-ALT-9]"},
    {"Ctrl-Page-Up", 0x8400, 0, 0x28400, "[CTRL-PAGE-UP]"},
    {"Alt-8, scan code 0x7F", 0x7F00, 0, 0x17F00, "[ALT-8]"},
    {"scan code 0xFF", 0xFF00, 0, 0x2FF00, "[0002FF00]"},
    {"shifted scan code 0xFF", 0xFF00, kRightShift, 0x1FF00, "[0001FF00]"},
    {"the zero word", 0x0000, 0, 0x10000, "[00010000]"},
    {"the zero word, shifted", 0x0000, kLeftShift, 0x20000, "[00020000]"},
    {"a, shift ignored", 0x1E61, kLeftShift, 0x10061, "[a]"},
    {"A, scan code ignored", 0x0041, 0, 0x10041, "[A]"},
    {"Ctrl-A", 0x1E01, 0, 0x10001, "[00010001]"},
    {"Ctrl-C", 0x2E03, 0, 0x10003, "[00010003]"},
    {"Escape", 0x011B, 0, 0x1001B, "[ESCAPE]"},
    {"character 0xFF", 0x00FF, 0, 0x100FF, "[000100FF]"},
};

TEST_F(GetKeyTest, ComposeKeyFollowsTheCharacterAndTheSignRule) {
  for (const Keystroke& k : kKeystrokes) {
    EXPECT_EQ(compose_key(k.word, k.shift), k.code) << k.what;
    EXPECT_STREQ(find_keyname(k.code), k.name) << k.what;
  }
}

TEST_F(GetKeyTest, GetKeyComposesEachKeystrokeWithItsOwnShiftState) {
  // The whole table is queued before the first read, so a single shared shift state would give
  // every key that of the last one typed.
  for (const Keystroke& k : kKeystrokes) ASSERT_TRUE(kbd_type(k.word, k.shift));
  for (const Keystroke& k : kKeystrokes) EXPECT_EQ(get_key(), k.code) << k.what;
  EXPECT_FALSE(kbd_waiting());
}

// The hook is a plain function pointer and cannot carry state, so its calls are logged in a
// global, which the tests clear before use.
std::vector<submenu*> g_hook_calls;
void counting_hook(submenu* node) { g_hook_calls.push_back(node); }

TEST_F(GetKeyTest, TheWaitHookRunsOncePerEmptyPollWithNoNode) {
  testing::start_platform(testing::script_of("wait:3 [a] [F1]"));
  g_hook_calls.clear();
  wait_key(counting_hook);
  EXPECT_EQ(the_wait_key, &counting_hook);
  EXPECT_EQ(get_key(), 0x10061);
  ASSERT_EQ(g_hook_calls.size(), 3u);
  for (submenu* node : g_hook_calls) EXPECT_EQ(node, nullptr);
  // The next key is typed at the first poll: no wait.
  EXPECT_EQ(get_key(), 0x13B00);
  EXPECT_EQ(g_hook_calls.size(), 3u);
}

TEST_F(GetKeyTest, AKeyAlreadyWaitingIsTakenWithoutRunningTheHook) {
  g_hook_calls.clear();
  wait_key(counting_hook);
  // Typed straight into the buffer, so get_key finds it at once and has no empty poll.
  kbd_type(0x3B00, 0);
  EXPECT_EQ(get_key(), 0x13B00);
  EXPECT_TRUE(g_hook_calls.empty());
}

TEST_F(GetKeyTest, GetKeyWaitsAsLongAsNoKeyComes) {
  // No key and no script left: only the host ends the wait.
  EXPECT_THROW(get_key(), ScriptExhausted);
}

}  // namespace
}  // namespace lifebench
