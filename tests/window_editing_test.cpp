// The program's editing in its window under a virtual X server, end to end:
// a pattern pasted from the X clipboard (offered by xclip), the world
// copied to it, a file dropped on the window (XDND), turning a stamp,
// drawing, erasing and marking with real mouse drags (xdotool), and F1's
// key list, and F1 as a key the user binds. Worlds are read back through
// the clipboard as RLE and checked with the tests' own RLE reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/reference_rle.h"
#include "support/window_fixture.h"
#include "support/xdnd_drop.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;

using Cells = std::set<std::pair<int, int>>;  // (column, row)

// As copied from a pattern collection: comment lines, a rule, CR LF.
const std::string kGun =
    "#N Gosper glider gun\r\n#O Bill Gosper\r\n#C The first known gun.\r\nx = 36, y = 9, rule = B3/S23\r\n"
    "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\r\n";
const std::string kGlider = "#N Glider\nx = 3, y = 3\nbob$2bo$3o!\n";

// `cells` moved so that their leftmost column and top row are 0.
Cells normalised(const Cells& cells) {
  int c0 = 1 << 20, r0 = 1 << 20;
  for (const auto& [c, r] : cells) c0 = std::min(c0, c), r0 = std::min(r0, r);
  Cells out;
  for (const auto& [c, r] : cells) out.insert({c - c0, r - r0});
  return out;
}

Cells live_cells(const World& w) {
  Cells out;
  for (int r = 0; r < kWorldRows; ++r)
    for (int c = 0; c < kWorldColumns; ++c)
      if (w[r][c]) out.insert({c, r});
  return out;
}

// A title that shows a seeded world, paused at generation 0.
bool is_seeded(const std::string& t) {
  return t.rfind("lifebench - generation 0 - population ", 0) == 0 && t.find("population 0") == std::string::npos;
}

// Every pixel that the blinking cell cursor may light, wherever it is.
bool in_any_cursor(int x, int y) { return x >= 17 && y >= 36 && (x - 17) % 5 < 2 && (y - 36) % 5 < 2; }

class ProgramEditingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }

  // The program, paused with the menus closed; answers its window.
  std::string start_paused(Child& program) {
    const std::string window = find_window(program);
    if (window.empty()) return window;
    type(window, {"p"});
    EXPECT_NE(wait_for_title(window, [](const std::string& t) { return t.ends_with(" - paused"); }).find(" - paused"),
              std::string::npos);
    return window;
  }

  // The whole world, marked and copied to the X clipboard, as the RLE
  // reader of the tests reads it.
  World copied_world(const std::string& window) {
    offer_clipboard("not yet copied");
    type(window, {"ctrl+shift+a", "ctrl+shift+c"});
    std::string text;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while ((text = clipboard()).rfind("x = ", 0) != 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(50ms);
    World w{};
    const std::optional<ref_pattern> p = reference_rle(text);
    EXPECT_TRUE(p.has_value()) << "the clipboard holds no RLE: " << text.substr(0, 200);
    if (!p) return w;
    EXPECT_EQ(p->width, kWorldColumns);
    EXPECT_EQ(p->height, kWorldRows);
    place(w, *p, 0, 0);
    return w;
  }

  // The gun written to `file`, and the picture a headless run that opens
  // it (named on the command line) and pauses shows.
  Picture opened_headless(const std::string& file) {
    put_file_bytes(file, kGun);
    const std::string snapshot = dir_ + "/headless.png";
    Ran opened = run({kProgram, "--headless", "--clock", "1000", "--snapshot", snapshot, "--keys", "[P] wait:3", file});
    EXPECT_EQ(opened.status, 0) << opened.err;
    return read_picture(snapshot);
  }
  // The window comes to show the gun's 36 cells, as `opened` shows them.
  void expect_gun_as(const std::string& window, const Picture& opened) {
    EXPECT_EQ(wait_for_title(window, "lifebench - generation 0 - population 36 - paused"),
              "lifebench - generation 0 - population 36 - paused");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(shows_picture(shoot(window), opened, 2, 0, 2, in_any_cursor)) << "not what opening the file shows";
  }

  // Drags with `button` along cell centres.
  void drag_cells(const std::string& window, int button, const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::pair<int, int>> path;
    for (const auto& [c, r] : cells) path.push_back({16 + 5 * c + 2, 35 + 5 * r + 2});
    drag(window, button, path);
  }
};

TEST_F(ProgramEditingTest, APastedPatternFloatsInHandIsPlacedWithAKeyAndCopiesBackAsRle) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  offer_clipboard(kGun);
  type(window, {"ctrl+shift+v"});
  // In hand: no cell of the world yet, still paused.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(wait_for_title(window, "lifebench - generation 0 - population 0 - paused"),
            "lifebench - generation 0 - population 0 - paused");
  type(window, {"ctrl+shift+k"});  // placed at the cursor
  EXPECT_EQ(wait_for_title(window, "lifebench - generation 0 - population 36 - paused"),
            "lifebench - generation 0 - population 36 - paused");

  const ref_pattern gun = *reference_rle(kGun);
  EXPECT_EQ(normalised(live_cells(copied_world(window))), normalised(gun.live));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, ALargePasteIsTakenWholeAndOneWithANulIsRefused) {
  // 5 MB of comment lines before a glider: more than the X server hands
  // over at once, so it comes in pieces.
  std::string large;
  while (large.size() < (std::size_t{5} << 20)) large += "#C " + std::string(76, 'x') + "\n";
  {
    Child program({kProgram, "--clock", "1000"}, dir_);
    const std::string window = start_paused(program);
    ASSERT_FALSE(window.empty());
    offer_clipboard(large + kGlider);
    type(window, {"ctrl+shift+v"});
    // In hand once the X server has handed the whole text over, then
    // placed; a place asked for while the text is still on its way says
    // there is nothing in hand, and a key lets go of that pad.
    const std::string placed = "lifebench - generation 0 - population 5 - paused";
    std::string title;
    for (int i = 0; i < 20 && title != placed; ++i) {
      type(window, {"ctrl+shift+k"});
      title = wait_for_title(window, placed, 1s);
      if (title != placed) type(window, {"space"});
    }
    EXPECT_EQ(title, placed);
    type(window, {"alt+q"});
    EXPECT_EQ(program.wait(10s), 0) << program.err();
  }
  // A NUL inside a glider: refused as a whole (as the headless paste
  // refuses it), never the rows before the NUL pasted alone (the two
  // cells "bob$2bo" stands for).
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  offer_clipboard("#N Glider\nx = 3, y = 3\nbob$2bo" + std::string(1, '\0') + "$3o!\n");
  type(window, {"ctrl+shift+v"});
  std::this_thread::sleep_for(3s);
  // The refusal's pad let go of, then whatever is in hand placed: nothing,
  // which a pad says.
  type(window, {"space", "ctrl+shift+k"});
  const std::string pasted = wait_for_title(
      window, [](const std::string& t) { return t.find("population 0") == std::string::npos; }, 3s);
  EXPECT_NE(pasted.find("population 0"), std::string::npos) << pasted;
  type(window, {"space", "alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, AFileDroppedOnTheWindowOpensAsTheSameFileNamedOnTheCommandLine) {
  const std::string file = fs::absolute(dir_ + "/Gosper gun.rle").string();
  const Picture opened = opened_headless(file);
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  std::string why;
  ASSERT_TRUE(xdnd_drop(std::stoul(window), file, why)) << why;
  expect_gun_as(window, opened);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, AFileDroppedOnAWorkedWorldReplacesItAndUndoBringsItBack) {
  const std::string file = fs::absolute(dir_ + "/gun.rle").string();
  put_file_bytes(file, kGun);
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  // Seeded and stepped, then run a while.
  type(window, {"slash", "Right", "Right", "Right", "Right", "Right", "Right", "Return"});
  const std::string seeded_title =
      "lifebench - generation 0 - population " + std::to_string(live(seeded(1000))) + " - paused";
  ASSERT_EQ(wait_for_title(window, seeded_title), seeded_title);
  type(window, {"slash", "s"});
  const std::string stepped_title =
      "lifebench - generation 1 - population " + std::to_string(live(life_step(seeded(1000)))) + " - paused";
  ASSERT_EQ(wait_for_title(window, stepped_title), stepped_title);
  type(window, {"slash", "r"});
  std::this_thread::sleep_for(300ms);
  std::string why;
  ASSERT_TRUE(xdnd_drop(std::stoul(window), file, why)) << why;
  // A fresh world: the gun alone, generation 0, paused however it ran.
  EXPECT_EQ(wait_for_title(window, "lifebench - generation 0 - population 36 - paused"),
            "lifebench - generation 0 - population 36 - paused");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(title(window), "lifebench - generation 0 - population 36 - paused") << "it stays paused";
  // Undo: the worked world back as it stood when the file came.
  type(window, {"ctrl+shift+z"});
  const std::string back = wait_for_title(window, [](const std::string& t) { return t.find("generation 0 ") == std::string::npos; });
  EXPECT_NE(back.find(" - paused"), std::string::npos) << back;
  EXPECT_GT(std::stol(back.substr(std::string("lifebench - generation ").size())), 1) << back;
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, APasteInHandFollowsThePointerAndAClickPlacesIt) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  offer_clipboard(kGlider);
  type(window, {"ctrl+shift+v"});
  std::this_thread::sleep_for(300ms);
  // The pointer over cell (40, 20), no button: the paste follows; the key
  // places it there.
  std::vector<std::string> over = {"windowfocus", "--sync", window};
  for (const auto& [c, r] : std::vector<std::pair<int, int>>{{20, 10}, {40, 20}}) {
    const std::vector<std::string> to = pointer_to(window, 16 + 5 * c + 2, 35 + 5 * r + 2);
    over.insert(over.end(), to.begin(), to.end());
    over.insert(over.end(), {"sleep", "0.1"});
  }
  xdo(over);
  std::this_thread::sleep_for(300ms);
  type(window, {"ctrl+shift+k"});
  ASSERT_EQ(wait_for_title(window, "lifebench - generation 0 - population 5 - paused"),
            "lifebench - generation 0 - population 5 - paused");
  Cells glider;
  for (const auto& [c, r] : Cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) glider.insert({40 + c, 20 + r});
  EXPECT_EQ(live_cells(copied_world(window)), glider);
  // A second paste, placed by a click on cell (80, 40).
  offer_clipboard(kGlider);
  type(window, {"ctrl+shift+v"});
  std::this_thread::sleep_for(300ms);
  const std::vector<std::string> to = pointer_to(window, 16 + 5 * 80 + 2, 35 + 5 * 40 + 2);
  std::vector<std::string> click = {"windowfocus", "--sync", window};
  click.insert(click.end(), to.begin(), to.end());
  click.insert(click.end(), {"click", "1"});
  xdo(click);
  ASSERT_EQ(wait_for_title(window, "lifebench - generation 0 - population 10 - paused"),
            "lifebench - generation 0 - population 10 - paused");
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, AStampTurnedAQuarterRightIsStampedTurned) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  offer_clipboard(kGlider);
  // Pasted into hand and stamped as it floats (Block, Disk, Stamp).
  type(window, {"ctrl+shift+v", "slash", "b", "d", "s"});
  ASSERT_EQ(wait_for_title(window, "lifebench - generation 0 - population 5 - paused"),
            "lifebench - generation 0 - population 5 - paused");
  // Turned, moved clear of the first and stamped (Block, Disk, Stamp).
  std::vector<std::string> keys = {"ctrl+shift+r"};
  for (int i = 0; i < 10; ++i) keys.push_back("shift+Right");
  keys.insert(keys.end(), {"slash", "b", "d", "s"});
  type(window, keys);
  ASSERT_EQ(wait_for_title(window, "lifebench - generation 0 - population 10 - paused"),
            "lifebench - generation 0 - population 10 - paused");
  const Cells all = live_cells(copied_world(window));
  // The glider, and 10 columns on the glider turned clockwise.
  const Cells glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  Cells turned;
  for (const auto& [c, r] : glider) turned.insert({2 - r, c});
  ASSERT_FALSE(all.empty());
  const int c0 = all.begin()->first;  // the leftmost column
  Cells left, right;
  for (const auto& cell : all) (cell.first < c0 + 5 ? left : right).insert(cell);
  EXPECT_EQ(normalised(left), glider);
  EXPECT_EQ(normalised(right), turned);
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, ADragDrawsFromAnEmptyCellErasesFromALiveOneAndTheRightButtonMarksABlock) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  drag_cells(window, 1, {{10, 10}, {20, 10}, {20, 15}});
  drag_cells(window, 1, {{15, 10}, {18, 10}});
  drag_cells(window, 3, {{40, 30}, {44, 32}});
  type(window, {"slash", "b", "f"});  // Block, Fill block
  World expected{};
  for (int c = 10; c <= 20; ++c) expected[10][c] = c < 15 || c > 18;
  for (int r = 11; r <= 15; ++r) expected[r][20] = true;
  for (int r = 30; r <= 32; ++r)
    for (int c = 40; c <= 44; ++c) expected[r][c] = true;
  const std::string want = "lifebench - generation 0 - population " + std::to_string(live(expected)) + " - paused";
  EXPECT_EQ(wait_for_title(window, want), want);
  const World got = copied_world(window);
  EXPECT_EQ(rows_of(got, 5, 50, 5, 35), rows_of(expected, 5, 50, 5, 35));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(ProgramEditingTest, F1ShowsTheKeyListUntilAKeyAndIsTheUsersKeyOnceBound) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  type(window, {"F12", "F1"});
  std::this_thread::sleep_for(500ms);
  type(window, {"F12", "Escape"});
  std::this_thread::sleep_for(500ms);
  type(window, {"F12", "alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  const Picture before = read_picture(dir_ + "/lifebench-0001.png");
  const Picture list = read_picture(dir_ + "/lifebench-0002.png");
  const Picture after = read_picture(dir_ + "/lifebench-0003.png");
  EXPECT_EQ(list.height, 350) << "the key list is on the text screen";
  // Its first line, as the text screen writes it.
  const std::string heading = dir_ + "/heading.png";
  Child shot({std::string(LIFEBENCH_TOOLS_DIR) + "/textshot", heading});
  shot.send("The keys of lifebench, as they are bound now\n");
  shot.close_input();
  ASSERT_EQ(shot.wait(10s), 0);
  const Picture expected = read_picture(heading);
  int differ = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 720; ++x) differ += (list.at(x, y) != 0) != (expected.at(x, y) != 0);
  EXPECT_EQ(differ, 0) << "the key list's heading";
  EXPECT_EQ(before.height, 348);
  ASSERT_EQ(after.height, 348) << "a key brings the picture back";
  differ = 0;
  for (int y = 0; y < 348; ++y)
    for (int x = 0; x < 720; ++x) differ += !in_any_cursor(x, y) && (before.at(x, y) != 0) != (after.at(x, y) != 0);
  EXPECT_EQ(differ, 0) << "a key brings the picture back as it was";

  // F1 bound to Seed (in MENU.TMP, written by a headless run, where F1 is
  // typed as a key) is the user's key: it seeds instead.
  Child assign({kProgram, "--headless", "--keys",
                "[U] [K] [H] [F9] [ENTER] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] "
                "[ARROW-RIGHT] [F9] [F1] [SPACE] [ESCAPE] wait:3 [/] [U] [D] [W] wait:3"},
               dir_);
  assign.close_input();
  ASSERT_EQ(assign.wait(20s), 0) << assign.err();
  ASSERT_TRUE(fs::exists(dir_ + "/MENU.TMP"));
  Child bound({kProgram, "--clock", "1000"}, dir_);
  const std::string w2 = find_window(bound);
  ASSERT_FALSE(w2.empty());
  type(w2, {"u", "d", "r"});  // Utilities, Disk, Read configuration
  std::this_thread::sleep_for(500ms);
  type(w2, {"slash", "p", "Escape", "F1"});
  const std::string seeded = wait_for_title(w2, is_seeded);
  EXPECT_TRUE(is_seeded(seeded)) << seeded;
  type(w2, {"alt+q"});
  EXPECT_EQ(bound.wait(10s), 0) << bound.err();
}

TEST_F(ProgramEditingTest, EachPageOfTheKeyListStandsAloneOnTheTextScreen) {
  // The pages as a headless run writes them one after the other, each
  // ended by its line that tells what a key does.
  Ran listed = run({kProgram, "--headless", "--keys", "do:key-list [a] [a] [a] [a] [a]"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::vector<std::string> pages(1);
  for (const std::string& line : split_lines(listed.out)) {
    pages.back() += line + "\n";
    if (line.rfind("-- ", 0) == 0) pages.emplace_back();
  }
  pages.pop_back();
  ASSERT_EQ(pages.size(), 4u) << listed.out;

  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  type(window, {"F1"});
  for (std::size_t page = 0; page < pages.size(); ++page) {
    std::this_thread::sleep_for(400ms);
    type(window, {"F12", "a"});
  }
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::string expected_path = dir_ + "/page-" + std::to_string(page + 1) + ".png";
    Child shot({std::string(LIFEBENCH_TOOLS_DIR) + "/textshot", expected_path});
    shot.send(pages[page]);
    shot.close_input();
    ASSERT_EQ(shot.wait(10s), 0);
    const Picture shown = read_picture(dir_ + "/lifebench-000" + std::to_string(page + 1) + ".png");
    EXPECT_TRUE(pictures_equal(read_picture(expected_path), shown));
  }
}

TEST_F(ProgramEditingTest, F1IsTheKeyChosenAtTheHotkeyPromptAndThenRunsItsCommand) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = start_paused(program);
  ASSERT_FALSE(window.empty());
  // F9 made the key of "assign Hotkey" (Utilities, Keys, Hotkey); then, in
  // the menus on Seed, F9 again and F1 the key chosen at its prompt.
  std::vector<std::string> keys = {"slash", "u", "k", "h", "F9", "Return", "slash"};
  keys.insert(keys.end(), 6, "Right");
  keys.insert(keys.end(), {"F9", "F1", "space", "Escape", "F1"});
  type(window, keys);
  const std::string seeded = wait_for_title(window, is_seeded);
  EXPECT_TRUE(is_seeded(seeded)) << seeded;
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

}  // namespace
}  // namespace lifebench::testing
