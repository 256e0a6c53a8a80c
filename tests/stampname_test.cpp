// Where a stamp named without its folder is found: as given, in images/,
// then in the installed samples, in that order, and never elsewhere.
#include "cells/stampname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

class StampName : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::test_output_dir(std::string("stampname-") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/work/images");
    fs::create_directories(dir_ + "/samples");
    old_cwd_ = fs::current_path();
    fs::current_path(dir_ + "/work");
  }
  void TearDown() override { fs::current_path(old_cwd_); }
  static void put(const std::string& p) { testing::put_file_bytes(p, "1 1\r\n*\r\n"); }
  std::string samples() const { return dir_ + "/samples"; }

  std::string dir_;
  fs::path old_cwd_;
};

TEST_F(StampName, LooksAsGivenThenInImagesThenInTheSamples) {
  put("here");
  put("images/here");
  put("images/glider");
  put(samples() + "/glider");
  put(samples() + "/gosper.rle");
  fs::create_directories("images/sub");
  put("images/sub/deep");
  put(samples() + "/deep");
  fs::create_symlink("nowhere", "dangling");
  put(samples() + "/dangling");
  put(samples() + "/images");
  struct Case {
    std::string name, path;
  } cases[] = {
      {"here", "here"},                                  // as given wins
      {"glider", "images/glider"},                       // images/ before the samples
      {"gosper.rle", samples() + "/gosper.rle"},         // then the samples
      {"missing", "missing"},                            // nowhere: as given, for its reason
      {"", ""},                                          // an empty name is not a folder
      {"images/glider", "images/glider"},                // a folder part: as given
      {"sub/deep", "sub/deep"},                          // ... even when not there
      {"./gosper.rle", "./gosper.rle"},
      {"/no/such/glider", "/no/such/glider"},
      {"dangling", "dangling"},                          // something is there: its reason is told
      {"images", "images"},                              // a folder is there too
  };
  for (const Case& c : cases) EXPECT_EQ(find_stamp(c.name, samples()), c.path) << c.name;
  EXPECT_EQ(find_stamp("gosper.rle", ""), "gosper.rle");  // no samples folder
}

TEST_F(StampName, TheImagesFolderIsLookedForInTheWorkingDirectory) {
  EXPECT_TRUE(has_images_folder());
  fs::remove_all("images");
  EXPECT_FALSE(has_images_folder());
  put("images");  // a file of that name is no folder
  EXPECT_FALSE(has_images_folder());
  put(samples() + "/glider");
  EXPECT_EQ(find_stamp("glider", samples()), samples() + "/glider");
}

}  // namespace
}  // namespace lifebench
