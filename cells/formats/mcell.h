// MCell pattern files (".mcl"), read as Golly reads them:
//
//   #MCell 4.20                  the first line: the format
//   #GAME Generations            the family of rules: Life or Generations
//   #RULE 345/2/4                the rule, in that family's S/B notation
//   #BOARD 500x500               the board the file was made on (not kept)
//   #D Star Wars                 descriptions, and other "#" lines, skipped
//   #L 41.A6.A8.A$39.A4.A8.A     the cells, over as many "#L" lines as need
//
// The cells of the "#L" lines, read as one text, are tags with an optional
// run count in front: "." a dead cell, "A" .. "X" the states 1 to 24 (1
// live), a lower-case "a" .. "j" before one of them 24 more each, "$" the
// end of a row (a count ends that many rows). The pattern is as wide as its
// longest row and as high as its rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cells/formats/pattern.h"

namespace lifebench {

// Whether `text` is an MCell file: its first line begins with "#MCell".
bool is_mcell(std::string_view text);

// Decodes an MCell text into a pattern: its rule "S/B" under the game Life,
// "S/B/C" under Generations (as #RULE gives it), "MCell GAME" under any
// other game (a rule no world runs). Refused, with a reason that names the
// line, for a character among the cells that is none of the above, a run
// count of 0 or above 32767, or a pattern larger than 32767 on a side.
// Only the cells inside `keep` are kept.
std::optional<pattern> decode_mcell(std::string_view text, std::string& error, const cell_area& keep = {});

}  // namespace lifebench
