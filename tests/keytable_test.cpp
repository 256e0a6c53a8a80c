/*
 * Checks the key table, in which keys and keynames hold the code and the name of a key at the same
 * slot, and the lookups built on it. indexof and indexofname give a slot, while find_keyname and
 * lkeyofname translate between codes and names and also cover the logical keys named in fkeynames.
 * Slot 0 doubles as "not found", which shapes many of the expected results. To reach the edges,
 * tests write straight into the global arrays after init_keys has filled them.
 */
#include "menu/keytable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "app/program_state.h"

namespace lifebench {
namespace {

class KeyTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    init_keys();
  }
  // Tests leave pointers to their own strings in the name arrays, and some of those strings are
  // locals that are gone by now, so the pointers must not outlive the test.
  void TearDown() override { reset_program_state(); }
};

// The rows of the built-in table: first slot, first code, number of slots and
// the first and last names of the row. Codes rise by 1 a slot below 0x10100
// and by 0x100 a slot from there up.
struct Row {
  int slot;
  std::int32_t code;
  int count;
  const char* first;
  const char* last;
};

// A new row starts wherever the codes jump: 0x10003 is absent, so the first row ends at slot 1 and
// the second starts with 0x10004. Each slot is the previous slot plus its count, as in 31 + 94 =
// 125.
constexpr Row kRows[] = {
    {0, 0x10001, 2, "[CTRL-A]", "[CTRL-B]"},
    {2, 0x10004, 28, "[CTRL-D]", "[CTRL-DASH]"},
    {30, 0x10020, 1, "[SPACE]", "[SPACE]"},
    {31, 0x10021, 94, "[!]", "[~]"},
    {125, 0x1007F, 1, "[CTRL-BACKSPACE]", "[CTRL-BACKSPACE]"},
    {126, 0x100D2, 1, "[WHAT]", "[WHAT]"},
    {127, 0x10300, 1, "[CTRL-2]", "[CTRL-2]"},
    {128, 0x11000, 10, "[ALT-Q]", "[ALT-P]"},
    {138, 0x11E00, 9, "[ALT-A]", "[ALT-L]"},
    {147, 0x12C00, 7, "[ALT-Z]", "[ALT-M]"},
    {154, 0x13B00, 10, "[F1]", "[F10]"},
    {164, 0x14700, 3, "[HOME]", "[PAGE-UP]"},
    {167, 0x14B00, 1, "[ARROW-LEFT]", "[ARROW-LEFT]"},
    {168, 0x14D00, 1, "[ARROW-RIGHT]", "[ARROW-RIGHT]"},
    {169, 0x14F00, 5, "[END]", "[DELETE]"},
    {174, 0x15E00, 20, "[CTRL-F1]", "[ALT-F10]"},
    {194, 0x17300, 17, "[CTRL-ARROW-LEFT]", "[ALT-PLUS]"},
    {211, 0x20300, 1, "[CTRL-@]", "[CTRL-@]"},
    {212, 0x20F00, 11, "[BACKTAB]", "[SHIFT-ALT-P]"},
    {223, 0x21E00, 9, "[SHIFT-ALT-A]", "[SHIFT-ALT-L]"},
    {232, 0x22C00, 7, "[SHIFT-ALT-Z]", "[SHIFT-ALT-M]"},
    {239, 0x24700, 3, "[SHIFT-HOME]", "[SHIFT-PAGE-UP]"},
    {242, 0x24B00, 1, "[SHIFT-ARROW-LEFT]", "[SHIFT-ARROW-LEFT]"},
    {243, 0x24D00, 1, "[SHIFT-ARROW-RIGHT]", "[SHIFT-ARROW-RIGHT]"},
    {244, 0x24F00, 15, "[SHIFT-END]", "[SHIFT-F10]"},
    {259, 0x27800, 13, "[SHIFT-ALT-1]", "[CTRL-PAGE-UP]"},
};

TEST_F(KeyTableTest, InitKeysFillsTheBuiltInRowsInOrder) {
  int next_slot = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.first);
    ASSERT_EQ(row.slot, next_slot);
    // For example, "[F10]" is the tenth slot from 154, so its code is 0x13B00 + 9 * 0x100 =
    // 0x14400.
    const std::int32_t step = row.code < 0x10100 ? 1 : 0x100;
    for (int i = 0; i < row.count; ++i) EXPECT_EQ(keys[row.slot + i], row.code + i * step) << "slot " << row.slot + i;
    EXPECT_STREQ(keynames[row.slot], row.first);
    EXPECT_STREQ(keynames[row.slot + row.count - 1], row.last);
    next_slot += row.count;
  }
  // The last row ends the table at 259 + 13 = 272.
  EXPECT_EQ(next_slot, kBuiltinKeys);
  // lastkey is the number of filled slots and so the index of the first free one, not of the last
  // key.
  EXPECT_EQ(lastkey, kBuiltinKeys);
  for (int slot = kBuiltinKeys; slot < kKeySlots; ++slot) {
    EXPECT_EQ(keys[slot], 0);
    EXPECT_EQ(keynames[slot], nullptr);
  }
}

TEST_F(KeyTableTest, BuiltInNamesAndCodesAreUniqueAndMatchTheConstantTable) {
  std::set<std::string> names;
  std::set<std::int32_t> codes;
  for (int slot = 0; slot < kBuiltinKeys; ++slot) {
    names.insert(keynames[slot]);
    codes.insert(keys[slot]);
    EXPECT_EQ(keys[slot], kBuiltinKeyTable[slot].code);
    EXPECT_STREQ(keynames[slot], kBuiltinKeyTable[slot].name);
  }
  // A set drops duplicates, so a full count proves that no name or code occurs twice.
  EXPECT_EQ(names.size(), 272u);
  EXPECT_EQ(codes.size(), 272u);
}

TEST_F(KeyTableTest, PrintableCharactersAreNamedByThemselvesButTheBackslash) {
  for (int ch = 0x21; ch <= 0x7E; ++ch) {
    // "!" (0x21) is in slot 31 and the rest follow in character order, which puts "a" (0x61) in
    // slot 31 + 0x40 = 95.
    const int slot = 31 + ch - 0x21;
    EXPECT_EQ(keys[slot], 0x10000 + ch);
    const std::string expected = ch == '\\' ? "[]" : std::string("[") + static_cast<char>(ch) + "]";
    EXPECT_EQ(keynames[slot], expected) << "slot " << slot;
  }
  // Ctrl-backslash lacks its character too. Its name "[CTRL-]" is a prefix of the next slot's
  // "[CTRL-]]", so a lookup has to compare whole names.
  EXPECT_STREQ(keynames[26], "[CTRL-]");
  EXPECT_EQ(keys[26], 0x1001C);
  // The backslash is 0x5C, and 31 + 0x5C - 0x21 = 90.
  EXPECT_EQ(indexofname("[]"), 90);
  EXPECT_EQ(indexofname("[CTRL-]]"), 27);
}

TEST_F(KeyTableTest, ScanCodesFrom0x80SwapTheShiftRows) {
  // The digit keys cross the boundary: "1" has scan code 0x78 and "9" has 0x80, so the plain and
  // shifted codes change places between them.
  EXPECT_EQ(keys[indexofname("[ALT-1]")], 0x17800);
  EXPECT_EQ(keys[indexofname("[SHIFT-ALT-1]")], 0x27800);
  EXPECT_EQ(keys[indexofname("[ALT-9]")], 0x28000);
  EXPECT_EQ(keys[indexofname("[SHIFT-ALT-9]")], 0x18000);
}

TEST_F(KeyTableTest, TheCodeOfCharacter3IsInNoSlot) {
  EXPECT_EQ(indexof(0x10003), 0);
  EXPECT_STREQ(find_keyname(0x10003), "[00010003]");
}

TEST_F(KeyTableTest, SlotZeroReadsAsNotFound) {
  // The entry is really there, but its index 0 cannot be told from a miss, so every lookup below
  // treats the key as unknown.
  EXPECT_EQ(keys[0], 0x10001);
  EXPECT_EQ(indexof(0x10001), 0);
  EXPECT_EQ(indexofname("[CTRL-A]"), 0);
  EXPECT_EQ(lkeyofname("[CTRL-A]"), 0);
  EXPECT_STREQ(find_keyname(0x10001), "[00010001]");
  // Its neighbour is found as usual.
  EXPECT_EQ(indexof(0x10002), 1);
  EXPECT_STREQ(find_keyname(0x10002), "[CTRL-B]");
}

TEST_F(KeyTableTest, CodesWithoutANameUseTheHexForm) {
  // Code 0 is held by the unused slots, which have no name.
  EXPECT_STREQ(find_keyname(0), "[00000000]");
  // Negative codes are shown as their 32-bit pattern, in eight upper-case digits.
  EXPECT_STREQ(find_keyname(-1), "[FFFFFFFF]");
  EXPECT_STREQ(find_keyname(INT32_MIN), "[80000000]");
  EXPECT_STREQ(find_keyname(0x2FF00), "[0002FF00]");
  EXPECT_STREQ(find_keyname(504), "[000001F8]");  // logical, not named yet
  EXPECT_STREQ(find_keyname(0x13B00), "[F1]");
}

TEST_F(KeyTableTest, LkeyofFindsTheKeyThatTypesACharacter) {
  struct Case {
    char ch;
    std::int32_t code;
  };
  // A miss answers with the code in slot 0, 0x10001, and not with 0. The space misses because its
  // key is named "[SPACE]" and not "[ ]". A newline gives 0x1000D, the code of a carriage return.
  const Case cases[] = {
      {'?', 0x1003F}, {'a', 0x10061}, {'A', 0x10041}, {9, 0x10009}, {10, 0x1000D}, {' ', 0x10001},
      {'\\', 0x10001},  // named "[]": not found, slot 0's code
      {3, 0x10001},     // no such key
      {'\0', 0x10001},
  };
  for (const Case& c : cases) EXPECT_EQ(lkeyof(c.ch), c.code) << "character " << int(c.ch);
}

TEST_F(KeyTableTest, NameComparisonsAreExactAndCaseSensitive) {
  EXPECT_NE(indexofname("[a]"), indexofname("[A]"));
  EXPECT_EQ(indexofname("[alt-x]"), 0);
  EXPECT_EQ(indexofname("[ALT-X"), 0);
  EXPECT_EQ(indexofname("[ALT-X] "), 0);
  EXPECT_EQ(keys[indexofname("[ALT-X]")], 0x12D00);
}

TEST_F(KeyTableTest, LogicalKeyNames) {
  // init_keys does not name the logical keys, so the names are put in by hand.
  fkeynames[504] = "<KEY-ESC>";
  EXPECT_STREQ(find_keyname(504), "<KEY-ESC>");
  EXPECT_EQ(lkeyofname("<KEY-ESC>"), 504);
  EXPECT_EQ(lkeyofname("[ESCAPE]"), 0x1001B);
  EXPECT_EQ(lkeyofname("<NOTHING>"), 0);
  EXPECT_EQ(lkeyofname(""), 0);

  // The lowest logical key of a name wins; a key-table name wins over both.
  fkeynames[30] = "<TWICE>";
  // The higher number was filled first, so the answer 20 comes from the search order and not from
  // the order of assignment.
  fkeynames[20] = "<TWICE>";
  EXPECT_EQ(lkeyofname("<TWICE>"), 20);
  // The key table is searched before the logical names, so F1's code is the answer and not 7.
  fkeynames[7] = "[F1]";
  EXPECT_EQ(lkeyofname("[F1]"), 0x13B00);

  // Only 1 to 508 are logical keys.
  fkeynames[0] = "<ZERO>";
  // 0 and 509 lie just outside the range at either end, and 508 below is the last number inside
  // it.
  fkeynames[509] = "<LAST>";
  EXPECT_EQ(lkeyofname("<ZERO>"), 0);
  EXPECT_EQ(lkeyofname("<LAST>"), 0);
  EXPECT_STREQ(find_keyname(509), "[000001FD]");
  fkeynames[508] = "<508>";
  EXPECT_EQ(lkeyofname("<508>"), 508);
  EXPECT_STREQ(find_keyname(508), "<508>");
}

TEST_F(KeyTableTest, LookupsScanUnusedSlotsButNeverTheLast) {
  keys[300] = 0x10150;
  keynames[300] = "[EXTRA]";
  EXPECT_EQ(indexof(0x10150), 300);  // beyond lastkey, still found
  EXPECT_EQ(indexofname("[EXTRA]"), 300);
  EXPECT_STREQ(find_keyname(0x10150), "[EXTRA]");

  // Raising lastkey shows that slot 330 is left out by the bounds of the search itself and not
  // because of this count.
  lastkey = kKeySlots;
  keys[330] = 0x10003;
  keynames[330] = "[CTRL-C]";
  EXPECT_EQ(indexof(0x10003), 0);
  EXPECT_EQ(indexofname("[CTRL-C]"), 0);
  EXPECT_EQ(lkeyofname("[CTRL-C]"), 0);
  EXPECT_STREQ(find_keyname(0x10003), "[00010003]");

  // Slot 329 is the highest one the lookups reach.
  keys[329] = 0x10003;
  keynames[329] = "[CTRL-C]";
  EXPECT_EQ(indexof(0x10003), 329);
  EXPECT_EQ(indexofname("[CTRL-C]"), 329);
}

TEST_F(KeyTableTest, TheFirstSlotOfACodeOrNameWins) {
  // "a" already has slot 95, so this makes a second entry with both the same code and the same
  // name.
  keys[280] = 0x10061;
  keynames[280] = "[a]";
  EXPECT_EQ(indexof(0x10061), 95);
  EXPECT_EQ(indexofname("[a]"), 95);
}

TEST_F(KeyTableTest, FindKeynameHoldsLongNamesWhole) {
  // The length is well beyond that of the built-in names, so an answer cut to fit a short buffer
  // would show.
  const std::string long_name = "[" + std::string(66, 'W') + "]";  // 68 characters
  keys[300] = 0x10150;
  keynames[300] = long_name.c_str();
  EXPECT_EQ(std::string(find_keyname(0x10150)), long_name);
  fkeynames[400] = long_name.c_str();
  EXPECT_EQ(std::string(find_keyname(400)), long_name);
  EXPECT_STREQ(find_keyname(0x10061), "[a]");  // each answer replaces the last
}

TEST_F(KeyTableTest, BeforeInitKeysTheTableIsEmpty) {
  // This undoes the init_keys call in SetUp.
  reset_keytable();
  EXPECT_EQ(indexofname("[F1]"), 0);
  EXPECT_STREQ(find_keyname(0x13B00), "[00013B00]");
  EXPECT_EQ(convert_case, 1);
}

// Names replaced at run time: a built-in name is left alone, a name the table
// copied is freed when it is replaced (a stray free or a lost copy shows in
// the sanitized run), and a name a caller put in itself is never freed.
TEST_F(KeyTableTest, ReplacingANameFreesOnlyTheCopiesTheTableMade) {
  const char* builtin = keynames[30];
  ASSERT_STREQ(builtin, "[SPACE]");
  replace_name(keynames[30], "[BAR]");
  EXPECT_STREQ(keynames[30], "[BAR]");
  EXPECT_STREQ(builtin, "[SPACE]") << "the built-in table is untouched";
  // From the second round on, the name being replaced is a copy made by the round before, so each
  // pass both frees and allocates.
  for (int i = 0; i < 100; ++i) replace_name(keynames[30], i % 2 ? "[ONE]" : "[TWO]");
  EXPECT_STREQ(keynames[30], "[ONE]");  // the last, i = 99

  static const char kOwnText[] = "<MINE>";
  // This text has static storage, so freeing it would be an error; replace_name has to know which
  // pointers are its own copies.
  fkeynames[9] = kOwnText;
  replace_name(fkeynames[9], "<NINE>");
  EXPECT_STREQ(fkeynames[9], "<NINE>");
  EXPECT_STREQ(kOwnText, "<MINE>");
}

}  // namespace
}  // namespace lifebench
