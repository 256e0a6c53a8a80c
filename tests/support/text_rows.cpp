/*
 * Copies one row's characters into a string, then cuts blanks from its end only.
 */
#include "support/text_rows.h"

namespace lifebench {

std::string row_text(const TextScreen& screen, int row) {
  std::string t;
  for (int c = 0; c < kTextColumns; ++c) t.push_back(static_cast<char>(screen.at(row, c).ch));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace lifebench
