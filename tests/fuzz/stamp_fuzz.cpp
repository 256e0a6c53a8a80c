// Fuzz target: the stamp reader. The header is parsed, then a part of the
// stamp (its size taken from the input's first two bytes, as a cursor near
// the world's edge would ask) is read, and every cell is checked against
// the positional rule: cell (c, r) is the character at body + r * (W + 1) + c,
// live unless it is "." or a row above it ended in something other than a
// line break; a cell past the end of the text is unread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cells/stampformat.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int want_columns = data[0] % 140;
  const int want_rows = data[1] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string error;
  const auto header = parse_stamp_header(text, error);
  if (!header) {
    check(!error.empty());
    return 0;
  }
  check(header->width >= kStampMinSide && header->width <= kStampMaxSide);
  check(header->height >= kStampMinSide && header->height <= kStampMaxSide);
  check(header->body <= text.size());

  const stamp_cells part = read_stamp_cells(text, *header, want_columns, want_rows);
  check(part.columns == std::min(want_columns, header->width));
  check(part.rows == std::min(want_rows, header->height));
  check(part.cells.size() == static_cast<std::size_t>(part.columns) * part.rows);

  const std::size_t stride = static_cast<std::size_t>(header->width) + 1;
  int failed_row = -1;
  for (int r = 0; r < part.rows; ++r) {
    for (int c = 0; c < part.columns; ++c) {
      const std::size_t at = header->body + r * stride + c;
      stamp_cell expected = stamp_cell::unread;
      if (at < text.size())
        expected = (failed_row >= 0 || text[at] != '.') ? stamp_cell::live : stamp_cell::dead;
      check(part.at(c, r) == expected);
    }
    const std::size_t end = header->body + r * stride + header->width;
    if (failed_row < 0 && end < text.size() && text[end] != '\n') failed_row = r;
  }
  check(part.failed_row == failed_row);
  return 0;
}
