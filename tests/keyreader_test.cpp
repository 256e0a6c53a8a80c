/*
 * Checks the way from a keystroke to the logical key that the program acts on. get_stack_key finds
 * the key's slot in the key table and puts the slot's list of codes on a stack, which is used up
 * before the keyboard is read again; a binding is a list of one code. Other tables give each
 * logical key its command and its name. All of this is global state, so the fixture sets it up
 * before each test and resets it afterwards.
 */
#include "menu/keyreader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/program_state.h"
#include "menu/keytable.h"
#include "host/headless/headless_host.h"
#include "platform/keyboard.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

class KeyReaderTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    testing::PlatformTest::SetUp();
    init_keys();
    init_fkeys();
  }
  void TearDown() override { reset_program_state(); }

  // Gives the key named `name` a macro of `codes`.
  static void give_macro(const char* name, const std::vector<std::int32_t>& codes) {
    const int slot = indexofname(name);
    // Slot 0 is the answer for an unknown name. A failed ASSERT here leaves only this helper, not
    // the test that called it.
    ASSERT_NE(slot, 0) << name;
    macs_free(mac[slot]);
    struct mac* head = nullptr;
    struct mac* last = nullptr;
    // The nodes are linked both ways in the order of the codes: the first becomes the head, and
    // each later one hangs on the one before. With no codes the head stays null, and the slot has
    // no macro.
    for (std::int32_t code : codes) {
      struct mac* node = new_mac();
      node->fkey = code;
      node->next = nullptr;
      node->prev = last;
      (last ? last->next : head) = node;
      last = node;
    }
    mac[slot] = head;
  }

  // get_stack_key leaves its answer in the global the_key.
  static std::int32_t read_key() {
    get_stack_key();
    return the_key;
  }
};

// BIOS words of a few keys.
constexpr std::uint16_t kEscape = 0x011B, kEnter = 0x1C0D, kA = 0x1E61, kZ = 0x2C7A;
// Keys without a character have a low byte of 0 and only their scan code in the high byte.
constexpr std::uint16_t kF2 = 0x3C00, kF5 = 0x3F00, kF6 = 0x4000, kAltX = 0x2D00;
constexpr std::uint16_t kUp = 0x4800, kLeft = 0x4B00, kRight = 0x4D00, kDown = 0x5000;

void nop_a(submenu*) {}
void nop_b(submenu*) {}
void nop_c(submenu*) {}

TEST_F(KeyReaderTest, StartsEmpty) {
  reset_keyreader();
  // Entry 0 holds nofn rather than null, as it stands for no key.
  EXPECT_EQ(hotkeyfn[0], &nofn);
  for (int k = 1; k < kLogicalKeys; ++k) ASSERT_EQ(hotkeyfn[k], nullptr) << k;
  for (int s = 0; s < kKeySlots; ++s) ASSERT_EQ(mac[s], nullptr) << s;
  EXPECT_EQ(enable_hotkeys, 1);
  EXPECT_EQ(keys_ptr, 0);
  EXPECT_EQ(the_key, 0);
}

TEST_F(KeyReaderTest, TheNavigationKeysDeliverTheirLogicalKeys) {
  struct Case {
    std::uint16_t word;
    std::int32_t logical;
    const char* name;
  };
  const Case cases[] = {
      {kRight, 501, "<KEY-RIGHT>"}, {kLeft, 502, "<KEY-LEFT>"},        {kEnter, 503, "<KEY-SUB>"},
      {kEscape, 504, "<KEY-ESC>"},  {kAltX, 505, "<KEY-TOTAL-ESC>"}, {kDown, 506, "<KEY-DOWN>"},
      {kUp, 507, "<KEY-UP>"},
  };
  for (const Case& c : cases) {
    kbd_type(c.word, 0);
    EXPECT_EQ(read_key(), c.logical) << c.name;
    EXPECT_EQ(keys_ptr, 0);
    EXPECT_STREQ(find_keyname(c.logical), c.name);
    EXPECT_EQ(lkeyofname(c.name), c.logical);
  }
  kbd_type(kA, 0);
  // A character key delivers 0x10000 plus its character: 0x1E61 has the low byte 0x61, which gives
  // 0x10061.
  EXPECT_EQ(read_key(), 0x10061);
}

TEST_F(KeyReaderTest, AThreeKeyMacroPlaysBeforeTheKeyboardIsReadAgain) {
  give_macro("[F5]", {0x10061, 0x10062, 0x10063});
  kbd_type(kF5, 0);
  EXPECT_EQ(read_key(), 0x10061);
  // The one keystroke is gone already, so the next two keys can come only from the stack.
  EXPECT_FALSE(kbd_waiting());
  EXPECT_EQ(keyready(), 1);  // no keystroke, but keys pending
  EXPECT_EQ(read_key(), 0x10062);
  EXPECT_EQ(keyready(), 1);
  EXPECT_EQ(read_key(), 0x10063);
  EXPECT_EQ(keys_ptr, 0);
  // The stack is empty: keyready asks the keyboard (and the used-up script
  // ends the run there), and the next read takes a keystroke.
  EXPECT_THROW(keyready(), ScriptExhausted);
  kbd_type(kZ, 0);
  EXPECT_EQ(keyready(), 1);
  EXPECT_EQ(read_key(), 0x1007A);
  // The macro stays with its key and plays again.
  kbd_type(kF5, 0);
  EXPECT_EQ(read_key(), 0x10061);
}

TEST_F(KeyReaderTest, KeyreaderConsumesNothing) {
  kbd_type(kA, 0);
  EXPECT_EQ(keyready(), 1);
  EXPECT_EQ(keyready(), 1);
  EXPECT_TRUE(kbd_waiting());
  EXPECT_EQ(read_key(), 0x10061);
}

TEST_F(KeyReaderTest, MacrosDoNotNest) {
  // F5 types F6's code, Escape's code and "a"; F6 and Escape have macros of
  // their own, which are not played.
  give_macro("[F6]", {0x10078});
  give_macro("[F5]", {0x14000, 0x1001B, 0x10061});
  kbd_type(kF5, 0);
  // Codes from a macro are delivered as they stand and not looked up again: 0x14000 is F6's word
  // 0x4000 plus 0x10000, and 0x1001B does not become 504 as a typed Escape would.
  EXPECT_EQ(read_key(), 0x14000);
  EXPECT_EQ(read_key(), 0x1001B);
  EXPECT_EQ(read_key(), 0x10061);
  EXPECT_EQ(keys_ptr, 0);
  kbd_type(kF6, 0);
  EXPECT_EQ(read_key(), 0x10078);
}

TEST_F(KeyReaderTest, KeysNotFoundInTheTableDeliverThemselves) {
  // Slot 0's macro is never played, and a key in no slot has none.
  mac[0] = new_mac();
  // The code 42 would show up in the reads below if slot 0 were ever played for a key that was not
  // found.
  mac[0]->fkey = 42;
  mac[0]->next = mac[0]->prev = nullptr;
  kbd_type(0x1E01, 0);  // Ctrl-A
  EXPECT_EQ(read_key(), 0x10001);
  kbd_type(0x2E03, 0);  // Ctrl-C
  EXPECT_EQ(read_key(), 0x10003);
  EXPECT_EQ(keys_ptr, 0);
}

TEST_F(KeyReaderTest, AMacroLongerThanTheStackPlaysItsFirst900Keys) {
  std::vector<std::int32_t> codes;
  for (int i = 1; i <= 1000; ++i) codes.push_back(0x10000 + i);
  give_macro("[F5]", codes);
  kbd_type(kF5, 0);
  EXPECT_EQ(read_key(), 0x10001);
  // One of the 900 keys has been read, so 899 are left; codes 901 to 1000 never got on the stack.
  EXPECT_EQ(keys_ptr, kKeyStackSize - 1);
  for (int i = 2; i <= kKeyStackSize; ++i) ASSERT_EQ(read_key(), 0x10000 + i);
  EXPECT_EQ(keys_ptr, 0);
  // The next key comes from the keyboard, not from the rest of the macro.
  kbd_type(kA, 0);
  EXPECT_EQ(read_key(), 0x10061);
}

TEST_F(KeyReaderTest, AMacroOfExactly900KeysPlaysWhole) {
  std::vector<std::int32_t> codes;
  // This is the limit itself: the last of the 900 codes must not be lost.
  for (int i = 1; i <= kKeyStackSize; ++i) codes.push_back(0x20000 + i);
  give_macro("[F5]", codes);
  kbd_type(kF5, 0);
  for (int i = 1; i <= kKeyStackSize; ++i) ASSERT_EQ(read_key(), 0x20000 + i);
  EXPECT_EQ(keys_ptr, 0);
}

TEST_F(KeyReaderTest, HotKeyBindsOnly1To500) {
  hot_key(501, nop_a);
  hot_key(0, nop_a);
  hot_key(-1, nop_a);
  hot_key(509, nop_a);
  EXPECT_EQ(hotkeyfn[501], nullptr);
  EXPECT_EQ(hotkeyfn[0], &nofn);
  EXPECT_EQ(hotkeyfn[509], nullptr);
  // None of the four calls took effect, and 0 means that the function is bound nowhere.
  EXPECT_EQ(find_fnindex(nop_a), 0);

  hot_key(500, nop_a);
  EXPECT_EQ(find_fnindex(nop_a), 500);
  hot_key(3, nop_a);
  EXPECT_EQ(find_fnindex(nop_a), 3);  // the lowest
  hot_key(3, nop_b);                   // replaces
  EXPECT_EQ(hotkeyfn[3], &nop_b);
  // Replacing entry 3 leaves the same function's other binding at 500, which is now the lowest.
  EXPECT_EQ(find_fnindex(nop_a), 500);
  EXPECT_EQ(find_fnindex(nop_c), 0);  // never registered
}

TEST_F(KeyReaderTest, FindFnindexLooksAt1To507) {
  // The table is written directly, because hot_key refuses anything above 500.
  hotkeyfn[507] = nop_a;
  hotkeyfn[508] = nop_b;
  EXPECT_EQ(find_fnindex(nop_a), 507);
  EXPECT_EQ(find_fnindex(nop_b), 0);
  EXPECT_EQ(find_fnindex(nofn), 0);  // entry 0 is not a key
}

TEST_F(KeyReaderTest, DefFkeyWithAnUnknownNameChangesNothing) {
  // Comparing copies of the slot pointers shows that no binding was freed or replaced on the way
  // to the failure.
  std::vector<struct mac*> before(mac, mac + kKeySlots);
  EXPECT_EQ(def_fkey(300, "[NO-SUCH-KEY]", "<THREE-HUNDRED>"), 0);
  EXPECT_EQ(def_fkey(300, "[CTRL-A]", "<THREE-HUNDRED>"), 0);  // slot 0
  EXPECT_EQ(def_fkey(300, "[f2]", "<THREE-HUNDRED>"), 0);       // names are case-sensitive
  EXPECT_EQ(std::vector<struct mac*>(mac, mac + kKeySlots), before);
  EXPECT_EQ(fkeynames[300], nullptr);
  EXPECT_EQ(lkeyofname("<THREE-HUNDRED>"), 0);
}

TEST_F(KeyReaderTest, SeveralKeysMayDeliverOneLogicalKey) {
  const char* name = fkeynames[504];
  EXPECT_EQ(def_fkey(504, "[F2]", "<KEY-ESC>"), 1);
  // This compares addresses, not text.
  EXPECT_EQ(fkeynames[504], name);  // the same name is kept, not copied again
  kbd_type(kEscape, 0);
  kbd_type(kF2, 0);
  EXPECT_EQ(read_key(), 504);
  EXPECT_EQ(read_key(), 504);
  EXPECT_STREQ(find_keyname(504), "<KEY-ESC>");

  EXPECT_EQ(def_fkey(504, "[F2]", "<ESC-TOO>"), 1);  // another name replaces it
  EXPECT_STREQ(find_keyname(504), "<ESC-TOO>");
}

TEST_F(KeyReaderTest, DefFkeyReplacesAMacroAndCopiesTheName) {
  give_macro("[F5]", {0x10061, 0x10062, 0x10063});
  char name[] = "<SEVEN>";
  EXPECT_EQ(def_fkey(7, "[F5]", name), 1);
  // The new text has the same length and fits the buffer; a table that kept the caller's pointer
  // would now show it.
  std::strcpy(name, "<OTHER>");
  EXPECT_STREQ(fkeynames[7], "<SEVEN>");
  const struct mac* binding = mac[indexofname("[F5]")];
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->fkey, 7);
  // A single node with no neighbours is left of the three-key macro, so pressing the key leaves
  // nothing pending.
  EXPECT_EQ(binding->next, nullptr);
  EXPECT_EQ(binding->prev, nullptr);
  kbd_type(kF5, 0);
  EXPECT_EQ(read_key(), 7);
  EXPECT_EQ(keys_ptr, 0);
}

TEST_F(KeyReaderTest, LastofWalksToTheEnd) {
  EXPECT_EQ(lastof(nullptr), nullptr);
  give_macro("[F5]", {1, 2, 3});
  struct mac* head = mac[indexofname("[F5]")];
  EXPECT_EQ(lastof(head)->fkey, 3);
  // The walk starts at the node it is given, so the last node is its own answer.
  EXPECT_EQ(lastof(head->next->next), head->next->next);
  // Freeing an empty list has to be harmless, since give_macro does it for slots without a macro.
  macs_free(nullptr);
}

}  // namespace
}  // namespace lifebench
