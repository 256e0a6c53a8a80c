// End to end: a pattern file named on the command line. The real program,
// headless, starts with the pattern stamped at once, centred, the stamp in
// hand hanging at the cursor on its top-left cell for more, in every format
// and compressed or not; one larger than the world keeps its middle and
// says so; a file that cannot be read stops it before any window, with one
// line and status 2.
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
// The 36 x 9 gun centred in the 136 x 60 world.
constexpr int kGunLeft = 50, kGunTop = 25;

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
  // The picture with the cursor's blinking pixels at the gun's top-left
  // cell dark: where the cursor stands when the gun has opened.
  Picture without_cursor(const std::string& name) {
    Picture p = picture(name);
    for (int y : {36 + 5 * kGunTop, 37 + 5 * kGunTop})
      for (int x : {17 + 5 * kGunLeft, 18 + 5 * kGunLeft})
        if (!p.pixels.empty()) p.pixels[static_cast<std::size_t>(y) * p.width + x] = 0;
    return p;
  }
  testing::World gun_at(int col, int row) const {
    const auto gun = testing::reference_rle(rle_);
    testing::World want{};
    if (gun) testing::place(want, *gun, col, row);
    return want;
  }

  fs::path work_;
  std::string rle_;
};

TEST_F(StartPattern, TheFileOpensStampedCentredInEveryFormat) {
  testing::put_file_bytes(work_ / "gosper.rle.gz", testing::gzip_bytes(rle_));
  testing::put_file_bytes(work_ / "gun.txt", testing::gzip_bytes(rle_));  // compressed, whatever the name
  const std::vector<std::string> names = {"images/gosper.rle", "images/gosper.cells", "images/gosper",
                                          "gosper.rle.gz",     "gun.txt",             (work_ / "gun.txt").string(),
                                          "gosper.rle"};  // not here: found in images/
  auto r = run({names.front()}, "[P] wait:3 snap:first.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testing::world_in(picture("first.png")), gun_at(kGunLeft, kGunTop));
  for (const std::string& name : names) {
    // Stamped again where it opened: the same world.
    r = run({name}, "[P] wait:3 snap:start.png " + kStamp + " snap:stamped.png");
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_TRUE(testing::pictures_equal(without_cursor("first.png"), without_cursor("start.png"))) << name;
    EXPECT_EQ(testing::world_in(picture("stamped.png")), gun_at(kGunLeft, kGunTop)) << name;
    EXPECT_EQ(r.out, "") << name;  // no prompt, no excursion
  }
}

TEST_F(StartPattern, TheStampStaysInHandMovesWithTheCursorAndStampsAgain) {
  std::string keys = "[P] wait:2 ";
  for (int i = 0; i < 40; ++i) keys += "[SHIFT-ARROW-RIGHT] ";
  for (int i = 0; i < 20; ++i) keys += "[SHIFT-ARROW-DOWN] ";
  keys += "wait:3 " + kStamp + " snap:two.png";
  const auto r = run({"images/gosper.rle"}, keys);
  ASSERT_EQ(r.status, 0) << r.err;
  testing::World want = gun_at(kGunLeft, kGunTop);
  testing::place(want, *testing::reference_rle(rle_), kGunLeft + 40, kGunTop + 20);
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
  EXPECT_FALSE(testing::pictures_equal(without_cursor("nopad.png"), without_cursor("pad.png")));
  EXPECT_TRUE(testing::pictures_equal(without_cursor("nopad.png"), without_cursor("after.png")));
  EXPECT_EQ(testing::world_in(picture("hl.png")), gun_at(kGunLeft, kGunTop));
  EXPECT_EQ(testing::world_in(picture("life.png")), gun_at(kGunLeft, kGunTop));
}

TEST_F(StartPattern, APatternLargerThanTheWorldKeepsItsMiddleAndSaysSo) {
  // 200 x 80 cells: a live cell at each corner of its middle 136 x 60
  // (columns 32 and 167, rows 10 and 69), and three in row 0, above it.
  std::string rle = "#C larger than the world\nx = 200, y = 80, rule = B3/S23\n";
  rle += "31b2o134bo$9$";              // row 0: columns 31, 32 and 167
  rle += "32bo134bo$58$32bo134bo!\n";  // rows 10 and 69: columns 32 and 167
  testing::put_file_bytes(work_ / "big.rle", rle);
  const auto big = testing::reference_rle(rle);
  ASSERT_TRUE(big);
  testing::World want{};
  for (const auto& [c, r] : big->live)
    if (c >= 32 && c < 168 && r >= 10 && r < 70) want[r - 10][c - 32] = true;
  ASSERT_EQ(testing::live(want), 4) << "the fixture's middle holds its four corners";

  auto r = run({"big.rle"}, "wait:3 snap:pad.png [a] wait:3 snap:after.png [P] wait:3 snap:world.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(testing::pictures_equal(picture("pad.png"), picture("after.png"))) << "a pad says what was kept";
  EXPECT_EQ(testing::world_in(picture("world.png")), want);

  // Golly's 960 x 981 gun, which used to open as an empty world.
  const std::string golly = "/usr/share/golly/Patterns/Life/Guns/infinite-Corderships-gun.rle.gz";
  if (!fs::exists(golly)) GTEST_SKIP() << golly << " is not installed";
  r = run({golly}, "wait:3 snap:golly-pad.png [a] wait:3 [P] wait:3 snap:golly.png");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(testing::live(testing::world_in(picture("golly.png"))), 100);
  EXPECT_FALSE(testing::pictures_equal(picture("golly-pad.png"), picture("golly.png")));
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
