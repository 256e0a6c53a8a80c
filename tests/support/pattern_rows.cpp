/*
 * Turns patterns into rows of text and back, cell by cell.
 */
#include "support/pattern_rows.h"

namespace lifebench::testing {

std::vector<std::string> rows_of(const pattern& p) {
  std::vector<std::string> rows;
  for (int r = 0; r < p.height; ++r) {
    std::string row;
    for (int c = 0; c < p.width; ++c) row += live_at(p, c, r) ? 'O' : '.';
    rows.push_back(row);
  }
  return rows;
}

pattern pattern_of(const std::vector<std::string>& rows, const std::string& rule) {
  pattern p;
  p.height = static_cast<int>(rows.size());
  p.rule = rule;
  for (int r = 0; r < p.height; ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r)];
    // The longest row sets the width, so "O" and "..O" give 3 by 2, the first row dead beyond its
    // end.
    if (static_cast<int>(row.size()) > p.width) p.width = static_cast<int>(row.size());
    for (int c = 0; c < static_cast<int>(row.size()); ++c)
      if (row[static_cast<std::size_t>(c)] == 'O') add_live(p, r, c, 1);
  }
  return p;
}

}  // namespace lifebench::testing
