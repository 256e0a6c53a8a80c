// The DOS-style listings: their exact form for known entries, and what is
// read from a real directory.
#include "platform/dirlist.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/picture_check.h"

namespace lifebench {
namespace {
namespace fs = std::filesystem;

// 22-12-2026 17:06 in UTC, the zone the tests put in force.
std::time_t a_tuesday() {
  // Value-initialising clears the fields not set below, seconds among them, so the time falls
  // exactly on the minute. tm_year counts from 1900 and tm_mon from 0, so 11 is December.
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 22;
  tm.tm_hour = 17;
  tm.tm_min = 6;
  // timegm() reads the fields as UTC whatever TZ says; mktime() would shift the result by the
  // local zone.
  return timegm(&tm);
}

// Puts the process in UTC around each test, since the expected listings spell out clock times that
// another zone would shift.
class DirList : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string because the setenv() below may invalidate the pointer getenv()
    // returned.
    saved_tz_ = tz ? tz : "";
    had_tz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed variable; localtime_r() need not reread it by
    // itself.
    tzset();
  }
  void TearDown() override {
    if (had_tz_) {
      setenv("TZ", saved_tz_.c_str(), 1);
    } else {
      // An unset TZ is not the same as an empty one: unset means the system's default zone, so it
      // has to be removed again rather than set to "".
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_tz_;
  bool had_tz_ = false;
};

// Already in sorted order, as the formatters are handed it directly. The sizes add up to 16 + 1234
// + 32 + 300 = 1582, the total both listings expect. One entry is an hour later than the rest, so
// its row must show 18:06.
std::vector<dir_entry> known_entries() {
  const std::time_t t = a_tuesday();
  return {{".", true, 0, t},
          {"..", true, 0, t},
          {"glider", false, 16, t},
          {"gosper-glider-gun", false, 1234, t + 3600},
          {"images", true, 0, t},
          {"lwss", false, 32, t},
          {"pulsar", false, 300, t}};
}

// Shorter names are padded to 16 columns, even the last of a line: "pulsar" is followed by ten
// blanks. The 17 characters of "gosper-glider-gun" end the first line after four names.
TEST_F(DirList, WideListingPutsFiveNamesToALineAndDirectoriesInBrackets) {
  // A name of 16 or more characters ends its line.
  EXPECT_EQ(format_wide_listing("/stamps", known_entries()),
            " Directory of /stamps\n"
            "\n"
            "[.]             [..]            glider          gosper-glider-gun\n"
            "[images]        lwss            pulsar          \n"
            "         4 file(s)           1582 bytes\n"
            "         3 dir(s)\n");
}

TEST_F(DirList, NameThenExtensionOrderSortsByTheNameBeforeTheLastDot) {
  std::vector<dir_entry> entries;
  // "gun.rle" must precede "gun-p46.rle" because "gun" sorts before "gun-p46"; comparing whole
  // strings would reverse them, as '-' comes before '.'. "b.tar.gz" has the name "b.tar" and so
  // follows "b.tar", whose name is "b".
  for (const char* name : {".", "..", "gun-p46.rle", "gun.rle", "gun.cells", "gun", "b.tar.gz", "b.tar", "b",
                           ".profile", ".a.txt", "Zed.c", "a"})
    entries.push_back({name, false, 0, 0});
  sort_by_name_then_extension(entries);
  std::vector<std::string> names;
  for (const dir_entry& e : entries) names.push_back(e.name);
  // "." and ".." in front; ".profile" is a name with no extension, ".a.txt"
  // the name ".a"; capitals before small letters, as the long listing has it.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".a.txt", ".profile", "Zed.c", "a", "b", "b.tar",
                                             "b.tar.gz", "gun", "gun.cells", "gun.rle", "gun-p46.rle"}));
}

TEST_F(DirList, LongListingShowsSizeDateAndTimeOrDir) {
  EXPECT_EQ(format_long_listing("/stamps", known_entries()),
            " Directory of /stamps\n"
            "\n"
            ".                                 <DIR>  22-12-2026  17:06\n"
            "..                                <DIR>  22-12-2026  17:06\n"
            "glider                               16  22-12-2026  17:06\n"
            "gosper-glider-gun                  1234  22-12-2026  18:06\n"
            "images                            <DIR>  22-12-2026  17:06\n"
            "lwss                                 32  22-12-2026  17:06\n"
            "pulsar                              300  22-12-2026  17:06\n"
            "         4 file(s)           1582 bytes\n"
            "         3 dir(s)\n");
}

TEST_F(DirList, ADirectoryIsReadSortedWithItsSizesAndTimes) {
  const fs::path dir = testing::test_output_dir("dirlist-read");
  // Clears what an earlier run left, which would otherwise turn up in the names and totals.
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  const std::time_t t = a_tuesday();
  // The file clock may have another epoch than the system clock, so the distance from now is
  // carried over from one to the other. The two clocks are read at slightly different moments,
  // which leaves a small error.
  const auto file_time = [&](std::time_t when) {
    return fs::file_time_type::clock::now() +
           std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::system_clock::from_time_t(when) -
                                                                    std::chrono::system_clock::now());
  };
  for (const auto& [name, size] : {std::pair{"zeta", 5}, {"alpha", 0}, {"Mid", 16}}) {
    // The temporary stream closes at the end of this statement, so its write is done before the
    // time is set; a later flush would replace that time.
    std::ofstream(dir / name) << std::string(size, 'x');
    fs::last_write_time(dir / name, file_time(t));
  }
  std::vector<dir_entry> got;
  ASSERT_TRUE(read_directory(dir.string(), got));
  std::vector<std::string> names;
  for (const auto& e : got) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Mid", "alpha", "sub", "zeta"}));
  EXPECT_TRUE(got[0].is_dir && got[1].is_dir && got[4].is_dir);
  EXPECT_FALSE(got[2].is_dir || got[3].is_dir || got[5].is_dir);
  EXPECT_EQ(got[2].size, 16u);
  EXPECT_EQ(got[3].size, 0u);
  EXPECT_EQ(got[5].size, 5u);
  // The one-second tolerance absorbs the error of file_time().
  for (int i : {2, 3, 5}) EXPECT_NEAR(static_cast<double>(got[i].mtime), static_cast<double>(t), 1.0) << got[i].name;
  const std::string wide = wide_listing(dir.string());
  EXPECT_NE(wide.find("[sub]"), std::string::npos) << wide;
  // 5 + 0 + 16 = 21: the empty file counts as a file, and the directories add no bytes.
  EXPECT_NE(wide.find("3 file(s)             21 bytes"), std::string::npos) << wide;
}

// A file written on the minute shows that minute: the time is the file's
// own, never converted through readings of the clock.
TEST_F(DirList, AFileWrittenOnTheMinuteShowsThatMinute) {
  const fs::path dir = testing::test_output_dir("dirlist-minute");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::time_t t = a_tuesday() - 17 * 3600 + 5 * 3600;  // 05:06:00
  for (int i = 0; i < 20; ++i) {
    const fs::path file = dir / ("f" + std::to_string(i));
    std::ofstream(file) << "x";
    // Access time first, then modification time, both with zero nanoseconds: losing any fraction
    // of a second would show 05:05.
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  }
  std::vector<dir_entry> got;
  ASSERT_TRUE(read_directory(dir.string(), got));
  // Starts after "." and "..", whose times the test does not set. Equality is exact here because
  // no clock conversion took part.
  for (std::size_t i = 2; i < got.size(); ++i) EXPECT_EQ(got[i].mtime, t) << got[i].name;
  const std::string listing = long_listing(dir.string());
  EXPECT_EQ(listing.find("05:05"), std::string::npos) << listing;
  std::size_t on_the_minute = 0;
  // Stepping one past each match keeps find() from returning the same row again.
  for (std::size_t at = 0; (at = listing.find("   1  22-12-2026  05:06\n", at)) != std::string::npos; ++at)
    ++on_the_minute;
  EXPECT_EQ(on_the_minute, 20u) << listing;
}

// Names are shown with their control characters escaped: a listing sends
// the terminal no escape sequence and keeps one line per entry.
TEST_F(DirList, NamesWithControlCharactersAreEscaped) {
  std::vector<dir_entry> entries = known_entries();
  // Replaces "glider", keeping its size and time.
  entries[2].name = "evil\033[2J\nname";
  const std::string both = format_long_listing("/x", entries) + format_wide_listing("/x", entries);
  EXPECT_EQ(both.find('\033'), std::string::npos) << both;
  // Padding is measured on the escaped name: 13 raw characters become 17, so 20 blanks precede the
  // size.
  EXPECT_NE(both.find("\nevil\\x1B[2J\\nname                    16  22-12-2026  17:06\n"), std::string::npos) << both;
  // At 17 characters the escaped name also ends its line in the wide listing, which the raw 13
  // would not.
  EXPECT_NE(both.find("[..]            evil\\x1B[2J\\nname\n"), std::string::npos) << both;
}

TEST_F(DirList, WhatIsNotADirectoryIsNotFound) {
  const std::string dir = testing::test_output_dir("dirlist-missing");
  std::ofstream(dir + "/plain") << "x";
  for (const std::string& path : {dir + "/no-such-dir", dir + "/plain"}) {
    // Starts with an entry in place to show that a failed read empties the vector.
    std::vector<dir_entry> entries{{"stale", false, 1, 0}};
    EXPECT_FALSE(read_directory(path, entries)) << path;
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(long_listing(path), "File not found\n");
    EXPECT_EQ(wide_listing(path), "File not found\n");
  }
}

}  // namespace
}  // namespace lifebench
