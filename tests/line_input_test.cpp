/*
 * Checks line editing on a text screen, first key by key and then as reads of limited size.
 * LineInput takes keyboard words, echoes them and holds one line until take() removes it.
 * LineReader hands such lines out in pieces and, while no line is finished, calls back a function
 * that here plays the user by typing into the keyboard. The tests therefore count those calls as
 * well as compare the text.
 */
#include "host/common/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "support/platform_fixture.h"
#include "support/text_rows.h"

namespace lifebench {
namespace {

// BIOS words of the keys used below.
constexpr std::uint16_t kEnter = 0x1C0D, kBackspace = 0x0E08, kUp = 0x4800, kEscape = 0x011B, kCtrlC = 0x2E03;
// Going through uint8_t keeps a character above 0x7F from being sign-extended: 0xE9 becomes
// 0x00E9, not 0xFFE9.
std::uint16_t ch(char c) { return static_cast<std::uint8_t>(c); }

struct Typed {
  const char* name;
  std::vector<std::uint16_t> keys;  // ending with Enter
  std::string line;                 // what the line holds
  std::string shown;                // the first row of the screen afterwards
};

TEST(LineInput, EditsEchoesAndEndsWithEnter) {
  const Typed cases[] = {
      {"plain", {ch('a'), ch('b'), kEnter}, "ab\n", "ab"},
      {"backspace corrects", {ch('n'), ch('x'), kBackspace, ch('m'), kEnter}, "nm\n", "nm"},
      {"backspace on an empty line does nothing", {kBackspace, kBackspace, ch('q'), kEnter}, "q\n", "q"},
      {"other keys are ignored", {kUp, kEscape, kCtrlC, ch('z'), kEnter}, "z\n", "z"},
      {"Latin-1 characters are typed", {0x00E9, kEnter}, "\xE9\n", "\xE9"},
      {"an empty line", {kEnter}, "\n", ""},
  };
  for (const Typed& c : cases) {
    TextScreen screen;
    // The prompt stands before the line, so backspaces on an empty line would show by erasing it.
    screen.write(">");
    LineInput input;
    bool done = false;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      done = input.key(c.keys[i], screen);
      EXPECT_EQ(done, i + 1 == c.keys.size()) << c.name << ", key " << i;
    }
    ASSERT_TRUE(input.complete()) << c.name;
    EXPECT_EQ(input.take(), c.line) << c.name;
    EXPECT_EQ(row_text(screen, 0), ">" + c.shown) << c.name;
    EXPECT_EQ(screen.cursor_row(), 1) << c.name << ": Enter moves to the next line";
    EXPECT_EQ(screen.cursor_col(), 0) << c.name;
    EXPECT_FALSE(input.complete()) << c.name << ": take() starts a new line";
  }
}

TEST(LineInput, BackspaceGoesBackOverTheLineBreakOfAWrappedLine) {
  TextScreen screen;
  // On a row of 80 columns "a" and "b" take the last two places and "c" wraps to row 1. The second
  // backspace must therefore step back up to erase "b".
  screen.write(std::string(78, '.'));
  LineInput input;
  for (char c : std::string("abc")) input.key(ch(c), screen);
  EXPECT_EQ(row_text(screen, 1), "c");
  input.key(kBackspace, screen);
  input.key(kBackspace, screen);
  EXPECT_EQ(row_text(screen, 0), std::string(78, '.') + "a");
  EXPECT_EQ(row_text(screen, 1), "");
  input.key(kEnter, screen);
  EXPECT_EQ(input.take(), "a\n");
}

TEST(LineInput, ALineHoldsAtMostTheLimitAndKeysAfterEnterWait) {
  TextScreen screen;
  LineInput input;
  for (std::size_t i = 0; i < kLineLimit + 10; ++i) input.key(ch('x'), screen);
  EXPECT_TRUE(input.key(kEnter, screen));
  // This "y" is dropped, not stored: the one typed after take() yields "y\n", not "yy\n".
  EXPECT_FALSE(input.key(ch('y'), screen)) << "the line is complete";
  EXPECT_EQ(input.take(), std::string(kLineLimit, 'x') + "\n");
  input.key(ch('y'), screen);
  input.key(kEnter, screen);
  EXPECT_EQ(input.take(), "y\n");
}

// Lines handed out as fgets reads them: max - 1 characters at a time, the
// rest at the next reads, a new line only once Enter ends one.
TEST(LineReader, HandsOutTheLineTypedInPiecesOfMaxMinusOne) {
  testing::start_platform();
  TextScreen screen;
  LineReader reader;
  int served = 0;
  std::vector<std::uint16_t> script = {ch('a'), ch('b'), ch('c'), ch('d'), kEnter, ch('e'), kEnter};
  std::size_t next = 0;
  // Each turn of the text screen types the next two keys.
  const auto serve = [&] {
    ++served;
    // The turns type "ab", then "cd", then Enter and "e". The third completes the first line and
    // leaves "e" waiting in the keyboard.
    for (int i = 0; i < 2 && next < script.size(); ++i) kbd_type(script[next++], 0);
  };
  std::string line = "old";
  // A max of 3 leaves room for two characters, so "abcd\n" comes out as "ab", "cd" and "\n".
  ASSERT_TRUE(reader.read(line, 3, screen, serve));
  EXPECT_EQ(line, "ab");
  EXPECT_EQ(served, 3) << "served until Enter ended the line";
  ASSERT_TRUE(reader.read(line, 3, screen, serve));
  EXPECT_EQ(line, "cd");
  ASSERT_TRUE(reader.read(line, 3, screen, serve));
  EXPECT_EQ(line, "\n");
  EXPECT_EQ(served, 3) << "the rest of a line is handed out without a turn";
  EXPECT_EQ(row_text(screen, 0), "abcd");
  // max 1 and 0: at once, as fgets answers them.
  line = "old";
  EXPECT_TRUE(reader.read(line, 1, screen, serve));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(reader.read(line, 0, screen, serve));
  EXPECT_EQ(served, 3);
  // The waiting "e" was not lost by the two reads before; its Enter is typed by a fourth turn.
  ASSERT_TRUE(reader.read(line, 80, screen, serve));
  EXPECT_EQ(line, "e\n");
}

TEST(LineReader, ClearForgetsTheLineBeingTypedAndWhatIsLeftOfOne) {
  testing::start_platform();
  TextScreen screen;
  LineReader reader;
  std::vector<std::uint16_t> keys = {ch('x'), ch('y'), kEnter};
  const auto type_all = [&] {
    for (std::uint16_t k : keys) kbd_type(k, 0);
    keys.clear();
  };
  std::string line;
  // A max of 2 hands out "x" alone, which leaves a remainder for clear() to discard.
  ASSERT_TRUE(reader.read(line, 2, screen, type_all));
  EXPECT_EQ(line, "x");
  reader.clear();  // "y\n" is forgotten
  keys = {ch('p')};
  int turns = 0;
  // clear() is called here from inside read(), which must carry on with an empty line and keep
  // asking for turns. A "p" that survived would make the result "pq\n".
  const auto half_a_line = [&] {
    ++turns;
    if (turns == 1) type_all();
    if (turns == 2) reader.clear();  // "p" typed, then forgotten
    if (turns == 3) {
      keys = {ch('q'), kEnter};
      type_all();
    }
  };
  ASSERT_TRUE(reader.read(line, 80, screen, half_a_line));
  EXPECT_EQ(line, "q\n");
}

}  // namespace
}  // namespace lifebench
