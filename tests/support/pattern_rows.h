// Patterns written as rows of "." and "O", for tests that compare them.
#pragma once

#include <string>
#include <vector>

#include "cells/formats/pattern.h"

namespace lifebench::testing {

// The rows of `p`, top first, one character a cell: "O" live, "." dead.
std::vector<std::string> rows_of(const pattern& p);
// The pattern whose rows these are ("O" live, anything else dead): as wide as
// the longest row, as high as the number of rows, with `rule`.
pattern pattern_of(const std::vector<std::string>& rows, const std::string& rule = "");

}  // namespace lifebench::testing
