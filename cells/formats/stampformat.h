// The stamp file format, read from a file's whole text (as read_dos_text
// gives it: carriage returns already dropped, nothing after a byte 26).
//
//   W H          the header, read as "%d %d%c": white space before each
//                number skipped, a sign allowed, and the one character after
//                H consumed as the header's line break, whatever it is
//   .*.          H rows of W cells, one character each: "." dead, any other
//   ..*          character live; after each row one character that should
//   ***          be the line break
//
// Reading is positional: every cell and every row end takes one character,
// so row r's cells start r * (W + 1) characters after the header. When a
// row end is not a line break, every later cell of the stamp is live. A
// cell the text does not reach is unread.
//
// Reading a stamp is two steps over the same text: parse_stamp_header for
// the size, then read_stamp_cells for the part of the stamp that is wanted.
// Both do work bounded by the text and the part asked for, never by W x H.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cells/formats/pattern.h"

namespace lifebench {

// Widths and heights a stamp may have.
constexpr int kStampMinSide = 1;
constexpr int kStampMaxSide = 32767;

struct stamp_header {
  int width = 0;
  int height = 0;
  std::size_t body = 0;  // offset of the first cell in the text
};

// The header of a stamp text. Refused, with a one-line reason in `error`,
// when the text does not begin with two integers, or when the width or the
// height lies outside kStampMinSide..kStampMaxSide.
std::optional<stamp_header> parse_stamp_header(std::string_view text, std::string& error);

// Cell values as read: unread (the text ended first), dead or live.
enum class stamp_cell : std::int8_t { unread = -1, dead = 0, live = 1 };

// A `columns` x `rows` part of a stamp, row by row: the top-left one unless
// an origin is given.
struct stamp_cells {
  int columns = 0;
  int rows = 0;
  std::vector<stamp_cell> cells;  // cells[r * columns + c]
  // The first row of the part whose end was not a line break (every cell
  // after it is live), or -1 when no row of the part went wrong (a row
  // above the part may have: its cells are then all live).
  int failed_row = -1;
  // A multi-state file's states of the same cells (0 dead, 1 live, 2 or
  // more dying), or empty when every cell is dead or live.
  std::vector<std::uint8_t> states;

  stamp_cell at(int c, int r) const { return cells[static_cast<std::size_t>(r) * columns + c]; }
};

// The part of a width x height pattern that read_stamp_cells and
// stamp_source_cells (cells/formats/patternfile.h) fill in: its top-left
// cell (first_column, first_row) moved inside the pattern, `columns` x
// `rows` of it at most, every cell `fill`.
stamp_cells stamp_part(int width, int height, int columns, int rows, int& first_column, int& first_row,
                       stamp_cell fill);

// The part of the stamp whose top-left cell is (first_column, first_row),
// `columns` x `rows` of it at most (never past the stamp's width and
// height). Work bounded by the part and the rows above it, never by W x H.
stamp_cells read_stamp_cells(std::string_view text, const stamp_header& header, int columns, int rows,
                             int first_column = 0, int first_row = 0);

// The header line "W H\n" that the writer puts first.
std::string stamp_header_line(int width, int height);

// The stamp text of `p`: its header line, then one row of width characters
// for each of its rows, "*" live and "." dead, each ended by "\n". Work in
// proportion to the pattern's area, which the block writer keeps within the
// world.
std::string encode_stamp(const pattern& p);

}  // namespace lifebench
