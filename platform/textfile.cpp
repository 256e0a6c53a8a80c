#include "platform/textfile.h"

#include <algorithm>

#include "platform/fileopen.h"

namespace lifebench {

std::optional<std::string> read_dos_text(const std::string& path, std::uintmax_t limit, std::string& error) {
  std::uintmax_t size = 0;
  const unique_fd fd = open_for_reading(path, limit, size, error);
  if (!fd.valid()) return std::nullopt;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(size));
  if (!read_to_end(fd.get(), path, limit, raw, error)) return std::nullopt;
  // In place: the text never needs more room than the bytes it came from.
  const std::size_t end = std::min(raw.find('\x1a'), raw.size());
  raw.erase(std::remove(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(end), '\r'),
            raw.end());
  return raw;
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
  return file.open(path, error) && file.write(content, error) && file.commit(error);
}

}  // namespace lifebench
