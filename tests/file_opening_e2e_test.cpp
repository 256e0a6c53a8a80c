// The opening of files, end to end: every reader of the real program (a
// stamp name typed at the prompt, --keys-file, MENU.TMP) given each kind of
// file that is not what it seems (a FIFO, /dev/zero, a directory, a link
// that loops, a file over the reader's limit, a file the user may not read).
// Each run must answer at once with a message naming the file, and lose
// nothing: the program goes on to its last key and the files it had stay.
//
// Root may read every file, so when the tests run as root the program is
// run as the user "nobody" (setpriv), for whom the unreadable file is
// unreadable; the case directory is open to that user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/png.h"
#include "platform/screen.h"
#include "support/file_bytes.h"
#include "support/pad_picture.h"
#include "support/picture_check.h"
#include "support/platform_fixture.h"
#include "support/process.h"

namespace lifebench {
namespace {

namespace fs = std::filesystem;

enum class Reader { stamp, keys_file, config };
enum class Kind { fifo, dev_zero, directory, link_loop, over_limit, unreadable };

const char kKept[] = "1 1\r\n*\r\n";

// The reason each reader gives for each kind; the limits are the readers'.
std::string reason_for(Kind kind, Reader reader) {
  switch (kind) {
    case Kind::fifo: return "cannot open %: a FIFO, not a regular file";
    case Kind::dev_zero: return "cannot open %: a device, not a regular file";
    case Kind::directory: return "cannot open %: a directory, not a regular file";
    case Kind::link_loop: return "cannot open %: Too many levels of symbolic links";
    case Kind::unreadable: return "cannot open %: Permission denied";
    case Kind::over_limit:
      return std::string("cannot read %: larger than the ") +
             (reader == Reader::stamp ? "256" : reader == Reader::config ? "4" : "16") + " MiB this file may have";
  }
  return "";
}

std::uintmax_t limit_of(Reader reader) {
  return (reader == Reader::stamp ? 256u : reader == Reader::config ? 4u : 16u) << 20;
}

class FileOpening : public ::testing::TestWithParam<std::tuple<Reader, Kind>> {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::test_output_dir("file-opening")) /
           std::to_string(static_cast<int>(std::get<0>(GetParam())) * 10 + static_cast<int>(std::get<1>(GetParam())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::all);
    as_nobody_ = ::geteuid() == 0;
  }

  // Makes the hostile file of `kind` at `name` in the case directory.
  void make(Kind kind, const std::string& name, Reader reader) {
    const fs::path p = dir_ / name;
    switch (kind) {
      case Kind::fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); break;
      case Kind::dev_zero: fs::create_symlink("/dev/zero", p); break;
      case Kind::directory: fs::create_directory(p); break;
      case Kind::link_loop: fs::create_symlink(name, p); break;
      case Kind::over_limit:
        testing::put_file_bytes(p, "1 1\n*\n");
        fs::resize_file(p, limit_of(reader) + 1);  // sparse: costs no disk
        fs::permissions(p, fs::perms::all);
        break;
      case Kind::unreadable:
        testing::put_file_bytes(p, "1 1\n*\n");
        fs::permissions(p, fs::perms::none);
        break;
    }
  }

  testing::ProcessResult run(std::vector<std::string> args, const std::string& input) {
    std::string program = LIFEBENCH_BINARY;
    if (as_nobody_) {
      args.insert(args.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program});
      program = "/usr/bin/setpriv";
    }
    const auto start = std::chrono::steady_clock::now();
    // A hang would be killed after 10 s; a sound run takes well under one.
    testing::ProcessResult r = testing::run_process(program, args, input, dir_.string(), 10);
    elapsed_ = std::chrono::steady_clock::now() - start;
    return r;
  }

  Picture picture(const std::string& name) {
    Picture p;
    std::string error;
    EXPECT_TRUE(read_png((dir_ / name).string(), &p, error)) << error;
    return p;
  }

  fs::path dir_;
  bool as_nobody_ = false;
  std::chrono::steady_clock::duration elapsed_{};
};

TEST_P(FileOpening, AnswersAtOnceWithAMessageAndLosesNothing) {
  const auto [reader, kind] = GetParam();
  if (as_nobody_ && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root, and no setpriv to run as another user";
  const std::string name = reader == Reader::config ? "MENU.TMP" : "hostile";
  make(kind, name, reader);
  testing::put_file_bytes(dir_ / "kept.stp", kKept);
  std::string message = reason_for(kind, reader);
  message.replace(message.find('%'), 1, name);

  if (reader == Reader::keys_file) {
    const auto r = run({"--headless", "--keys-file", name}, "");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "lifebench: --keys-file: " + message + " (see lifebench --help)\n");
  } else {
    // The pad, then the key that takes it, then a stamp that still works.
    const std::string menu = reader == Reader::stamp ? "[/] [B] [D] [R]" : "[/] [U] [D] [R]";
    const auto r = run({"--headless", "--keys",
                        menu + " wait:3 snap:before.png [SPACE] wait:2 snap:after.png [/] [B] [D] [R] wait:3 "
                               "[/] [B] [D] [S] wait:3 snap:end.png"},
                       (reader == Reader::stamp ? name + "\n" : std::string()) + "kept.stp\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir_ / "end.png")) << "the run did not reach its last key\n" << r.err;
    // The pad over the screen as it was (the rows of the pad only: the
    // cursor above it blinks between the two pictures).
    testing::start_platform();
    const Picture after = picture("after.png");
    for (int y = 0; y < after.height; ++y)
      for (int x = 0; x < after.width; ++x) putpixel(x, y, after.at(x, y));
    const Picture expected = testing::pad_picture(50, 50, message, reader == Reader::stamp ? 5 : 8);
    const Picture shown = picture("before.png");
    int differ = 0;
    for (int y = 45; y < 80; ++y)
      for (int x = 0; x < expected.width; ++x) differ += expected.at(x, y) != shown.at(x, y);
    EXPECT_EQ(differ, 0) << message;
  }
  EXPECT_LT(elapsed_, std::chrono::seconds(5)) << "far slower than the second it takes";
  EXPECT_EQ(testing::file_bytes(dir_ / "kept.stp"), kKept);
  EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / name))) << "the hostile file itself is left as it was";
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Reader, Kind>>& info) {
  static const char* const readers[] = {"StampName", "KeysFile", "MenuTmp"};
  static const char* const kinds[] = {"Fifo", "DevZero", "Directory", "LinkLoop", "OverLimit", "Unreadable"};
  return std::string(readers[static_cast<int>(std::get<0>(info.param))]) +
         kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryReaderAndKind, FileOpening,
                         ::testing::Combine(::testing::Values(Reader::stamp, Reader::keys_file, Reader::config),
                                            ::testing::Values(Kind::fifo, Kind::dev_zero, Kind::directory,
                                                              Kind::link_loop, Kind::over_limit, Kind::unreadable)),
                         case_name);

}  // namespace
}  // namespace lifebench
