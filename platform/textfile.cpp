#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>

#include "platform/byte_size.h"
#include "platform/fileopen.h"
#include "platform/gzip.h"
#include "platform/shown.h"

namespace lifebench {

namespace {

// The file's bytes, at most `limit` of them.
std::optional<std::string> read_bytes(const std::string& path, std::uintmax_t limit, std::string& error) {
  std::uintmax_t size = 0;
  const unique_fd fd = open_for_reading(path, limit, size, error);
  if (!fd.valid()) return std::nullopt;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(size));
  if (!read_to_end(fd.get(), path, limit, raw, error)) return std::nullopt;
  return raw;
}

// Bytes made DOS text: carriage returns dropped, a byte 26 ends it. In
// place: the text never needs more room than the bytes it came from.
std::string dos_text(std::string raw) {
  // Without a byte 26, find gives npos and min turns that into the full size. The kept bytes are
  // packed forward and one erase drops both the leftovers and the tail: "a\r\nb", byte 26, "z"
  // becomes "a\nb".
  const std::size_t end = std::min(raw.find('\x1a'), raw.size());
  raw.erase(std::remove(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(end), '\r'),
            raw.end());
  return raw;
}

// A pattern file's bytes as text: uncompressed first when they are gzip
// data, then made DOS text. `shown_name` names them in a refusal.
std::optional<std::string> pattern_text(std::string raw, std::uintmax_t limit, const std::string& shown_name,
                                        std::string& error) {
  if (is_gzip(raw)) {
    std::string why;
    std::optional<std::string> plain = gunzip(raw, static_cast<std::size_t>(std::min<std::uintmax_t>(limit, SIZE_MAX)), why);
    if (!plain) {
      error = "cannot read " + shown_name + ": " + why;
      return std::nullopt;
    }
    raw = std::move(*plain);
  }
  return dos_text(std::move(raw));
}

}  // namespace

std::optional<std::string> read_dos_text(const std::string& path, std::uintmax_t limit, std::string& error) {
  std::optional<std::string> raw = read_bytes(path, limit, error);
  if (!raw) return std::nullopt;
  return dos_text(std::move(*raw));
}

std::optional<std::string> read_pattern_text(const std::string& path, std::uintmax_t limit, std::string& error) {
  std::optional<std::string> raw = read_bytes(path, limit, error);
  if (!raw) return std::nullopt;
  return pattern_text(std::move(*raw), limit, escaped(path), error);
}

std::optional<std::string> pattern_text_of(std::string bytes, std::uintmax_t limit, const std::string& name,
                                           std::string& error) {
  if (bytes.size() > limit) {
    error = "cannot read " + name + ": larger than the " + byte_size(limit) + " a pattern may have";
    return std::nullopt;
  }
  return pattern_text(std::move(bytes), limit, name, error);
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
  replacement_file file;
  // Each step runs only if the one before succeeded, so a partial write is never committed.
  return file.open(path, error) && file.write(content, error) && file.commit(error);
}

}  // namespace lifebench
