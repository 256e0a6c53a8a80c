/*
 * Turns an MCell text into a pattern in two stages. The lines are sorted first: the last game and
 * rule named win, and the cell lines are collected as views into the text with their line numbers
 * for error reports. The cell lines are then run through twice by one small state machine of row,
 * column, pending count and pending prefix, the first time to measure and the second to store.
 */
#include "cells/formats/mcell.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lifebench {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

bool is_mcell(std::string_view text) {
  const std::size_t b = text.find_first_not_of(" \t\r\n");
  return b != std::string_view::npos && starts_with_nocase(text.substr(b), "#MCell");
}

std::optional<pattern> decode_mcell(std::string_view text, std::string& error, const cell_area& keep) {
  std::string game = "Life", rule;
  struct cells_line {
    int line;
    std::string_view data;
  };
  std::vector<cells_line> cells;
  int line = 0;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Trimming also drops the carriage return of a CRLF line end, which would otherwise be refused
    // as an unexpected character.
    const std::string_view l = trimmed(text.substr(pos, end - pos));
    ++line;
    pos = end + 1;
    if (starts_with_nocase(l, "#GAME")) game = std::string(trimmed(l.substr(5)));
    else if (starts_with_nocase(l, "#RULE")) rule = std::string(trimmed(l.substr(5)));
    else if (starts_with_nocase(l, "#L")) cells.push_back({line, trimmed(l.substr(2))});
    if (end == text.size()) break;
  }
  pattern p;
  // The length test turns the prefix comparison into one of the whole word: "life" matches,
  // "Lifelike" falls through to the last branch.
  if (starts_with_nocase(game, "Life") && game.size() == 4) p.rule = rule.empty() ? "23/3" : rule;
  else if (starts_with_nocase(game, "Generations") && game.size() == 11) p.rule = rule;
  else p.rule = "MCell " + game;

  // Twice through the cells: their extent first, then the cells
  // themselves, so that a run is kept only where it lies inside `keep`. The
  // pattern starts at its first live row and column (an MCell board leaves
  // room round its cells).
  long long left = kMaxPatternSize, top = kMaxPatternSize;
  for (int pass = 0; pass < 2; ++pass) {
    // These live outside the loop over lines, so a count at the end of one "#L" line applies to
    // the tag that opens the next. A count of -1 means none was given, which differs from a
    // written 0.
    long long row = 0, col = 0, count = -1;
    int prefix = 0;
    for (const cells_line& cl : cells) {
      for (char c : cl.data) {
        if (c == ' ' || c == '\t') continue;
        if (c >= '0' && c <= '9') {
          count = (count < 0 ? 0 : count) * 10 + (c - '0');
          // The count sticks at 32768 however many digits follow, so it cannot overflow and the
          // tag after it is refused.
          if (count > kMaxPatternSize) count = kMaxPatternSize + 1;
          continue;
        }
        if (c >= 'a' && c <= 'j') {
          prefix = (c - 'a' + 1) * 24;
          continue;
        }
        const bool tag = c == '.' || c == '$' || (c >= 'A' && c <= 'X');
        if (!tag || count == 0 || count > kMaxPatternSize) {
          error = at_line(cl.line, tag ? std::string("bad run count") : std::string("unexpected character '") + c + "'");
          return std::nullopt;
        }
        const int n = count < 0 ? 1 : static_cast<int>(count);
        count = -1;
        if (c == '$') {
          row += n;
          col = 0;
        } else if (c == '.') {
          col += n;
        } else {
          // A prefix adds to the letter: "C" is state 3, "aA" is 24 + 1 = 25 and "bC" is 48 + 3 =
          // 51.
          const int state = prefix + (c - 'A' + 1);
          // Only live cells are held to the limit; dead runs and row ends may pass it as long as
          // no cell follows there. The test comes before the casts to int, which it keeps in
          // range.
          if (col + n > kMaxPatternSize || row >= kMaxPatternSize) {
            error = at_line(cl.line, "a pattern larger than 32767 cells on a side");
            return std::nullopt;
          }
          if (pass == 0) {
            left = std::min(left, col);
            top = std::min(top, row);
            p.width = static_cast<int>(std::max<long long>(p.width, col + n));
            p.height = static_cast<int>(std::max<long long>(p.height, row + 1));
          } else {
            add_state_within(p, keep, static_cast<int>(row - top), static_cast<int>(col - left), n, state);
          }
          col += n;
        }
        prefix = 0;
      }
    }
    if (pass == 0 && p.width > 0) {
      // Width and height were right and bottom edges until here: cells in columns 5 to 9 gave a
      // width of 10, and less the left of 5 that is 5.
      p.width -= static_cast<int>(left);
      p.height -= static_cast<int>(top);
    } else if (pass == 0) {
      p.width = p.height = 1;  // no cell: one dead one
      left = top = 0;
    }
  }
  return p;
}

}  // namespace lifebench
