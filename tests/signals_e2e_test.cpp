// Signals end a headless run as Exit does, end to end: the real program,
// blocked where a run blocks (the stamp prompt reading standard input, a
// command it runs, or just running the world), gets SIGTERM, SIGINT or
// SIGHUP and must end at once with status 128 + the signal, its recording
// finished and kept, its snapshot written and no temporary file left.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "capture/png.h"
#include "support/gif_decode.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"
#include "support/window_fixture.h"

namespace lifebench::testing {
namespace {

const std::string kProgram = LIFEBENCH_BINARY;
// Pause, then Seed from the top-level bar: the seeded world stands still.
const std::string kSeedPaused =
    "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:3";
// The same world left running.
const std::string kSeedAndRun = kSeedPaused + " [/] [R] wait:3";
const std::string kReadStamp = " [/] [B] [D] [R]";
const std::string kPrompt = "Enter the base file name: ";

struct Ending {
  int sig;
  const char* name;
};
const Ending kEndings[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

class EndingSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_output_dir("signals/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }

  // The program headless in the test's directory, recording and writing a
  // snapshot at its end, with standard input on a pipe kept open.
  std::vector<std::string> program(const std::string& keys) const {
    return {kProgram, "--headless", "--clock", "1000", "--record", gif(), "--snapshot", png(), "--keys", keys};
  }
  std::string gif() const { return dir_ + "/run.gif"; }
  Picture snapshot() const {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png(png(), &p, error)) << error;
    return p;
  }
  std::string png() const { return dir_ + "/end.png"; }

  // The run has ended as Exit ends it: the snapshot written, the recording
  // complete and ending with the snapshot's screen, nothing else left.
  void expect_ended_as_exit(int frames_at_least) {
    const Picture end = snapshot();
    ASSERT_GT(end.width, 0) << "no snapshot";
    const GifFile recording = decoded_gif(gif());
    ASSERT_GE(recording.frames.size(), static_cast<std::size_t>(frames_at_least));
    EXPECT_TRUE(pictures_equal(end, recording.frames.back().shown)) << "the recording's last frame";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"end.png", "run.gif"}));
  }

  std::string dir_;
};

TEST_F(EndingSignals, EachEndsARunWaitingAtThePromptAsExitDoes) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    SetUp();
    Child run(program(kSeedPaused + kReadStamp), dir_);
    ASSERT_TRUE(run.wait_for_line(kPrompt, 10s)) << "no prompt; printed: " << run.out() << run.err();
    std::this_thread::sleep_for(100ms);  // into the read itself
    ASSERT_TRUE(run.running());
    kill(run.pid(), e.sig);
    EXPECT_EQ(run.wait(5s), 128 + e.sig) << run.err();
    EXPECT_EQ(run.err(), "");
    ASSERT_NO_FATAL_FAILURE(expect_ended_as_exit(2));
    EXPECT_EQ(world_in(snapshot()), seeded(1000));
  }
}

TEST_F(EndingSignals, OfTwoInARowTheFirstDecides) {
  // Sent back to back, the second comes while the first is being noted (or
  // both wait together and the first is taken first, the lower number);
  // either way the status is the first's. Ten runs a pair, since the
  // second's moment varies.
  const std::pair<Ending, Ending> pairs[] = {{kEndings[2], kEndings[0]}, {kEndings[1], kEndings[0]},
                                             {kEndings[2], kEndings[1]}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(first.name) + " then " + second.name);
    for (int i = 0; i < 10; ++i) {
      SetUp();
      Child run(program(kSeedPaused + kReadStamp), dir_);
      ASSERT_TRUE(run.wait_for_line(kPrompt, 10s)) << "no prompt; printed: " << run.out() << run.err();
      kill(run.pid(), first.sig);
      kill(run.pid(), second.sig);
      ASSERT_EQ(run.wait(5s), 128 + first.sig) << "run " << i << run.err();
    }
    expect_ended_as_exit(2);
  }
}

TEST_F(EndingSignals, ARunningWorldEndsWithItsRecordingKept) {
  Child run(program(kSeedAndRun + " wait:100000000"), dir_);
  run.close_input();
  // Some generations go by, recorded as they come.
  const auto end = std::chrono::steady_clock::now() + 10s;
  std::error_code ec;
  while ((fs::file_size(gif() + ".part", ec) < 20000 || ec) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(20ms);
  kill(run.pid(), SIGTERM);
  EXPECT_EQ(run.wait(5s), 128 + SIGTERM) << run.err();
  ASSERT_NO_FATAL_FAILURE(expect_ended_as_exit(3));
  // From the seed on, every frame shows the one before or its successor.
  const GifFile recording = decoded_gif(gif());
  World expected = seeded(1000);
  std::size_t i = 0;
  while (i < recording.frames.size() && world_in(recording.frames[i].shown) != expected) ++i;
  ASSERT_LT(i, recording.frames.size()) << "no frame shows the seeded world";
  int generations = 0;
  for (; i < recording.frames.size(); ++i) {
    const World w = world_in(recording.frames[i].shown);
    if (w == expected) continue;
    expected = life_step(expected);
    ASSERT_EQ(w, expected) << "frame " << i;
    ++generations;
  }
  EXPECT_GE(generations, 2);
}

TEST_F(EndingSignals, TermEndsALongRunInTheLargestWorldAtOnce) {
  // A world of 4096 x 4096, where a generation takes about a millisecond
  // (many more sanitized) and 4096 of them seconds: run on and on, empty,
  // and searched for a repetition from the R-pentomino, whose gliders fly
  // off for thousands of generations before anything comes round.
  for (const std::vector<std::string>& run_for :
       {std::vector<std::string>{"--generations", "1000000000"},
        std::vector<std::string>{"--until-repeat", "1000000000", std::string(LIFEBENCH_IMAGES) + "/rpento"}}) {
    SCOPED_TRACE(run_for[0]);
    std::vector<std::string> args = {kProgram, "--headless", "--world", "4096x4096"};
    args.insert(args.end(), run_for.begin(), run_for.end());
    Child run(args, dir_);
    run.close_input();
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(run.running()) << run.err();
    kill(run.pid(), SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(run.wait(30s), 128 + SIGTERM) << run.err();
    // Well within a second here; the bound leaves room for a slow build.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
  }
}

// Utilities, Disk, DOS shell: an interactive shell on the program's own
// standard input, which stays open.
const std::string kShell = " [/] [U] [D] [D]";
const Child::Env kPlainShell{{{"SHELL", "/bin/sh"}, {"PS1", "$ "}}, {"COMSPEC", "ENV"}};

// The children `pid` has once some are there, or none after 10 s.
std::vector<pid_t> children_started(pid_t pid) {
  std::vector<pid_t> children;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while ((children = children_of(pid)).empty() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(20ms);
  return children;
}

TEST_F(EndingSignals, TermAndHangUpEndACommandAndTheRun) {
  for (const Ending& e : {kEndings[0], kEndings[2]}) {
    SCOPED_TRACE(e.name);
    SetUp();
    Child run(program(kSeedPaused + kShell), dir_, kPlainShell);
    const std::vector<pid_t> shell = children_started(run.pid());
    ASSERT_EQ(shell.size(), 1u) << "no shell started";
    kill(run.pid(), e.sig);
    EXPECT_EQ(run.wait(5s), 128 + e.sig) << run.err();
    EXPECT_TRUE(ends_within(shell[0], 2s)) << "the shell still runs";
    expect_ended_as_exit(2);
  }
}

TEST_F(EndingSignals, TermAndHangUpEndWhatTheCommandStarted) {
  // The shell reads its command from standard input, a pipe: it runs in the
  // shell's own process group, which the hang-up must reach as a whole.
  for (const Ending& e : {kEndings[0], kEndings[2]}) {
    SCOPED_TRACE(e.name);
    SetUp();
    Child run(program(kSeedPaused + kShell), dir_, kPlainShell);
    const std::vector<pid_t> shell = children_started(run.pid());
    ASSERT_EQ(shell.size(), 1u) << "no shell started";
    run.send("sleep 314\n");
    const std::vector<pid_t> command = children_started(shell[0]);
    ASSERT_EQ(command.size(), 1u) << "the shell started no command";
    kill(run.pid(), e.sig);
    EXPECT_EQ(run.wait(5s), 128 + e.sig) << run.err();
    EXPECT_TRUE(ends_within(shell[0], 2s)) << "the shell still runs";
    const bool ended = ends_within(command[0], 2s);
    EXPECT_TRUE(ended) << "the shell's command still runs";
    if (!ended) kill(command[0], SIGKILL);
    expect_ended_as_exit(2);
  }
}

TEST_F(EndingSignals, AnInterruptWhileACommandRunsIsLeftToTheCommand) {
  // As for any program that runs commands (system()): the interrupt ends
  // the command, and the run goes on to its end.
  Child run(program(kSeedPaused + kShell + " wait:2"), dir_, kPlainShell);
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (children_of(run.pid()).empty() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
  ASSERT_EQ(children_of(run.pid()).size(), 1u) << "no shell started";
  kill(run.pid(), SIGINT);
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(run.running()) << "status " << run.wait(0ms);
  run.send("echo from the shell\n");
  run.close_input();
  EXPECT_EQ(run.wait(10s), 0) << run.err();
  EXPECT_NE(run.out().find("from the shell"), std::string::npos) << run.out();
  expect_ended_as_exit(2);
}

TEST_F(EndingSignals, OneIgnoredWhenTheProgramStartsStaysIgnored) {
  std::vector<std::string> argv = program(kSeedPaused + kReadStamp);
  argv.insert(argv.begin(), {"/bin/sh", "-c", "trap '' HUP; exec \"$@\"", "sh"});
  Child run(argv, dir_);
  ASSERT_TRUE(run.wait_for_line(kPrompt, 10s)) << "no prompt; printed: " << run.out() << run.err();
  kill(run.pid(), SIGHUP);
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(run.running()) << "ended by the ignored SIGHUP: status " << run.wait(0ms);
  kill(run.pid(), SIGTERM);
  EXPECT_EQ(run.wait(5s), 128 + SIGTERM) << run.err();
  expect_ended_as_exit(2);
}

}  // namespace
}  // namespace lifebench::testing
