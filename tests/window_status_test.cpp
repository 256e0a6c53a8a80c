// The program in its window under a virtual X server, for what the window
// adds to the screen: the title with the generation and population, Shift-F12
// recordings, clicks that place the cursor, and failures told in the title.
// Worlds are checked against the tests' own Life computation.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/gif_decode.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;
// Seed, chosen from the top-level bar opened with "/".
const std::vector<std::string> kSeed = {"slash", "Right", "Right", "Right", "Right", "Right", "Right", "Return"};

std::string status_title(long generation, int population, bool paused) {
  return "lifebench - generation " + std::to_string(generation) + " - population " + std::to_string(population) +
         (paused ? " - paused" : "");
}

bool in_cursor_at_origin(int x, int y) { return (x == 17 || x == 18) && (y == 36 || y == 37); }

class WindowStatusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(kProgram.empty()) << "this build has no lifebench program";
  }

  // A click with the left button at the window point showing screen pixel
  // (x, y) at scale 2 (two dark rows above the screen).
  void click(const std::string& window, int x, int y) {
    xdo({"mousemove", "--sync", "--window", window, std::to_string(2 * x + 1), std::to_string(2 + 2 * y + 1),
         "click", "1"});
  }
};

TEST_F(WindowStatusTest, TheTitleShowsGenerationPopulationAndPaused) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(wait_for_title(window, status_title(0, 0, false)), status_title(0, 0, false));
  type(window, {"p"});  // Pause; the menus close
  EXPECT_EQ(wait_for_title(window, status_title(0, 0, true)), status_title(0, 0, true));

  World world = seeded(1000);
  type(window, kSeed);
  EXPECT_EQ(wait_for_title(window, status_title(0, live(world), true)), status_title(0, live(world), true));
  for (long g = 1; g <= 2; ++g) {
    type(window, {"slash", "s"});  // Step
    world = life_step(world);
    EXPECT_EQ(wait_for_title(window, status_title(g, live(world), true)), status_title(g, live(world), true));
  }
  type(window, {"slash", "r"});  // Run
  const std::string running = wait_for_title(window, [](const std::string& t) {
    return t.find(" - paused") == std::string::npos && t.rfind("lifebench - generation ", 0) == 0 &&
           std::stol(t.substr(23)) > 10;
  });
  EXPECT_EQ(running.find(" - paused"), std::string::npos) << running;
  EXPECT_GT(std::stol(running.substr(23)), 10) << running;
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(WindowStatusTest, TheTitleShowsTheRuleWhenItIsNotLife) {
  Child program({kProgram, "--clock", "1000", "--rule", "23/36"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  const std::string running = "lifebench - generation 0 - population 0 - rule B36/S23";
  EXPECT_EQ(wait_for_title(window, running), running);
  type(window, {"p"});  // Pause; the menus close
  EXPECT_EQ(wait_for_title(window, running + " - paused"), running + " - paused");
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
}

TEST_F(WindowStatusTest, ShiftF12TwiceLeavesARecordingOfWhatTheWindowShowed) {
  { std::ofstream(dir_ + "/lifebench-0004.gif") << "not a recording"; }
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});
  type(window, kSeed);
  World world = seeded(1000);
  ASSERT_EQ(wait_for_title(window, status_title(0, live(world), true)), status_title(0, live(world), true));
  std::this_thread::sleep_for(300ms);  // the count comes before the next idle step draws the world

  type(window, {"shift+F12"});
  const std::string recording = status_title(0, live(world), true) + " - recording";
  EXPECT_EQ(wait_for_title(window, recording), recording);
  std::vector<World> steps = {world};
  for (int g = 1; g <= 3; ++g) {
    type(window, {"slash", "s"});
    steps.push_back(life_step(steps.back()));
    const std::string expected = status_title(g, live(steps.back()), true) + " - recording";
    ASSERT_EQ(wait_for_title(window, expected), expected);
  }
  std::this_thread::sleep_for(300ms);
  const Shot last_shown = shoot(window);
  type(window, {"shift+F12"});
  const std::string stopped = status_title(3, live(steps.back()), true);
  EXPECT_EQ(wait_for_title(window, stopped), stopped);
  type(window, {"alt+q"});
  ASSERT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_EQ(program.err(), "");

  EXPECT_FALSE(fs::exists(dir_ + "/lifebench-0006.gif"));
  GifFile gif;
  std::string error;
  ASSERT_TRUE(decode_gif(dir_ + "/lifebench-0005.gif", &gif, error)) << error;
  EXPECT_EQ(gif.width, 720) << "recorded at the screen's own size, whatever the window's scale";
  EXPECT_EQ(gif.height, 348);
  EXPECT_TRUE(gif.loops);
  ASSERT_FALSE(gif.frames.empty());
  // The worlds shown, in order, without repeats: the seed and its three
  // successors.
  std::vector<World> shown;
  for (const GifFrame& f : gif.frames) {
    EXPECT_GE(f.delay_cs, 2);
    const World w = world_in(f.shown);
    if (shown.empty() || shown.back() != w) shown.push_back(w);
  }
  EXPECT_TRUE(shown == steps) << shown.size() << " worlds recorded";
  // The last frame is what the window showed last (the cursor blinks).
  EXPECT_TRUE(shows_picture(last_shown, gif.frames.back().shown, 2, 0, 2, in_cursor_at_origin));
}

TEST_F(WindowStatusTest, AClickOnACellPlacesTheCursorThereAndNotWhileAMenuShows) {
  Child program({kProgram}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});
  ASSERT_EQ(wait_for_title(window, status_title(0, 0, true)), status_title(0, 0, true));
  click(window, 16 + 5 * 10 + 2, 35 + 5 * 7 + 1);  // inside cell (10, 7)
  type(window, {"slash"});
  std::this_thread::sleep_for(200ms);
  click(window, 16 + 5 * 30 + 2, 35 + 5 * 20 + 1);  // the menus show: nothing
  type(window, {"c", "c"});  // Cell, Cell value toggle
  ASSERT_EQ(wait_for_title(window, status_title(0, 1, true)), status_title(0, 1, true));
  std::this_thread::sleep_for(300ms);  // the count comes before the next idle step draws the cell
  type(window, {"F12", "alt+q"});
  ASSERT_EQ(program.wait(10s), 0) << program.err();
  Picture p = read_picture(dir_ + "/lifebench-0001.png");
  World expected{};
  expected[7][10] = true;
  EXPECT_TRUE(world_in(p) == expected) << "the toggled cell is not (10, 7) alone";
}

TEST_F(WindowStatusTest, APictureOrRecordingThatCannotBeWrittenIsToldInTheTitleForAWhile) {
  // The program's directory disappears under it: nothing can be written there.
  const std::string gone = dir_ + "/gone";
  fs::create_directory(gone);
  Child program({kProgram}, gone);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"p"});
  ASSERT_EQ(wait_for_title(window, status_title(0, 0, true)), status_title(0, 0, true));
  fs::remove(gone);
  const auto says = [](const std::string& what) {
    return [what](const std::string& t) { return t.find(what) != std::string::npos; };
  };
  type(window, {"F12"});
  std::string t = wait_for_title(window, says("cannot write lifebench-0001.png"));
  EXPECT_EQ(t.rfind(status_title(0, 0, true) + " - cannot write lifebench-0001.png: ", 0), 0u) << t;
  type(window, {"shift+F12"});
  t = wait_for_title(window, says("cannot write lifebench-0001.gif"));
  EXPECT_EQ(t.rfind(status_title(0, 0, true) + " - cannot write lifebench-0001.gif: ", 0), 0u)
      << "not recording, and told: " << t;
  // The notice goes after a few seconds; the program runs on.
  EXPECT_EQ(wait_for_title(window, status_title(0, 0, true), 10s), status_title(0, 0, true));
  EXPECT_TRUE(program.running());
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_NE(program.err().find("cannot write lifebench-0001.png"), std::string::npos) << program.err();
  EXPECT_NE(program.err().find("cannot write lifebench-0001.gif"), std::string::npos) << program.err();
}

TEST_F(WindowStatusTest, ARecordingCutShortByAFullDiskIsToldInTheTitleAndLeavesNothing) {
  // A file size limit of 200 kB stands in for a full disk.
  Child program({"/bin/sh", "-c", "ulimit -f 400; exec \"$0\" \"$@\"", kProgram, "--clock", "1000"},
                dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"shift+F12"});
  type(window, kSeed);  // the seeded world runs: large frames
  const std::string t = wait_for_title(
      window, [](const std::string& t) { return t.find("cannot write lifebench-0001.gif") != std::string::npos; });
  EXPECT_NE(t.find(" - cannot write lifebench-0001.gif: File too large"), std::string::npos) << t;
  EXPECT_EQ(t.find(" - recording"), std::string::npos) << "still recording: " << t;
  EXPECT_FALSE(fs::exists(dir_ + "/lifebench-0001.gif"));
  EXPECT_FALSE(testing::temporary_left(dir_ + "/lifebench-0001.gif"));
  type(window, {"alt+q"});
  EXPECT_EQ(program.wait(10s), 0) << program.err();
  EXPECT_NE(program.err().find("cannot write lifebench-0001.gif: File too large"), std::string::npos) << program.err();
}

TEST_F(WindowStatusTest, SigtermEndsTheProgramAndKeepsTheRecordingInProgress) {
  Child program({kProgram, "--clock", "1000"}, dir_);
  const std::string window = find_window(program);
  ASSERT_FALSE(window.empty());
  type(window, {"shift+F12"});
  type(window, kSeed);
  EXPECT_NE(wait_for_title(window, [](const std::string& t) { return t.find(" - recording") != std::string::npos; })
                .find(" - recording"),
            std::string::npos);
  std::this_thread::sleep_for(300ms);  // a few generations recorded
  kill(program.pid(), SIGTERM);
  EXPECT_EQ(program.wait(5s), 128 + SIGTERM) << program.err();
  EXPECT_FALSE(fs::exists(dir_ + "/lifebench-0001.gif.part"));
  // The recording (at the screen's own size) is complete, and from the seed on the frames show its
  // generations in order (a frame the window did not present, its
  // generation is missing: the window presents at most 60 frames a second).
  const GifFile gif = decoded_gif(dir_ + "/lifebench-0001.gif");
  World expected = seeded(1000);
  std::size_t i = 0;
  while (i < gif.frames.size() && world_in(gif.frames[i].shown) != expected) ++i;
  ASSERT_LT(i, gif.frames.size()) << "no frame of " << gif.frames.size() << " shows the seeded world";
  int generation = 0;
  for (++i; i < gif.frames.size(); ++i) {
    const World w = world_in(gif.frames[i].shown);
    const int before = generation;
    while (w != expected && generation < before + 60) {
      expected = life_step(expected);
      ++generation;
    }
    ASSERT_EQ(w, expected) << "frame " << i << " is no generation of the seed after " << before;
  }
  EXPECT_GE(generation, 2);
}

}  // namespace
}  // namespace lifebench::testing
