#include "cells/worldpad.h"

#include <algorithm>
#include <cctype>

namespace lifebench {

namespace {

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
std::string size_text(const world_size& s) { return size_text(s.columns, s.rows); }

// A whole number above 0 from `at` on, digits only; `at` moved past it.
std::optional<int> side_at(std::string_view t, std::size_t& at) {
  long long n = 0;
  const std::size_t from = at;
  while (at < t.size() && std::isdigit(static_cast<unsigned char>(t[at]))) {
    n = n * 10 + (t[at] - '0');
    if (n > 1'000'000'000) return std::nullopt;
    ++at;
  }
  if (at == from || n == 0) return std::nullopt;
  return static_cast<int>(n);
}

// The side of a world that holds `side` cells of a pattern with room round
// it, never less than `world_side`.
int roomy(int side, int world_side) {
  const int room = std::max(16, side / 2);
  return std::min(kMaxWorldSide, std::max(world_side, side + room));
}

}  // namespace

std::optional<world_size> named_torus(std::string_view written) {
  std::string t;
  for (char c : written)
    if (!std::isspace(static_cast<unsigned char>(c))) t += c;
  const std::size_t colon = t.find(':');
  if (colon == std::string::npos || colon + 1 >= t.size() || (t[colon + 1] != 'T' && t[colon + 1] != 't'))
    return std::nullopt;
  std::size_t at = colon + 2;
  const std::optional<int> w = side_at(t, at);
  if (!w || at >= t.size() || t[at] != ',') return std::nullopt;
  ++at;
  const std::optional<int> h = side_at(t, at);
  if (!h || at != t.size()) return std::nullopt;
  return world_size{*w, *h};
}

std::string grid_not_run(std::string_view written) {
  std::string t;
  for (char c : written)
    if (!std::isspace(static_cast<unsigned char>(c))) t += c;
  const std::size_t colon = t.find(':');
  if (colon == std::string::npos || named_torus(t)) return "";
  const std::string grid = t.substr(colon);
  std::string kind;
  switch (grid.size() > 1 ? std::toupper(static_cast<unsigned char>(grid[1])) : 0) {
    case 'P': kind = " (a bounded plane)"; break;
    case 'K': kind = " (a Klein bottle)"; break;
    case 'C': kind = " (a cross-surface)"; break;
    case 'S': kind = " (a sphere)"; break;
    case 'T':
      if (grid.find_first_of("+*") != std::string::npos) kind = " (a twisted torus)";
      break;
    default: break;
  }
  // A name too long for a pad is cut: what is wrong shows in its start.
  const std::string shown_grid = grid.size() > 24 ? grid.substr(0, 21) + "..." : grid;
  if (!kind.empty()) return "grid " + shown_grid + kind + " is not run here: the world is kept";
  return "grid " + shown_grid + " is no torus :TW,H of 1 to 4096 a side: the world is kept";
}

namespace {

// The offer of `size` after `what` (the torus named, or the pattern's size)
// and the world's size now; without the world's when that would not fit
// in a pad.
world_pad offer(const std::string& what, const world_size& world, const std::string& to, const world_size& size) {
  const std::string take = std::string(": ") + kTakeWorldKey + " switches to " + to + ", emptied; other keys keep";
  const std::string whole = what + " (world " + size_text(world) + ")" + take;
  return {whole.size() <= kPadLongest ? whole : what + take, size};
}

}  // namespace

world_pad world_pad_for(std::string_view written, int width, int height, const world_size& world) {
  if (const std::optional<world_size> torus = named_torus(written)) {
    const std::optional<world_size> holding = world_holding(torus->columns, torus->rows);
    if (!holding) {
      return {"torus " + size_text(*torus) + " is larger than any world (" + size_text(kMaxWorldSide, kMaxWorldSide) + ")",
              {}};
    }
    if (*holding == world) return {};
    return offer("torus " + size_text(*torus), world, *holding == *torus ? std::string("it") : size_text(*holding),
                 *holding);
  }
  const world_pad grid_note{grid_not_run(written), {}};
  if (width <= world.columns && height <= world.rows) return grid_note;
  if (width > kMaxWorldSide || height > kMaxWorldSide) return grid_note;
  const std::optional<world_size> size = world_holding(roomy(width, world.columns), roomy(height, world.rows));
  if (!size) return grid_note;
  return offer(size_text(width, height), world, size_text(*size), *size);
}

std::string rule_text_for_world(const std::string& rule_name, const world_size& world) {
  if (world == kSystemWorld) return rule_name;
  return rule_name + ":T" + std::to_string(world.columns) + "," + std::to_string(world.rows);
}

}  // namespace lifebench
