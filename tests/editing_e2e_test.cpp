// The editing additions end to end: the real program, headless, driven by
// key scripts with do: actions and pointer steps, a test clipboard
// (--clipboard FILE), and the worlds read from its pictures and compared
// with the tests' own reading of the patterns (support/reference_rle.h).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/menu_fixture.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/process.h"
#include "support/reference_rle.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;
using testing::World;

class Editing : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::path(testing::test_output_dir(std::string("editing-") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(work_);
    fs::create_directories(work_);
    fs::copy(LIFEBENCH_IMAGES, work_ / "images");
  }
  testing::ProcessResult run(std::vector<std::string> args, const std::string& keys, const std::string& typed = "") {
    args.insert(args.end(), {"--headless", "--keys", keys});
    return testing::run_process(LIFEBENCH_BINARY, args, typed, work_.string());
  }
  World world(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png((work_ / name).string(), &p, error)) << error;
    return testing::world_in(p);
  }
  std::string clip() const { return (work_ / "clip").string(); }
  Picture read_picture(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png((work_ / name).string(), &p, error)) << error;
    return p;
  }

  fs::path work_;
};

// The world as rows of '.' and '*', one a line: what a failure shows.
std::string text(const World& w) {
  std::string out;
  for (const std::string& row : testing::rows_of(w, 0, testing::kWorldColumns - 1, 0, testing::kWorldRows - 1))
    out += row + "\n";
  return out;
}

// Two pictures the same but for the blinking cursor in cell (c, r).
bool same_but_cursor(Picture a, Picture b, int c, int r) {
  for (Picture* p : {&a, &b})
    for (int y : {36 + 5 * r, 37 + 5 * r})
      for (int x : {17 + 5 * c, 18 + 5 * c})
        if (!p->pixels.empty()) p->pixels[static_cast<std::size_t>(y) * p->width + x] = 0;
  return testing::pictures_equal(a, b);
}

World shifted(const World& w, int dc, int dr) {
  World out{};
  for (int r = 0; r < testing::kWorldRows; ++r)
    for (int c = 0; c < testing::kWorldColumns; ++c)
      if (w[r][c]) out[(r + dr) % testing::kWorldRows][(c + dc) % testing::kWorldColumns] = true;
  return out;
}

// A screen pixel inside cell (c, r).
std::string at_cell(int c, int r) { return std::to_string(17 + 5 * c) + "," + std::to_string(36 + 5 * r); }

// Ten patterns from Golly's collection that fit the world, Life all of
// them (one with Golly's torus suffix on its rule), read with their comment
// lines.
const char* const kGollyPatterns[] = {
    "Breeders/spacefiller.rle",     "Methuselahs/ark1.rle",         "Methuselahs/iwona.rle",
    "Methuselahs/justyna.rle",      "Methuselahs/lidka-predecessor.rle", "Methuselahs/natural-LWSS.rle",
    "Miscellaneous/die658.rle",     "Puffers/puffer-train.rle",     "Signal-Circuitry/heisenburp-46-natural.rle",
    "Bounded-Grids/agar-p3.rle",
};

TEST_F(Editing, PastingGollysPatternsGivesTheWorldReadingThemGives) {
  const fs::path golly = "/usr/share/golly/Patterns/Life";
  if (!fs::exists(golly)) GTEST_SKIP() << golly << " is not installed";
  for (const char* name : kGollyPatterns) {
    const fs::path file = golly / name;
    const std::string rle = testing::file_bytes(file);
    ASSERT_NE(rle.find("#"), std::string::npos) << name << ": comment lines expected";
    const auto ref = testing::reference_rle(rle);
    ASSERT_TRUE(ref) << name;
    testing::put_file_bytes(clip(), rle);
    // (agar-p3's rule names its torus, 72 x 48: the pad that offers it is
    // answered with a key that keeps the world; the others have no pad.)
    // Pasted into hand at the cursor, (0, 0), and placed there.
    auto r = run({"--clipboard", clip()}, "[P] wait:2 do:paste wait:3 [a] wait:3 do:place wait:3 snap:paste.png");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    // Read at the prompt and stamped at the cursor: the same cells.
    r = run({}, "[P] [/] [B] [D] [R] wait:3 [/] [B] [D] [S] wait:3 snap:read.png", file.string() + "\n");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    const World pasted = world("paste.png");
    EXPECT_GT(testing::live(pasted), 0) << name;
    EXPECT_EQ(text(pasted), text(world("read.png"))) << name;
    // And named on the command line: opened afresh, centred.
    r = run({file.string()}, "[P] wait:3 snap:open.png");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(text(world("open.png")), text(shifted(pasted, (136 - ref->width) / 2, (60 - ref->height) / 2))) << name;
  }
}

TEST_F(Editing, CopyPutsTheMarkedBlockOnTheClipboardAsRleInTheWorldsRule) {
  testing::put_file_bytes(clip(), "#N glider\r\n#O someone\r\n#C from a forum post\r\nx = 3, y = 3\r\nbo$2bo$3o!\r\n");
  // In HighLife: the glider pasted and placed at the cursor, (0, 0), marked
  // by a drag of the marking button, copied.
  auto r = run({"--rule", "B36/S23", "--clipboard", clip()},
               "[P] wait:2 do:paste wait:2 do:place wait:2 mark-press:" + at_cell(0, 0) + " mark-move:" + at_cell(1, 1) +
                   " mark-move:" + at_cell(2, 2) + " mark-release:" + at_cell(2, 2) + " do:copy wait:2 snap:copied.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::file_bytes(clip()), "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n");
  // Pasted into a Life world: its rule is offered in a pad; any key keeps Life.
  r = run({"--clipboard", clip()}, "[P] wait:2 do:paste wait:2 snap:pad.png [a] wait:2 do:place wait:2 snap:pasted.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text(world("pasted.png")), text(world("copied.png")));
  EXPECT_NE(world("pad.png"), world("pasted.png")) << "the pad stands over the world";
}

TEST_F(Editing, APasteThatCannotBeMadeIsToldAndChangesNothing) {
  const std::string keys = "[P] wait:2 snap:before.png do:paste wait:2 snap:pad.png [a] wait:2 snap:after.png";
  // No clipboard file; then a text that is no pattern.
  for (const std::string& content : {std::string(), std::string("just some words\n")}) {
    fs::remove(clip());
    if (!content.empty()) testing::put_file_bytes(clip(), content);
    const auto r = run({"--clipboard", clip()}, keys);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(testing::pictures_equal(read_picture("before.png"), read_picture("pad.png"))) << content;
    EXPECT_TRUE(testing::pictures_equal(read_picture("before.png"), read_picture("after.png"))) << content;
  }
}

TEST_F(Editing, AClipboardFileThatCannotBeReadIsToldWithItsReason) {
  // Each case: what stands at the clipboard's name, and the pad's line.
  // The too-large file is sparse: refused by its size before any of it is
  // read.
  const std::string name = clip(), given = "clip";  // the run's folder is the clipboard's
  struct Case {
    std::string what;
    std::string told;
  };
  const std::string keys = "[P] wait:2 snap:before.png do:paste wait:2 snap:pad.png [a] wait:2 snap:after.png";
  for (const Case& c : std::vector<Case>{
           {"missing", "Nothing pasted: cannot open clip: No such file or directory"},
           {"folder", "Nothing pasted: cannot open clip: a directory, not a regular file"},
           {"fifo", "Nothing pasted: cannot open clip: a FIFO, not a regular file"},
           {"device", "Nothing pasted: cannot open clip: a device, not a regular file"},
           {"too large", "Nothing pasted: cannot read clip: larger than the 256 MiB this file may have"}}) {
    fs::remove_all(name);
    if (c.what == "folder") fs::create_directory(name);
    if (c.what == "fifo") {
      ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    }
    if (c.what == "device") fs::create_symlink("/dev/zero", name);
    if (c.what == "too large") {
      { std::ofstream(name, std::ios::binary) << "x = 1, y = 1\no!\n"; }
      fs::resize_file(name, (std::uintmax_t{256} << 20) + 1);
    }
    const auto r = run({"--clipboard", given}, keys);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    testing::start_platform();
    testing::show(read_picture("before.png"));
    EXPECT_TRUE(testing::pictures_equal(testing::pad_picture(50, 50, c.told, 5), read_picture("pad.png"))) << c.what;
    EXPECT_TRUE(testing::pictures_equal(read_picture("before.png"), read_picture("after.png"))) << c.what;
  }
  fs::remove_all(name);
}

TEST_F(Editing, AfterAPasteSwitchesTheWorldTheHelpHintStays) {
  // A paste whose rule names another torus, its pad answered W: the world
  // is switched and the screen cleared, the hint drawn again, and still
  // there once the menus have come and gone.
  testing::put_file_bytes(clip(), "x = 3, y = 1, rule = B3/S23:T72,48\n3o!\n");
  const auto r = run({"--clipboard", clip()}, "wait:2 [ESCAPE] wait:2 snap:before.png do:paste wait:2 [W] wait:3 "
                                              "snap:switched.png [a] wait:2 [/] wait:2 [ESCAPE] wait:2 snap:after.png");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture before = read_picture("before.png");
  auto hint_of = [](const Picture& p) {
    std::vector<std::uint8_t> hint;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 170; ++x) hint.push_back(p.at(x, y));
    return hint;
  };
  const std::vector<std::uint8_t> hint = hint_of(before);
  ASSERT_GT(std::count(hint.begin(), hint.end(), 1), 100) << "no hint at the start";
  EXPECT_NE(read_picture("switched.png").pixels, before.pixels) << "the world was not switched";
  EXPECT_EQ(hint_of(read_picture("switched.png")), hint);
  EXPECT_EQ(hint_of(read_picture("after.png")), hint);
}

TEST_F(Editing, UndoTakesBackARunAndAPasteAndRedoGivesThemAgain) {
  testing::put_file_bytes(clip(), testing::file_bytes(work_ / "images/glider.rle"));
  const auto r = run({"--clipboard", clip()},
                     "[P] wait:2 do:paste wait:2 do:place wait:2 snap:pasted.png [/] [R] wait:12 snap:ran.png do:undo wait:3 "
                     "snap:undone.png do:redo wait:3 snap:redone.png do:undo do:undo wait:3 snap:empty.png "
                     "do:redo do:redo wait:3 snap:again.png");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(world("ran.png"), world("pasted.png")) << "the world ran";
  EXPECT_EQ(text(world("undone.png")), text(world("pasted.png"))) << "the run undone back to where it started";
  EXPECT_EQ(text(world("redone.png")), text(world("ran.png")));
  EXPECT_EQ(testing::live(world("empty.png")), 0) << "the paste undone";
  EXPECT_EQ(text(world("again.png")), text(world("ran.png")));
}

TEST_F(Editing, ThePointerDrawsErasesPlacesTheCursorAndMarks) {
  std::string keys = "[P] wait:2 ";
  // A stroke from (10, 10) to (14, 12): a line of cells.
  keys += "press:" + at_cell(10, 10) + " move:" + at_cell(12, 11) + " move:" + at_cell(14, 12) + " release:" +
          at_cell(14, 12) + " wait:2 snap:drawn.png ";
  // A stroke started on a live cell erases.
  keys += "press:" + at_cell(12, 11) + " move:" + at_cell(12, 13) + " release:" + at_cell(12, 13) +
          " wait:2 snap:erased.png ";
  // A click changes no cell and places the cursor: the toggle acts there.
  keys += "press:" + at_cell(30, 20) + " release:" + at_cell(30, 20) + " wait:2 snap:clicked.png [/] [C] [C] wait:2 "
          "snap:toggled.png ";
  // The marking button marks a block, which Fill then fills.
  keys += "mark-press:" + at_cell(50, 40) + " mark-move:" + at_cell(53, 42) + " mark-release:" + at_cell(53, 42) +
          " wait:2 [/] [B] [F] wait:2 snap:filled.png ";
  // Undo takes back the fill, the toggle, the erasing and the drawing, one each.
  keys += "do:undo wait:1 do:undo wait:1 do:undo wait:2 snap:undo3.png do:undo wait:2 snap:undo4.png";
  const auto r = run({}, keys);
  ASSERT_EQ(r.status, 0) << r.err;
  World line{};
  testing::place_rows(line, {"*....", ".**..", "...**"}, 10, 10);
  EXPECT_EQ(text(world("drawn.png")), text(line));
  World erased = line;
  erased[11][12] = false;
  EXPECT_EQ(text(world("erased.png")), text(erased));
  EXPECT_EQ(text(world("clicked.png")), text(erased));
  World toggled = erased;
  toggled[20][30] = true;
  EXPECT_EQ(text(world("toggled.png")), text(toggled));
  World filled = toggled;
  testing::place_rows(filled, {"****", "****", "****"}, 50, 40);
  EXPECT_EQ(text(world("filled.png")), text(filled));
  EXPECT_EQ(text(world("undo3.png")), text(line));
  EXPECT_EQ(testing::live(world("undo4.png")), 0);
}

TEST_F(Editing, ALineDrawnInTheRunningWorldRunsOn) {
  // Three cells in a row drawn while the world runs: a blinker.
  const auto r = run({}, "[R] wait:2 press:" + at_cell(40, 30) + " move:" + at_cell(42, 30) + " release:" +
                             at_cell(42, 30) + " wait:7 [/] [P] wait:3 snap:blinker.png");
  ASSERT_EQ(r.status, 0) << r.err;
  World across{}, down{};
  testing::place_rows(across, {"***"}, 40, 30);
  testing::place_rows(down, {"*", "*", "*"}, 41, 29);
  const World w = world("blinker.png");
  EXPECT_TRUE(w == across || w == down) << testing::live(w) << " cells";
}

// The boxes of the top-level bar's entries, as the menus draw them from
// (10, 6): each as wide as its text and 8 more, 16 high.
int bar_entry_x(const std::vector<std::string>& before, const std::string& entry) {
  int x = 10;
  for (const std::string& e : before) x += 8 * static_cast<int>(e.size()) + 8;
  return x + 4 * static_cast<int>(entry.size()) + 4;
}

TEST_F(Editing, AClickOnAMenuChoosesOpensOrClosesAsTheKeysWould) {
  // Seed's letter is Step's: a click on Seed still seeds.
  const std::string seed = std::to_string(bar_entry_x({"Quit", "Block", "Pause", "Step", "Run"}, "Seed the cell plane"));
  auto r = run({"--clock", "1000"},
               "[P] wait:2 [/] press:" + seed + ",14 release:" + seed + ",14 wait:3 snap:seeded.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text(world("seeded.png")), text(testing::seeded(1000)));
  // A click on Block opens it; one off the menus closes it, leaving the
  // bar: its C then opens the Cell menu, whose C toggles the cell.
  const std::string block = std::to_string(bar_entry_x({"Quit"}, "Block"));
  r = run({}, "press:" + block + ",14 release:" + block + ",14 wait:2 snap:block.png press:400,300 release:400,300 "
              "wait:2 snap:closed.png [C] [C] [/] [P] wait:3 snap:toggled.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(testing::pictures_equal(read_picture("block.png"), read_picture("closed.png")));
  World one{};
  one[0][0] = true;
  EXPECT_EQ(text(world("toggled.png")), text(one));
}

TEST_F(Editing, TheWholeWorldIsMarkedAndEmptied) {
  const auto r = run({}, "[P] wait:2 do:mark-world wait:2 [/] [B] [F] wait:2 snap:full.png do:empty-world wait:2 "
                         "snap:empty.png do:undo wait:2 snap:back.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::live(world("full.png")), 136 * 60);
  EXPECT_EQ(testing::live(world("empty.png")), 0);
  EXPECT_EQ(testing::live(world("back.png")), 136 * 60);
}

TEST_F(Editing, AnActionAskedForInTheMenusClosesThemOrShowsOverThem) {
  testing::put_file_bytes(clip(), testing::file_bytes(work_ / "images/glider.rle"));
  // In the Block menu: the key list shows, and any key brings the menu
  // back, whose F fills nothing (no block); a paste closes the menus first,
  // and is placed at the cursor, (0, 0).
  const auto r = run({"--clipboard", clip()},
                     "[P] wait:2 [/] [B] wait:2 snap:menu.png do:key-list [ESCAPE] wait:2 snap:back.png do:paste "
                     "wait:3 do:place wait:3 snap:pasted.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("The keys of lifebench, as they are bound now\n"), std::string::npos) << r.out;
  // Its first page: the window's keys and the mouse, before the menus.
  EXPECT_NE(r.out.find("  wheel: zoom about the pointer     middle drag: pan the view\n"), std::string::npos);
  EXPECT_EQ(r.out.find("  Block > Disk: W Write box to disk, R Read stamp from disk,\n"), std::string::npos);
  EXPECT_TRUE(same_but_cursor(read_picture("menu.png"), read_picture("back.png"), 0, 0));
  World glider{};
  testing::place_rows(glider, {".*.", "..*", "***"}, 0, 0);
  EXPECT_EQ(text(world("pasted.png")), text(glider));
}

// Whether view cell (c, r) at 5 pixels a cell shows a cell in hand: its
// square's outline lit but its four corners dark.
bool hand_cell_at(const Picture& p, int c, int r) {
  const int x = 16 + 5 * c, y = 35 + 5 * r;
  for (int k = 1; k <= 2; ++k)
    for (auto [px, py] : {std::pair{x + k, y}, std::pair{x + k, y + 3}, std::pair{x, y + k}, std::pair{x + 3, y + k}})
      if (p.at(px, py) == 0) return false;
  for (auto [px, py] : {std::pair{x, y}, std::pair{x + 3, y}, std::pair{x, y + 3}, std::pair{x + 3, y + 3}})
    if (p.at(px, py) != 0) return false;
  return true;
}

// The cells in hand a picture shows in the columns and rows from (0, 0) to
// (c1, r1).
std::vector<std::string> hand_rows(const Picture& p, int c1, int r1) {
  std::vector<std::string> rows;
  for (int r = 0; r <= r1; ++r) {
    std::string row;
    for (int c = 0; c <= c1; ++c) row += hand_cell_at(p, c, r) ? '*' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST_F(Editing, APasteFloatsInHandWithItsCellsTurnsThereAndIsPlacedOrLetGo) {
  testing::put_file_bytes(clip(), testing::file_bytes(work_ / "images/glider.rle"));
  // Pasted at the first screen, the menus open: they close and the world
  // stays still (paused), the glider floating at the cursor, (0, 0), drawn
  // as cells in hand; turned a quarter right it floats turned; placed by
  // do:place it is the world's, and no longer in hand.
  auto r = run({"--clipboard", clip()}, "do:paste wait:3 snap:hand.png do:rotate-right wait:2 snap:turned.png "
                                        "do:place wait:10 snap:placed.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::live(world("hand.png")), 0) << "nothing of the paste in the world yet";
  EXPECT_EQ(hand_rows(read_picture("hand.png"), 3, 3), (std::vector<std::string>{".*..", "..*.", "***.", "...."}));
  EXPECT_EQ(hand_rows(read_picture("turned.png"), 3, 3), (std::vector<std::string>{"*...", "*.*.", "**..", "...."}));
  World turned{};
  testing::place_rows(turned, {"*..", "*.*", "**."}, 0, 0);
  EXPECT_EQ(text(world("placed.png")), text(turned)) << "placed, and the world did not run";
  EXPECT_EQ(hand_rows(read_picture("placed.png"), 3, 3), (std::vector<std::string>(4, "....")));
  // Let go: nothing stamped, nothing in hand. A click places it where it is.
  r = run({"--clipboard", clip()}, "[P] wait:2 do:paste wait:2 do:let-go wait:2 snap:gone.png do:paste wait:2 press:" +
                                       at_cell(30, 20) + " release:" + at_cell(30, 20) + " wait:3 snap:clicked.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::live(world("gone.png")), 0);
  EXPECT_EQ(hand_rows(read_picture("gone.png"), 3, 3), (std::vector<std::string>(4, "....")));
  World glider{};
  testing::place_rows(glider, {".*.", "..*", "***"}, 30, 20);
  EXPECT_EQ(text(world("clicked.png")), text(glider));
  // The system's Read brings a stamp that stays an outline: no cell in hand.
  r = run({}, "[P] [/] [B] [D] [R] wait:3 snap:read.png", (work_ / "images/glider.rle").string() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(hand_rows(read_picture("read.png"), 3, 3), (std::vector<std::string>(4, "....")));
}

TEST_F(Editing, APastePlacedPastTheSystemsWorldsEdgeIsCutAndSaysSo) {
  testing::put_file_bytes(clip(), testing::file_bytes(work_ / "images/glider.rle"));
  // The glider placed from (134, 58): one of its five cells lies inside.
  const auto r = run({"--clipboard", clip()}, "[P] wait:2 press:" + at_cell(134, 58) + " release:" + at_cell(134, 58) +
                                                  " wait:2 do:paste wait:2 do:place wait:3 snap:pad.png [a] wait:3 "
                                                  "snap:after.png do:paste wait:2 do:let-go press:" + at_cell(10, 10) +
                                                  " release:" + at_cell(10, 10) + " wait:2 do:paste do:place wait:3 "
                                                  "snap:whole.png");
  ASSERT_EQ(r.status, 0) << r.err;
  World one{};
  one[58][135] = true;
  EXPECT_EQ(text(world("after.png")), text(one));
  EXPECT_FALSE(testing::pictures_equal(read_picture("pad.png"), read_picture("after.png"))) << "no pad said it";
  // One that fits says nothing: the world is the two pastes' cells.
  World both = one;
  testing::place_rows(both, {".*.", "..*", "***"}, 10, 10);
  EXPECT_EQ(text(world("whole.png")), text(both));
}

// One queue for every action, each served where its row lets it: in the
// menus, a rule asked for waits for the world without closing them, and a
// key list asked for after it still shows over them; a change to the world
// then closes them, and with the world in front the rule is asked first, as
// it was asked for first.
TEST_F(Editing, InTheMenusAQuestionWaitsWithoutHoldingUpWhatShowsOverThem) {
  const auto r = run({}, "[P] wait:2 [/] [B] wait:2 snap:menu.png do:ask-rule do:key-list [ESCAPE] wait:2 "
                         "snap:still.png do:empty-world wait:4",
                     "B36/S23\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t list = r.out.find("The keys of lifebench, as they are bound now\n");
  const std::size_t rule = r.out.find("Enter a rule");
  ASSERT_NE(list, std::string::npos) << r.out;
  ASSERT_NE(rule, std::string::npos) << r.out;
  EXPECT_LT(list, rule) << "the key list waited behind the rule";
  EXPECT_NE(r.out.find("B36/S23"), std::string::npos) << r.out;
  EXPECT_TRUE(same_but_cursor(read_picture("menu.png"), read_picture("still.png"), 0, 0)) << "the menus stayed open";
}

TEST_F(Editing, MenuTmpWrittenRightAfterStartUpIsWhatItAlwaysWas) {
  const auto r = run({}, "[U] [D] [W] wait:2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::file_bytes(work_ / "MENU.TMP"),
            testing::file_bytes(fs::path(LIFEBENCH_TEST_DATA) / "expected" / "menu_tmp_at_startup.bin"));
}

TEST_F(Editing, ABadActionOrPointerTokenIsABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--headless", "--keys", "do:fly"}, "bad action in script: do:fly"},
      {{"--headless", "--keys", "press:720,10"}, "bad pointer step in script: press:720,10"},
      {{"--headless", "--keys", "mark-move:1"}, "bad pointer step in script: mark-move:1"},
      {{"--clipboard", "c.rle"}, "--clipboard needs --headless"},
  };
  for (const Case& c : cases) {
    const auto r = testing::run_process(LIFEBENCH_BINARY, c.args, "", work_.string());
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace lifebench
