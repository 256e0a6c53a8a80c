// End-to-end: a headless run tells by its exit status whether it wrote every
// picture and recording it was asked for, and a key file that cannot be
// read, or a bad recording option, is a bad command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/picture_check.h"
#include "support/process.h"

namespace lifebench {
namespace {

// Starts the real program as a child process and judges it by three things: its exit status, its
// stderr text and the files left on disk. The tests agree on the statuses: 0 when the run wrote
// what it was asked for, 1 when an output failed though the run went on, 2 when the command line
// was refused. Output names are shared between runs of the test binary, so a test that takes a
// file's existence as proof removes it first. Tests about keeping an old file write that file
// beforehand and read it back afterwards.
std::string out_path(const std::string& name) { return testing::test_output_dir("exit-status") + "/" + name; }

// Passes the arguments on exactly as given and does not add --headless, which lets a case leave
// that option out on purpose.
testing::ProcessResult run(const std::vector<std::string>& args) {
  return testing::run_process(LIFEBENCH_BINARY, args);
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and empty
// text gives 0.
int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// One combination of failing outputs. The name in `what` also goes into the output file names and
// the test name, so it must be unique among the cases.
struct PictureCase {
  std::string what;
  bool snap_bad;      // a snap: token names a path that cannot be written
  bool snapshot_bad;  // --snapshot names one
  bool quit;          // the run ends through Alt-Q rather than the end of the script
};

// googletest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }

class PictureFailures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFailures, AreToldAndTheRunGoesOnAndEndsWithStatusOne) {
  const PictureCase& c = GetParam();
  // A parent directory that does not exist makes the write fail for root too, whom a directory
  // without write permission would not stop.
  const std::string bad_snap = "/no/such/dir/snap.png", bad_final = "/no/such/dir/final.png";
  const std::string good_snap = out_path(c.what + "-snap.png"), good_final = out_path(c.what + "-final.png");
  const std::string later = out_path(c.what + "-later.png");
  // Pictures left by an earlier run would satisfy the existence checks below, and would break the
  // ones that expect no file.
  for (const auto& p : {good_snap, good_final, later}) std::filesystem::remove(p);
  // A picture at the start, then one after a few keys: the second shows the
  // run went on past a failed first.
  std::string keys = "snap:" + (c.snap_bad ? bad_snap : good_snap) + " [P] wait:3 snap:" + later;
  if (c.quit) keys += " [ALT-Q]";
  auto r = run({"--headless", "--snapshot", c.snapshot_bad ? bad_final : good_final, "--keys", keys});

  const bool any_bad = c.snap_bad || c.snapshot_bad;
  // One failure or two give the same status; only the stderr text tells them apart.
  EXPECT_EQ(r.status, any_bad ? 1 : 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(later)) << "the run stopped at the failed picture";
  // Compared with the flag rather than just expected, so a message about a picture that did not
  // fail is an error too.
  EXPECT_EQ(r.err.find("cannot write " + bad_snap) != std::string::npos, c.snap_bad) << r.err;
  EXPECT_EQ(r.err.find("cannot write " + bad_final) != std::string::npos, c.snapshot_bad) << r.err;
  // One line for each failure and nothing else: "both" expects 1 + 1 = 2 lines, "all-written"
  // expects 0.
  EXPECT_EQ(lines(r.err), int{c.snap_bad} + int{c.snapshot_bad}) << r.err;
  // When the snap is bad, the good name was never put in the key script, so the file removed above
  // must still be absent.
  EXPECT_EQ(std::filesystem::exists(good_snap), !c.snap_bad);
  EXPECT_EQ(std::filesystem::exists(good_final), !c.snapshot_bad);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFailures,
                         ::testing::Values(PictureCase{"all-written", false, false, false},
                                           PictureCase{"all-written-quit", false, false, true},
                                           PictureCase{"snap", true, false, false},
                                           PictureCase{"snap-quit", true, false, true},
                                           PictureCase{"snapshot", false, true, false},
                                           PictureCase{"snapshot-quit", false, true, true},
                                           PictureCase{"both", true, true, false}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // googletest allows only letters, digits and underscores in a
                           // parameter's name, so "all-written-quit" becomes "all_written_quit".
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

TEST(KeyFile, ThatCannotBeReadIsABadCommandLine) {
  // A directory opens but cannot be read; /proc/self/mem fails to read at
  // its start.
  for (const std::string file : {"/etc", "/proc/self/mem", "/no/such/keys.txt"}) {
    auto r = run({"--headless", "--keys-file", file});
    EXPECT_EQ(r.status, 2) << file << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_NE(r.err.find("--keys-file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  }
}

TEST(KeyFile, ThatCanBeReadIsPlayed) {
  const std::string keys = out_path("keys.txt"), after = out_path("after-keys.png");
  std::filesystem::remove(after);
  {
    std::FILE* f = std::fopen(keys.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string text = "[P] wait:2\r\nsnap:" + after + "\r\n";
    std::fwrite(text.data(), 1, text.size(), f);
    // Closing flushes the text to disk; the child started below could otherwise read an empty
    // file.
    std::fclose(f);
  }
  auto r = run({"--headless", "--keys-file", keys});
  EXPECT_EQ(r.status, 0) << r.err;
  // Status 0 alone would not show that the keys were played; the picture can only come from the
  // snap: step in the file.
  EXPECT_TRUE(std::filesystem::exists(after));
}

TEST(Recording, BadValuesAreOneLineAndStatusTwo) {
  // The refused forms: a wrong extension, an extension with no name before it, no value at all,
  // delays of 1, "soon" and 70000, and --record without --headless.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--record", "run.png"},
           {"--headless", "--record", ".gif"},
           {"--headless", "--record"},
           {"--headless", "--record", "x.gif", "--record-delay", "1"},
           {"--headless", "--record", "x.gif", "--record-delay", "soon"},
           {"--headless", "--record-delay", "70000"},
           {"--record", "x.gif"}}) {
    auto r = run(args);
    EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // Also matches a message that names --record-delay, since that begins with the same text.
    EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("x.gif"));
  }
}

TEST(Outputs, AnyTwoToOneNameAreOneLineAndStatusTwo) {
  // Each pair of the run's outputs under one name (the second as "./x"):
  // refused before anything is written (a .gif, which --record needs).
  const std::string name = out_path("one-name.gif");
  std::filesystem::remove(name);
  const std::vector<std::string> options = {"--population", "--clipboard", "--snapshot", "--record"};
  // Starting j after i takes each pair once and never an option with itself: 4 options give 6
  // runs.
  for (std::size_t i = 0; i < options.size(); ++i)
    for (std::size_t j = i + 1; j < options.size(); ++j) {
      // A different string for the same file, ending in "/./one-name.gif", so comparing the two
      // names as text would not find the clash.
      const std::string other = out_path("./one-name.gif");
      auto r = run({"--headless", options[i], name, options[j], other});
      EXPECT_EQ(r.status, 2) << options[i] << " " << options[j] << ": " << r.err;
      EXPECT_EQ(lines(r.err), 1) << r.err;
      EXPECT_NE(r.err.find("name the same file"), std::string::npos) << r.err;
      EXPECT_FALSE(std::filesystem::exists(name)) << options[i] << " " << options[j];
    }
}

TEST(Outputs, ACopyToAClipboardFileThatCannotBeWrittenEndsWithStatusOneAndKeepsTheOldFile) {
  // The file size limit stands in for a full disk; a seeded world marked
  // whole is more than it lets through.
  const std::string clip = out_path("full-clipboard.rle");
  {
    std::ofstream old(clip, std::ios::binary);
    old << "x = 1, y = 1\no!\n";
  }
  const std::string seed = "[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]";
  // With sh -c, the first argument after the script becomes $0, here the program, and the rest
  // become "$@". The exec keeps the limit and makes the status the program's own. POSIX counts
  // ulimit -f in 512-byte blocks, so 2 allows 1024 bytes.
  auto r = testing::run_process("/bin/sh", {"-c", "ulimit -f 2; exec \"$0\" \"$@\"", LIFEBENCH_BINARY, "--headless",
                                            "--clock", "5", "--clipboard", clip, "--keys",
                                            "[P] " + seed + " wait:2 do:mark-world wait:2 do:copy wait:2"});
  EXPECT_EQ(r.status, 1) << r.err;
  // Compares all of stderr, so a second message or a different reason fails the test. The reason
  // is the system's text for EFBIG.
  EXPECT_EQ(r.err, "lifebench: cannot write " + clip + ": File too large\n");
  EXPECT_FALSE(testing::temporary_left(clip));
  std::ifstream in(clip);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "x = 1, y = 1");
}

TEST(Recording, ThatCannotBeWrittenIsToldAndTheRunEndsWithStatusOne) {
  const std::string later = out_path("after-failed-record.png");
  std::filesystem::remove(later);
  // The snap: step comes after the waits, so its picture shows that the keys were still played
  // although the recording could not be written.
  auto r = run({"--headless", "--record", "/no/such/dir/run.gif", "--keys", "[P] wait:3 snap:" + later});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("cannot write /no/such/dir/run.gif"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(later)) << "the run stopped at the failed recording";
}

TEST(Recording, CutShortByAFullDiskIsToldKeepsTheFileThatWasThereAndEndsWithStatusOne) {
  // The file size limit stands in for a full disk: writes past it fail.
  const std::string path = out_path("cut-short.gif"), later = out_path("after-cut-short.png");
  std::filesystem::remove(later);
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Fatal, unlike the checks after the run, because writing through a null FILE would crash the
    // test binary.
    ASSERT_NE(f, nullptr);
    std::fputs("the recording before", f);
    std::fclose(f);
  }
  const std::string seed_and_run =
      "[ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]";
  // 100 blocks are 51200 bytes. The limit holds for each file separately, so the recording can run
  // into it while the picture taken afterwards still fits.
  auto r = testing::run_process("/bin/sh", {"-c", "ulimit -f 100; exec \"$0\" \"$@\"", LIFEBENCH_BINARY,
                                            "--headless", "--clock", "5", "--record", path, "--keys",
                                            seed_and_run + " wait:60 snap:" + later});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "lifebench: cannot write " + path + ": File too large\n");
  EXPECT_TRUE(std::filesystem::exists(later)) << "the run stopped at the failed recording";
  EXPECT_FALSE(testing::temporary_left(path));
  std::ifstream in(path);
  std::string kept;
  std::getline(in, kept);
  // The old text has no newline, so getline returns the whole of it, and anything appended to that
  // line would show here.
  EXPECT_EQ(kept, "the recording before");
}

}  // namespace
}  // namespace lifebench
