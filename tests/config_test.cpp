// The configuration file: what a file written after start-up holds, write
// then read, the merge of a file into the running set-up, and damaged,
// missing and unwritable files.
#include "menu/config.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "menu/command.h"
#include "menu/keyreader.h"
#include "menu/keytable.h"
#include "capture/png.h"
#include "platform/textfile.h"
#include "support/key_setup.h"
#include "support/menu_fixture.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

using testing::InFreshDirectory;
using testing::KeySetup;

// A final line break adds no empty line, so "a\n\n" gives "a" and "". A carriage return would stay
// at the end of its line, which is why tests on written files strip it first.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends the last line with a break too, so a file cut to n lines stops after a complete line n.
std::string text_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The cast to unsigned makes negative codes print as their 32 bits: -1 becomes FFFFFFFF.
std::string hex8(std::int32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08" PRIX32, static_cast<std::uint32_t>(code));
  return buf;
}

// Reads without translating line ends, and gives an empty string for a file that cannot be opened.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The temporary stream closes it before the function returns, so it
// can be read at once.
void put_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The line index of the "0" that ends the logical keys in a file written
// from tables with `count` slots in use.
std::size_t end_of_logical_keys(const std::vector<std::string>& lines, int count) {
  // Skips the header, the count and two lines for each slot; 272 slots put the first logical key
  // at index 546. Stepping by two looks only at number lines, so a key named "0" would not end the
  // search.
  std::size_t i = 2 + 2 * static_cast<std::size_t>(count);
  while (i < lines.size() && lines[i] != "0") i += 2;
  // Without a "0" the result is at or past the end of the lines, so it has to be checked before it
  // is used as an index into a file that may be wrong.
  return i;
}

// Does nothing; its address is only there to give a logical key a command.
void some_command(submenu*) {}

TEST(ConfigFile, WrittenAfterStartUpHoldsTheWholeKeySetUpInOrder) {
  testing::start_program_tables();
  const auto lines = lines_of(config_text());
  ASSERT_GT(lines.size(), 546u);
  EXPECT_EQ(lines[0], "__TIME__ __DATE__");
  EXPECT_EQ(lines[1], "272");
  EXPECT_EQ(lines[2], "00010001");
  EXPECT_EQ(lines[3], "[CTRL-A]");
  // The last of the 272 slots, number 271, starts at 2 + 2 * 271 = 544.
  EXPECT_EQ(lines[544], "00028400");
  EXPECT_EQ(lines[545], "[CTRL-PAGE-UP]");
  for (int slot = 0; slot < kBuiltinKeys; ++slot) {
    EXPECT_EQ(lines[2 + 2 * slot], hex8(kBuiltinKeyTable[slot].code)) << "slot " << slot;
    EXPECT_EQ(lines[3 + 2 * slot], kBuiltinKeyTable[slot].name) << "slot " << slot;
  }

  // Logical keys: the application's 1 to 5, the generated ones ending at
  // 499, the navigation keys; rising, each with its name.
  const std::size_t zero = end_of_logical_keys(lines, 272);
  // The lines from here on index by this position, so a missing "0" must stop the test.
  ASSERT_LT(zero, lines.size());
  std::vector<int> numbers;
  std::vector<std::string> names;
  for (std::size_t i = 546; i < zero; i += 2) {
    numbers.push_back(std::stoi(lines[i]));
    names.push_back(lines[i + 1]);
  }
  // Five application keys, seven navigation keys and at least one generated key between them.
  // Without this the index arithmetic below could leave the vector.
  ASSERT_GE(numbers.size(), 13u);
  const std::vector<std::string> first = {"<RIGHT>", "<LEFT>", "<UP>", "<DOWN>", "<QUIT>"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(numbers[k - 1], k);
    EXPECT_EQ(names[k - 1], first[k - 1]);
  }
  const std::vector<std::string> navigation = {"<KEY-RIGHT>", "<KEY-LEFT>",  "<KEY-SUB>", "<KEY-ESC>",
                                               "<KEY-TOTAL-ESC>", "<KEY-DOWN>", "<KEY-UP>"};
  const std::size_t nav = numbers.size() - 7;
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(numbers[nav + k], 501 + k);
    EXPECT_EQ(names[nav + k], navigation[k]);
  }
  // Generated numbers end at 499 and navigation starts at 501, so 500 is not listed.
  EXPECT_EQ(numbers[nav - 1], 499);
  // Starts at the first generated key and compares each with the one before it. A generated name
  // is "<0x", eight characters and ">", which makes 12.
  for (std::size_t i = 5; i < nav; ++i) {
    EXPECT_LT(numbers[i - 1], numbers[i]);
    EXPECT_GT(numbers[i], 5);
    EXPECT_EQ(names[i].size(), 12u) << names[i];
    EXPECT_EQ(names[i].rfind("<0x", 0), 0u) << names[i];
    EXPECT_EQ(names[i].back(), '>');
  }
  // Every logical key that has a command or a name is there.
  int listed = 0;
  // Counts straight from the tables, so a key that has only a command or only a name cannot be
  // left out of the file unnoticed.
  for (int k = 1; k <= kLastLogicalKey; ++k) listed += (hotkeyfn[k] || fkeynames[k]) ? 1 : 0;
  EXPECT_EQ(static_cast<int>(numbers.size()), listed);

  const std::vector<std::string> bindings = {
      "[ENTER]",        "<KEY-SUB>",  "[ESCAPE]",          "<KEY-ESC>",   "[ALT-Q]",
      "<QUIT>",         "[ALT-X]",    "<KEY-TOTAL-ESC>",   "[ARROW-UP]",  "<KEY-UP>",
      "[ARROW-LEFT]",   "<KEY-LEFT>", "[ARROW-RIGHT]",     "<KEY-RIGHT>", "[ARROW-DOWN]",
      "<KEY-DOWN>",     "[SHIFT-ARROW-UP]", "<UP>",        "[SHIFT-ARROW-LEFT]", "<LEFT>",
      "[SHIFT-ARROW-RIGHT]", "<RIGHT>", "[SHIFT-ARROW-DOWN]", "<DOWN>"};
  // Everything after the "0" is compared as a whole, so an extra binding, a missing blank line or
  // text after endofmacros fails as well.
  std::vector<std::string> rest(lines.begin() + static_cast<long>(zero) + 1, lines.end());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < bindings.size(); i += 2) {
    // A macro is its key's name, then its keys one to a line, then an empty line; each start-up
    // binding has just one key.
    expected.push_back(bindings[i]);
    expected.push_back(bindings[i + 1]);
    expected.push_back("");
  }
  expected.push_back("endofmacros");
  EXPECT_EQ(rest, expected);
}

TEST(ConfigFile, WriteUsesDosLineEndsAndNamesCommandsWithoutANameUnknown) {
  InFreshDirectory dir;
  testing::start_program_tables();
  hot_key(6, some_command);  // a command with no name
  ASSERT_EQ(fkeynames[6], nullptr);
  // Taken before the write, so the text must already have "unknown" for key 6 and not depend on
  // the write having named it.
  const std::string expected = config_text();
  write_config(nullptr);

  const std::string bytes = file_bytes("MENU.TMP");
  ASSERT_FALSE(bytes.empty());
  std::string without_cr;
  // Drops each carriage return but insists that it stands right before a line feed, and that every
  // line feed has one before it. What is left can be compared with the text in memory.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
      continue;
    }
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
    }
    without_cr += bytes[i];
  }
  EXPECT_EQ(without_cr, expected);
  const auto lines = lines_of(without_cr);
  // The search starts behind the slot entries, where a line that is just "6" can only be the
  // logical key's number; its name is on the next line.
  const auto six = std::find(lines.begin() + 546, lines.end(), "6");
  ASSERT_NE(six, lines.end());
  EXPECT_EQ(*(six + 1), "unknown");
  ASSERT_NE(fkeynames[6], nullptr);
  EXPECT_STREQ(fkeynames[6], "unknown");
  EXPECT_TRUE(std::filesystem::directory_iterator(dir.path()) != std::filesystem::directory_iterator());
  // Only MENU.TMP itself may be in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary was left";
}

TEST(ConfigFile, WriteThenReadKeepsEverySlotNameBindingAndMacroButFallbackKeys) {
  InFreshDirectory dir;
  testing::start_program_tables();
  // A set-up beyond the start-up one: a macro with a bound key, a plain key,
  // a key outside the table and the key in slot 0; a second escape key; a
  // renamed logical key.
  const std::vector<std::int32_t> recorded = {KEY_RIGHT, 0x10061, 0x10003, 0x10001, 5};
  struct mac* last = nullptr;
  // append_mac returns the new last element, which the next call needs; with last null the first
  // call starts the list.
  for (std::int32_t code : recorded) last = append_mac(mac[indexofname("[F9]")], last, code);
  def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>");
  def_fkey(3, "[CTRL-B]", "<CURSOR-UP>");
  KeySetup before = KeySetup::now();
  write_config(nullptr);

  // Undo it all, then read it back.
  testing::start_program_tables();
  // The tables were reset just before, so whatever differs from start-up afterwards came out of
  // the file.
  read_config(nullptr);
  KeySetup after = KeySetup::now();
  // The bracketed hexadecimal forms are not names that a lookup finds, so those two keys come back
  // as 0. The expected state is adjusted for this loss before comparing.
  before.macros[indexofname("[F9]")] = {KEY_RIGHT, 0x10061, 0, 0, 5};
  EXPECT_EQ(before, after) << testing::differences(before, after);
  EXPECT_EQ(testing::macro_of("[F2]"), std::vector<std::int32_t>{KEY_ESC});
  // Binding [F2] to the same logical key must leave the first escape key bound as well.
  EXPECT_EQ(testing::macro_of("[ESCAPE]"), std::vector<std::int32_t>{KEY_ESC});
  EXPECT_TRUE(testing::shots().empty()) << "a good file shows no text pad";
}

// The file written after start-up, with `edit` applied to its lines.
template <typename Edit>
std::string startup_file_with(Edit edit) {
  // Built from the tables as they are at the call, so start_program_tables has to run first and
  // later changes to the tables do not reach the text. The lines end in a bare line feed, which
  // read_config has to accept too.
  auto lines = lines_of(config_text());
  edit(lines);
  return text_of(lines);
}

void insert_macros(std::vector<std::string>& lines, const std::vector<std::string>& extra) {
  // The last line is endofmacros, so the new macros go in before it and after the start-up ones.
  // Each must bring its own closing empty line, or it would swallow what follows.
  lines.insert(lines.end() - 1, extra.begin(), extra.end());
}

TEST(ConfigFile, ReadingMergesTheFileIntoTheRunningSetUp) {
  InFreshDirectory dir;
  testing::start_program_tables("[ALT-Q]");
  const std::string file = startup_file_with([](std::vector<std::string>& lines) {
    lines[0] = "any header at all";
    // Logical key 1 is not listed; 2 gets a new name.
    const auto one = std::find(lines.begin() + 546, lines.end(), "1");
    // Removes the number together with its name, because a single leftover line would shift every
    // later pair.
    lines.erase(one, one + 2);
    *(std::find(lines.begin() + 546, lines.end(), "2") + 1) = "<WEST>";
    // Three cases in one list: [ALT-Q] is bound a second time and must override the <QUIT> from
    // earlier in the file, a key that no slot has gets two keys, and [ENTER] gets none.
    insert_macros(lines, {"[ALT-Q]", "<KEY-ESC>", "", "[NO-SUCH-KEY]", "[a]", "[b]", "", "[ENTER]", ""});
  });
  put_file("MENU.TMP", file);
  fkeynames[1] = "<EAST>";
  def_fkey(5, "[F7]", "<QUIT>");  // a binding the file does not mention
  read_config(nullptr);

  EXPECT_STREQ(fkeynames[1], "<EAST>");
  EXPECT_STREQ(fkeynames[2], "<WEST>");
  EXPECT_EQ(testing::macro_of("[F7]"), std::vector<std::int32_t>{5});
  EXPECT_EQ(testing::macro_of("[ALT-Q]"), std::vector<std::int32_t>{KEY_ESC});
  EXPECT_EQ(mac[0] ? mac[0]->fkey : -1, 0x10061) << "a macro of an unknown name goes to slot 0";
  EXPECT_EQ(testing::macro_of("[ENTER]"), std::vector<std::int32_t>{}) << "an empty list removes the binding";
  // Fetches the Alt-Q typed by the script given at the start, which shows that the new binding is
  // used by the key reader and not just stored.
  get_stack_key();
  EXPECT_EQ(the_key, KEY_ESC) << "Alt-Q now delivers <KEY-ESC>";
}

// Macro keys are resolved as lkeyofname resolves each one: the first slot
// of a name wins, a name found only in slot 0 falls to the logical keys, a
// name ends at a NUL, and an unknown name is 0.
TEST(ConfigFile, MacroKeysResolveAsTheKeyLookupsDo) {
  testing::start_program_tables("");
  ConfigSetup setup;
  // Slot 0 shares its name with logical key 7, and slots 1 and 2 share one with each other, so
  // each key of the macro in slot 3 exercises a different lookup rule.
  setup.slots = {{0x10061, "<NAME-IN-SLOT-0>"}, {0x10062, "[twice]"}, {0x10063, "[twice]"}, {0x10064, "[d]"}};
  setup.logical_keys = {{7, "<NAME-IN-SLOT-0>"}, {9, "<ONLY-LOGICAL>"}, {11, "<ONLY-LOGICAL>"}};
  // The length 8 covers "[d]", the NUL and "junk"; without it the string would end at the NUL and
  // the case would test nothing special.
  setup.macros = {{"[d]",
                   {"[twice]", "<NAME-IN-SLOT-0>", "<ONLY-LOGICAL>", std::string("[d]\0junk", 8), "[nothing]"}}};
  apply_config(setup);
  std::vector<std::int32_t> expected;
  // Expected values come from lkeyofname itself, then are pinned to literal numbers, so that the
  // lookup and apply_config cannot agree on a wrong answer.
  for (const std::string& key : setup.macros[0].keys) expected.push_back(lkeyofname(key.c_str()));
  EXPECT_EQ(expected, (std::vector<std::int32_t>{0x10062, 7, 9, 0x10064, 0}));
  std::vector<std::int32_t> got;
  for (const struct mac* m = mac[3]; m; m = m->next) got.push_back(m->fkey);
  EXPECT_EQ(got, expected);
}

// Macro keys are written as find_keyname names each one: the first slot of
// a code wins (slot 0 first means no slot name), a code in a slot without a
// name falls to the logical-key names, and a code nothing names is
// "[%08X]".
// The built-in codes, which step by 1 and by 0x100, are all written too.
TEST(ConfigFile, MacroKeysAreWrittenAsFindKeynameNamesThem) {
  testing::start_program_tables("");
  // Slot 0 is found first for this code but does not count as a name, so the key is written as
  // "[00010061]" even though slot 95 could name it.
  keys[0] = 0x10061;  // before slot 95's "[a]"
  keys[280] = 0x10062, keynames[280] = "[b again]";  // after slot 96's "[b]"
  keys[281] = 9, keynames[281] = nullptr;            // logical key 9, no slot name
  keys[282] = 0x30000, keynames[282] = nullptr;
  fkeynames[9] = "<NINE>";
  // Slots count as in use only below lastkey, so it has to be 283 to take in slots 280 to 282.
  lastkey = 283;
  std::vector<std::int32_t> codes = {0x10061, 0x10062, 9, 0x30000, 12, -1, 0};
  for (const KeyEntry& entry : kBuiltinKeyTable) codes.push_back(entry.code);
  struct mac* head = nullptr;
  struct mac* last = nullptr;
  for (const std::int32_t code : codes) last = append_mac(head, last, code);
  // With "[a]" in slot 95, "[f]" is in slot 100. The list is built apart from the tables and
  // handed over whole.
  set_macro(100, head);  // "[f]"

  std::vector<std::string> expected = {"[f]"};
  for (const std::int32_t code : codes) expected.push_back(find_keyname(code));
  expected.push_back("");
  // Pins the first seven names, the unusual codes, as literals. The rest rely on find_keyname
  // alone.
  EXPECT_EQ(std::vector<std::string>(expected.begin() + 1, expected.begin() + 8),
            (std::vector<std::string>{"[00010061]", "[b]", "<NINE>", "[00030000]", "[0000000C]", "[FFFFFFFF]",
                                      "[00000000]"}));
  const auto lines = lines_of(config_text());
  // Slot names also appear in the key entries, so the search for "[f]" must begin after the
  // logical keys. The count passed is 283 here, which puts the first logical key at line index
  // 568.
  const auto macros = lines.begin() + static_cast<long>(end_of_logical_keys(lines, 283)) + 1;
  ASSERT_LT(macros, lines.end());
  const auto at = std::find(macros, lines.end(), "[f]");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
}

// A slot without a name that the file names "" has the name "": a macro
// filed under "" finds it.
TEST(ConfigFile, AnEmptyNameInTheFileIsAName) {
  testing::start_program_tables("");
  ASSERT_EQ(keynames[272], nullptr);
  ConfigSetup setup;
  for (int slot = 0; slot < kBuiltinKeys; ++slot)
    setup.slots.push_back({kBuiltinKeyTable[slot].code, kBuiltinKeyTable[slot].name});
  // Becomes slot 272, the first after the built-in keys, which had no name at all until now.
  setup.slots.push_back({0x30000, ""});
  setup.macros = {{"", {"[a]"}}};
  apply_config(setup);
  ASSERT_NE(keynames[272], nullptr);
  EXPECT_STREQ(keynames[272], "");
  // The macro must land here and not in slot 0, where macros of unknown names go.
  ASSERT_NE(mac[272], nullptr);
  EXPECT_EQ(mac[272]->fkey, 0x10061);
  EXPECT_STREQ(keynames[95], "[a]");
}

TEST(ConfigFile, ASmallerKeyCountLeavesTheHigherSlotsAsTheyWere) {
  InFreshDirectory dir;
  testing::start_program_tables();
  const int shift_right = indexofname("[SHIFT-ARROW-RIGHT]");
  // The test needs a bound key that lies beyond the shortened table.
  ASSERT_GT(shift_right, 200);
  const std::string file = startup_file_with([](std::vector<std::string>& lines) {
    const std::size_t zero = end_of_logical_keys(lines, 272);
    // Header, count and 200 entries of two lines each, 402 lines in all. The logical keys are then
    // copied up to and including their closing "0".
    std::vector<std::string> cut(lines.begin(), lines.begin() + 2 + 2 * 200);
    cut[1] = "200";
    cut.insert(cut.end(), lines.begin() + 546, lines.begin() + static_cast<long>(zero) + 1);
    cut.insert(cut.end(), {"[ENTER]", "<KEY-SUB>", "", "endofmacros"});
    lines = cut;
  });
  put_file("MENU.TMP", file);
  read_config(nullptr);
  EXPECT_EQ(lastkey, 200);
  EXPECT_STREQ(keynames[shift_right], "[SHIFT-ARROW-RIGHT]");
  // The binding is not in the file and its slot is above the new count, so neither the name nor
  // the macro may be cleared.
  EXPECT_EQ(testing::macro_of("[SHIFT-ARROW-RIGHT]"), std::vector<std::int32_t>{1});
  const auto written = lines_of(config_text());
  EXPECT_EQ(written[1], "200");
  EXPECT_EQ(std::find(written.begin(), written.end(), "[SHIFT-ARROW-RIGHT]"), written.end())
      << "slots from the count up are left out of the next file";
}

struct Damage {
  const char* what;
  std::string text;
  // Counted from 1 as in the error message, so it is one more than the index into the lines. It is
  // not checked when message is null.
  int line;
  const char* message;
};

// Starts from the text of the current tables, so callers set up the start-up tables first; the
// fixed positions such as 546 depend on the 272 slots.
std::vector<Damage> damaged_files() {
  std::vector<Damage> cases;
  const std::string good = config_text();
  const auto lines = lines_of(good);
  const int lines_count = static_cast<int>(lines.size());
  const auto cut_to = [&](int n) { return text_of({lines.begin(), lines.begin() + n}); };
  const auto with_line = [&](int index, const std::string& replacement) {
    auto copy = lines;
    copy[static_cast<std::size_t>(index)] = replacement;
    return text_of(copy);
  };
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>(random() & 0xFF);

  cases.push_back({"empty file", "", 1, "the file ends early"});
  cases.push_back({"ends in the key entries", cut_to(101), 102, "the file ends early"});
  cases.push_back({"ends in the logical keys", cut_to(551), 552, "the file ends early"});
  cases.push_back({"ends before endofmacros", cut_to(lines_count - 1), lines_count,
                   "the file ends without endofmacros"});
  // Also drops the empty line that closes the last macro, so the file ends while its keys are
  // still being read.
  cases.push_back({"ends inside a macro", cut_to(lines_count - 2), lines_count - 1,
                   "the file ends without endofmacros"});
  cases.push_back({"count 400", with_line(1, "400"), 2, "key count 400 is not from 0 to 331"});
  cases.push_back({"negative count", with_line(1, "-1"), 2, "key count -1 is not from 0 to 331"});
  cases.push_back({"count not a number", with_line(1, "many"), 2, "a key count expected"});
  cases.push_back({"code not hexadecimal", with_line(6, "0001000G"), 7, "a hexadecimal key code expected"});
  // Nine hexadecimal digits, one more than 32 bits can hold.
  cases.push_back({"code over 32 bits", with_line(6, "100000000"), 7, "a hexadecimal key code expected"});
  cases.push_back({"code with a sign", with_line(6, "-1"), 7, "a hexadecimal key code expected"});
  cases.push_back({"code that is only 0x", with_line(6, "0x"), 7, "a hexadecimal key code expected"});
  cases.push_back({"logical key 600", with_line(546, "600"), 547, "logical key 600 is not from 1 to 508"});
  cases.push_back({"logical key -3", with_line(548, "-3"), 549, "logical key -3 is not from 1 to 508"});
  // The NUL is added separately because a plain literal would end the string there. Index 5 is the
  // name line of slot 1.
  cases.push_back({"name with a NUL byte", with_line(5, std::string("[CTRL-B", 7) + '\0' + "]"), 6,
                   "a NUL byte in the line"});
  cases.push_back({"binary garbage", garbage, 0, nullptr});
  return cases;
}

TEST(ConfigFile, DamagedFilesNameTheirLine) {
  testing::start_program_tables();
  for (const auto& c : damaged_files()) {
    std::string error;
    EXPECT_FALSE(parse_config(c.text, error).has_value()) << c.what;
    // The garbage only has to be refused; where and why depends on its bytes.
    if (!c.message) continue;
    EXPECT_EQ(error, "MENU.TMP line " + std::to_string(c.line) + ": " + c.message) << c.what;
  }
}

TEST(ConfigFile, DamagedFilesChangeNoTableAndAreReportedInATextPad) {
  InFreshDirectory dir;
  testing::start_program_tables();
  const auto cases = damaged_files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the tables for each case and queues an Enter after one wait, which closes the text
    // pad so that read_config can return.
    testing::start_program_tables("wait:1 [ENTER]");
    def_fkey(KEY_ESC, "[F2]", "<KEY-ESC>");  // something a half-read file would undo
    put_file("MENU.TMP", c.text);
    std::string error;
    std::string unused;
    // Parses the same file once beforehand to get the exact error text for the expected picture,
    // since the garbage case has no fixed message.
    ASSERT_FALSE(parse_config(*read_dos_text("MENU.TMP", kConfigFileLimit, unused), error));
    const KeySetup before = KeySetup::now();
    const Picture screen = screen_picture();
    const Picture pad = testing::pad_picture(50, 50, error, 8);
    read_config(nullptr);
    const KeySetup after = KeySetup::now();
    EXPECT_EQ(before, after) << testing::differences(before, after);
    ASSERT_EQ(testing::shots().size(), 1u);
    EXPECT_TRUE(testing::pictures_equal(pad, testing::shots()[0]));
    EXPECT_TRUE(testing::pictures_equal(screen, screen_picture())) << "the pad is gone afterwards";
  }
}

TEST(ConfigFile, MissingAndUnwritableFilesAreReportedAndChangeNothing) {
  InFreshDirectory dir;
  // Two pads will be opened, one by the read and one by the write, and each needs its own Enter.
  testing::start_program_tables("wait:1 [ENTER] wait:1 [ENTER]");
  hot_key(6, some_command);
  const KeySetup before = KeySetup::now();
  const Picture missing = testing::pad_picture(50, 50, "cannot open MENU.TMP: No such file or directory", 8);
  read_config(nullptr);
  std::filesystem::create_directory("MENU.TMP");  // in the way of the file
  std::string why;
  // Provokes the same failure directly to learn its message, which the pad is then expected to
  // show.
  ASSERT_FALSE(write_file_atomically("MENU.TMP", "x", why));
  const Picture unwritable = testing::pad_picture(50, 50, why, 8);
  write_config(nullptr);
  const KeySetup after = KeySetup::now();
  EXPECT_EQ(before, after) << testing::differences(before, after);
  EXPECT_EQ(fkeynames[6], nullptr) << "a failed write names nothing";
  ASSERT_EQ(testing::shots().size(), 2u);
  EXPECT_TRUE(testing::pictures_equal(missing, testing::shots()[0]));
  EXPECT_TRUE(testing::pictures_equal(unwritable, testing::shots()[1]));
  EXPECT_TRUE(std::filesystem::is_directory("MENU.TMP"));
}

// Files written by this process may grow to `bytes` at most while it lives
// (writes past it fail as on a full disk).
class FileSizeLimit {
 public:
  // Not reentrant with other code that changes this limit or signal handler, since it saves one
  // state and puts that back.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default the signal ends the process. With it ignored, the write returns an error that the
    // program can handle; this is done before the limit is lowered.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the low limit is never in force with the signal's
    // default action.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(ConfigFile, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
  InFreshDirectory dir;
  testing::start_program_tables("wait:1 [ENTER]");
  put_file("MENU.TMP", "the old file\r\n");
  hot_key(6, some_command);
  const KeySetup before = KeySetup::now();
  const Picture pad = testing::pad_picture(50, 50, "cannot write MENU.TMP: File too large", 8);
  {
    // 4096 bytes stop the write part of the way through. The inner scope lifts the limit before
    // the checks, so it cannot affect anything that they write.
    FileSizeLimit limit(4096);  // the file takes about 10 kB
    write_config(nullptr);
  }
  // The old bytes must survive intact, so the new text cannot have been written over them in
  // place.
  EXPECT_EQ(file_bytes("MENU.TMP"), "the old file\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary was left";
  const KeySetup after = KeySetup::now();
  EXPECT_EQ(before, after) << testing::differences(before, after);
  ASSERT_EQ(testing::shots().size(), 1u) << "the failure is shown in a pad";
  EXPECT_TRUE(testing::pictures_equal(pad, testing::shots()[0]));
}

// A helper program run as a separate process, for what a test inside one process cannot show: that
// nothing in the file depends on that process's own state.
const std::string kProbe = std::string(LIFEBENCH_TOOLS_DIR) + "/configprobe";

TEST(ConfigFile, AFileWrittenRightAfterStartUpByAnotherProcessIsTheOneThisProcessWrites) {
  InFreshDirectory dir;
  const auto run = testing::run_process(kProbe, {"startup"});
  ASSERT_EQ(run.status, 0) << run.err;
  testing::start_program_tables();
  // The whole file is compared, carriage returns included, so the generated names must come out
  // the same in both processes.
  EXPECT_EQ(file_bytes("MENU.TMP"), with_dos_line_ends(config_text()))
      << "the generated logical-key names differ between runs";
}

TEST(ConfigFile, AFileWrittenByOneProcessIsReadBackByAnother) {
  InFreshDirectory dir;
  const auto written = testing::run_process(kProbe, {"write"});
  ASSERT_EQ(written.status, 0) << written.err;
  // A second process starts with its own tables, so MENU.TMP is the only way the set-up can reach
  // it.
  const auto read = testing::run_process(kProbe, {"read"});
  ASSERT_EQ(read.status, 0) << read.err;
  ASSERT_FALSE(read.out.empty()) << "the reader showed a pad";

  // Everything comes back but the two macro keys written in the fallback
  // form ("[00010003]", "[00010001]"), which read as 0.
  std::string expected = written.out;
  // The line is searched for first, so a change in what the probe writes fails here and not as a
  // puzzling difference below.
  const std::string f9 = "macro [F9]: 000001F5 00010061 00010003 00010001 00000005\n";
  const std::size_t at = expected.find(f9);
  ASSERT_NE(at, std::string::npos) << written.out;
  // Only the third and fourth keys turn into 0; 0x1F5 is 501, <KEY-RIGHT>, and returns by name
  // like the other two.
  expected.replace(at, f9.size(), "macro [F9]: 000001F5 00010061 00000000 00000000 00000005\n");
  EXPECT_EQ(read.out, expected);
  EXPECT_NE(read.out.find("macro [F2]: 000001F8\n"), std::string::npos);
  EXPECT_NE(read.out.find("name 3 <CURSOR-UP>\n"), std::string::npos);
  EXPECT_NE(read.out.find("name 6 unknown\n"), std::string::npos);
}

TEST(ConfigLines, LinesOverSixtyEightCharactersAreSplitAndLoseOneCharacter) {
  const std::string s68(68, 'a'), s69 = std::string(68, 'b') + "X", s70 = std::string(68, 'c') + "Yz";
  // The 69-character line gives its first 68, loses the X and leaves an empty rest. The
  // 70-character line loses the Y and leaves "z". The last line has no line break and must be read
  // all the same.
  const std::string text = s68 + "\n" + s69 + "\n" + s70 + "\n\nlast";
  ConfigLines in(text);
  struct Expected {
    std::string text;
    int line;
  };
  const std::vector<Expected> expected = {{s68, 1}, {std::string(68, 'b'), 2}, {"", 2},
                                          {std::string(68, 'c'), 3}, {"z", 3}, {"", 4}, {"last", 5}};
  for (const auto& e : expected) {
    // Asked before each read, line() gives the line about to be read. Both parts of a split line
    // report the same number, so error messages still match the file.
    EXPECT_EQ(in.line(), e.line);
    const auto got = readstr(in);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, e.text);
  }
  EXPECT_TRUE(in.at_end());
  // Reading past the end gives no value, which differs from the empty string returned for a blank
  // line.
  EXPECT_FALSE(readstr(in).has_value());
}

}  // namespace
}  // namespace lifebench
