// Fuzz target: the stamp reader, as the stamp commands use it. A file's
// text is told and read (stamp format, RLE or plaintext), then a part of the
// stamp is taken, its size from the input's first two bytes as a cursor near
// the world's edge would ask. Every cell is checked: in a stamp file against
// the positional rule (cell (c, r) is the character at body + r * (W + 1) + c,
// live unless it is "." or a row above it ended in something other than a
// line break; past the end of the text it is unread), in RLE and plaintext
// against the decoded pattern.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cells/formats/pattern.h"
#include "cells/formats/patternfile.h"
#include "cells/formats/patternrule.h"
#include "cells/formats/stampformat.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

namespace {

void check_stamp_format(const stamp_source& source, const stamp_cells& part) {
  const std::string& text = source.text;
  const stamp_header& header = source.header;
  check(header.body <= text.size());
  const std::size_t stride = static_cast<std::size_t>(header.width) + 1;
  int failed_row = -1;
  for (int r = 0; r < part.rows; ++r) {
    for (int c = 0; c < part.columns; ++c) {
      const std::size_t at = header.body + r * stride + c;
      stamp_cell expected = stamp_cell::unread;
      if (at < text.size()) expected = (failed_row >= 0 || text[at] != '.') ? stamp_cell::live : stamp_cell::dead;
      check(part.at(c, r) == expected);
    }
    const std::size_t end = header.body + r * stride + header.width;
    if (failed_row < 0 && end < text.size() && text[end] != '\n') failed_row = r;
  }
  check(part.failed_row == failed_row);
}

void check_decoded(const stamp_source& source, const stamp_cells& part) {
  for (int r = 0; r < part.rows; ++r)
    for (int c = 0; c < part.columns; ++c)
      check(part.at(c, r) == (live_at(source.cells, c, r) ? stamp_cell::live : stamp_cell::dead));
  check(part.failed_row == -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int want_columns = data[0] % 140;
  const int want_rows = data[1] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string error;
  const auto source = parse_stamp_source(std::string(text), error);
  if (!source) {
    check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  check(source->width >= 1 && source->width <= kStampMaxSide);
  check(source->height >= 1 && source->height <= kStampMaxSide);

  const stamp_cells part = stamp_source_cells(*source, want_columns, want_rows);
  check(part.columns == std::min(want_columns, source->width));
  check(part.rows == std::min(want_rows, source->height));
  check(part.cells.size() == static_cast<std::size_t>(part.columns) * part.rows);
  if (source->format == pattern_format::stamp) {
    check(source->width == source->header.width && source->height == source->header.height);
    check_stamp_format(*source, part);
  } else {
    check(source->format == pattern_format::rle || source->format == pattern_format::plaintext);
    check_decoded(*source, part);
  }
  // A rule pad is one line, and offers only a rule other than the world's.
  const rule_pad pad = rule_pad_for(source->cells.rule, kLifeRule);
  check(pad.text.find('\n') == std::string::npos);
  check(!pad.offered || (*pad.offered != kLifeRule && !pad.text.empty()));
  return 0;
}
