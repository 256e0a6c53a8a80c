// End to end: a pattern file named on the command line. The real program,
// headless, starts with the file chosen as "Read stamp from disk" chooses
// it (the same picture, the same stamp), in every format and compressed or
// not; a file that cannot be read stops it before any window, with one line
// and status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/gzip_bytes.h"
#include "support/life_world.h"
#include "support/picture_check.h"
#include "support/process.h"
#include "support/reference_rle.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

const std::string kStamp = "[/] [B] [D] [S] wait:3";

class StartPattern : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::path(LIFEBENCH_TEST_OUT) /
            (std::string("start_pattern-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
    fs::copy(LIFEBENCH_IMAGES, work_ / "images");
    rle_ = testing::file_bytes(work_ / "images/gosper.rle");
  }
  // A headless run in the work folder; answers its result.
  testing::ProcessResult run(std::vector<std::string> args, const std::string& keys, const std::string& typed = "") {
    args.insert(args.end(), {"--headless", "--keys", keys});
    return testing::run_process(LIFEBENCH_BINARY, args, typed, work_.string());
  }
  Picture picture(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png((work_ / name).string(), &p, error)) << error;
    return p;
  }
  testing::World gun_at_origin() const {
    const auto gun = testing::reference_rle(rle_);
    testing::World want{};
    if (gun) testing::place(want, *gun, 0, 0);
    return want;
  }

  fs::path work_;
  std::string rle_;
};

TEST_F(StartPattern, TheFileIsChosenAsReadStampFromDiskChoosesItInEveryFormat) {
  // The gun read at the prompt: its outline at the cursor, then stamped.
  auto r = run({}, "[P] [B] [D] [R] wait:3 snap:read.png " + kStamp + " snap:read-stamped.png", "images/gosper.rle\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(testing::world_in(picture("read-stamped.png")), gun_at_origin());

  testing::put_file_bytes(work_ / "gosper.rle.gz", testing::gzip_bytes(rle_));
  testing::put_file_bytes(work_ / "gun.txt", testing::gzip_bytes(rle_));  // compressed, whatever the name
  const std::vector<std::string> names = {"images/gosper.rle", "images/gosper.cells", "images/gosper",
                                          "gosper.rle.gz",     "gun.txt",             (work_ / "gun.txt").string(),
                                          "gosper.rle"};  // not here: found in images/
  for (const std::string& name : names) {
    r = run({name}, "[P] wait:3 snap:start.png " + kStamp + " snap:stamped.png");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_TRUE(testing::pictures_equal(picture("read.png"), picture("start.png"))) << name;
    EXPECT_EQ(testing::world_in(picture("stamped.png")), gun_at_origin()) << name;
    EXPECT_EQ(r.out, "") << name;  // no prompt, no excursion
  }
}

TEST_F(StartPattern, TheStampMovesWithTheCursorAndStampsAgain) {
  std::string keys = "[P] wait:2 " + kStamp + " ";
  for (int i = 0; i < 40; ++i) keys += "[SHIFT-ARROW-RIGHT] ";
  for (int i = 0; i < 20; ++i) keys += "[SHIFT-ARROW-DOWN] ";
  keys += "wait:3 " + kStamp + " snap:two.png";
  const auto r = run({"images/gosper.rle"}, keys);
  ASSERT_EQ(r.status, 0) << r.err;
  testing::World want = gun_at_origin();
  testing::place(want, *testing::reference_rle(rle_), 40, 20);
  EXPECT_EQ(testing::world_in(picture("two.png")), want);
}

TEST_F(StartPattern, ARuleOtherThanLifeIsToldInAPadThatTakesOneKey) {
  std::string highlife = rle_;
  highlife.replace(highlife.find("B3/S23"), 6, "B36/S23");
  testing::put_file_bytes(work_ / "life.rle", rle_);
  testing::put_file_bytes(work_ / "highlife.rle", highlife);
  // The pad stands over the menus until a key; then the picture is the one
  // a Life file gives, and the stamp the same.
  auto r = run({"highlife.rle"}, "wait:3 snap:pad.png [a] wait:3 snap:after.png [P] " + kStamp + " snap:hl.png");
  ASSERT_EQ(r.status, 0) << r.err;
  r = run({"life.rle"}, "wait:3 snap:nopad.png [P] " + kStamp + " snap:life.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(testing::pictures_equal(picture("nopad.png"), picture("pad.png")));
  EXPECT_TRUE(testing::pictures_equal(picture("nopad.png"), picture("after.png")));
  EXPECT_EQ(testing::world_in(picture("hl.png")), gun_at_origin());
  EXPECT_EQ(testing::world_in(picture("life.png")), gun_at_origin());
}

TEST_F(StartPattern, AFileThatCannotBeReadStopsTheProgramWithOneLineBeforeAnyWindow) {
  const std::string gz = testing::gzip_bytes(rle_);
  testing::put_file_bytes(work_ / "cut.rle.gz", gz.substr(0, gz.size() / 2));
  testing::put_file_bytes(work_ / "words.txt", "not a pattern at all\n");
  testing::put_file_bytes(work_ / "bad.rle", "x = 3, y = 3\nbo$2bo$3o?\n");
  testing::put_file_bytes(work_ / "cut\x1b.gz", gz.substr(0, gz.size() / 2));
  testing::put_file_bytes(work_ / "bad\x1b.rle", "x = 3, y = 3\nbo$2bo$3o\x1b[2J\n");
  struct Case {
    std::string name, says;
  } cases[] = {
      {"missing.rle", "lifebench: cannot open missing.rle: No such file or directory\n"},
      {"images", "lifebench: cannot open images: a directory, not a regular file\n"},
      {"cut.rle.gz", "lifebench: cannot read cut.rle.gz: gzip data ends early\n"},
      {"words.txt", "lifebench: words.txt: "},
      {"bad.rle", "lifebench: bad.rle: line 2"},
      {"cut\x1b.gz", "lifebench: cannot read cut\\x1B.gz: gzip data ends early\n"},
      {"bad\x1b.rle", "lifebench: bad\\x1B.rle: line 2: unexpected character '\\x1B'\n"},
      {"no\nsuch\x01.rle", "lifebench: cannot open no\\nsuch\\x01.rle: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    fs::remove(work_ / "end.png");
    const auto r = run({c.name, "--snapshot", "end.png"}, "[P] wait:2");
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_FALSE(fs::exists(work_ / "end.png")) << c.name << ": the program started";
  }
}

}  // namespace
}  // namespace lifebench
