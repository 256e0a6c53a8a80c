/*
 * Turns a directory into listing text in three stages: reading its entries into a vector,
 * optionally reordering them, then formatting heading, entries and totals. The whole-listing
 * functions chain those stages and answer the not-found text as soon as reading fails. Nothing is
 * shared between calls, but reordering relies on the two dot entries that reading puts in front.
 * Every name and the heading path pass through escaped() before they reach the text.
 */
#include "platform/dirlist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/host.h"
#include "platform/shown.h"

namespace lifebench {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNotFound = "File not found\n";
constexpr std::size_t kWideColumns = 5;
constexpr std::size_t kWideWidth = 16;

// Makes the path absolute and folds "." and ".." by text alone, so "/a/./b" shows as "/a/b"
// without links being resolved. If no absolute path can be had, the path is shown as given.
std::string heading(const std::string& path) {
  std::error_code ec;
  fs::path shown = fs::absolute(path, ec);
  if (ec) shown = path;
  return " Directory of " + escaped(host().shown_folder(shown.lexically_normal().string())) + "\n\n";
}

// Counts "." and ".." like other entries, so an otherwise empty directory normally tells 2 dir(s).
std::string totals(const std::vector<dir_entry>& entries) {
  std::uintmax_t files = 0, dirs = 0, bytes = 0;
  for (const dir_entry& e : entries) {
    if (e.is_dir) {
      ++dirs;
    } else {
      ++files;
      bytes += e.size;
    }
  }
  // Three figures of up to 20 digits plus the fixed text need 85 bytes with the terminator.
  char line[96];
  std::snprintf(line, sizeof line, "%10ju file(s) %14ju bytes\n%10ju dir(s)\n", files, bytes, dirs);
  return line;
}

// The name and extension of a file name: split at its last ".", unless
// that "." begins the name.
std::pair<std::string_view, std::string_view> name_and_extension(std::string_view name) {
  // "gun.rle" gives "gun" and "rle", ".a.b" gives ".a" and "b", and ".a" stays whole with an empty
  // extension. The views point into the argument's characters, so they must not outlive it.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

dir_entry entry_of(const std::string& name, const fs::path& where) {
  dir_entry e;
  e.name = name;
  // One status, links followed: the kind, the size (a regular file's only)
  // and the file's own modification time, as the system keeps it. An entry
  // whose status cannot be read (a dangling link) is a file of 0 bytes.
  struct stat info {};
  if (::stat(where.c_str(), &info) != 0) return e;
  e.is_dir = S_ISDIR(info.st_mode);
  if (S_ISREG(info.st_mode)) e.size = static_cast<std::uintmax_t>(info.st_size);
  e.mtime = info.st_mtime;
  return e;
}

}  // namespace

bool read_directory(const std::string& path, std::vector<dir_entry>& entries) {
  entries.clear();
  std::error_code ec;
  const fs::path dir = path.empty() ? fs::path(".") : fs::path(path);
  if (!fs::is_directory(dir, ec)) return false;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return false;
  // Gathered apart from `entries`, which therefore stays empty whenever false is answered.
  std::vector<dir_entry> found;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    found.push_back(entry_of(it->path().filename().string(), it->path()));
  }
  // Compares bytes, so capitals come before small letters: "Z" before "a".
  std::sort(found.begin(), found.end(), [](const dir_entry& a, const dir_entry& b) { return a.name < b.name; });
  // The directory iterator skips these two, so they are added by hand, after the sort so that they
  // stay first.
  entries.push_back(entry_of(".", dir));
  entries.push_back(entry_of("..", dir / ".."));
  entries.insert(entries.end(), found.begin(), found.end());
  return true;
}

std::string format_long_listing(const std::string& path, const std::vector<dir_entry>& entries) {
  std::string out = heading(path);
  for (const dir_entry& e : entries) {
    std::tm tm{};
    localtime_r(&e.mtime, &tm);
    char size[24];
    if (e.is_dir) {
      std::snprintf(size, sizeof size, "%s", "<DIR>");
    } else {
      std::snprintf(size, sizeof size, "%ju", e.size);
    }
    char when[64];
    // tm_mon counts from 0 and tm_year from 1900: 11 and 126 print as 12 and 2026.
    std::snprintf(when, sizeof when, "%02d-%02d-%04d  %02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min);
    char line[112];
    std::snprintf(line, sizeof line, " %14s  %s\n", size, when);
    // The name stands in a column of 24; a longer one pushes the rest right.
    std::string name = escaped(e.name);
    if (name.size() < 24) name.resize(24, ' ');
    out += name + line;
  }
  return out + totals(entries);
}

std::string format_wide_listing(const std::string& path, const std::vector<dir_entry>& entries) {
  std::string out = heading(path);
  std::size_t column = 0;
  for (const dir_entry& e : entries) {
    const std::string name = escaped(e.name);
    std::string shown = e.is_dir ? "[" + name + "]" : name;
    // A name of 16 characters or more would leave no space before its neighbour, so it ends its
    // line even before the fifth column. A name of 15 still gets one space.
    if (++column == kWideColumns || shown.size() >= kWideWidth) {
      out += shown + "\n";
      column = 0;
    } else {
      shown.resize(kWideWidth, ' ');
      out += shown;
    }
  }
  // Ends a last line that was left partly filled; a full one already has its break.
  if (column != 0) out += "\n";
  return out + totals(entries);
}

std::string long_listing(const std::string& path) {
  std::vector<dir_entry> entries;
  if (!read_directory(path, entries)) return kNotFound;
  return format_long_listing(path, entries);
}

std::string wide_listing(const std::string& path) {
  std::vector<dir_entry> entries;
  if (!read_directory(path, entries)) return kNotFound;
  return format_wide_listing(path, entries);
}

void sort_by_name_then_extension(std::vector<dir_entry>& entries) {
  // Skips the first two by position, not by name; the minimum keeps the iterator in range for a
  // shorter vector.
  const auto first = entries.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, entries.size()));
  // "gun" is a prefix of "gun-p46" and so sorts first, whereas whole names would compare "-"
  // before ".". Names that split alike, such as "a" and "a.", keep their earlier order.
  std::stable_sort(first, entries.end(), [](const dir_entry& a, const dir_entry& b) {
    return name_and_extension(a.name) < name_and_extension(b.name);
  });
}

std::string wide_listing_by_name_then_extension(const std::string& path) {
  std::vector<dir_entry> entries;
  if (!read_directory(path, entries)) return kNotFound;
  sort_by_name_then_extension(entries);
  return format_wide_listing(path, entries);
}

}  // namespace lifebench
