/*
 * Parses RLE text in two stages and copies the result into a World. Lines are first filtered and
 * joined after the header, then the joined text is walked one character at a time, so a run count
 * split across two lines still reads as one number.
 */
#include "support/reference_rle.h"

#include <regex>
#include <sstream>

namespace lifebench::testing {

std::optional<ref_pattern> reference_rle(const std::string& text) {
  static const std::regex header(R"(^\s*x\s*=\s*(\d+)\s*,\s*y\s*=\s*(\d+)\s*(,\s*rule\s*=\s*(\S+))?.*$)",
                                 std::regex::icase);
  std::istringstream in(text);
  std::string line, data;
  std::optional<ref_pattern> out;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (!out) {
      std::smatch m;
      if (!std::regex_match(line, m, header)) return std::nullopt;
      // The fourth group is empty when the header names no rule, so the rule is then an empty
      // string.
      out = ref_pattern{std::stoi(m[1]), std::stoi(m[2]), m[4].str(), {}};
      continue;
    }
    data += line;
  }
  if (!out) return std::nullopt;
  int x = 0, y = 0;
  std::string count;
  for (char c : data) {
    if (c >= '0' && c <= '9') {
      count += c;
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    // A missing count means one: "2o$3bo!" gives (0, 0), (1, 0) and (3, 1).
    const int n = count.empty() ? 1 : std::stoi(count);
    count.clear();
    if (c == '!') break;
    if (c == '$') {
      y += n;
      x = 0;
    } else if (c == 'b' || c == '.') {
      x += n;
    } else {
      for (int i = 0; i < n; ++i) out->live.insert({x++, y});
    }
  }
  return out;
}

void place(World& world, const ref_pattern& p, int col, int row) {
  for (auto [c, r] : p.live)
    if (col + c < kWorldColumns && row + r < kWorldRows) world[row + r][col + c] = true;
}

}  // namespace lifebench::testing
