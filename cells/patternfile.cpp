#include "cells/patternfile.h"

#include <algorithm>
#include <filesystem>

#include "cells/plaintext.h"
#include "cells/rle.h"

namespace lifebench {

std::optional<stamp_source> parse_stamp_source(std::string text, std::string& error) {
  stamp_source out;
  out.format = recognise_format(text);
  switch (out.format) {
    case pattern_format::stamp: {
      std::optional<stamp_header> header = parse_stamp_header(text, error);
      if (!header) return std::nullopt;
      out.header = *header;
      out.width = header->width;
      out.height = header->height;
      out.text = std::move(text);
      return out;
    }
    case pattern_format::rle:
    case pattern_format::plaintext: {
      std::optional<pattern> p =
          out.format == pattern_format::rle ? decode_rle(text, error) : decode_plaintext(text, error);
      if (!p) return std::nullopt;
      out.width = p->width;
      out.height = p->height;
      out.cells = std::move(*p);
      return out;
    }
    case pattern_format::unknown:
      break;
  }
  error = std::string("not a ") + kPatternFormats + " file";
  return std::nullopt;
}

stamp_cells stamp_source_cells(const stamp_source& source, int columns, int rows) {
  if (source.format == pattern_format::stamp) return read_stamp_cells(source.text, source.header, columns, rows);
  stamp_cells out;
  out.columns = std::clamp(columns, 0, source.width);
  out.rows = std::clamp(rows, 0, source.height);
  out.cells.assign(static_cast<std::size_t>(out.columns) * out.rows, stamp_cell::dead);
  for (const cell_run& run : source.cells.live) {
    if (run.row >= out.rows) break;  // runs come row by row
    const int end = std::min(run.col + run.length, out.columns);
    for (int c = run.col; c < end; ++c)
      out.cells[static_cast<std::size_t>(run.row) * out.columns + c] = stamp_cell::live;
  }
  return out;
}

pattern pattern_of_cells(const stamp_cells& cells) {
  pattern p;
  p.width = cells.columns;
  p.height = cells.rows;
  for (int r = 0; r < cells.rows; ++r)
    for (int c = 0; c < cells.columns; ++c)
      if (cells.at(c, r) == stamp_cell::live) add_live(p, r, c, 1);
  return p;
}

std::string block_file_text(std::string_view name, const std::string& stamp_text, const std::string& rule) {
  const pattern_format format = format_for_name(name);
  if (format == pattern_format::stamp) return stamp_text;
  std::string error;
  const std::optional<stamp_header> header = parse_stamp_header(stamp_text, error);
  if (!header) return stamp_text;  // the block writer always makes a header; nothing to convert otherwise
  pattern p = pattern_of_cells(read_stamp_cells(stamp_text, *header, header->width, header->height));
  p.rule = rule;
  if (format == pattern_format::rle) return encode_rle(p);
  return encode_plaintext(p, std::filesystem::path(std::string(name)).stem().string());
}

}  // namespace lifebench
