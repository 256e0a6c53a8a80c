/*
 * Connects the stamp commands to the formats: text comes in through recognition and the matching
 * decoder, and goes out through the encoder its name selects. A stamp source keeps its raw text
 * and is read only when cells are asked for, while RLE and plaintext are decoded at once into
 * runs. stamp_source_cells hides that difference by giving both as a grid of cells.
 */
#include "cells/patternfile.h"

#include <algorithm>
#include <filesystem>

#include "cells/plaintext.h"
#include "cells/rle.h"

namespace lifebench {

std::optional<stamp_source> parse_stamp_source(std::string text, std::string& error, const cell_area& keep) {
  stamp_source out;
  out.format = recognise_format(text);
  switch (out.format) {
    case pattern_format::stamp: {
      std::optional<stamp_header> header = parse_stamp_header(text, error);
      if (!header) return std::nullopt;
      out.header = *header;
      out.width = header->width;
      out.height = header->height;
      // The text is moved only after the header has been read from it, since parsing needs it
      // intact.
      out.text = std::move(text);
      return out;
    }
    case pattern_format::rle:
    case pattern_format::plaintext: {
      std::optional<pattern> p =
          out.format == pattern_format::rle ? decode_rle(text, error, keep) : decode_plaintext(text, error, keep);
      // The decoder has already put its reason in error; the general message below serves only an
      // unrecognised text.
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
  // Cells no run covers stay dead, including those dropped by a smaller keep area when the source
  // was parsed.
  out.cells.assign(static_cast<std::size_t>(out.columns) * out.rows, stamp_cell::dead);
  for (const cell_run& run : source.cells.live) {
    if (run.row >= out.rows) break;  // runs come row by row
    // For a run over columns 6 to 9 and 8 columns wanted, end is 8 and only 6 and 7 are set; a run
    // starting at 8 or later sets nothing.
    const int end = std::min(run.col + run.length, out.columns);
    for (int c = run.col; c < end; ++c)
      out.cells[static_cast<std::size_t>(run.row) * out.columns + c] = stamp_cell::live;
  }
  return out;
}

std::string encode_pattern_file(std::string_view name, const pattern& p, std::string_view rule) {
  switch (format_for_name(name)) {
    case pattern_format::rle:
      return encode_rle(p, rule);
    case pattern_format::plaintext:
      return encode_plaintext(p, std::filesystem::path(std::string(name)).stem().string());
    case pattern_format::stamp:
    case pattern_format::unknown:
      break;
  }
  return encode_stamp(p);
}

}  // namespace lifebench
