// Files the program reads and writes as whole texts: DOS text on the way in,
// atomic replacement on the way out (both through platform/fileopen.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// Reads the file at `path` as a DOS text file: carriage returns (13) are
// dropped wherever they stand and a byte 26 (Ctrl-Z) ends the text. Only a
// regular file of at most `limit` bytes is read (open_for_reading: a FIFO,
// a device or a directory is refused at once, never waited on). Answers
// nothing, with a one-line reason in `error` ("cannot open NAME: ...", the
// name's control characters escaped), when the file cannot be opened or read.
std::optional<std::string> read_dos_text(const std::string& path, std::uintmax_t limit, std::string& error);

// As read_dos_text, for pattern files: a file that begins with the gzip
// magic is uncompressed first (platform/gzip.h), whatever its name, and
// what it holds may be at most `limit` bytes too. A broken stream, or one
// holding more, is refused ("cannot read NAME: damaged gzip data").
std::optional<std::string> read_pattern_text(const std::string& path, std::uintmax_t limit, std::string& error);

// As read_pattern_text, for bytes already in hand (the clipboard's text):
// gzip data is uncompressed, the result made DOS text; more than `limit`
// bytes, before or after uncompressing, is refused ("cannot read NAME:
// larger than the 256 MiB a pattern may have", or the damaged gzip's
// reason), NAME being `name` as given.
std::optional<std::string> pattern_text_of(std::string bytes, std::uintmax_t limit, const std::string& name,
                                           std::string& error);

// The text with every line feed written as carriage return and line feed.
std::string with_dos_line_ends(std::string_view text);

// Writes `content` byte for byte to a temporary file in the target's own
// directory and renames it over `path` only once it is complete
// (replacement_file), so that a failed write (disk full, no permission, a
// directory in the way) leaves what was there. Answers false, with a
// one-line reason in `error`, when the file could not be written; nothing
// is left behind then.
bool write_file_atomically(const std::string& path, std::string_view content, std::string& error);

}  // namespace lifebench
