/*
 * Converts between RLE text and the runs of a pattern. decode_rle first walks lines until it finds
 * the header, which header_reader parses, and then walks the cells character by character, holding
 * a run count until its tag arrives. encode_rle passes once over the live runs and writes the gaps
 * between them as it goes. state_tag and the tag arithmetic in decode_rle are inverses, so a
 * change to one needs the same change in the other.
 */
#include "cells/formats/rle.h"

#include <cctype>

#include "platform/shown.h"

namespace lifebench {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Reads the header line, "x = W, y = H" with optional ", key = value" items.
class header_reader {
 public:
  // Keeps a view of the line, not a copy, so the text must outlive the reader. It serves one read,
  // as i_ only moves forward.
  header_reader(std::string_view line, int number) : s_(line), number_(number) {}

  bool read(pattern& p, std::string& error) {
    const std::string bad = "bad RLE header, expected x = W, y = H";
    if (!key("x") || !expect('=')) return fail(error, bad);
    if (!size(p.width, error)) return false;
    if (!expect(',') || !key("y") || !expect('=')) return fail(error, bad);
    if (!size(p.height, error)) return false;
    while (expect(',')) {
      blanks();
      const std::size_t start = i_;
      while (i_ < s_.size() && (is_letter(s_[i_]) || s_[i_] == '_')) ++i_;
      const std::string_view name = s_.substr(start, i_ - start);
      if (name.empty() || !expect('=')) return fail(error, bad);
      blanks();
      const std::size_t value = i_;
      // A rule takes the rest of the line, because it may hold commas itself: "B3/S23:T72,48"
      // stays whole. Other values end at the next comma and are dropped.
      if (name == "rule") {
        std::size_t end = s_.size();
        while (end > value && is_blank_in_line(s_[end - 1])) --end;
        p.rule = std::string(s_.substr(value, end - value));
        i_ = s_.size();
      } else {
        while (i_ < s_.size() && s_[i_] != ',') ++i_;
      }
    }
    blanks();
    // Catches text left after the last item, such as "x = 3, y = 3 z".
    if (i_ != s_.size()) return fail(error, bad);
    return true;
  }

 private:
  void blanks() {
    while (i_ < s_.size() && is_blank_in_line(s_[i_])) ++i_;
  }
  bool expect(char c) {
    blanks();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  // Matches one character, in either case; `k` must be a single lower-case letter.
  bool key(std::string_view k) {
    blanks();
    if (i_ >= s_.size() || std::tolower(static_cast<unsigned char>(s_[i_])) != k[0]) return false;
    ++i_;
    return true;
  }
  bool size(int& out, std::string& error) {
    blanks();
    if (i_ >= s_.size() || !is_digit(s_[i_])) return fail(error, "bad RLE header, expected x = W, y = H");
    long long v = 0;
    while (i_ < s_.size() && is_digit(s_[i_])) {
      // Stops growing once past the limit, so v never exceeds 327679 however many digits follow;
      // the digits are still consumed and the size is refused below.
      if (v <= kMaxPatternSize) v = v * 10 + (s_[i_] - '0');
      ++i_;
    }
    if (v > kMaxPatternSize) return fail(error, "size above " + std::to_string(kMaxPatternSize));
    if (v < 1) return fail(error, "size below 1");
    out = static_cast<int>(v);
    return true;
  }
  bool fail(std::string& error, const std::string& what) const {
    error = at_line(number_, what);
    return false;
  }

  std::string_view s_;
  int number_;
  std::size_t i_ = 0;
};

// The rule of a "#r RULE" line (`line` from its "#"), blanks around it
// dropped; nothing for any other line.
std::optional<std::string_view> rule_line(std::string_view line) {
  // A bare "#r" gives an empty rule rather than nothing, and so clears a rule given earlier.
  if (line.size() < 2 || line[0] != '#' || line[1] != 'r') return std::nullopt;
  std::size_t start = 2, end = line.size();
  while (start < end && is_blank_in_line(line[start])) ++start;
  while (end > start && is_blank_in_line(line[end - 1])) --end;
  return line.substr(start, end - start);
}

}  // namespace

std::optional<pattern> decode_rle(std::string_view text, std::string& error, const cell_area& keep) {
  std::size_t pos = 0;
  int line = 0;
  // The header: the first line neither blank nor a comment. A rule is
  // taken wherever it is given, and the one given last counts, as Golly
  // reads it: a "#r" line before the header, the header's rule, a "#r"
  // line among the cells.
  std::string_view header;
  std::string rule;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(pos, end - pos);
    ++line;
    pos = end + 1;
    std::size_t b = 0;
    while (b < l.size() && is_blank_in_line(l[b])) ++b;
    if (b < l.size() && l[b] == '#') {
      if (const auto r = rule_line(l.substr(b))) rule = *r;
      continue;
    }
    if (b == l.size()) continue;
    header = l;
    break;
  }
  if (header.empty()) {
    error = "no RLE header (x = W, y = H)";
    return std::nullopt;
  }
  pattern p;
  // Set before the header is read, so that the header's rule replaces it and a header without one
  // leaves it standing.
  p.rule = std::move(rule);
  if (!header_reader(header, line).read(p, error)) return std::nullopt;

  const std::string beyond =
      "data beyond the header's size (x = " + std::to_string(p.width) + ", y = " + std::to_string(p.height) + ")";
  int row = 0, col = 0;
  long long count = -1;  // -1: no count pending
  int count_line = 0;
  bool line_start = true;
  // pos is already past the header's line break, so the cells start on the following line.
  ++line;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '\n') {
      ++line;
      line_start = true;
      continue;
    }
    if (is_blank_in_line(c)) continue;
    // Blanks leave line_start set, so an indented "#" still opens a comment. After a cell or a
    // pending count, "#" is refused as an unexpected character.
    if (c == '#' && line_start && count < 0) {  // a comment line among the cells
      const std::size_t start = pos;
      while (pos + 1 < text.size() && text[pos + 1] != '\n') ++pos;
      if (const auto r = rule_line(text.substr(start, pos + 1 - start))) p.rule = std::string(*r);
      continue;
    }
    line_start = false;
    if (is_digit(c)) {
      if (count < 0) {
        count = 0;
        // A count may run on over line breaks, so an error names the line where it began.
        count_line = line;
      }
      if (count <= kMaxPatternSize) count = count * 10 + (c - '0');
      continue;
    }
    const bool tag = c == '$' || c == '!' || c == 'b' || c == '.' || is_letter(c);
    if (!tag) {
      error = at_line(line, "unexpected character '" + escaped(std::string_view(&c, 1)) + "'");
      return std::nullopt;
    }
    // Zero is refused here, as is a count before "!", which has nothing to repeat.
    if (count >= 0 && (c == '!' || count < 1 || count > kMaxPatternSize)) {
      error = at_line(count_line, "bad run count");
      return std::nullopt;
    }
    const int n = count < 0 ? 1 : static_cast<int>(count);
    count = -1;
    if (c == '!') break;
    // A multi-state file's tags: "A" .. "X" states 1 .. 24, and with a
    // prefix "p" .. "y" before them 24 more each.
    int state = 1;
    if (c >= 'B' && c <= 'X') state = c - 'A' + 1;
    // The second letter must follow directly. "pA" gives 1 * 24 + 1 = 25 and "yX" gives 10 * 24 +
    // 24 = 264; a "p" without such a letter is a plain live cell of state 1.
    if (c >= 'p' && c <= 'y' && pos + 1 < text.size() && text[pos + 1] >= 'A' && text[pos + 1] <= 'X') {
      ++pos;
      state = (c - 'p' + 1) * 24 + (text[pos] - 'A' + 1);
    }
    if (c == '$') {
      row += n;
      col = 0;
      if (row > kMaxPatternSize) row = kMaxPatternSize;  // beyond every height; keeps row in range
    } else if (c == 'b' || c == '.') {
      // Held at one past the largest width, so any live cell after it on this row is refused,
      // while the sum stays small however many dead runs follow.
      col = col + n > kMaxPatternSize ? kMaxPatternSize + 1 : col + n;
    } else {
      // Checked before the run is added and whatever `keep` is, so a part of a file is refused
      // just as the whole would be.
      if (row >= p.height || col + n > p.width) {
        error = at_line(line, beyond);
        return std::nullopt;
      }
      add_state_within(p, keep, row, col, n, state);
      col += n;
    }
  }
  // Reached with a count pending only when the text ends without "!"; the break above has already
  // reset it.
  if (count >= 0) {
    error = at_line(count_line, "bad run count");
    return std::nullopt;
  }
  return p;
}

namespace {

// A multi-state file's tag of `state` (1 and up): "A" .. "X", then "pA" ...
std::string state_tag(int state) {
  // State 24 is "X"; state 25 gives 24 / 24 - 1 = 0 and 24 % 24 = 0, hence "pA". The decoder's
  // range ends at 264, "yX".
  if (state <= 24) return std::string(1, static_cast<char>('A' + state - 1));
  return std::string(1, static_cast<char>('p' + (state - 1) / 24 - 1)) + static_cast<char>('A' + (state - 1) % 24);
}

}  // namespace

std::string encode_rle(const pattern& p, std::string_view rule, bool states) {
  std::string out =
      "x = " + std::to_string(p.width) + ", y = " + std::to_string(p.height) + ", rule = " + std::string(rule) + "\n";
  std::string line;
  auto put = [&](int n, std::string_view tag) {
    std::string token = (n > 1 ? std::to_string(n) : std::string()) + std::string(tag);
    // Breaks before a token that would not fit, never inside one, so a count stays beside its tag.
    if (line.size() + token.size() > 70) {
      out += line + "\n";
      line.clear();
    }
    line += token;
  };
  int row = 0, col = 0;
  // The runs must be ordered by row and then by column: only forward gaps are written, and a run
  // that went back would land in the wrong place. A glider's runs at (row 0, col 1), (1, 2) and
  // (2, 0), the last 3 long, give "bo$2bo$3o!".
  for (const cell_run& r : p.live) {
    if (r.row > row) {
      put(r.row - row, "$");
      row = r.row;
      col = 0;
    }
    if (r.col > col) put(r.col - col, states ? "." : "b");
    if (!states) {
      put(r.length, "o");
    } else {
      // The run's cells by state, the dying ones as `p.states` gives them.
      for (int c = r.col; c < r.col + r.length;) {
        const int s = state_at(p, c, r.row);
        int end = c + 1;
        while (end < r.col + r.length && state_at(p, end, r.row) == s) ++end;
        put(end - c, state_tag(s));
        c = end;
      }
    }
    col = r.col + r.length;
  }
  put(1, "!");
  // `line` is not empty here, as it holds at least the "!" just put.
  return out + line + "\n";
}

}  // namespace lifebench
