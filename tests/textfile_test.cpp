#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lifebench {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("textfile_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void put(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(TextFileTest, DosTextDropsCarriageReturnsAndEndsAtControlZ) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"3 3\r\n.*.\r\n", "3 3\n.*.\n"},
      {"a\rb\r\r\nc", "ab\nc"},
      {"ab\x1a" "cd\r\n", "ab"},
      {"", ""},
      {std::string("x\0y", 3), std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    put(path("f"), c.bytes);
    std::string error;
    auto text = read_dos_text(path("f"), 1 << 20, error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(*text, c.text);
  }
}

TEST_F(TextFileTest, UnreadableFilesAreReportedWithTheirName) {
  std::string error;
  EXPECT_FALSE(read_dos_text(path("missing"), 1 << 20, error).has_value());
  EXPECT_NE(error.find("missing"), std::string::npos);
  error.clear();
  EXPECT_FALSE(read_dos_text(dir_.string(), 1 << 20, error).has_value());  // a directory
  EXPECT_FALSE(error.empty());
}

TEST_F(TextFileTest, DosLineEnds) {
  EXPECT_EQ(with_dos_line_ends("1 1\n*\n"), "1 1\r\n*\r\n");
  EXPECT_EQ(with_dos_line_ends("no break"), "no break");
}

TEST_F(TextFileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  put(path("t"), "old");
  std::string error;
  ASSERT_TRUE(write_file_atomically(path("t"), "new text", error)) << error;
  EXPECT_EQ(get(path("t")), "new text");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(TextFileTest, FailedWritesKeepTheOldFile) {
  // A directory where the file should go.
  fs::create_directory(path("d"));
  std::string error;
  EXPECT_FALSE(write_file_atomically(path("d"), "x", error));
  EXPECT_TRUE(fs::is_directory(path("d")));
  // No such directory.
  EXPECT_FALSE(write_file_atomically(path("nodir/x"), "x", error));
  // A read-only directory (root may write anyway: then there is no failure
  // to see).
  put(path("keep"), "old");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir_.c_str(), W_OK) != 0) {
    EXPECT_FALSE(write_file_atomically(path("keep"), "new", error));
    EXPECT_EQ(get(path("keep")), "old");
  }
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(entries(), 2u);  // d and keep: no temporary left
}

}  // namespace
}  // namespace lifebench
