// DOS-style directory listings, as the command interpreter shows for "dir"
// and "dir /w": a function of a directory's contents, its heading's path
// shown as the host shows folders (Host::shown_folder: as it is but in the
// page).
//
// Long form, one line per entry (names sorted, "." and ".." first):
//
//    Directory of PATH
//
//   NAME                    SIZE  DD-MM-YYYY  HH:MM
//   images                 <DIR>  22-12-2026  17:06
//          N file(s)        BYTES bytes
//          M dir(s)
//
// Wide form: the names only, five to a line in columns of 16, directories
// in brackets ("[images]"), then the same two count lines. A directory that
// does not exist (or is not a directory) gives "File not found". Names are
// shown with their control characters escaped (platform/shown.h), so a
// listing sends the terminal nothing but text; times are the files' own
// modification times, in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace lifebench {

struct dir_entry {
  std::string name;
  bool is_dir = false;
  std::uintmax_t size = 0;  // bytes; 0 for a directory
  std::time_t mtime = 0;    // last modification, local time shown
};

// The entries of `path` sorted by name, with "." and ".." in front (DOS
// lists them). False when `path` is not a readable directory.
bool read_directory(const std::string& path, std::vector<dir_entry>& entries);

// The two listings of `entries` (as read_directory gives them) under the
// heading for `path`.
std::string format_long_listing(const std::string& path, const std::vector<dir_entry>& entries);
std::string format_wide_listing(const std::string& path, const std::vector<dir_entry>& entries);

// The listing of the directory at `path`, or "File not found\n".
std::string long_listing(const std::string& path);
std::string wide_listing(const std::string& path);

// The entries (as read_directory gives them) in name-then-extension order,
// as DOS sorts a directory: by the name before the last "." first, then by
// the extension after it, so "gun.rle" comes before "gun-p46.rle"; a
// leading "." belongs to the name. "." and ".." stay in front.
void sort_by_name_then_extension(std::vector<dir_entry>& entries);
// The wide listing of `path` in that order, or "File not found\n".
std::string wide_listing_by_name_then_extension(const std::string& path);

}  // namespace lifebench
