// Faults on files, end to end: the real program, headless, writes a stamp
// and MENU.TMP where the write must fail (a directory in the way, a
// read-only directory, a full disk, a file-size limit) and must then have
// kept the old files, told the user in a text pad, and gone on: the same
// run then writes a stamp elsewhere and types its last key.
//
// The full disk is a 64 kB tmpfs filled to the last block, which needs root
// and a mount that works; the read-only directory is a directory without
// write permission, or for root (whom permissions do not stop) a tmpfs
// mounted read-only. A case that cannot be set up here is skipped. The
// file-size limit works for every user: the program is started under
// prlimit with writes beyond 4 kB failing as on a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/png.h"
#include "platform/screen.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/process.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

const char kOldStamp[] = "1 1\r\n*\r\n";
const char kOldConfig[] = "the old file\r\n";

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

Picture picture_at(const fs::path& path) {
  Picture p;
  std::string error;
  EXPECT_TRUE(read_png(path.string(), &p, error)) << error;
  return p;
}

// The screen of this process showing `p`.
void show(const Picture& p) {
  testing::start_platform();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) putpixel(x, y, p.at(x, y));
}

// A block 70 cells wide and 60 high, its stamp file over 4 kB: Begin block,
// then the cursor walked right and down.
std::string big_block_keys() {
  std::string keys = "[B] [B] ";
  for (int i = 0; i < 69; ++i) keys += "[SHIFT-ARROW-RIGHT] ";
  for (int i = 0; i < 59; ++i) keys += "[SHIFT-ARROW-DOWN] ";
  return keys;
}

class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(testing::test_output_dir("file-faults")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(base_);
    dir_ = base_ / "target";
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (mounted_) ::umount(dir_.c_str());
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  }

  // A small tmpfs on the target directory; false (and the test is to be
  // skipped) when this process may not mount one.
  bool mount_tmpfs() {
    if (::geteuid() != 0) return false;
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    mounted_ = true;
    return true;
  }
  void put_old_files() {
    put(dir_ / "old.stp", kOldStamp);
    put(dir_ / "MENU.TMP", kOldConfig);
  }
  std::vector<std::string> names_in_target() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs the program in the target directory: it writes the block to
  // old.stp, writes MENU.TMP, then writes the block to ../new.stp; pictures
  // of both failure pads and of the screen after each go to the base
  // directory. `limit` runs it under a file-size limit of that many bytes.
  testing::ProcessResult run(long limit = 0) {
    const std::string keys = big_block_keys() + "wait:2 [/] [B] [D] [W] snap:" + snap("pad1") +
                             " [SPACE] snap:" + snap("after1") + " wait:2 [/] [U] [D] [W] snap:" + snap("pad2") +
                             " [SPACE] snap:" + snap("after2") + " wait:2 [/] [B] [D] [W] wait:2 snap:" + snap("end");
    std::vector<std::string> args = {"--headless", "--clock", "1", "--keys", keys};
    std::string program = LIFEBENCH_BINARY;
    if (limit > 0) {
      // The program itself must keep SIGXFSZ from ending it.
      args.insert(args.begin(), {"-c", "exec prlimit --fsize=" + std::to_string(limit) + " -- \"$0\" \"$@\"", program});
      program = "/bin/sh";
    }
    return testing::run_process(program, args, "old.stp\n../new.stp\n", dir_.string(), 120);
  }
  std::string snap(const std::string& name) { return (base_ / (name + ".png")).string(); }

  // What every case must show: the pads told the user, the old files are
  // untouched, nothing was left behind, and the program went on; the run
  // ends with status 1, so the script sees the writes that failed.
  void expect_told_kept_and_went_on(const testing::ProcessResult& r, const std::string& stamp_reason,
                                    const std::string& config_reason) {
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_TRUE(fs::exists(snap("end"))) << "the run did not reach its last key\n" << r.err;
    show(picture_at(snap("after1")));
    EXPECT_TRUE(testing::pictures_equal(testing::pad_picture(50, 50, "cannot write old.stp: " + stamp_reason, 5),
                                        picture_at(snap("pad1"))));
    show(picture_at(snap("after2")));
    EXPECT_TRUE(testing::pictures_equal(
        testing::pad_picture(50, 50, "cannot write MENU.TMP: " + config_reason, 8), picture_at(snap("pad2"))));
    EXPECT_EQ(file_bytes(base_ / "new.stp").substr(0, 8), "70 60\r\n.") << "the write after the failures";
  }

  fs::path base_;
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(FileFaults, ADirectoryInTheWayIsLeftAndReported) {
  fs::create_directory(dir_ / "old.stp");
  fs::create_directory(dir_ / "MENU.TMP");
  const auto r = run();
  expect_told_kept_and_went_on(r, "a directory, not a regular file", "a directory, not a regular file");
  EXPECT_TRUE(fs::is_directory(dir_ / "old.stp"));
  EXPECT_TRUE(fs::is_directory(dir_ / "MENU.TMP"));
  EXPECT_EQ(names_in_target(), (std::vector<std::string>{"MENU.TMP", "old.stp"}));
}

TEST_F(FileFaults, AReadOnlyDirectoryKeepsItsFiles) {
  std::string reason = std::strerror(EACCES);
  if (::geteuid() == 0) {
    if (!mount_tmpfs()) GTEST_SKIP() << "root, and no tmpfs can be mounted to make read-only";
    put_old_files();
    ASSERT_EQ(::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0) << std::strerror(errno);
    reason = std::strerror(EROFS);
  } else {
    put_old_files();
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const auto r = run();
  expect_told_kept_and_went_on(r, reason, reason);
  EXPECT_EQ(file_bytes(dir_ / "old.stp"), kOldStamp);
  EXPECT_EQ(file_bytes(dir_ / "MENU.TMP"), kOldConfig);
  EXPECT_EQ(names_in_target(), (std::vector<std::string>{"MENU.TMP", "old.stp"}));
}

TEST_F(FileFaults, AFullDiskKeepsTheOldFiles) {
  if (!mount_tmpfs()) GTEST_SKIP() << "needs root and a tmpfs mount";
  put_old_files();
  {
    // Fill every block that is left.
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  const auto r = run();
  expect_told_kept_and_went_on(r, std::strerror(ENOSPC), std::strerror(ENOSPC));
  EXPECT_EQ(file_bytes(dir_ / "old.stp"), kOldStamp);
  EXPECT_EQ(file_bytes(dir_ / "MENU.TMP"), kOldConfig);
  EXPECT_EQ(names_in_target(), (std::vector<std::string>{"MENU.TMP", "filler", "old.stp"}));
}

TEST_F(FileFaults, AFileSizeLimitFailsTheWriteAndKeepsTheOldFiles) {
  put_old_files();
  // The stamp (about 4.3 kB) and MENU.TMP (about 6 kB) do not fit in 4 kB;
  // the pictures (under 1 kB) do. The stamp after the failures is not
  // written either then, so the case checks its own end.
  const auto r = run(4096);
  EXPECT_EQ(r.status, 1) << r.err;
  ASSERT_TRUE(fs::exists(snap("end"))) << "the run did not reach its last key\n" << r.err;
  show(picture_at(snap("after1")));
  EXPECT_TRUE(testing::pictures_equal(
      testing::pad_picture(50, 50, std::string("cannot write old.stp: ") + std::strerror(EFBIG), 5),
      picture_at(snap("pad1"))));
  show(picture_at(snap("after2")));
  EXPECT_TRUE(testing::pictures_equal(
      testing::pad_picture(50, 50, std::string("cannot write MENU.TMP: ") + std::strerror(EFBIG), 8),
      picture_at(snap("pad2"))));
  EXPECT_EQ(file_bytes(dir_ / "old.stp"), kOldStamp);
  EXPECT_EQ(file_bytes(dir_ / "MENU.TMP"), kOldConfig);
  EXPECT_EQ(names_in_target(), (std::vector<std::string>{"MENU.TMP", "old.stp"}));
}

}  // namespace
}  // namespace lifebench
