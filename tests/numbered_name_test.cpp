// The window's picture and recording names: numbered on past 9999, and
// never a file that is there already.
#include "capture/numbered_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

// Each test runs inside its own empty directory, because the names claimed are relative and their
// numbers depend on what is already there. The directory is named after the running test, so tests
// do not see one another's files.
class NumberedName : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::test_output_dir("numbered-" +
                                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an earlier run would push the next number up, so they go first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The current directory belongs to the whole process; it is kept here so that TearDown can put
    // it back.
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(old_); }
  // A failed claim is reported with its error and gives "", so the test goes on and fails at its
  // own comparison too.
  std::string claim(const char* ext) {
    std::string error;
    const auto name = claim_numbered_name(ext, error);
    EXPECT_TRUE(name) << error;
    return name.value_or("");
  }
  std::string dir_;
  fs::path old_;
};

TEST_F(NumberedName, NumbersGoOnPastTheHighestOfTheirKind) {
  struct Case {
    std::vector<std::string> present;
    const char* ext;
    std::string claimed;
  } cases[] = {
      {{}, ".png", "lifebench-0001.png"},
      {{"lifebench-0007.png", "lifebench-0030.gif"}, ".png", "lifebench-0008.png"},
      {{"lifebench-0007.png", "lifebench-0030.gif"}, ".gif", "lifebench-0031.gif"},
      {{"lifebench-9999.png"}, ".png", "lifebench-10000.png"},
      {{"lifebench-9999.png", "lifebench-10000.png"}, ".png", "lifebench-10001.png"},
      {{"lifebench-123.png", "lifebench-00x9.png", "lifebench-0005.png.bak"}, ".png", "lifebench-0001.png"},
  };
  for (const Case& c : cases) {
    // The entries are gathered into a vector first, so nothing is removed while the directory is
    // still being walked.
    for (const auto& e : std::vector<fs::path>(fs::directory_iterator("."), fs::directory_iterator())) fs::remove(e);
    for (const std::string& name : c.present) testing::put_file_bytes(name, "mine");
    EXPECT_EQ(claim(c.ext), c.claimed);
    for (const std::string& name : c.present) EXPECT_EQ(testing::file_bytes(name), "mine") << name;
    EXPECT_TRUE(fs::is_regular_file(c.claimed));
  }
}

TEST_F(NumberedName, EveryClaimIsANewFileAndAnUnwrittenOneIsGivenBack) {
  const std::string first = claim(".gif"), second = claim(".gif");
  EXPECT_EQ(first, "lifebench-0001.gif");
  EXPECT_EQ(second, "lifebench-0002.gif");
  // A link where the next name would be is not written through.
  fs::create_symlink("elsewhere", "lifebench-0003.gif");
  EXPECT_EQ(claim(".gif"), "lifebench-0004.gif");
  EXPECT_FALSE(fs::exists("elsewhere"));
  testing::put_file_bytes(first, "GIF89a");
  release_numbered_name(first);
  // Only the second name is still empty: the first now holds six bytes, and releasing it must
  // leave it in place.
  release_numbered_name(second);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
}  // namespace lifebench
