#include "cells/formats/stampformat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/shown.h"

namespace lifebench {
namespace {

// Reads "%d" at pos: skips white space, takes a sign and digits. Values
// beyond the stamp range are held at a bound just outside it, so that a
// number of any length is refused without overflow; `written` is the
// number as the text has it.
bool read_int(std::string_view text, std::size_t& pos, long& value, std::string_view& written) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  std::size_t p = pos;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p]))) return false;
  long v = 0;
  for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p)
    v = std::min<long>(v * 10 + (text[p] - '0'), kStampMaxSide + 1L);
  value = negative ? -v : v;
  written = text.substr(pos, p - pos);
  pos = p;
  return true;
}

}  // namespace

std::optional<stamp_header> parse_stamp_header(std::string_view text, std::string& error) {
  std::size_t pos = 0;
  long w = 0, h = 0;
  std::string_view w_text, h_text;
  if (!read_int(text, pos, w, w_text) || !read_int(text, pos, h, h_text)) {
    error = "not a stamp file: it does not begin with a width and a height";
    return std::nullopt;
  }
  if (w < kStampMinSide || w > kStampMaxSide || h < kStampMinSide || h > kStampMaxSide) {
    // The figures as the file gives them, however long.
    error = "stamp size " + shown(w_text) + " x " + shown(h_text) + " is outside 1 to " +
            std::to_string(kStampMaxSide);
    return std::nullopt;
  }
  if (pos < text.size()) ++pos;  // the header's line break, whatever it is
  return stamp_header{static_cast<int>(w), static_cast<int>(h), pos};
}

stamp_cells stamp_part(int width, int height, int columns, int rows, int& first_column, int& first_row,
                       stamp_cell fill) {
  stamp_cells out;
  first_column = std::clamp(first_column, 0, width);
  first_row = std::clamp(first_row, 0, height);
  out.columns = std::clamp(columns, 0, width - first_column);
  out.rows = std::clamp(rows, 0, height - first_row);
  out.cells.assign(static_cast<std::size_t>(out.columns) * out.rows, fill);
  return out;
}

stamp_cells read_stamp_cells(std::string_view text, const stamp_header& header, int columns, int rows,
                             int first_column, int first_row) {
  stamp_cells out = stamp_part(header.width, header.height, columns, rows, first_column, first_row, stamp_cell::unread);
  const std::size_t stride = static_cast<std::size_t>(header.width) + 1;
  const auto row_start = [&](int r) { return header.body + static_cast<std::size_t>(r) * stride; };
  // A row end that is not a line break makes every later cell live.
  const auto row_fails = [&](int r) {
    const std::size_t end = row_start(r) + static_cast<std::size_t>(header.width);
    return end < text.size() && text[end] != '\n';
  };
  bool failed = false;
  for (int r = 0; r < first_row && !failed; ++r) {
    if (row_start(r) >= text.size()) return out;  // the part lies beyond the text: all unread
    failed = row_fails(r);
  }
  for (int r = 0; r < out.rows; ++r) {
    const int row = first_row + r;
    const std::size_t start = row_start(row) + static_cast<std::size_t>(first_column);
    if (row_start(row) >= text.size()) break;  // this row and all below are unread
    for (int c = 0; c < out.columns; ++c) {
      const std::size_t p = start + static_cast<std::size_t>(c);
      if (p >= text.size()) break;
      out.cells[static_cast<std::size_t>(r) * out.columns + c] =
          failed || text[p] != '.' ? stamp_cell::live : stamp_cell::dead;
    }
    if (!failed && row_fails(row)) {
      failed = true;
      out.failed_row = r;
    }
  }
  return out;
}

std::string stamp_header_line(int width, int height) {
  char line[32];
  std::snprintf(line, sizeof line, "%d %d\n", width, height);
  return line;
}

std::string encode_stamp(const pattern& p) {
  std::string out = stamp_header_line(p.width, p.height);
  const std::size_t stride = static_cast<std::size_t>(p.width) + 1;
  const std::size_t body = out.size();
  out.resize(body + stride * static_cast<std::size_t>(p.height), '.');
  for (int r = 0; r < p.height; ++r) out[body + stride * static_cast<std::size_t>(r) + p.width] = '\n';
  for (const cell_run& run : p.live)
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(body + stride * static_cast<std::size_t>(run.row) + run.col),
                run.length, '*');
  return out;
}

}  // namespace lifebench
