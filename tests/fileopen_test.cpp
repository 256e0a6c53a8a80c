// Opening files whatever stands at the name: readers take only regular
// files of their size, writers replace only regular files the user may
// write, through a fresh temporary file of their own.
#include "platform/fileopen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "capture/gif_writer.h"
#include "capture/png.h"
#include "platform/textfile.h"
#include "support/picture_check.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory of its own, so that a test can compare the whole directory
// listing with what it expects and notice a stray temporary file.
class FileOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the running test, which keeps the tests' files apart. It is
    // emptied here rather than after the test, because mkfifo and create_symlink fail when a name
    // from an earlier run still stands.
    dir_ = fs::path(testing::test_output_dir("fileopen")) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the next call reads it. Binary mode keeps "\r\n" as written.
  static void put(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string get(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order of a directory iteration is unspecified, so the names are sorted to be compared with
  // a literal list. Names starting with a dot are listed too, which is how a leftover ".t."
  // temporary would show.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
};

TEST_F(FileOpenTest, ReadersTakeOnlyRegularFilesOfTheirSizeAndNeverWait) {
  // Nothing ever opens the other end of this FIFO, so a plain blocking open for reading would wait
  // forever.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_directory(path("dir"));
  // A relative target is resolved from the link's own directory, so this link points at itself.
  fs::create_symlink("loop", path("loop"));
  fs::create_symlink("/dev/zero", path("zero-link"));
  // 2000 bytes serve twice: over the limit of 1000 in the loop, and exactly at the limit of 2000
  // in the last check.
  put(path("big"), std::string(2000, 'x'));
  put(path("small"), "1 1\r\n*\r\n");
  fs::create_symlink("small", path("small-link"));
  struct Case {
    std::string name, error;  // "" when it reads
  } cases[] = {
      {"fifo", "cannot open " + path("fifo") + ": a FIFO, not a regular file"},
      {"dir", "cannot open " + path("dir") + ": a directory, not a regular file"},
      {"loop", "cannot open " + path("loop") + ": Too many levels of symbolic links"},
      {"zero-link", "cannot open " + path("zero-link") + ": a device, not a regular file"},
      {"big", "cannot read " + path("big") + ": larger than the 1000 bytes this file may have"},
      {"missing", "cannot open " + path("missing") + ": No such file or directory"},
      {"small", ""},
      {"small-link", ""},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    // A fresh string for each case, so a successful read must also leave the error empty.
    std::string error;
    const auto text = read_dos_text(path(c.name), 1000, error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    EXPECT_EQ(text.has_value(), c.error.empty()) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    if (text) {
      // Each CR LF pair comes back as a single LF, through the link as well as directly.
      EXPECT_EQ(*text, "1 1\n*\n");
    }
  }
  // The limit is the file's own: a file of exactly the limit is read.
  std::string error;
  EXPECT_TRUE(read_dos_text(path("big"), 2000, error)) << error;
}

TEST_F(FileOpenTest, OnlyARegularFileTheUserMayWriteIsReplaced) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_directory(path("dir"));
  // A link is judged by what it leads to: this one ends at a device and is refused, while a link
  // to a regular file is replaced.
  fs::create_symlink("/dev/null", path("null-link"));
  put(path("readonly"), "old");
  // Renaming over a file needs write permission on the directory, not on the file, so a rename
  // alone would not be stopped by this mode. The refusal has to come from looking at the file
  // itself.
  fs::permissions(path("readonly"), fs::perms::owner_read | fs::perms::group_read);
  struct Case {
    std::string name, error;
  } cases[] = {
      {"fifo", "a FIFO, not a regular file"},
      {"dir", "a directory, not a regular file"},
      {"null-link", "a device, not a regular file"},
      {"readonly", "Permission denied"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(write_file_atomically(path(c.name), "new", error)) << c.name;
    EXPECT_EQ(error, "cannot write " + path(c.name) + ": " + c.error);
  }
  // Nothing replaced, nothing left behind; /dev/null is still a device.
  EXPECT_EQ(names(), (std::vector<std::string>{"dir", "fifo", "null-link", "readonly"}));
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(get(path("readonly")), "old");
}

TEST_F(FileOpenTest, AReplacedFileKeepsItsModeAndALinkIsReplacedNotWrittenThrough) {
  put(path("kept"), "old");
  // Mode 0640 keeps the owner's write bit, without which the replacement is refused, and is unlike
  // the usual 0644 of a new file, so a mode that was not carried over would show.
  fs::permissions(path("kept"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  put(path("elsewhere"), "not mine");
  fs::create_symlink("elsewhere", path("link"));
  std::string error;
  ASSERT_TRUE(write_file_atomically(path("kept"), "new", error)) << error;
  ASSERT_TRUE(write_file_atomically(path("link"), "new", error)) << error;
  EXPECT_EQ(get(path("kept")), "new");
  EXPECT_EQ(fs::status(path("kept")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(get(path("elsewhere")), "not mine");
  // The new file takes the place of the link itself, so the link's former target keeps its bytes.
  EXPECT_FALSE(fs::is_symlink(path("link")));
  EXPECT_EQ(get(path("link")), "new");
}

TEST_F(FileOpenTest, EveryReplacementHasAFreshTemporaryFileOfItsOwn) {
  // Two writers of one target, as two runs recording to one name: each
  // writes its own file, and the last to finish is what stays.
  replacement_file a, b;
  std::string error;
  // Both are open before either writes, so the two temporary files must exist side by side under
  // different names.
  ASSERT_TRUE(a.open(path("t"), error) && b.open(path("t"), error)) << error;
  EXPECT_NE(a.temporary(), b.temporary());
  for (const replacement_file* f : {&a, &b}) {
    struct stat st {};
    // lstat does not follow links, so a link standing at the temporary name would fail the
    // regular-file check.
    ASSERT_EQ(::lstat(f->temporary().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // A rename is atomic only within one file system, hence a temporary file beside its target.
    EXPECT_EQ(fs::path(f->temporary()).parent_path(), dir_);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(fs::path(f->temporary()).filename().string().rfind(".t.", 0), 0u) << f->temporary();
  }
  ASSERT_TRUE(a.write("first run", error) && b.write("second", error)) << error;
  // The order decides the result: b commits last, so "second" replaces "first run".
  ASSERT_TRUE(a.commit(error) && b.commit(error)) << error;
  EXPECT_EQ(get(path("t")), "second");
  EXPECT_EQ(names(), std::vector<std::string>{"t"});
}

TEST_F(FileOpenTest, WhatAppearsAtTheNameBeforeTheEndIsLeftAlone) {
  replacement_file f;
  std::string error;
  ASSERT_TRUE(f.open(path("t"), error)) << error;
  ASSERT_TRUE(f.write("x", error)) << error;
  // The name was free when open looked at it, so commit must look again; a bare rename would
  // silently replace the FIFO.
  ASSERT_EQ(::mkfifo(path("t").c_str(), 0644), 0);
  EXPECT_FALSE(f.commit(error));
  EXPECT_EQ(error, "cannot write " + path("t") + ": a FIFO, not a regular file");
  EXPECT_TRUE(fs::is_fifo(path("t")));
  // f is still in scope here, so the failed commit itself must have removed the temporary file.
  EXPECT_EQ(names(), std::vector<std::string>{"t"});
}

TEST_F(FileOpenTest, ANewFileIsCreatedOnlyWhereNothingStands) {
  // The link's target does not exist, so a check that follows links would report the name as free.
  fs::create_symlink("elsewhere", path("dangling"));
  bool exists = false;
  std::string error;
  EXPECT_TRUE(create_new_file(path("n"), exists, error)) << error;
  // The flag tells a name already taken, here by the call before, from other reasons for failing.
  EXPECT_FALSE(create_new_file(path("n"), exists, error));
  EXPECT_TRUE(exists);
  EXPECT_FALSE(create_new_file(path("dangling"), exists, error));
  EXPECT_TRUE(exists);
  EXPECT_FALSE(fs::exists(path("elsewhere")));  // not created through the link
}

// The picture and recording writers go the same way: a link planted where
// the old fixed temporary name "PATH.part" was is never written through,
// and nothing but the file itself is left.
TEST_F(FileOpenTest, PicturesAndRecordingsNeverWriteThroughALink) {
  put(path("victim"), "precious");
  fs::create_symlink("victim", path("shot.png.part"));
  fs::create_symlink("victim", path("rec.gif.part"));
  // 8 by 2 pixels at one byte each make the 16 bytes.
  Picture p{8, 2, std::vector<std::uint8_t>(16, 1)};
  std::string error;
  ASSERT_TRUE(write_png(path("shot.png"), p, error)) << error;
  GifWriter gif;
  ASSERT_TRUE(gif.open(path("rec.gif"), 8, 2, 1, error) && gif.add(p, 5, error) && gif.close(error)) << error;
  EXPECT_EQ(get(path("victim")), "precious");
  EXPECT_EQ(names(), (std::vector<std::string>{"rec.gif", "rec.gif.part", "shot.png", "shot.png.part", "victim"}));
  // And over a FIFO or a device they refuse at once instead of hanging.
  ASSERT_EQ(::mkfifo(path("fifo.png").c_str(), 0644), 0);
  EXPECT_FALSE(write_png(path("fifo.png"), p, error));
  EXPECT_EQ(error, "cannot write " + path("fifo.png") + ": a FIFO, not a regular file");
  EXPECT_FALSE(gif.open("/dev/null", 8, 2, 1, error));
  EXPECT_EQ(error, "cannot write /dev/null: a device, not a regular file");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace lifebench
