// The world's rules: which neighbourhoods bring a dead cell to life (births)
// and which keep a live cell alive (survivals), and how many states a cell
// passes through as it dies.
//
// Life-like rules count the eight neighbours of a cell: 0 to 8, 2^18 rules.
// Written in B/S notation, "B36/S23": "B" and the birth counts, "/", "S" and
// the survival counts; or in the classic S/B notation, "23/36": the survival
// counts, "/", the birth counts. Conway's Game of Life is B3/S23 (23/3).
//
// Beyond them:
//   isotropic non-totalistic rules (Hensel's notation): a count may be
//     followed by letters naming shapes of that many neighbours ("B2a": a
//     birth on two neighbours side by side at a corner), or by "-" and the
//     shapes it leaves out ("S2-i": two neighbours, but not opposite edges);
//     a count alone means every shape. The rule is the same under rotation
//     and reflection of the neighbourhood.
//   the hexagonal neighbourhood, suffix "H" ("B2/S34H"): the six neighbours
//     left when the top-right and bottom-left corners are left out;
//   the von Neumann neighbourhood, suffix "V" ("B2/S013V"): the four edge
//     neighbours only;
//   Generations rules, a third part with the number of states C from 2 to
//     256 ("345/2/4", "B2/S345/C4", "B2/S345/4"): a live cell that does not
//     survive passes through the dying states 2 .. C - 1 one a generation
//     and is dead after the last; a dying cell is no live neighbour, and
//     only a dead one (state 0) can be born. C = 2 is the two-state rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

enum class neighbourhood : std::uint8_t { moore, hexagonal, von_neumann };

// A cell's eight neighbours as the bits of a mask (`neighbour_mask`):
// bit 0 NW, 1 N, 2 NE, 3 W, 4 E, 5 SW, 6 S, 7 SE (rows grow downwards).
enum : std::uint8_t {
  kNW = 1u << 0, kN = 1u << 1, kNE = 1u << 2, kW = 1u << 3,
  kE = 1u << 4, kSW = 1u << 5, kS = 1u << 6, kSE = 1u << 7,
};

// The longest rule text kept as given.
inline constexpr std::size_t kRuleTextMax = 127;

// Bit n of `birth` (of `survival`) is set when a dead (live) cell with n live
// neighbours is live in the next generation whatever their shape; bits 9..15
// are always clear. A rule with shapes (`shaped`) holds in `birth_shapes`
// (`survival_shapes`) bit m (word m / 64, bit m % 64) for each neighbour
// mask m that is a birth (survival), its counts included; a count with only
// some shapes is clear in `birth` (`survival`). Under H and V only the
// counts are used, and they count the neighbours of that neighbourhood.
// `given` is the rule's text as it was read (for rules that are not
// Life-like), not compared.
struct life_rule {
  std::uint16_t birth = 1u << 3;
  std::uint16_t survival = (1u << 2) | (1u << 3);
  bool shaped = false;
  neighbourhood hood = neighbourhood::moore;
  std::uint16_t states = 2;
  std::array<std::uint64_t, 4> birth_shapes{};
  std::array<std::uint64_t, 4> survival_shapes{};
  std::array<char, kRuleTextMax + 1> given{};
  bool operator==(const life_rule& o) const {
    return birth == o.birth && survival == o.survival && shaped == o.shaped && hood == o.hood &&
           states == o.states && (!shaped || (birth_shapes == o.birth_shapes && survival_shapes == o.survival_shapes));
  }
};

// Conway's Game of Life, B3/S23.
inline constexpr life_rule kLifeRule{};

// Whether `rule` is Life-like: two states, eight neighbours, counts only.
inline bool life_like(const life_rule& rule) {
  return rule.states == 2 && rule.hood == neighbourhood::moore && !rule.shaped;
}

// Reads a rule, all of `text`:
//   B/S notation  "B" counts "/" "S" counts, or "S" counts "/" "B" counts;
//                 the letters in either case, the "/" may be left out
//                 ("B3S23") or written "_";
//   S/B notation  counts "/" counts: survivals first, births second;
//   then, for Generations, "/" and the states (after B/S also "/C" and
//   them), and last "H" or "V" for another neighbourhood.
// Counts are neighbour counts, 0 to 8 (6 under H, 4 under V), in any order,
// each at most once in a set, each with Hensel's shape letters (lower case)
// when the neighbourhood is the eight; a set may be empty ("B/S", "B3/S").
// Nothing else is allowed: no blanks, no names. Refused with a short reason
// in `error` otherwise.
std::optional<life_rule> parse_rule(std::string_view text, std::string& error);

// The rule's name: a Life-like rule in B/S notation, counts in increasing
// order ("B36/S23", "B/S"); any other as it was given.
std::string rule_name(const life_rule& rule);

// Whether a cell of `rule` that is live (or dead, and not dying) now, with
// the live neighbours `mask` (bits as above), is live in the next generation.
bool next_live(const life_rule& rule, bool live, std::uint8_t mask);

// The shapes of `count` neighbours Hensel's notation names, in the order of
// its letters ("ce" for 1, "cekain" for 2, ...): their letters, and each
// one's mask of a representative (the others are its turns and mirrors).
std::string_view shape_letters(int count);
std::uint8_t shape_representative(int count, char letter);
// The shape class of a mask: the letter of its shape among masks of its count
// (0 for counts 0 and 8).
char shape_of(std::uint8_t mask);

}  // namespace lifebench
