/*
 * Writes small files and reads them back to check DOS text reading, gzip'd pattern reading and the
 * atomic replacement of a file. The fixture gives its tests an empty directory and removes it
 * afterwards, so no test sees another's files. Its helpers use plain binary streams, which keeps
 * the functions under test from being checked against themselves. Failures come back as an empty
 * optional or false, with the reason in the error string.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/gzip_bytes.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("textfile_test_" + std::to_string(::getpid()));
    // A run that was stopped may have left files under the same number, and these would upset the
    // counts of entries().
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // A test takes the write permission away, and without it the entries could not be removed.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void put(const std::string& p, const std::string& bytes) {
    // Binary, so that line ends and control bytes land as given. The unnamed stream closes at the
    // end of the statement, so the file is complete before anything reads it.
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
  // Carriage returns go wherever they stand, not just before a line feed. The control-Z literal is
  // split because "cd" would be read as more hex digits, and the last case gives its length
  // because a plain literal would end at the zero byte.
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
  // On Linux a directory can be opened for reading but its bytes cannot be read, so a check of the
  // open alone would miss this.
  EXPECT_FALSE(read_dos_text(dir_.string(), 1 << 20, error).has_value());  // a directory
  EXPECT_FALSE(error.empty());
}

// The cases cross name and content: only the first bytes decide. The DOS rules apply after
// uncompressing, so the first case loses its carriage returns and all from the control-Z on.
TEST_F(TextFileTest, PatternTextIsUncompressedWhenItBeginsWithTheGzipMagic) {
  struct Case {
    const char* what;
    std::string name, bytes, text;
  } cases[] = {
      {"gzip'd, named .rle.gz", "g.rle.gz", testing::gzip_bytes("x = 1, y = 1\r\no!\r\n\x1a#junk"), "x = 1, y = 1\no!\n"},
      {"gzip'd, whatever the name", "plain.rle", testing::gzip_bytes("3 1\r\n***\r\n"), "3 1\n***\n"},
      {"not gzip'd, named .gz", "fake.rle.gz", "x = 1, y = 1\r\no!\r\n", "x = 1, y = 1\no!\n"},
      {"plain", "p.cells", "!glider\r\n.O\r\n", "!glider\n.O\n"},
  };
  for (const Case& c : cases) {
    put(path(c.name), c.bytes);
    std::string error;
    // An empty optional equals no string, so a failed read fails here and shows its error.
    EXPECT_EQ(read_pattern_text(path(c.name), 1 << 20, error), c.text) << c.what << ": " << error;
  }
  // read_dos_text leaves compressed files as they are.
  std::string error;
  // This file is left from the second case of the loop.
  EXPECT_EQ(read_dos_text(path("plain.rle"), 1 << 20, error).value_or("").substr(0, 2), "\x1f\x8b") << error;
}

TEST_F(TextFileTest, BrokenOrHugeCompressedPatternsAreRefusedWithTheirName) {
  const std::string good = testing::gzip_bytes("x = 3, y = 3\nbo$2bo$3o!\n");
  // A gzip file ends in a checksum and a length of four bytes each. Without the length the packed
  // text is still whole, yet the file must be refused.
  put(path("cut.rle.gz"), good.substr(0, good.size() - 4));
  // The limit holds for what a file holds uncompressed too: 1 MiB here, in
  // a file of a few kB.
  constexpr std::uintmax_t kLimit = 1 << 20;
  put(path("exact.rle.gz"), testing::gzip_bytes(std::string(kLimit, 'o')));
  put(path("bomb.rle.gz"), testing::gzip_bytes(std::string(kLimit + 1, 'o')));
  // Shows that the refusal below cannot come from the size on disk, which is far under the limit
  // of 1,048,576 bytes.
  ASSERT_LT(fs::file_size(path("bomb.rle.gz")), 10'000u);
  std::string error;
  EXPECT_FALSE(read_pattern_text(path("cut.rle.gz"), kLimit, error).has_value());
  EXPECT_EQ(error, "cannot read " + path("cut.rle.gz") + ": gzip data ends early");
  // The limit itself is allowed; one byte more is not.
  EXPECT_EQ(read_pattern_text(path("exact.rle.gz"), kLimit, error).value_or("").size(), kLimit) << error;
  EXPECT_FALSE(read_pattern_text(path("bomb.rle.gz"), kLimit, error).has_value());
  EXPECT_EQ(error, "cannot read " + path("bomb.rle.gz") + ": more than 1 MiB when uncompressed");
  EXPECT_FALSE(read_pattern_text(path("missing.rle.gz"), kLimit, error).has_value());
  EXPECT_NE(error.find("cannot open " + path("missing.rle.gz")), std::string::npos);
}

TEST_F(TextFileTest, BytesInHandAreReadAsAPatternFileIs) {
  std::string error;
  EXPECT_EQ(pattern_text_of("x = 1, y = 1\r\no!\r\n\x1a#", 1 << 20, "the clipboard", error), "x = 1, y = 1\no!\n");
  EXPECT_EQ(pattern_text_of(testing::gzip_bytes("3 1\r\n***\r\n"), 1 << 20, "the clipboard", error), "3 1\n***\n");
  // Plain bytes have the same kind of limit: 1025 against 1024.
  EXPECT_FALSE(pattern_text_of(std::string(1025, 'o'), 1024, "the clipboard", error));
  EXPECT_EQ(error, "cannot read the clipboard: larger than the 1024 bytes a pattern may have");
  const std::string good = testing::gzip_bytes("x = 3, y = 3\nbo$2bo$3o!\n");
  EXPECT_FALSE(pattern_text_of(good.substr(0, good.size() - 4), 1 << 20, "the clipboard", error));
  EXPECT_EQ(error, "cannot read the clipboard: gzip data ends early");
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
  // Read and execute stay, so the files inside can still be listed and opened.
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
