// Plaintext pattern files (".cells"), read and written.
//
//   !Name: glider      "!" lines: comments
//   .O.                the rows, top first: "." dead, "O" live
//   ..O
//   OOO
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cells/formats/pattern.h"

namespace lifebench {

// Decodes a plaintext text. Lines that begin with "!" (after any blanks)
// are comments wherever they stand; every other line is a row of cells, "."
// dead and "O", "o" or "*" live, with white space at its end ignored. An empty line among the
// rows is a row of dead cells; empty lines before the first row and after
// the last are not rows. The pattern is as wide as its longest row and as
// high as its number of rows; shorter rows end in dead cells. Its rule is "".
//
// Answers nothing, with a reason that names the line (1 for the first line
// of `text`) in `error`, for any other character in a row, a row longer than
// 32767 cells or more than 32767 rows; and, naming no line, for a text with
// no rows. Only the live cells inside `keep` are kept (cells/formats/pattern.h).
std::optional<pattern> decode_plaintext(std::string_view text, std::string& error, const cell_area& keep = {});

// The plaintext of `p`: the line "!Name: " followed by `name`, then one row
// of width characters for each of its rows, "." dead and "O" live. Lines end
// in "\n".
std::string encode_plaintext(const pattern& p, std::string_view name);

}  // namespace lifebench
