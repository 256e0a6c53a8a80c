/*
 * Checks, reads, names and rounds up world sizes against the limits in the header. Parsing settles
 * the form of the text first and the numbers after, and each refusal leaves its own reason in
 * `error`. No state is kept between calls.
 */
#include "cells/engine/world.h"

#include <algorithm>
#include <charconv>

namespace lifebench {

namespace {

// A whole decimal number, all of `text`: digits only.
std::optional<int> whole_number(std::string_view text) {
  // Nine digits, at most 999999999, fit an int; a longer text is refused even if leading zeros
  // make its value small.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus, so the sign is tested apart; `ptr != end` refuses digits
  // followed by anything else, such as "12a".
  if (ec != std::errc() || ptr != end || text.front() == '-' || text.front() == '+') return std::nullopt;
  return value;
}

// 137 gives 144 / 8 * 8 = 144; 136, already a multiple, gives 143 / 8 * 8 = 136.
int round_up_to_step(int n) { return (n + kWorldColumnStep - 1) / kWorldColumnStep * kWorldColumnStep; }

}  // namespace

bool valid_world_size(const world_size& size) {
  auto in_range = [](int side) { return side >= kMinWorldSide && side <= kMaxWorldSide; };
  return in_range(size.columns) && in_range(size.rows) && size.columns % kWorldColumnStep == 0;
}

std::optional<world_size> parse_world_size(std::string_view text, std::string& error) {
  std::size_t sep = text.find_first_of("xX");
  std::size_t sep_size = 1;
  if (sep == std::string_view::npos) {
    sep = text.find("\xc3\x97");  // the multiplication sign in UTF-8
    sep_size = 2;
  }
  // Without a separator both stay empty and meet the same refusal as a side that is no number.
  std::optional<int> columns, rows;
  if (sep != std::string_view::npos) {
    columns = whole_number(text.substr(0, sep));
    rows = whole_number(text.substr(sep + sep_size));
  }
  if (!columns || !rows) {
    error = "not a size W x H such as 1024x1024";
    return std::nullopt;
  }
  const std::string range = " from " + std::to_string(kMinWorldSide) + " to " + std::to_string(kMaxWorldSide);
  if (*columns < kMinWorldSide || *columns > kMaxWorldSide) {
    error = "the width " + std::to_string(*columns) + " is not" + range;
    return std::nullopt;
  }
  if (*rows < kMinWorldSide || *rows > kMaxWorldSide) {
    error = "the height " + std::to_string(*rows) + " is not" + range;
    return std::nullopt;
  }
  if (*columns % kWorldColumnStep != 0) {
    // The range check has passed, so both neighbours are valid widths: 1020 names 1016 and 1024.
    const int below = *columns / kWorldColumnStep * kWorldColumnStep;
    error = "the width " + std::to_string(*columns) + " is not a multiple of 8 (" + std::to_string(below) + " or " +
            std::to_string(below + kWorldColumnStep) + ")";
    return std::nullopt;
  }
  return world_size{*columns, *rows};
}

std::string world_size_name(const world_size& size) {
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

std::optional<world_size> world_holding(int columns, int rows) {
  // The minimum is applied before rounding and the maximum after: 4090 columns become 4096, while
  // 4097 become 4104 and are refused.
  const world_size size{round_up_to_step(std::max(columns, kMinWorldSide)), std::max(rows, kMinWorldSide)};
  if (size.columns > kMaxWorldSide || size.rows > kMaxWorldSide) return std::nullopt;
  return size;
}

}  // namespace lifebench
