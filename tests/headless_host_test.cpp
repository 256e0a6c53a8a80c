/*
 * Runs the headless host, which plays a script of keys, waits and snapshots in place of a user.
 * The script advances only when the program polls the keyboard through bioskey, so the tests count
 * polls to know which step has been reached. Further tests cover the final snapshot, the clipboard
 * file and the PNG reader and writer that snapshots depend on.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/keyboard.h"
#include "capture/png.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"

namespace lifebench {
namespace {

// These three helpers fill ScriptStep by position, so a change in the order of its fields has to
// be followed here.
ScriptStep key(std::uint16_t word) { return {ScriptStep::Kind::Key, word, 0, 0, {}}; }
ScriptStep wait(long polls) { return {ScriptStep::Kind::Wait, 0, 0, polls, {}}; }
ScriptStep snap(const std::string& path) { return {ScriptStep::Kind::Snap, 0, 0, 0, path}; }

TEST(HeadlessHost, TypesOneKeyPerPollAndOnlyIntoAnEmptyBuffer) {
  testing::start_platform({key(1), key(2), key(3)});
  // bioskey(1) only reports whether a key waits; bioskey(0) takes it out.
  EXPECT_NE(bioskey(1), 0);  // first poll types key 1
  EXPECT_NE(bioskey(1), 0);  // key 1 still waits: nothing more typed
  EXPECT_EQ(bioskey(0), 1);
  EXPECT_EQ(bioskey(0), 2);  // an empty buffer: the poll types the next key
  EXPECT_EQ(bioskey(0), 3);
  // The buffer is empty and the script has run out, so the poll throws; a test cannot hang waiting
  // for a key.
  EXPECT_THROW(bioskey(1), ScriptExhausted);
}

TEST(HeadlessHost, WaitCountsEmptyPollsBeforeTheNextKey) {
  testing::start_platform({key(1), wait(3), key(2)});
  EXPECT_EQ(bioskey(0), 1);
  EXPECT_EQ(bioskey(1), 0);
  EXPECT_EQ(bioskey(1), 0);
  EXPECT_EQ(bioskey(1), 0);
  EXPECT_NE(bioskey(1), 0);  // the fourth empty poll types key 2
  EXPECT_EQ(bioskey(0), 2);
}

TEST(HeadlessHost, SnapWritesTheScreenAsItIsWhenReached) {
  const std::string path = testing::test_output_dir("headless") + "/snap.png";
  std::filesystem::remove(path);
  // The poll that types key 1 stops there. The snap waits for the next empty poll, so the pixel
  // drawn in between is in the picture.
  testing::start_platform({key(1), snap(path)});
  putpixel(5, 6, 15);
  EXPECT_EQ(bioskey(0), 1);  // the snap is not reached yet
  EXPECT_FALSE(std::filesystem::exists(path));
  putpixel(7, 8, 15);
  EXPECT_THROW(bioskey(1), ScriptExhausted);  // reaches the snap, then the end
  Picture p;
  std::string error;
  ASSERT_TRUE(read_png(path, &p, error)) << error;
  EXPECT_EQ(p.width, kScreenWidth);
  EXPECT_EQ(p.at(5, 6), 1);
  EXPECT_EQ(p.at(7, 8), 1);
  EXPECT_EQ(p.at(6, 6), 0);
}

TEST(HeadlessHost, FinishWritesTheSnapshotOnce) {
  const std::string path = testing::test_output_dir("headless") + "/final.png";
  std::filesystem::remove(path);
  HeadlessHost h({}, path, ScriptEnd::Throw);
  reset_screen();
  putpixel(0, 0, 15);
  h.finish(0);
  ASSERT_TRUE(std::filesystem::exists(path));
  // With the file removed, a second write by finish would bring it back and be seen.
  std::filesystem::remove(path);
  h.finish(0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HeadlessHost, TheTestClipboardIsItsFileReadAndReplacedWhole) {
  const std::filesystem::path dir = testing::test_output_dir("headless-clipboard");
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "clip").string();
  std::filesystem::remove(file);
  HeadlessHost host({}, std::nullopt, ScriptEnd::Throw);
  EXPECT_FALSE(host.clipboard_text()) << "no clipboard file given: no clipboard";
  EXPECT_FALSE(host.set_clipboard_text("x"));
  host.use_clipboard_file(file);
  EXPECT_FALSE(host.clipboard_text()) << "no such file yet: the clipboard is empty";
  // The CR LF line end must come back byte for byte, without newline translation.
  ASSERT_TRUE(host.set_clipboard_text("x = 1, y = 1\r\no!\n"));
  EXPECT_EQ(host.clipboard_text(), std::string("x = 1, y = 1\r\no!\n"));
  // Shorter than the text before, so writing over the old file without truncating it would leave a
  // tail.
  ASSERT_TRUE(host.set_clipboard_text("b"));
  EXPECT_EQ(host.clipboard_text(), std::string("b"));
  host.use_clipboard_file(dir.string());  // a directory is no clipboard
  EXPECT_FALSE(host.clipboard_text());
}

TEST(Png, RoundTripsAPicture) {
  Picture p;
  p.width = 13;
  p.height = 5;
  p.pixels.assign(13 * 5, 0);
  // Lights both ends of the top row, (0,0) and (12,0), and (6,4) in the bottom row. Since 13 is no
  // multiple of 8, a row packed eight pixels to a byte would end in a part-filled one.
  p.pixels[0] = p.pixels[12] = p.pixels[13 * 4 + 6] = 1;
  const std::string path = testing::test_output_dir("png") + "/small.png";
  std::string error;
  ASSERT_TRUE(write_png(path, p, error)) << error;
  Picture q;
  ASSERT_TRUE(read_png(path, &q, error)) << error;
  EXPECT_TRUE(testing::pictures_equal(p, q));
}

TEST(Png, AnUnwritablePathFailsWithAReason) {
  Picture p;
  p.width = p.height = 1;
  // The picture itself is valid, so only the path can make the write fail.
  p.pixels = {1};
  std::string error;
  EXPECT_FALSE(write_png("/nonexistent-dir/x.png", p, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace lifebench
