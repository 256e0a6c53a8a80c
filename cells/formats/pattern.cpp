/*
 * Keeps the run lists of a pattern in order and answers questions about them, and tells a text's
 * format from its first lines. Readers append through the add functions, which clip to the kept
 * area and merge runs that touch. The lookups are binary searches over those lists, so they hold
 * only while cells are added in reading order. The dying states are a second list laid over the
 * live one: a cell must be in the live list before its state counts.
 */
#include "cells/formats/pattern.h"

#include <algorithm>
#include <cctype>

#include "cells/formats/mcell.h"

namespace lifebench {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space from `i`; answers the first position that is not.
std::size_t skip_blanks(std::string_view text, std::size_t i) {
  while (i < text.size() && is_blank(text[i])) ++i;
  return i;
}

// An optional sign and at least one digit at `i`; answers the position after
// them, or npos when there is no number there.
std::size_t skip_integer(std::string_view text, std::size_t i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  // A sign with no digit after it is no number.
  return i == digits ? std::string_view::npos : i;
}

bool begins_with_two_integers(std::string_view text) {
  std::size_t i = skip_integer(text, skip_blanks(text, 0));
  if (i == std::string_view::npos) return false;
  // No blank is needed between the two, since a sign also ends the first number: "3-4" passes.
  // "34" does not, as the first number takes both digits.
  return skip_integer(text, skip_blanks(text, i)) != std::string_view::npos;
}

std::string_view trimmed(std::string_view line) {
  std::size_t b = 0, e = line.size();
  while (b < e && is_blank(line[b])) ++b;
  while (e > b && is_blank(line[e - 1])) --e;
  return line.substr(b, e - b);
}

// The first line of `text` that is not blank, and not a "#" comment when
// `skip_comments`; trimmed. Empty when there is none.
std::string_view first_line(std::string_view text, bool skip_comments) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(start, end - start));
    // A line returned is never empty, so an empty answer can only mean that none was found.
    if (!line.empty() && !(skip_comments && line.front() == '#')) return line;
    start = end + 1;
  }
  return {};
}

// Only the characters of `s` are lowered, so `suffix` must be given in lower case.
bool ends_with_nocase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char want, char c) { return std::tolower(static_cast<unsigned char>(c)) == want; });
}

}  // namespace

bool is_blank_in_line(char c) { return c != '\n' && is_blank(c); }

std::string at_line(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

void add_live(pattern& p, int row, int col, int length) {
  if (length < 1) return;
  if (!p.live.empty()) {
    cell_run& last = p.live.back();
    // With a last run of columns 2 to 4, a run from column 5 touches it and lengthens it; one from
    // column 6 leaves a gap and starts a new run.
    if (last.row == row && last.col + last.length == col) {
      last.length += length;
      return;
    }
  }
  p.live.push_back({row, col, length});
}

void add_live_within(pattern& p, const cell_area& keep, int row, int col, int length) {
  // An area of no rows or no columns keeps nothing, which lets a caller decode a text for its size
  // alone.
  if (row < keep.first_row || row - keep.first_row >= keep.rows) return;
  // The ends are worked out in long long so that column plus length cannot overflow. With columns
  // 10 to 19 kept, a run over 8 to 12 is cut to begin 10, end 13: three cells.
  const long long begin = std::max<long long>(col, keep.first_column);
  const long long end = std::min<long long>(static_cast<long long>(col) + length,
                                            static_cast<long long>(keep.first_column) + keep.columns);
  if (begin < end) add_live(p, row, static_cast<int>(begin), static_cast<int>(end - begin));
}

void add_state_within(pattern& p, const cell_area& keep, int row, int col, int length, int state) {
  // The last run is measured before the call because clipping and merging hide what was really
  // added; comparing before and after recovers it.
  const std::size_t runs = p.live.size();
  const int cells = runs == 0 ? 0 : p.live.back().length;
  add_live_within(p, keep, row, col, length);
  if (state == 1 || p.live.size() == 0) return;
  // The cells just added: the new last run, or the part the last one grew by.
  const cell_run& last = p.live.back();
  // If a run of 3 grew to 6, the 3 new cells are its last ones; if clipping dropped everything,
  // the difference is 0 and no state is recorded.
  const int added = p.live.size() > runs ? last.length : last.length - cells;
  if (added <= 0) return;
  const int first = last.col + last.length - added;
  if (!p.states.empty()) {
    state_run& s = p.states.back();
    // Neighbouring cells share a state run only when their states are equal, so one live run may
    // hold several state runs.
    if (s.row == row && s.state == state && s.col + s.length == first) {
      s.length += added;
      return;
    }
  }
  p.states.push_back({row, first, added, state});
}

// Goes cell by cell, as a dying stretch can split a run: live columns 0 to 4 with 2 and 3 dying
// become the runs 0 to 1 and 4. The rectangle and the rule stay, even if edge rows are left empty.
pattern live_only(const pattern& p) {
  if (p.states.empty()) return p;
  pattern out;
  out.width = p.width;
  out.height = p.height;
  out.rule = p.rule;
  for (const cell_run& r : p.live)
    for (int c = r.col; c < r.col + r.length; ++c)
      if (state_at(p, c, r.row) == 1) add_live(out, r.row, c, 1);
  return out;
}

long long dying_cells(const pattern& p) {
  long long n = 0;
  for (const state_run& s : p.states) n += s.length;
  return n;
}

int state_at(const pattern& p, int col, int row) {
  if (!live_at(p, col, row)) return 0;
  // Finds the first state run that ends after the cell. If it does not cover the cell, the cell is
  // plainly live and the answer is 1.
  auto it = std::lower_bound(p.states.begin(), p.states.end(), std::pair{row, col}, [](const state_run& r, auto cell) {
    return r.row < cell.first || (r.row == cell.first && r.col + r.length <= cell.second);
  });
  return it != p.states.end() && it->row == row && it->col <= col ? it->state : 1;
}

bool live_at(const pattern& p, int col, int row) {
  if (col < 0 || row < 0 || col >= p.width || row >= p.height) return false;
  // The first run that does not lie wholly before the cell.
  auto it = std::lower_bound(p.live.begin(), p.live.end(), std::pair{row, col}, [](const cell_run& r, auto cell) {
    return r.row < cell.first || (r.row == cell.first && r.col + r.length <= cell.second);
  });
  // The run found ends past the column, so it is enough that it lies in this row and starts at or
  // before the cell.
  return it != p.live.end() && it->row == row && it->col <= col;
}

pattern_format recognise_format(std::string_view text) {
  if (begins_with_two_integers(text)) return pattern_format::stamp;
  // Tested before RLE, whose search skips "#" lines and would pass over the "#MCell" line.
  if (is_mcell(text)) return pattern_format::mcell;
  const std::string_view rle_line = first_line(text, true);
  if (!rle_line.empty() && (rle_line.front() == 'x' || rle_line.front() == 'X') &&
      trimmed(rle_line.substr(1)).starts_with('='))
    return pattern_format::rle;
  const std::string_view line = first_line(text, false);
  // Must come before front(), which needs a character, and before all_of, which is true of an
  // empty line.
  if (line.empty()) return pattern_format::unknown;
  if (line.front() == '!') return pattern_format::plaintext;
  const bool rows_only = std::all_of(
      line.begin(), line.end(), [](char c) { return c == '.' || c == 'O' || c == 'o' || c == '*' || is_blank(c); });
  return rows_only ? pattern_format::plaintext : pattern_format::unknown;
}

// Never answers mcell or unknown: a name in ".mcl" gets the stamp format.
pattern_format format_for_name(std::string_view name) {
  if (ends_with_nocase(name, ".rle")) return pattern_format::rle;
  if (ends_with_nocase(name, ".cells")) return pattern_format::plaintext;
  return pattern_format::stamp;
}

}  // namespace lifebench
