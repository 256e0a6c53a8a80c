// Opening files without trusting what stands at a name: every file the
// program reads is opened only when it is a regular file of a size it can
// take, and every file it writes goes to a fresh temporary file beside the
// target that replaces the target only once complete, and only when the
// target is a regular file the user may write (or nothing yet).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lifebench {

// An open file descriptor, closed when it goes.
class unique_fd {
 public:
  unique_fd() = default;
  explicit unique_fd(int fd) : fd_(fd) {}
  ~unique_fd() { close(); }
  unique_fd(const unique_fd&) = delete;
  unique_fd& operator=(const unique_fd&) = delete;
  unique_fd(unique_fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  unique_fd& operator=(unique_fd&& other) noexcept;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false when the close itself reported an error (errno says
  // which).
  bool close();

 private:
  int fd_ = -1;
};

// The kind of a file that is not a regular one, as messages name it: "a
// directory", "a FIFO", "a device", "a socket", "a link" or "not a regular
// file" for anything else.
std::string file_kind_name(std::uint32_t st_mode);

// Opens `path` for reading. The open never waits (a FIFO is opened without
// blocking and then refused), links are followed, and only a regular file
// of at most `limit` bytes is taken. Answers the descriptor and sets `size`
// to the file's size; else an invalid descriptor with one line in `error`:
//   "cannot open NAME: No such file or directory"   (any failed open)
//   "cannot open NAME: a FIFO, not a regular file"  (and so for every kind)
//   "cannot read NAME: larger than the 256 MiB this file may have"
//                                            (the limit told by byte_size,
//                                            platform/byte_size.h)
unique_fd open_for_reading(const std::string& path, std::uintmax_t limit, std::uintmax_t& size,
                           std::string& error);

// Reads from `fd` until its end, at most `limit` bytes (then false, with
// the reason naming `path` in `error`), appending to `out`.
bool read_to_end(int fd, const std::string& path, std::uintmax_t limit, std::string& out, std::string& error);

// Writes all of `bytes` to `fd`, again after a signal interrupts a write;
// false when a write fails, errno saying why.
bool write_all(int fd, std::string_view bytes);

// A file being written in place of another. open() checks the target and
// creates the temporary file: a fresh, unique name beside the target
// (".NAME.XXXXXX" in its directory), created exclusively and never through
// a link, with the mode of the file it will replace (or the usual mode of
// a new file). commit() completes it and renames it over the target; until
// then the target is untouched, and a temporary file that is not committed
// is removed (abandon(), or when the object goes).
//
// The target may be missing, a regular file or a link to one (the link is
// then replaced, the file it names is left alone). Refused, with the
// reason: anything else at the name (a directory, a device, a FIFO, a
// socket, a dangling or looping link is taken as missing), and a regular
// file the user may not write: one that access() denies, or, for root,
// whom permissions do not stop, one without any write permission bit.
class replacement_file {
 public:
  replacement_file() = default;
  ~replacement_file() { abandon(); }
  replacement_file(const replacement_file&) = delete;
  replacement_file& operator=(const replacement_file&) = delete;

  // Starts a replacement of `path` (abandoning one still open). False,
  // with "cannot write PATH: why" in error, when the target may not be
  // replaced or the temporary file cannot be made.
  bool open(const std::string& path, std::string& error);
  // Appends bytes. False, with the reason, when the write failed; the
  // replacement is then abandoned.
  bool write(std::string_view bytes, std::string& error);
  // Flushes the file to the disk, closes it and renames it over the
  // target, whose kind is checked again first, then flushes the folder so
  // that the rename lasts too. False, with the reason, when any of that
  // but the folder's flush failed; the temporary file is removed then.
  bool commit(std::string& error);
  // Closes and removes the temporary file, if any.
  void abandon();

  bool is_open() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temp_; }

 private:
  bool fail(int err, std::string& error);

  unique_fd fd_;
  std::string target_, temp_;
};

// Creates `path` as a new empty regular file, exclusively: false with the
// reason when anything (a file, a link, ...) already stands at the name.
// `exists` is set when that is why.
bool create_new_file(const std::string& path, bool& exists, std::string& error);

}  // namespace lifebench
