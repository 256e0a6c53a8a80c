// Stamp files in-process: the name prompt on the text screen, writing,
// reading and stamping, and what happens when a name, a file or a write
// goes wrong (a text pad, and the world, the block, filnam and the old file
// as they were).
#include "platform/random.h"
#include "cells/stampfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "app/simulation.h"
#include "cells/blocks.h"
#include "cells/view/display.h"
#include "cells/engine/plane.h"
#include "menu/keyreader.h"
#include "platform/excursion.h"
#include "platform/samples.h"
#include "platform/screen.h"
#include "support/picture_check.h"
#include "support/plane_view.h"
#include "support/gzip_bytes.h"
#include "support/platform_fixture.h"
#include "support/text_host.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

using testing::world_rows;

// The whole state a failed command must leave alone.
struct Snapshot {
  plane now{}, before{};
  std::int16_t on = 0, x = 0, y = 0;
  std::string name;
  static Snapshot take() {
    Snapshot s;
    std::memcpy(s.now, new_ptr, sizeof s.now);
    std::memcpy(s.before, old_ptr, sizeof s.before);
    s.on = blockon;
    s.x = blockX;
    s.y = blockY;
    s.name = filnam;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return std::memcmp(now, o.now, sizeof now) == 0 && std::memcmp(before, o.before, sizeof before) == 0 &&
           on == o.on && x == o.x && y == o.y && name == o.name;
  }
};

// Each test works in a directory of its own, so names stay short and
// relative as a user types them.
class StampFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = testing::test_output_dir("stampfile-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    start("");
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    reset_program_state();
  }

  // A fresh platform and world with `typed` as the text screen's input and
  // `keys` for pads.
  testing::TextScreenHost& start(const std::string& typed, const std::string& keys = "") {
    host_ = &testing::start_text_platform(typed, testing::script_of(keys));
    return *host_;
  }

  // Moves the cursor the way the move commands and the next update do.
  static void move_to(int c, int r) {
    curX = static_cast<std::int16_t>(c);
    curY = static_cast<std::int16_t>(r);
    updpointer();
  }
  static void anchored(int ax, int ay, int cx, int cy) {
    move_to(ax, ay);
    m_beginblk(nullptr);
    move_to(cx, cy);
  }
  // Live cells from rows of '.' and '*' with their top-left cell at (c, r).
  static void draw(int c, int r, const std::vector<std::string>& rows) {
    for (std::size_t j = 0; j < rows.size(); ++j)
      for (std::size_t i = 0; i < rows[j].size(); ++i)
        if (rows[j][i] == '*') set_cell(c + static_cast<int>(i), r + static_cast<int>(j), true);
  }
  // Whether a text pad took the key typed for it.
  bool pad_shown() const { return the_key != 0; }

  std::string dir_;
  fs::path old_cwd_;
  testing::TextScreenHost* host_ = nullptr;
};

TEST_F(StampFile, WrittenWithCrLfReadBackAndStampedElsewhere) {
  start("glider.stp\nglider.stp\n");
  draw(10, 5, {".*.", "..*", "***"});
  anchored(10, 5, 12, 7);
  m_writedisk(nullptr);
  EXPECT_EQ(contents("glider.stp"), "3 3\r\n.*.\r\n..*\r\n***\r\n");
  EXPECT_EQ(filnam, "");  // writing does not choose the stamp
  EXPECT_EQ(mod, 1);
  EXPECT_EQ(blockon, 1);

  move_to(40, 20);
  m_readdisk(nullptr);
  EXPECT_EQ(filnam, "glider.stp");
  EXPECT_EQ(blockon, 2);
  EXPECT_EQ(blockX, 1 - 3);
  EXPECT_EQ(blockY, 1 - 3);
  EXPECT_EQ(world_rows(40, 42, 20, 22), "...\n...\n...\n");  // reading changes no cell
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(40, 42, 20, 22), ".*.\n..*\n***\n");
  EXPECT_EQ(world_rows(10, 12, 5, 7), ".*.\n..*\n***\n");

  // The text screen: the listing, the prompt, the name used.
  const std::string& w = host_->written;
  EXPECT_NE(w.find("File not found\n\n\n\nEnter the base file name: \n using 'glider.stp'\n\n"), std::string::npos) << w;
  EXPECT_FALSE(pad_shown());
}

// "Write box to disk" in each format, for a block inside the world and a
// stamp block reaching past its corner (the cells outside are dead, nothing
// wraps): the file's exact bytes, and the same cells stamped elsewhere from
// the file.
TEST_F(StampFile, EachFormatWritesItsBytesAndReadsBackTheBlock) {
  struct Case {
    std::string name;
    bool at_corner;  // the stamp block at (134, 58), else the glider block
    std::string bytes;
  } cases[] = {
      {"glider", false, "4 3\r\n.*..\r\n..*.\r\n***.\r\n"},
      {"glider.rle", false, "x = 4, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n"},
      {"glider.cells", false, "!Name: glider\r\n.O..\r\n..O.\r\nOOO.\r\n"},
      // Of a block reaching past the world, the part inside is written.
      {"corner", true, "2 2\r\n*.\r\n.*\r\n"},
      {"corner.rle", true, "x = 2, y = 2, rule = B3/S23\r\no$bo!\r\n"},
      {"corner.cells", true, "!Name: corner\r\nO.\r\n.O\r\n"},
  };
  for (const Case& c : cases) {
    start(c.name + "\n" + c.name + "\n");
    std::string block;
    if (c.at_corner) {
      draw(134, 58, {"*.", ".*"});
      draw(0, 0, {"**"});  // where a wrapping walk would look
      blockon = 2;
      blockX = 1 - 4;
      blockY = 1 - 3;
      move_to(134, 58);
      block = "*...\n.*..\n....\n";
    } else {
      draw(10, 5, {".*.", "..*", "***"});
      anchored(10, 5, 13, 7);
      block = world_rows(10, 13, 5, 7);
    }
    const Snapshot before = Snapshot::take();
    m_writedisk(nullptr);
    EXPECT_EQ(contents(c.name), c.bytes) << c.name;
    EXPECT_TRUE(Snapshot::take() == before) << c.name;  // writing changes no cell

    reset_planes();
    m_unblock(nullptr);
    move_to(40, 20);
    m_readdisk(nullptr);
    m_usefile(nullptr);
    EXPECT_EQ(world_rows(40, 43, 20, 22), block) << c.name;
    EXPECT_FALSE(pad_shown()) << c.name;
  }
}

TEST_F(StampFile, WritingWithoutABlockAsksNothing) {
  start("never.stp\n");
  m_writedisk(nullptr);
  EXPECT_EQ(host_->written, "");
  EXPECT_EQ(host_->typed, "never.stp\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
  EXPECT_TRUE(graphics_on());
}

TEST_F(StampFile, TheNamePromptReadsTheWholeLine) {
  const std::string longname = "a-name-of-more-than-thirty-nine-characters-in-all.stp";
  start(longname + "\nsecond.stp\n");
  draw(0, 0, {"*"});
  anchored(0, 0, 0, 0);
  m_writedisk(nullptr);
  m_writedisk(nullptr);
  EXPECT_EQ(contents(longname), "1 1\r\n*\r\n");
  EXPECT_EQ(contents("second.stp"), "1 1\r\n*\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(StampFile, ANameLongerThan79CharactersIsRefusedAndTouchesNothing) {
  const std::string longest(79, 'n'), too_long(80, 'x');
  put(longest, "2 1\r\n**\r\n");
  start(too_long + "\n" + too_long + "y\n" + longest + "\n" + too_long + "\n" + too_long + "\n", "[a] [b] [c]");
  draw(3, 3, {"*"});
  anchored(3, 3, 4, 4);
  const Snapshot at_start = Snapshot::take();
  m_readdisk(nullptr);
  EXPECT_EQ(host_->written.find(" using"), std::string::npos) << host_->written;
  EXPECT_NE(host_->written.find("Name refused: longer than 79 characters."), std::string::npos);
  EXPECT_TRUE(pad_shown()) << "the refusal is shown once the picture is back";
  m_writedisk(nullptr);
  EXPECT_TRUE(Snapshot::take() == at_start);
  EXPECT_FALSE(fs::exists(too_long.substr(0, 79)));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // 79 characters are taken; and a refusal after a chosen stamp keeps it.
  m_readdisk(nullptr);
  EXPECT_EQ(filnam, longest);
  const Snapshot chosen = Snapshot::take();
  m_readdisk(nullptr);
  EXPECT_TRUE(Snapshot::take() == chosen);
  the_key = 0;
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(4, 5, 4, 4), "**\n");
  EXPECT_FALSE(pad_shown());
}

// What is typed is the name, without the CR of a CR LF; a name that cannot
// be one is refused, on the text screen and in a pad once the picture is
// back, and nothing is written.
TEST_F(StampFile, TypedNamesLoseTheirLineEndsAndBadNamesAreRefused) {
  struct Case {
    std::string typed;
    std::string file;     // the file written, "" for none
    std::string message;  // on the text screen
  } cases[] = {
      {"crlf.rle\r\n", "crlf.rle", " using 'crlf.rle'"},
      {"two.stp\r\r\n", "two.stp", " using 'two.stp'"},
      {"\n", "", " No name given: nothing done."},
      {"\r\n", "", " No name given: nothing done."},
      {std::string("nul\0.stp\n", 9), "", " Name refused: it holds a NUL byte."},
  };
  for (const Case& c : cases) {
    std::vector<fs::path> old;
    for (const auto& e : fs::directory_iterator(".")) old.push_back(e.path());
    for (const fs::path& p : old) fs::remove_all(p);
    start(c.typed, "[a]");
    draw(0, 0, {"*"});
    anchored(0, 0, 0, 0);
    m_writedisk(nullptr);
    EXPECT_NE(host_->written.find(c.message), std::string::npos) << host_->written;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(".")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file}) << c.file;
    EXPECT_EQ(pad_shown(), c.file.empty()) << c.file;
    if (c.file == "crlf.rle") {
      EXPECT_EQ(contents(c.file).substr(0, 4), "x = ") << "written as RLE";
    }
  }
}

TEST_F(StampFile, AFileThatIsNoStampIsShownAndChangesNothing) {
  struct Case {
    const char* what;
    std::string name;
    std::string text;  // empty: no such file is made
  };
  const std::vector<Case> cases = {
      {"no such file", "missing.stp", ""},
      {"empty name", "", ""},
      {"a directory", "adir", ""},
      {"empty file", "empty.stp", "\x1a"},
      {"no integers", "words.stp", "three by three\r\n"},
      {"one integer", "one.stp", "3\r\n***\r\n"},
      {"zero width", "zero.stp", "0 3\r\n"},
      {"negative height", "neg.stp", "3 -2\r\n"},
      {"too wide", "wide.stp", "32768 1\r\n"},
      {"too high", "high.stp", "1 99999999999999999999\r\n"},
  };
  fs::create_directory("adir");
  put("good.stp", "2 2\r\n**\r\n**\r\n");
  for (const Case& c : cases) {
    if (!c.text.empty()) put(c.name, c.text);
    // First a good stamp, then the bad one: read, and stamp with it.
    start("good.stp\n" + c.name + "\n", "[a] [b]");
    draw(0, 0, {"*.*", ".*."});
    move_to(7, 8);
    m_readdisk(nullptr);
    ASSERT_EQ(filnam, "good.stp") << c.what;
    const Snapshot chosen = Snapshot::take();
    m_readdisk(nullptr);
    // An empty name is refused before any file is looked at.
    EXPECT_TRUE(pad_shown()) << c.what;
    if (c.name.empty()) {
      EXPECT_NE(host_->written.find("No name given: nothing done."), std::string::npos);
    }
    EXPECT_TRUE(Snapshot::take() == chosen) << c.what;
    EXPECT_TRUE(graphics_on());

    // The chosen stamp's file turns bad: stamping shows it and changes nothing.
    if (c.name.empty() || c.name == "adir") continue;
    fs::copy_file(c.text.empty() ? "good.stp" : c.name, "chosen.stp", fs::copy_options::overwrite_existing);
    if (c.text.empty()) fs::remove("chosen.stp");
    filnam = "chosen.stp";
    the_key = 0;
    const Snapshot before = Snapshot::take();
    m_usefile(nullptr);
    EXPECT_TRUE(pad_shown()) << c.what;
    EXPECT_TRUE(Snapshot::take() == before) << c.what;
  }
}

TEST_F(StampFile, StampingBeforeAnyStampWasChosenIsShown) {
  start("", "[a]");
  draw(0, 0, {"**"});
  const Snapshot before = Snapshot::take();
  m_usefile(nullptr);
  EXPECT_TRUE(pad_shown());
  EXPECT_TRUE(Snapshot::take() == before);
  EXPECT_EQ(host_->written, "");  // no prompt, no excursion
}

TEST_F(StampFile, AFailedWriteKeepsTheOldFileAndIsShown) {
  // A file size limit makes the write fail for any user, root included.
  const std::string old_text = "1 1\r\n*\r\n";
  put("keep.stp", old_text);
  start("keep.stp\n", "[a]");
  lifebench::srand(5);
  randdata();
  anchored(0, 0, 40, 20);
  const Snapshot before = Snapshot::take();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  m_writedisk(nullptr);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(pad_shown());
  EXPECT_EQ(contents("keep.stp"), old_text);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // no temporary left
  EXPECT_TRUE(Snapshot::take() == before);
  EXPECT_TRUE(graphics_on());
}

TEST_F(StampFile, StampsStayInsideTheWorld) {
  // A 4 x 3 stamp at (134, 58): only the 2 x 2 cells inside take its
  // values, nothing wraps to the other edges; cells outside are still read,
  // so the rows stay aligned.
  put("square.stp", "4 3\r\n*.**\r\n.***\r\n****\r\n");
  start("square.stp\nedge.stp\n");
  move_to(134, 58);
  m_readdisk(nullptr);
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(134, 135, 58, 59), "*.\n.*\n");
  int live = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) live += cell_at(new_ptr, c, r);
  EXPECT_EQ(live, 2);
  // Written back, only the part inside the world is written.
  m_writedisk(nullptr);
  EXPECT_EQ(contents("edge.stp"), "2 2\r\n*.\r\n.*\r\n");
}

TEST_F(StampFile, AFileThatEndsEarlyLeavesTheCellsItDidNotReach) {
  put("short.stp", "4 3\r\n....\r\n.*");
  start("short.stp\n");
  draw(10, 10, {"****", "****", "****"});
  move_to(10, 10);
  m_readdisk(nullptr);
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(10, 13, 10, 12), "....\n.***\n****\n");
}

TEST_F(StampFile, AHugeHeaderWalksOnlyTheWorld) {
  // 32767 x 32767 with two rows: the rows land at the cursor and the walk
  // visits no cell outside the world.
  put("huge.stp", "32767 32767\r\n*.*\r\n");
  start("huge.stp\n");
  move_to(130, 50);
  m_readdisk(nullptr);
  EXPECT_EQ(blockX, 1 - 32767);
  m_usefile(nullptr);
  // The first row holds "*.*", the line break (live) and nothing more.
  EXPECT_EQ(world_rows(130, 135, 50, 51), "*.**..\n......\n");

  static long cells, rows;
  cells = rows = 0;
  eachblk_inside([](std::int16_t it) -> std::int16_t { return ++cells, it; }, [] { ++rows; });
  EXPECT_EQ(cells, 6L * 10L);
  EXPECT_EQ(rows, 10L);
}

// A 17-byte file promising 32767 x 32767 cells: writing the block it makes
// writes the part inside the world, never a file of the header's size.
TEST_F(StampFile, AHugeStampBlockIsWrittenAsItsPartInsideTheWorld) {
  put("huge.stp", "32767 32767\r\n*.*\r\n");
  start("huge.stp\nout.stp\n");
  move_to(130, 55);
  m_readdisk(nullptr);
  m_usefile(nullptr);
  m_writedisk(nullptr);
  EXPECT_EQ(contents("out.stp"), "6 5\r\n*.**..\r\n......\r\n......\r\n......\r\n......\r\n");
  EXPECT_FALSE(pad_shown());
}

TEST_F(StampFile, StampingUsesTheSizeTheFileHoldsNow) {
  put("grow.stp", "2 2\r\n**\r\n**\r\n");
  start("grow.stp\n");
  move_to(5, 5);
  m_readdisk(nullptr);
  EXPECT_EQ(blockX, 1 - 2);
  put("grow.stp", "3 1\r\n*.*\r\n");
  m_usefile(nullptr);
  EXPECT_EQ(blockX, 1 - 3);
  EXPECT_EQ(blockY, 1 - 1);
  EXPECT_EQ(world_rows(5, 7, 5, 6), "*.*\n...\n");
}

TEST_F(StampFile, ANameWithoutFolderIsReadFromImagesThenFromTheInstalledSamples) {
  const std::string samples = dir_ + "-samples";
  fs::remove_all(samples);
  fs::create_directories(samples);
  fs::create_directory("images");
  put("images/glider", "3 3\r\n.*.\r\n..*\r\n***\r\n");
  put(samples + "/glider", "1 1\r\n*\r\n");
  put(samples + "/row.rle.gz", testing::gzip_bytes("x = 2, y = 1\n2o!\n"));
  start("glider\nrow.rle.gz\nmissing\n", "[a]");
  set_installed_samples_for_tests(samples);  // after the start, which resets it
  move_to(20, 10);

  m_readdisk(nullptr);
  EXPECT_EQ(filnam, "images/glider");
  EXPECT_EQ(blockX, 1 - 3);
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(20, 22, 10, 12), ".*.\n..*\n***\n");

  m_readdisk(nullptr);  // not in images/: the installed one, gzip'd
  EXPECT_EQ(filnam, samples + "/row.rle.gz");
  EXPECT_EQ(blockX, 1 - 2);
  EXPECT_EQ(blockY, 0);
  move_to(30, 10);
  m_usefile(nullptr);
  EXPECT_EQ(world_rows(30, 32, 10, 10), "**.\n");

  // Found nowhere: the reason names the name typed, and the stamp stays.
  const Snapshot chosen = Snapshot::take();
  m_readdisk(nullptr);
  EXPECT_TRUE(pad_shown());
  EXPECT_TRUE(Snapshot::take() == chosen);

  // The prompt listed images/ (there is one here), and said which file it read.
  const std::string& w = host_->written;
  const std::string images_heading = " Directory of " + (fs::current_path() / "images").string() + "\n";
  std::size_t listings = 0;
  for (auto at = w.find(images_heading); at != std::string::npos; at = w.find(images_heading, at + 1)) ++listings;
  EXPECT_EQ(listings, 3u) << w;
  EXPECT_EQ(w.find(samples + "\n"), std::string::npos) << w;
  EXPECT_NE(w.find(" using 'images/glider'"), std::string::npos) << w;
  EXPECT_NE(w.find(" using '" + samples + "/row.rle.gz'"), std::string::npos) << w;
  EXPECT_NE(w.find(" using 'missing'"), std::string::npos) << w;
}

TEST_F(StampFile, WithoutAnImagesFolderThePromptListsTheInstalledSamples) {
  const std::string samples = dir_ + "-samples";
  fs::remove_all(samples);
  fs::create_directories(samples);
  put(samples + "/beacon", "2 1\r\n**\r\n");
  put(samples + "/gosper.rle", "x = 1, y = 1\no!\n");
  start("beacon\n");
  set_installed_samples_for_tests(samples);
  m_readdisk(nullptr);
  EXPECT_EQ(filnam, samples + "/beacon");
  const std::string& w = host_->written;
  EXPECT_NE(w.find(" Directory of " + samples + "\n"), std::string::npos) << w;
  EXPECT_NE(w.find("beacon          gosper.rle"), std::string::npos) << w;

  // No samples installed either: the listing of images/ as before.
  start("beacon\n", "[a]");
  set_installed_samples_for_tests("");
  m_readdisk(nullptr);
  EXPECT_EQ(host_->written.find("File not found\n"), 0u) << host_->written;
  EXPECT_TRUE(pad_shown());
}

}  // namespace
}  // namespace lifebench
