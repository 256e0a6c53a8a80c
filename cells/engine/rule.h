// Life-like rules: which neighbour counts bring a dead cell to life (births)
// and which keep a live cell alive (survivals). Every cell of the torus has
// eight neighbours, so a count is 0 to 8 and there are 2^18 rules.
//
// Written in B/S notation, "B36/S23": "B" and the birth counts, "/", "S" and
// the survival counts; or in the classic S/B notation, "23/36": the survival
// counts, "/", the birth counts. Conway's Game of Life is B3/S23 (23/3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// Bit n of `birth` (of `survival`) is set when a dead (live) cell with n live
// neighbours is live in the next generation; bits 9..15 are always clear.
struct life_rule {
  std::uint16_t birth = 1u << 3;
  std::uint16_t survival = (1u << 2) | (1u << 3);
  bool operator==(const life_rule&) const = default;
};

// Conway's Game of Life, B3/S23.
inline constexpr life_rule kLifeRule{};

// Reads a rule, all of `text`:
//   B/S notation  "B" digits "/" "S" digits, or "S" digits "/" "B" digits;
//                 the letters in either case, the "/" may be left out
//                 ("B3S23");
//   S/B notation  digits "/" digits: survivals first, births second.
// Digits are neighbour counts 0 to 8, in any order, each at most once in a
// set; a set may be empty ("B/S", "B3/S"). Nothing else is allowed: no
// blanks, no names. Refused with a short reason in `error` otherwise.
std::optional<life_rule> parse_rule(std::string_view text, std::string& error);

// The rule in B/S notation, counts in increasing order: "B36/S23", "B/S".
std::string rule_name(const life_rule& rule);

}  // namespace lifebench
