/*
 * Turns rule text into a life_rule, names it back, and decides a cell's next state from its
 * neighbour mask. parse_rule strips the neighbourhood suffix, then moves one index through the
 * text with small readers that collect births and survivals separately. Each set keeps both a bit
 * per neighbour count and a bit per neighbour mask, so that a rule whose letters turn out to name
 * whole counts can fall back to counts alone. next_live then answers from the masks or from the
 * counts, as the rule's shaped flag says. The shape letters behind this come from a 256-entry
 * table, built on first use from one representative mask per shape.
 */
#include "cells/engine/rule.h"

#include <cctype>

namespace lifebench {

namespace {

constexpr const char* kNotation = "not B3/S23 or 23/3 notation";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The cast to unsigned char comes first because std::toupper is undefined for negative values
// other than EOF, which a plain char may hold.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Hensel's letters for each count, and a representative mask of each shape
// in the same order (bits as in rule.h).
struct shape_row {
  std::string_view letters;
  // Thirteen is the most shapes a count has (four neighbours). Shorter rows are padded with zeros,
  // so letters.size() is the bound to loop to.
  std::uint8_t masks[13];
};
constexpr shape_row kShapes[9] = {
    {"", {}},
    {"ce", {1, 2}},
    {"cekain", {5, 10, 12, 3, 24, 36}},
    {"cekainyqjr", {37, 26, 50, 11, 7, 13, 49, 38, 14, 25}},
    {"cekainyqjrtwz", {165, 90, 51, 15, 29, 39, 53, 54, 58, 27, 57, 46, 60}},
    {"cekainyqjr", {91, 167, 117, 47, 31, 59, 93, 62, 55, 61}},
    {"cekain", {95, 175, 119, 63, 189, 126}},
    {"ce", {127, 191}},
    {"", {}},
};

// The neighbour at bit b as an offset, and the bit at an offset.
constexpr int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
// Answers -1 for the centre (0, 0). The callers shift by the result, so they must pass a
// neighbour's offset; turning or mirroring one yields another.
int bit_at(int dx, int dy) {
  for (int b = 0; b < 8; ++b)
    if (kDx[b] == dx && kDy[b] == dy) return b;
  return -1;
}

// The mask turned a quarter (x, y -> -y, x) or mirrored (x -> -x).
std::uint8_t turned(std::uint8_t m) {
  std::uint8_t out = 0;
  for (int b = 0; b < 8; ++b)
    if ((m >> b) & 1u) out = static_cast<std::uint8_t>(out | (1u << bit_at(-kDy[b], kDx[b])));
  return out;
}
std::uint8_t mirrored(std::uint8_t m) {
  std::uint8_t out = 0;
  for (int b = 0; b < 8; ++b)
    if ((m >> b) & 1u) out = static_cast<std::uint8_t>(out | (1u << bit_at(-kDx[b], kDy[b])));
  return out;
}

// The letter of every mask's shape, made once.
struct shape_table {
  char letter[256] = {};
  shape_table() {
    for (int n = 1; n <= 7; ++n) {
      const shape_row& row = kShapes[n];
      for (std::size_t i = 0; i < row.letters.size(); ++i) {
        std::uint8_t m = row.masks[i];
        // After the four inner turns m is its starting value again, so the mirror acts on the
        // representative itself. The mirrored pass is needed for shapes that no turn maps to their
        // mirror image: 2k (mask 12, NE and W) gets four masks from its turns and the other four
        // from the mirror. Entries 0 and 255 are not written and stay 0.
        for (int flip = 0; flip < 2; ++flip, m = mirrored(m))
          for (int turn = 0; turn < 4; ++turn, m = turned(m)) letter[m] = row.letters[i];
      }
    }
  }
};
const shape_table& shapes() {
  static const shape_table table;
  return table;
}

int max_count(neighbourhood hood) {
  return hood == neighbourhood::moore ? 8 : hood == neighbourhood::hexagonal ? 6 : 4;
}

// One set of counts with their shapes, as read.
struct count_set {
  std::uint16_t counts = 0;             // counts with every shape
  // Filled for counts without letters too, because a shaped rule is decided from the masks alone.
  std::array<std::uint64_t, 4> masks{};  // every neighbour mask in the set
  bool shaped = false;                  // some count has letters
};

// Mask 66, for example, is bit 2 of word 1.
void add_mask(count_set& set, int m) { set.masks[static_cast<std::size_t>(m / 64)] |= 1ull << (m % 64); }

// Reads the counts at `i` into `set`, up to the first character that is
// neither a digit nor a shape letter (or "-") after one.
bool read_counts(std::string_view text, std::size_t& i, count_set& set, std::string& error) {
  for (; i < text.size() && is_digit(text[i]);) {
    const char digit = text[i++];
    const int n = digit - '0';
    // Refusing 9 here also keeps the later kShapes[n] inside its nine rows.
    if (n > 8) {
      error = std::string("no cell has ") + digit + " neighbours";
      return false;
    }
    if ((set.counts & (1u << n)) != 0) {
      error = std::string("count ") + digit + " given twice";
      return false;
    }
    set.counts = static_cast<std::uint16_t>(set.counts | (1u << n));
    const bool minus = i < text.size() && text[i] == '-';
    if (minus) ++i;
    std::string letters;
    // Stops at "b" and "s" because a lower-case set letter may follow directly, as in "b2as3";
    // neither is a shape letter.
    for (; i < text.size() && text[i] >= 'a' && text[i] <= 'z' && text[i] != 'b' && text[i] != 's'; ++i) {
      const char l = text[i];
      if (kShapes[n].letters.find(l) == std::string_view::npos) {
        error = std::string("no shape ") + digit + l;
        return false;
      }
      if (letters.find(l) != std::string::npos) {
        error = std::string("shape ") + digit + l + " given twice";
        return false;
      }
      letters += l;
    }
    if (minus && letters.empty()) {
      error = std::string("no letters after ") + digit + "-";
      return false;
    }
    if (letters.empty()) {
      for (int m = 0; m < 256; ++m)
        if (__builtin_popcount(static_cast<unsigned>(m)) == n) add_mask(set, m);
      continue;
    }
    set.shaped = true;
    for (int m = 0; m < 256; ++m) {
      if (__builtin_popcount(static_cast<unsigned>(m)) != n) continue;
      // A mask goes in when it is named without "-", or not named with it. "2-i" names masks 24
      // and 66 and so adds the other 26 of the 28 two-neighbour masks.
      const bool named = letters.find(shapes().letter[m]) != std::string::npos;
      if (named != minus) add_mask(set, m);
    }
    // A count whose letters name all its shapes (or "-" none) is whole.
    bool whole = true;
    for (int m = 0; m < 256; ++m)
      if (__builtin_popcount(static_cast<unsigned>(m)) == n &&
          ((set.masks[static_cast<std::size_t>(m / 64)] >> (m % 64)) & 1u) == 0)
        whole = false;
    // "2a" covers 8 of the 28 masks, so bit 2 is cleared and only the masks record it.
    if (!whole) set.counts = static_cast<std::uint16_t>(set.counts & ~(1u << n));
  }
  return true;
}

// Compares the upper-cased text with c, so c must be a capital or a sign. The index moves only on
// a match, which lets callers try an optional character.
bool take(std::string_view text, std::size_t& i, char c) {
  if (i >= text.size() || upper(text[i]) != c) return false;
  ++i;
  return true;
}

bool take_separator(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '/' || text[i] == '_')) {
    ++i;
    return true;
  }
  return false;
}

// The number of states at `i`: 2 to 256.
bool read_states(std::string_view text, std::size_t& i, std::uint16_t& states, std::string& error) {
  int value = 0;
  const std::size_t start = i;
  // Reading stops after four digits, so value cannot overflow; a fifth digit is refused below.
  for (; i < text.size() && is_digit(text[i]) && i - start < 4; ++i) value = value * 10 + (text[i] - '0');
  if (i == start) {
    error = kNotation;
    return false;
  }
  if (value < 2 || value > 256 || (i < text.size() && is_digit(text[i]))) {
    error = "the states must be 2 to 256";
    return false;
  }
  states = static_cast<std::uint16_t>(value);
  return true;
}

// Under the eight neighbours the loop runs zero times. The shaped test also refuses letters that
// name a whole count, such as "1ce" under V.
bool fits(const count_set& set, neighbourhood hood, std::string& error) {
  const int most = max_count(hood);
  for (int n = most + 1; n <= 8; ++n)
    if ((set.counts & (1u << n)) != 0) {
      error = std::string("no cell has ") + static_cast<char>('0' + n) + " neighbours in " +
              (hood == neighbourhood::hexagonal ? "H" : "V");
      return false;
    }
  if (set.shaped && hood != neighbourhood::moore) {
    error = "shape letters need the eight neighbours";
    return false;
  }
  return true;
}

}  // namespace

std::optional<life_rule> parse_rule(std::string_view text, std::string& error) {
  life_rule rule;
  std::size_t i = 0;
  if (text.empty()) {
    error = "empty";
    return std::nullopt;
  }
  if (text.size() > kRuleTextMax) {
    error = "longer than " + std::to_string(kRuleTextMax) + " characters";
    return std::nullopt;
  }
  std::string_view body = text;
  // The suffix comes off before any counts are read, so the readers below meet only sets,
  // separators and states. Neither "h" nor "v" is a shape letter, so lower case is not ambiguous.
  const char last = upper(body.back());
  if (last == 'H' || last == 'V') {
    rule.hood = last == 'H' ? neighbourhood::hexagonal : neighbourhood::von_neumann;
    body.remove_suffix(1);
  }
  count_set births, survivals;
  const char first = body.empty() ? '\0' : upper(body[0]);
  if (first == 'B' || first == 'S') {
    // Letters name the sets; the second letter must be the other one.
    const char second = first == 'B' ? 'S' : 'B';
    count_set& a = first == 'B' ? births : survivals;
    count_set& b = first == 'B' ? survivals : births;
    ++i;
    if (!read_counts(body, i, a, error)) return std::nullopt;
    // The result is ignored because the separator is optional here: "B3S23" reads like "B3/S23".
    // The one before the states is required.
    take_separator(body, i);
    if (!take(body, i, second)) {
      error = kNotation;
      return std::nullopt;
    }
    if (!read_counts(body, i, b, error)) return std::nullopt;
    if (take_separator(body, i)) {
      take(body, i, 'C');
      if (!read_states(body, i, rule.states, error)) return std::nullopt;
    }
  } else {
    if (!read_counts(body, i, survivals, error)) return std::nullopt;
    if (!take(body, i, '/')) {
      error = kNotation;
      return std::nullopt;
    }
    if (!read_counts(body, i, births, error)) return std::nullopt;
    // Without a second "/" the states keep their default of 2; with one, a number must follow.
    if (take(body, i, '/') && !read_states(body, i, rule.states, error)) return std::nullopt;
  }
  // Catches whatever the readers stopped at, such as the blank that ends "B3/S23 ".
  if (i != body.size()) {
    error = kNotation;
    return std::nullopt;
  }
  if (!fits(births, rule.hood, error) || !fits(survivals, rule.hood, error)) return std::nullopt;
  rule.birth = births.counts;
  rule.survival = survivals.counts;
  rule.shaped = births.shaped || survivals.shaped;
  if (rule.shaped) {
    rule.birth_shapes = births.masks;
    rule.survival_shapes = survivals.masks;
    // Letters that name every shape of their counts make the rule a count rule.
    bool partial = false;
    // "B3/S2cekain3" passes this comparison for every mask, drops its shapes and so compares equal
    // to kLifeRule.
    for (int m = 0; m < 256; ++m) {
      const int n = __builtin_popcount(static_cast<unsigned>(m));
      const bool born = (births.masks[static_cast<std::size_t>(m / 64)] >> (m % 64)) & 1u;
      const bool kept = (survivals.masks[static_cast<std::size_t>(m / 64)] >> (m % 64)) & 1u;
      if (born != (((rule.birth >> n) & 1u) != 0) || kept != (((rule.survival >> n) & 1u) != 0)) partial = true;
    }
    if (!partial) {
      rule.shaped = false;
      rule.birth_shapes = {};
      rule.survival_shapes = {};
    }
  }
  // The length check above leaves at least one zero at the end of given, which rule_name relies on
  // to read it as a C string.
  for (std::size_t k = 0; k < text.size(); ++k) rule.given[k] = text[k];
  return rule;
}

std::string rule_name(const life_rule& rule) {
  // A Life-like rule is spelled from its counts even when text was kept, so "23/36" is named
  // "B36/S23".
  if (!life_like(rule) && rule.given[0] != '\0') return std::string(rule.given.data());
  std::string name = "B";
  for (int n = 0; n <= 8; ++n)
    if ((rule.birth & (1u << n)) != 0) name += static_cast<char>('0' + n);
  name += "/S";
  for (int n = 0; n <= 8; ++n)
    if ((rule.survival & (1u << n)) != 0) name += static_cast<char>('0' + n);
  return name;
}

bool next_live(const life_rule& rule, bool live, std::uint8_t mask) {
  // The masks are indexed by all eight neighbours, with no neighbourhood filter; parse_rule allows
  // shapes only with the eight.
  if (rule.shaped) {
    const auto& table = live ? rule.survival_shapes : rule.birth_shapes;
    return ((table[mask / 64] >> (mask % 64)) & 1u) != 0;
  }
  std::uint8_t seen = mask;
  // Neighbours outside the hood are dropped before counting: NE and SW both live count as 2 under
  // the eight but 0 here.
  if (rule.hood == neighbourhood::hexagonal) seen = static_cast<std::uint8_t>(mask & ~(kNE | kSW));
  if (rule.hood == neighbourhood::von_neumann) seen = static_cast<std::uint8_t>(mask & (kN | kW | kE | kS));
  const int n = __builtin_popcount(seen);
  return (((live ? rule.survival : rule.birth) >> n) & 1u) != 0;
}

std::string_view shape_letters(int count) { return count >= 0 && count <= 8 ? kShapes[count].letters : ""; }

// An unknown count has no letters, so find fails before kShapes is indexed. 0 means not found and
// is no shape's mask.
std::uint8_t shape_representative(int count, char letter) {
  const std::size_t k = shape_letters(count).find(letter);
  return k == std::string_view::npos ? 0 : kShapes[count].masks[k];
}

char shape_of(std::uint8_t mask) { return shapes().letter[mask]; }

}  // namespace lifebench
