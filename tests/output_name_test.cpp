#include "platform/output_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/picture_check.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

TEST(SameOutputName, IsTheSameNameInTheSameFolder) {
  const std::string dir = testing::test_output_dir("output_name");
  fs::remove_all(dir);
  fs::create_directories(dir + "/sub");
  std::ofstream(dir + "/there.gif") << "x";
  fs::create_symlink("there.gif", dir + "/link.gif");
  fs::create_hard_link(dir + "/there.gif", dir + "/sub/hard.gif");
  fs::create_symlink("sub", dir + "/subdir");
  fs::create_directories(dir + "/sub/deeper");
  fs::create_symlink("sub/deeper", dir + "/away");
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"/a.gif", "/a.gif", true},
      {dir + "/missing.gif", dir + "/./missing.gif", true},
      {dir + "/missing.gif", dir + "/sub/../missing.gif", true},
      {dir + "/sub/new.gif", dir + "/subdir/new.gif", true},
      {dir + "/sub/new.gif", dir + "/subdir/../sub/new.gif", true},
      // ".." after a link leads out of where the link leads, not back.
      {dir + "/away/../x.gif", dir + "/sub/x.gif", true},
      {dir + "/away/../x.gif", dir + "/x.gif", false},
      // A write replaces a link at the name, and gives a hard link a file
      // of its own.
      {dir + "/there.gif", dir + "/link.gif", false},
      {dir + "/there.gif", dir + "/sub/hard.gif", false},
      {dir + "/a.gif", dir + "/b.gif", false},
      {dir + "/a.gif", dir + "/sub/a.gif", false},
      {dir + "/a.gif", dir + "/a.GIF", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_output_name(c.a, c.b), c.same) << c.a << " and " << c.b;
    EXPECT_EQ(same_output_name(c.b, c.a), c.same) << c.b << " and " << c.a;
  }
}

TEST(SameOutputName, TakesARelativeNameFromTheCurrentDirectory) {
  const std::string dir = testing::test_output_dir("output_name_relative");
  fs::create_directories(dir);
  const fs::path was = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(same_output_name("x.gif", dir + "/x.gif"));
  EXPECT_TRUE(same_output_name("x.gif", "./x.gif"));
  EXPECT_FALSE(same_output_name("x.gif", "/x.gif"));
  fs::current_path(was);
}

}  // namespace
}  // namespace lifebench
