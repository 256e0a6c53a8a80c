// The editing additions end to end: the real program, headless, driven by
// key scripts with do: actions and pointer steps, a test clipboard
// (--clipboard FILE), and the worlds read from its pictures and compared
// with the tests' own reading of the patterns (support/reference_rle.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "support/file_bytes.h"
#include "support/life_world.h"
#include "support/picture_check.h"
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

  fs::path work_;
};

World shifted(const World& w, int dc, int dr) {
  World out{};
  for (int r = 0; r < testing::kWorldRows; ++r)
    for (int c = 0; c < testing::kWorldColumns; ++c)
      if (w[r][c]) out[(r + dr) % testing::kWorldRows][(c + dc) % testing::kWorldColumns] = true;
  return out;
}

TEST_F(Editing, DebugPasteTurn) {
  testing::put_file_bytes(clip(), testing::file_bytes(work_ / "images/glider.rle"));
  auto r = run({"--clipboard", clip()}, "[P] wait:2 do:paste wait:2 snap:p.png do:rotate-right wait:2 snap:q.png [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-RIGHT] wait:2 [/] [B] [D] [S] wait:2 snap:r.png");
  ASSERT_EQ(r.status, 0) << r.err;
  for (auto n : {"p.png", "q.png", "r.png"}) {
    auto rows = testing::rows_of(world(n), 60, 80, 24, 34);
    std::string all;
    for (auto& x : rows) all += x + "\n";
    std::printf("%s\n%s\n", n, all.c_str());
  }
}

}  // namespace
}  // namespace lifebench
