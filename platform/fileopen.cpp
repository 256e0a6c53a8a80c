/*
 * Opens, reads, creates and replaces files, reporting failures as one-line messages that name the
 * path. Reading checks the opened descriptor and then counts the bytes as they arrive. Replacing
 * runs open, write, commit: the bytes go to a temporary file, and a rename puts it in place at the
 * end. A failed write or commit removes the temporary file, as does destroying the object before a
 * commit. Descriptors are held by unique_fd, so early returns close them.
 */
#include "platform/fileopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/byte_size.h"
#include "platform/shown.h"

namespace lifebench {
namespace {

std::string reason(const char* what, const std::string& path, const std::string& why) {
  return std::string(what) + " " + escaped(path) + ": " + why;
}

std::string reason(const char* what, const std::string& path, int err) {
  return reason(what, path, std::strerror(err));
}

std::string not_regular(const char* what, const std::string& path, mode_t mode) {
  return reason(what, path, file_kind_name(mode) + ", not a regular file");
}

std::string over_limit(const std::string& path, std::uintmax_t limit) {
  return reason("cannot read", path, "larger than the " + byte_size(limit) + " this file may have");
}

// Six characters for a temporary file's name, different each time.
std::string unique_suffix() {
  // Static, so that later calls continue one random sequence; clock and process id are mixed in to
  // keep separate runs apart.
  static std::mt19937_64 random(std::random_device{}() ^
                                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                static_cast<std::uint64_t>(::getpid()));
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s(6, 'x');
  // The size less one leaves out the terminating null, so the index runs from 0 to 61.
  for (char& c : s) c = letters[random() % (sizeof letters - 1)];
  return s;
}

// Whether what stands at `path` may be replaced: nothing, a regular file
// the user may write, or a link to one. On refusal `error` says why.
bool may_replace(const std::string& path, mode_t& mode, bool& exists, std::string& error) {
  struct stat st {};
  exists = false;
  // Looks at the name itself, not through a link. Only ENOENT counts as a free name; another
  // error, such as a folder that may not be searched, refuses.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = reason("cannot write", path, errno);
    return false;
  }
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return true;  // dangling or looping: the link goes
  if (!S_ISREG(st.st_mode)) {
    error = not_regular("cannot write", path, st.st_mode);
    return false;
  }
  // access() grants root writing whatever the bits say, so the bits are tested directly: mode 0444
  // is refused with EACCES.
  const bool root_but_protected = ::geteuid() == 0 && (st.st_mode & 0222) == 0;
  if (root_but_protected || ::access(path.c_str(), W_OK) != 0) {
    error = reason("cannot write", path, root_but_protected ? EACCES : errno);
    return false;
  }
  exists = true;
  // Drops the file type and keeps the permission and special bits: 0100644 becomes 0644.
  mode = st.st_mode & 07777;
  return true;
}

// Flushes the folder holding `path`, so that a rename in it lasts: it is on
// the disk, or in whatever storage keeps the folder, once this returns. The
// file is in place whatever this answers, so a failure is let pass.
void sync_folder_of(const std::string& path) {
  // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const unique_fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

unique_fd& unique_fd::operator=(unique_fd&& other) noexcept {
  // Without this test, assigning an object to itself would close its descriptor and lose it.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool unique_fd::close() {
  if (fd_ < 0) return true;
  const int rc = ::close(fd_);
  // Given up even when the close failed, since the number may already belong to another file.
  // Closing again then does nothing and answers true.
  fd_ = -1;
  return rc == 0;
}

std::string file_kind_name(std::uint32_t st_mode) {
  const mode_t m = static_cast<mode_t>(st_mode);
  if (S_ISDIR(m)) return "a directory";
  if (S_ISFIFO(m)) return "a FIFO";
  if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
  if (S_ISSOCK(m)) return "a socket";
  if (S_ISLNK(m)) return "a link";
  return "not a regular file";
}

unique_fd open_for_reading(const std::string& path, std::uintmax_t limit, std::uintmax_t& size,
                           std::string& error) {
  unique_fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) {
    error = reason("cannot open", path, errno);
    return fd;
  }
  struct stat st {};
  // Asks the descriptor, not the name, so the checks hold for the very file that will be read.
  if (::fstat(fd.get(), &st) != 0) {
    error = reason("cannot open", path, errno);
    return unique_fd();
  }
  if (!S_ISREG(st.st_mode)) {
    error = not_regular("cannot open", path, st.st_mode);
    return unique_fd();
  }
  // A file of exactly `limit` bytes is accepted.
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = over_limit(path, limit);
    return unique_fd();
  }
  // Reads of a regular file do not wait; the flag goes all the same.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

bool read_to_end(int fd, const std::string& path, std::uintmax_t limit, std::string& out, std::string& error) {
  char buf[65536];
  std::uintmax_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = reason("cannot read", path, errno);
      return false;
    }
    if (n == 0) return true;
    total += static_cast<std::uintmax_t>(n);
    // Tested before appending, so one call never adds more than `limit` bytes to `out`; earlier
    // pieces stay there on failure.
    if (total > limit) {  // it grew while being read
      error = over_limit(path, limit);
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
}

bool replacement_file::open(const std::string& path, std::string& error) {
  abandon();
  mode_t mode = 0;
  bool exists = false;
  if (!may_replace(path, mode, exists, error)) return false;
  if (!exists) {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // The temporary file shares the target's folder because rename() does not work across file
  // systems. "pics/a.rle" splits into "pics/" and "a.rle".
  const std::string::size_type slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = dir + "." + base + "." + unique_suffix();
    unique_fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) {
      // Only a name already taken is worth another try; other errors would come back.
      if (errno == EEXIST) continue;
      error = reason("cannot write", path, errno);
      return false;
    }
    // Created private; given the mode it is to have once in place. A file
    // that cannot have it is not put there.
    if (::fchmod(fd.get(), mode) != 0) {
      // Saved because close and unlink may overwrite errno.
      const int err = errno;
      fd.close();
      ::unlink(name.c_str());
      error = reason("cannot write", path, err);
      return false;
    }
    // The members change only after every step has succeeded, so a failed open leaves nothing to
    // commit.
    fd_ = std::move(fd);
    target_ = path;
    temp_ = name;
    return true;
  }
  error = reason("cannot write", path, EEXIST);
  return false;
}

bool replacement_file::fail(int err, std::string& error) {
  // The message is made from the code passed in, before abandon() can disturb errno.
  error = reason("cannot write", target_, err);
  abandon();
  return false;
}

bool write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so each round goes on from `done`.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool replacement_file::write(std::string_view bytes, std::string& error) {
  if (!fd_.valid()) return fail(EBADF, error);
  if (!write_all(fd_.get(), bytes)) return fail(errno, error);
  return true;
}

bool replacement_file::commit(std::string& error) {
  if (!fd_.valid()) return fail(EBADF, error);
  // EINVAL and EROFS say that this file cannot be synced at all, which does not stop the
  // replacement.
  if (::fsync(fd_.get()) != 0 && errno != EINVAL && errno != EROFS) return fail(errno, error);
  // Some file systems report a failed write only at close, so this must succeed before the rename.
  if (!fd_.close()) return fail(errno, error);
  // What stands at the name may have changed since open().
  mode_t mode = 0;
  bool exists = false;
  // Only the verdict counts here; the temporary file keeps the mode given by open().
  if (!may_replace(target_, mode, exists, error)) {
    abandon();
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno, error);
  // Forgets the name, so that a later abandon() has nothing to unlink.
  temp_.clear();
  sync_folder_of(target_);
  return true;
}

void replacement_file::abandon() {
  fd_.close();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool create_new_file(const std::string& path, bool& exists, std::string& error) {
  exists = false;
  // O_EXCL makes the check and the creation one step. The descriptor closes on return, leaving the
  // empty file.
  unique_fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.valid()) return true;
  exists = errno == EEXIST;
  error = reason("cannot write", path, errno);
  return false;
}

}  // namespace lifebench
