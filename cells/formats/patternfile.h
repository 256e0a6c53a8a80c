// The files the stamp commands read and write, in every format they take:
// the system's own stamp format (cells/formats/stampformat.h), RLE (cells/formats/rle.h)
// and plaintext (cells/formats/plaintext.h). A file being read is told by its
// content, a file being written by its name (cells/formats/pattern.h). Writing
// starts from a pattern, whatever the format: the encoder of the format the
// name asks for turns it into text.
//
// A stamp file is read positionally, cell by cell, as its format says; RLE
// and plaintext files are decoded whole and refused, with the line at
// fault, when malformed. Either way a stamp is a width x height rectangle
// whose every cell is dead or live (or, in a short stamp file, unread).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cells/formats/pattern.h"
#include "cells/formats/stampformat.h"

namespace lifebench {

// A file's text read as a stamp.
struct stamp_source {
  pattern_format format = pattern_format::unknown;
  int width = 0;
  int height = 0;
  std::string text;     // the stamp format: the whole text, read positionally
  stamp_header header;  // the stamp format: its header
  pattern cells;        // RLE and plaintext: the decoded cells
};

// Tells the format of `text` (a DOS text as read_dos_text gives it) and
// reads it: the header of a stamp file, the whole of an RLE or plaintext
// file. Refused, with a one-line reason in `error`, when the text is in no
// format taken (the reason names them) or its decoder refuses it (the
// reason names the line). Of an RLE or plaintext file only the live cells
// inside `keep` are kept (cells/formats/pattern.h): its size is the file's all the
// same.
std::optional<stamp_source> parse_stamp_source(std::string text, std::string& error, const cell_area& keep = {});

// The `columns` x `rows` part of the stamp whose top-left cell is
// (first_column, first_row), the stamp's own top-left one unless given (at
// most what lies inside the stamp), as read_stamp_cells gives it for a
// stamp file. RLE and plaintext cells are all read, dead or live, and no
// row goes wrong. Work bounded by the part and the file's text, never by
// the stamp's area.
stamp_cells stamp_source_cells(const stamp_source& source, int columns, int rows, int first_column = 0,
                               int first_row = 0);

// As parse_stamp_source, keeping of an RLE or plaintext pattern the part
// that `keep_for` names for the pattern's width and height (the text is
// decoded twice: for the size, then for that part); a stamp file's text is
// kept whole, as always.
using part_to_keep = std::function<cell_area(int width, int height)>;
std::optional<stamp_source> parse_stamp_source_part(std::string text, std::string& error, const part_to_keep& keep_for);
// parse_stamp_source_part keeping the middle `columns` x `rows` part of a
// pattern larger than that (middle_area), else all of it.
std::optional<stamp_source> parse_stamp_source_middle(std::string text, std::string& error, int columns, int rows);

// The middle `columns` x `rows` part of a width x height rectangle (the
// whole side when it is no longer): its origin halfway, rounded down, in
// each direction where it is longer.
cell_area middle_area(int width, int height, int columns, int rows);

// The text of a file named `name` that holds `p`, in the format the name
// asks for (format_for_name, cells/formats/pattern.h): RLE for a name ending in
// ".rle", with `rule` in its header; plaintext named after the file's base
// name for one ending in ".cells"; the stamp format for every other name.
// The write-side twin of parse_stamp_source. Line ends are LF: the caller
// writes the file as DOS text. With `states` (a Generations world) an RLE
// is written as a multi-state file; the one-bit formats keep the live cells
// of `p` only (live_only), its dying ones left out.
std::string encode_pattern_file(std::string_view name, const pattern& p, std::string_view rule = "B3/S23",
                                bool states = false);

}  // namespace lifebench
