/*
 * Brings the pattern formats to one source and cuts rectangles of cells out of it for stamping,
 * and encodes patterns by file name. A stamp source keeps its text and reads cells from it on
 * demand; the others are decoded at once into runs, limited to the area asked for. Whoever cuts a
 * part later must therefore have kept that area when parsing, since cells dropped then come out
 * dead.
 */
#include "cells/formats/patternfile.h"

#include <algorithm>
#include <filesystem>

#include "cells/formats/mcell.h"
#include "cells/formats/plaintext.h"
#include "cells/formats/rle.h"

namespace lifebench {

std::optional<stamp_source> parse_stamp_source(std::string text, std::string& error, const cell_area& keep) {
  stamp_source out;
  out.format = recognise_format(text);
  switch (out.format) {
    case pattern_format::stamp: {
      // Only the header is read here; `keep` plays no part, as the whole text is kept.
      std::optional<stamp_header> header = parse_stamp_header(text, error);
      if (!header) return std::nullopt;
      out.header = *header;
      out.width = header->width;
      out.height = header->height;
      out.text = std::move(text);
      return out;
    }
    case pattern_format::rle:
    case pattern_format::plaintext:
    case pattern_format::mcell: {
      std::optional<pattern> p = out.format == pattern_format::rle         ? decode_rle(text, error, keep)
                                 : out.format == pattern_format::plaintext ? decode_plaintext(text, error, keep)
                                                                           : decode_mcell(text, error, keep);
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

stamp_cells stamp_source_cells(const stamp_source& source, int columns, int rows, int first_column, int first_row) {
  if (source.format == pattern_format::stamp)
    return read_stamp_cells(source.text, source.header, columns, rows, first_column, first_row);
  stamp_cells out = stamp_part(source.width, source.height, columns, rows, first_column, first_row, stamp_cell::dead);
  const std::vector<cell_run>& live = source.cells.live;
  // Runs come row by row: start at the first of the part's top row.
  auto run = std::lower_bound(live.begin(), live.end(), first_row,
                              [](const cell_run& r, int row) { return r.row < row; });
  for (; run != live.end() && run->row < first_row + out.rows; ++run) {
    // Both ends are relative to the part. With a part of 20 columns from column 10, a run over 5
    // to 14 gives begin 0 and end 5; a run wholly outside gives an end not above begin, and the
    // loop does nothing.
    const int begin = std::max(run->col, first_column) - first_column;
    const int end = std::min(run->col + run->length, first_column + out.columns) - first_column;
    for (int c = begin; c < end; ++c)
      out.cells[static_cast<std::size_t>(run->row - first_row) * out.columns + c] = stamp_cell::live;
  }
  if (!source.cells.states.empty()) {
    // States are filled only when the source has dying cells. Every live cell gets 1 first, and
    // the state runs then overwrite their own cells, so the order matters.
    out.states.assign(out.cells.size(), 0);
    for (std::size_t i = 0; i < out.cells.size(); ++i)
      if (out.cells[i] == stamp_cell::live) out.states[i] = 1;
    for (const state_run& s : source.cells.states) {
      if (s.row < first_row || s.row >= first_row + out.rows) continue;
      const int begin = std::max(s.col, first_column) - first_column;
      const int end = std::min(s.col + s.length, first_column + out.columns) - first_column;
      for (int c = begin; c < end; ++c)
        out.states[static_cast<std::size_t>(s.row - first_row) * out.columns + c] =
            static_cast<std::uint8_t>(std::min(s.state, 255));
    }
  }
  return out;
}

// A pattern 200 wide for a world of 136 columns keeps 136 from column (200 - 136) / 2 = 32. A side
// that fits is kept whole from 0, and an odd surplus leaves its extra cell on the right or at the
// bottom.
cell_area middle_area(int width, int height, int columns, int rows) {
  cell_area area{std::min(width, columns), std::min(height, rows)};
  area.first_column = (width - area.columns) / 2;
  area.first_row = (height - area.rows) / 2;
  return area;
}

std::optional<stamp_source> parse_stamp_source_part(std::string text, std::string& error, const part_to_keep& keep_for) {
  const pattern_format format = recognise_format(text);
  // Other formats take the plain path with the default area, and `keep_for` is not called for
  // them.
  if (format != pattern_format::rle && format != pattern_format::plaintext)
    return parse_stamp_source(std::move(text), error);
  const auto decode = [&](const cell_area& keep) {
    return format == pattern_format::rle ? decode_rle(text, error, keep) : decode_plaintext(text, error, keep);
  };
  // The area depends on the pattern's size, which is known only after decoding. So the text is
  // decoded twice: once keeping no cell, to learn the size, then with the area chosen from it. A
  // refusal in the first pass skips the second and leaves its reason in `error`.
  std::optional<pattern> p = decode(cell_area{0, 0});
  if (p) p = decode(keep_for(p->width, p->height));
  if (!p) return std::nullopt;
  stamp_source out;
  out.format = format;
  out.width = p->width;
  out.height = p->height;
  out.cells = std::move(*p);
  return out;
}

std::optional<stamp_source> parse_stamp_source_middle(std::string text, std::string& error, int columns, int rows) {
  // The lambda copies the two sizes, so it depends on nothing of this call's frame.
  return parse_stamp_source_part(std::move(text), error,
                                 [=](int width, int height) { return middle_area(width, height, columns, rows); });
}

std::string encode_pattern_file(std::string_view name, const pattern& p, std::string_view rule, bool states) {
  switch (format_for_name(name)) {
    case pattern_format::rle:
      return encode_rle(p, rule, states);
    case pattern_format::plaintext:
      // Plaintext and stamp files are given live cells only, so dying cells are written as dead;
      // RLE gets the whole pattern and `states`. The name passed on is the bare one:
      // "dir/glider.cells" gives "glider".
      return encode_plaintext(live_only(p), std::filesystem::path(std::string(name)).stem().string());
    case pattern_format::stamp:
    case pattern_format::mcell:
    case pattern_format::unknown:
      break;
  }
  return encode_stamp(live_only(p));
}

}  // namespace lifebench
