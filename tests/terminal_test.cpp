/*
 * Feeds bytes to a `Terminal` as a program would print them and checks the `TextScreen` it writes
 * to. The opposite direction, key codes and query replies, goes through the callback, which
 * collects bytes in `sent`.
 */
#include "host/console/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_rows.h"

namespace lifebench {
namespace {

TEST(Terminal, ProgramOutputLandsOnTheTextScreen) {
  TextScreen screen;
  std::string sent;
  Terminal term(screen, [&](std::string_view b) { sent += b; });
  term.feed("hello\r\nw\xC3\xA9rld \x1b[7mR\x1b[0m\r\n");
  term.feed("\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC");  // box, quotes, euro
  EXPECT_EQ(row_text(screen, 0), "hello");
  EXPECT_EQ(row_text(screen, 1), "w\xE9rld R");
  EXPECT_TRUE(screen.at(1, 6).reverse);
  EXPECT_FALSE(screen.at(1, 5).reverse);
  EXPECT_EQ(row_text(screen, 2), "+-+ \"q\" ?");
  EXPECT_EQ(screen.cursor_row(), 2);
  // Nine cells were filled, though the input had more bytes: each UTF-8 sequence takes one cell.
  EXPECT_EQ(screen.cursor_col(), 9);
  // Cursor movement and erasing, and the cursor hidden and shown.
  term.feed("\x1b[1;3HLL\x1b[2;1H\x1b[K\x1b[?25l");
  // Escape positions count from 1 and screen positions from 0, so 1;3 overwrites columns 2 and 3.
  EXPECT_EQ(row_text(screen, 0), "heLLo");
  EXPECT_EQ(row_text(screen, 1), "");
  EXPECT_FALSE(screen.cursor_visible());
  term.feed("\x1b[?25h");
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(sent, "");
  // A query is answered to the program: the cursor position report.
  term.feed("\x1b[6n");
  // The cursor still stands at row 1, column 0 after the erase, reported as 2;1.
  EXPECT_EQ(sent, "\x1b[2;1R");
}

TEST(Terminal, ScrollsAtTheBottomAndStartsAtTheScreensCursor) {
  TextScreen screen;
  screen.write("before\n");
  Terminal term(screen, nullptr);
  EXPECT_EQ(screen.cursor_row(), 1);
  term.feed("one");
  EXPECT_EQ(row_text(screen, 0), "before") << "what stood there stays";
  EXPECT_EQ(row_text(screen, 1), "one");
  for (int i = 0; i < 30; ++i) term.feed("\r\nline " + std::to_string(i));
  EXPECT_EQ(row_text(screen, 24), "line 29");
  EXPECT_EQ(row_text(screen, 0), "line 5");
}

TEST(Terminal, KeysAreSentAsATerminalSendsThem) {
  TextScreen screen;
  std::string sent;
  Terminal term(screen, [&](std::string_view b) { sent += b; });
  const struct {
    // The low byte is the character, but the high byte matters too: 0x0E08 and 0x2308 share the
    // character 8 and send different bytes. Keys with no character have a zero low byte.
    std::uint16_t word;
    const char* bytes;
  } keys[] = {
      {0x1E61, "a"},       {0x1C0D, "\r"},      {0x0E08, "\x7f"},   {0x2308, "\x08"} /* Ctrl-H */,
      {0x2E03, "\x03"},    {0x2004, "\x04"},    {0x011B, "\x1b"},   {0x0F09, "\t"},
      {0x4800, "\x1b[A"},  {0x5000, "\x1b[B"},  {0x4D00, "\x1b[C"}, {0x4B00, "\x1b[D"},
      {0x5300, "\x1b[3~"}, {0x3B00, "\x1bOP"},  {0x00E9, "\xC3\xA9"},
  };
  for (const auto& k : keys) {
    // Without this, each comparison would also see the bytes of earlier keys.
    sent.clear();
    term.key(k.word);
    EXPECT_EQ(sent, k.bytes) << std::hex << k.word;
  }
  // Application cursor keys, once the program asks for them.
  term.feed("\x1b[?1h");
  sent.clear();
  term.key(0x4800);
  EXPECT_EQ(sent, "\x1bOA");
}

TEST(Terminal, LookAlikes) {
  EXPECT_EQ(latin1_look_alike('A'), 'A');
  EXPECT_EQ(latin1_look_alike(0xFC), 0xFC);
  EXPECT_EQ(latin1_look_alike(0x85), '?') << "a C1 control is no character";
  // Single and double box lines fall back to the same ASCII shapes.
  EXPECT_EQ(latin1_look_alike(0x2502), '|');
  EXPECT_EQ(latin1_look_alike(0x2550), '-');
  EXPECT_EQ(latin1_look_alike(0x256C), '+');
  EXPECT_EQ(latin1_look_alike(0x2019), '\'');
  EXPECT_EQ(latin1_look_alike(0x4E2D), '?');
}

}  // namespace
}  // namespace lifebench
