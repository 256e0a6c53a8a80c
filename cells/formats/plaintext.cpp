/*
 * Converts between rows of text and the live runs of a pattern. decode_plaintext goes line by line
 * and hands each live cell to add_live_within, which applies `keep`, while the width and height
 * are measured from the text itself. encode_plaintext makes one pass over the rows and the runs
 * together.
 */
#include "cells/formats/plaintext.h"

#include "platform/shown.h"

namespace lifebench {

std::optional<pattern> decode_plaintext(std::string_view text, std::string& error, const cell_area& keep) {
  pattern p;
  int line = 0;
  int rows = 0;           // rows so far, the empty ones included
  int pending_empty = 0;  // empty lines since the last row that had cells
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    std::size_t b = 0, e = l.size();
    while (b < e && is_blank_in_line(l[b])) ++b;
    // Skipped before the empty-line test, so a comment between two rows adds no dead row, though
    // it still counts in `line`.
    if (b < e && l[b] == '!') continue;
    // A row keeps its leading blanks, which are refused below: dropping
    // them would shift the row's cells.
    while (e > b && is_blank_in_line(l[e - 1])) --e;
    l = b == e ? std::string_view{} : l.substr(0, e);
    if (l.empty()) {
      if (rows > 0) ++pending_empty;
      continue;
    }
    // Empty lines become rows only once a later row proves them inside the pattern: after 2 rows
    // and 2 empty lines, the next row gets index 4. Those at the end are never added.
    rows += pending_empty;
    pending_empty = 0;
    if (rows >= kMaxPatternSize) {
      error = at_line(line, "more than " + std::to_string(kMaxPatternSize) + " rows");
      return std::nullopt;
    }
    if (l.size() > static_cast<std::size_t>(kMaxPatternSize)) {
      error = at_line(line, "row longer than " + std::to_string(kMaxPatternSize) + " cells");
      return std::nullopt;
    }
    for (std::size_t i = 0; i < l.size(); ++i) {
      const char c = l[i];
      if (c == 'O' || c == 'o' || c == '*') {
        add_live_within(p, keep, rows, static_cast<int>(i), 1);
      } else if (c != '.') {
        error = at_line(line, "unexpected character '" + escaped(std::string_view(&c, 1)) + "' in a row of . and O");
        return std::nullopt;
      }
    }
    if (static_cast<int>(l.size()) > p.width) p.width = static_cast<int>(l.size());
    ++rows;
  }
  if (rows == 0) {
    error = "no rows of . and O";
    return std::nullopt;
  }
  p.height = rows;
  return p;
}

std::string encode_plaintext(const pattern& p, std::string_view name) {
  std::string out = "!Name: " + std::string(name) + "\n";
  // The runs must be in ascending row order: this iterator advances only while the run's row
  // equals r, so a run out of order would hold up all those behind it.
  auto run = p.live.begin();
  for (int r = 0; r < p.height; ++r) {
    std::string row(static_cast<std::size_t>(p.width), '.');
    for (; run != p.live.end() && run->row == r; ++run)
      for (int c = run->col; c < run->col + run->length && c < p.width; ++c) row[static_cast<std::size_t>(c)] = 'O';
    out += row + "\n";
  }
  return out;
}

}  // namespace lifebench
