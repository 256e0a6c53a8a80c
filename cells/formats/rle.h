// Run-length encoded pattern files (".rle"), read and written.
//
//   #C a glider                      "#" lines before the header: comments
//   #r B3/S23                        ... or, with "#r", the rule
//   x = 3, y = 3, rule = B3/S23      the header: width, height, rule
//   bo$2bo$3o!                       the cells
//
// The cells are tags, each with an optional run count in front (1 when
// there is none): "b" (or ".") dead cells, "o" or any other letter live
// cells (in a multi-state file "A" is state 1, "B" .. "X" states 2 to 24,
// and "pA" .. "yX" the states from 25 on, kept as `states`), "$" the end of a row (a count ends that many rows), "!" the end of
// the pattern. Rows end early: cells not given are dead. White space, line
// breaks included, may stand anywhere among the cells, even inside a count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cells/formats/pattern.h"

namespace lifebench {

// Decodes an RLE text. "#" lines and blank lines before the header are
// skipped; the header is "x = W, y = H" followed by optional ", key = value"
// items, of which "rule" is kept as the pattern's rule. Everything after "!"
// is ignored; the end of the text ends the cells as "!" does. A line that
// begins with "#" among the cells is a comment. A "#r RULE" line, before
// the header or among the cells, names the rule as "rule = RULE" does; of
// several rules given the last counts (as Golly reads them). Dead cells beyond the right
// edge are let pass, as they change nothing.
//
// Answers nothing, with a reason that names the line (1 for the first line
// of `text`) in `error`, for a header that is not "x = W, y = H", a width or
// height below 1 or above 32767, a run count of 0, above 32767 or not
// followed by a tag, a live cell beyond the header's size, or a character
// that is none of the above. Only the live cells inside `keep` are kept
// (cells/formats/pattern.h); the whole text is checked all the same.
std::optional<pattern> decode_rle(std::string_view text, std::string& error, const cell_area& keep = {});

// The RLE text of `p`: the header "x = W, y = H, rule = RULE", then the
// cells, each row's trailing dead cells and the empty rows at the bottom
// left out, runs of more than one cell counted, ended by "!"; broken between
// runs into lines of at most 70 characters. Lines end in "\n". The rule is
// the one given, as given (the pattern's own rule is not looked at). With
// `states`, the cells are written as a multi-state file is: "." dead, "A"
// live, "B", "C", ... the states 2, 3, ... `p.states` gives.
std::string encode_rle(const pattern& p, std::string_view rule = "B3/S23", bool states = false);

}  // namespace lifebench
