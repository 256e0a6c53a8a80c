#include "cells/engine/rule.h"

#include <cctype>

namespace lifebench {

namespace {

constexpr const char* kNotation = "not B3/S23 or 23/3 notation";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Reads the neighbour counts at `i` into `set`, up to the first character
// that is not a digit.
bool read_counts(std::string_view text, std::size_t& i, std::uint16_t& set, std::string& error) {
  set = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    const int n = text[i] - '0';
    if (n > 8) {
      error = std::string("no cell has ") + text[i] + " neighbours";
      return false;
    }
    if ((set & (1u << n)) != 0) {
      error = std::string("count ") + text[i] + " given twice";
      return false;
    }
    set = static_cast<std::uint16_t>(set | (1u << n));
  }
  return true;
}

bool take(std::string_view text, std::size_t& i, char c) {
  if (i >= text.size() || upper(text[i]) != c) return false;
  ++i;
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
  const char first = upper(text[0]);
  if (first == 'B' || first == 'S') {
    // Letters name the sets; the second letter must be the other one.
    const char second = first == 'B' ? 'S' : 'B';
    std::uint16_t& a = first == 'B' ? rule.birth : rule.survival;
    std::uint16_t& b = first == 'B' ? rule.survival : rule.birth;
    ++i;
    if (!read_counts(text, i, a, error)) return std::nullopt;
    take(text, i, '/');
    if (!take(text, i, second)) {
      error = kNotation;
      return std::nullopt;
    }
    if (!read_counts(text, i, b, error)) return std::nullopt;
  } else {
    if (!read_counts(text, i, rule.survival, error)) return std::nullopt;
    if (!take(text, i, '/')) {
      error = kNotation;
      return std::nullopt;
    }
    if (!read_counts(text, i, rule.birth, error)) return std::nullopt;
  }
  if (i != text.size()) {
    error = kNotation;
    return std::nullopt;
  }
  return rule;
}

std::string rule_name(const life_rule& rule) {
  std::string name = "B";
  for (int n = 0; n <= 8; ++n)
    if ((rule.birth & (1u << n)) != 0) name += static_cast<char>('0' + n);
  name += "/S";
  for (int n = 0; n <= 8; ++n)
    if ((rule.survival & (1u << n)) != 0) name += static_cast<char>('0' + n);
  return name;
}

}  // namespace lifebench
