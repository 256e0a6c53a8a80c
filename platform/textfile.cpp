#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gzip.h"

namespace lifebench {
namespace {

// An open descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close itself reported an error.
  bool close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

std::string reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// The whole file, byte for byte.
std::optional<std::string> read_bytes(const std::string& path, std::string& error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    error = reason("cannot open", path, errno);
    return std::nullopt;
  }
  std::string bytes;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = reason("cannot read", path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

std::optional<std::string> read_dos_text(const std::string& path, std::string& error) {
  std::optional<std::string> bytes = read_bytes(path, error);
  if (!bytes) return std::nullopt;
  return dos_text_of(*bytes);
}

std::optional<std::string> read_pattern_text(const std::string& path, std::string& error) {
  std::optional<std::string> bytes = read_bytes(path, error);
  if (!bytes) return std::nullopt;
  if (is_gzip(*bytes)) {
    std::string why;
    bytes = gunzip(*bytes, kMaxUncompressedText, why);
    if (!bytes) {
      error = "cannot read " + path + ": " + why;
      return std::nullopt;
    }
  }
  return dos_text_of(*bytes);
}

std::string dos_text_of(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    if (c == 26) break;
    if (c != '\r') text.push_back(c);
  }
  return text;
}

std::string with_dos_line_ends(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

bool write_file_atomically(const std::string& path, std::string_view content, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = reason("cannot write", path, EISDIR);
    return false;
  }
  const std::string::size_type slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string tmpl = dir + "." + base + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');

  Fd fd(::mkstemp(name.data()));
  if (fd.get() < 0) {
    error = reason("cannot write", path, errno);
    return false;
  }
  const std::string tmp(name.data());
  // mkstemp makes the file private; give it the usual permissions, or keep
  // those of the file it replaces.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : (0666 & ~mask);
  ::fchmod(fd.get(), mode);

  std::size_t done = 0;
  int err = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (err == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  if (!fd.close() && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    error = reason("cannot write", path, err);
    return false;
  }
  return true;
}

}  // namespace lifebench
