#include "cells/analysis/repetition.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "cells/engine/generations.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {
namespace {

// The most generations whose digests the search keeps (8 bytes each).
constexpr std::uint64_t kMostDigestsKept = std::uint64_t{1} << 22;

// A world being walked forward: its plane, a spare for the step, their
// dying states under a Generations rule, and its digest.
struct walker {
  world_plane a, b;  // the world's size
  plane_ptr now, spare;
  dying_planes dying_a, dying_b;
  dying_planes* dying_now = &dying_a;
  dying_planes* dying_spare = &dying_b;
  std::uint64_t digest = 0;

  walker(plane_ptr from, const dying_planes& from_dying) {
    a.resize(world_size_now());
    b.resize(world_size_now());
    now = a;
    spare = b;
    for (dying_planes* d : {&dying_a, &dying_b}) {
      d->count = from_dying.count;
      for (int k = 0; k < d->count; ++k) d->bits[static_cast<std::size_t>(k)].resize(world_size_now());
    }
    set(from, from_dying);
  }
  // A world put into the walker's planes, which the tiled step may have
  // stepped before (cells/engine/tiled_step.h): it is told, so that it
  // takes nothing for what it computed there.
  void set(plane_ptr from, const dying_planes& from_dying) {
    all_tiles_written();
    std::memcpy(now, from, plane_bytes());
    for (int k = 0; k < from_dying.count; ++k)
      std::memcpy(plane_ptr(dying_now->bits[static_cast<std::size_t>(k)]),
                  plane_ptr(from_dying.bits[static_cast<std::size_t>(k)]), plane_bytes());
    digest = shift_digest(now);
  }
  void step() {
    step_with_states(now, *dying_now, spare, *dying_spare);
    std::swap(now, spare);
    std::swap(dying_now, dying_spare);
    digest = shift_digest(now);
  }
};

// Whether every cell's state is the same in y, shifted, as in x.
bool states_alike(const walker& x, const walker& y, const torus_shift& s) {
  const int columns = world_columns(), rows = world_rows();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (cell_state(x.now, *x.dying_now, c, r) !=
          cell_state(y.now, *y.dying_now, ((c + s.dx) % columns + columns) % columns, ((r + s.dy) % rows + rows) % rows))
        return false;
  return true;
}

// The shift that carries x onto y, its live cells and, under a Generations
// rule, its dying ones.
std::optional<torus_shift> alike(const walker& x, const walker& y) {
  if (x.digest != y.digest) return std::nullopt;
  const std::optional<torus_shift> s = shift_between(x.now, y.now);
  if (s && x.dying_now->count > 0 && !states_alike(x, y, *s)) return std::nullopt;
  return s;
}

// Counts generations and asks `progress` every `every` of them.
struct tally {
  std::uint64_t every;
  const search_progress& progress;
  std::uint64_t computed = 0;
  bool go_on() { return ++computed % every != 0 || progress(computed); }
};

}  // namespace

repetition_search find_repetition(plane_ptr first, std::uint64_t limit, std::uint64_t every,
                                  const search_progress& progress) {
  repetition_search result;
  tally count{every, progress};
  auto stop = [&](repetition_search::end how) {
    result.how = how;
    result.computed = count.computed;
    return result;
  };
  using end = repetition_search::end;
  // Brent: the tortoise waits at generations 0, 1, 3, 7, ... (a power of
  // two less one), the hare runs ahead up to that power of two, but never
  // past generation `limit`. The digests of the worlds it passes are kept
  // (when there are not too many) so that a run with no two alike ends
  // there.
  const dying_planes& first_dying = dying_of(first);
  walker tortoise(first, first_dying), hare(first, first_dying);
  const bool keep_digests = limit <= kMostDigestsKept;
  std::vector<std::uint64_t> digests;
  if (keep_digests) {
    digests.reserve(static_cast<std::size_t>(limit) + 1);
    digests.push_back(tortoise.digest);
  }
  std::uint64_t hare_at = 0, power = 1, period = 0;
  bool met = false;
  while (!met && hare_at < limit) {
    if (period == power) {
      tortoise.set(hare.now, *hare.dying_now);
      power *= 2;
      period = 0;
    }
    hare.step();
    ++hare_at;
    ++period;
    if (!count.go_on()) return stop(end::stopped);
    if (keep_digests) digests.push_back(hare.digest);
    met = alike(tortoise, hare).has_value();
  }
  if (!met) {
    if (keep_digests) {
      std::sort(digests.begin(), digests.end());
      if (std::adjacent_find(digests.begin(), digests.end()) == digests.end()) return stop(end::beyond_limit);
    }
    // The hare stands at generation `limit`. If any world within the limit
    // comes round, this one is among those that do; the first world like
    // it, g, comes round too (an earlier one is no world like a later),
    // and the next like it is g + period, at most `limit`.
    tortoise.set(first, first_dying);
    std::uint64_t g = 0;
    while (!alike(tortoise, hare)) {
      if (++g >= limit) return stop(end::beyond_limit);
      tortoise.step();
      if (!count.go_on()) return stop(end::stopped);
    }
    hare.set(tortoise.now, *tortoise.dying_now);
    period = 0;
    do {
      tortoise.step();
      ++period;
      if (!count.go_on()) return stop(end::stopped);
    } while (!alike(hare, tortoise));
  }
  if (period > limit) return stop(end::beyond_limit);

  // The start: two walkers a period apart, from the first world on, meet
  // there first.
  tortoise.set(first, first_dying);
  hare.set(first, first_dying);
  for (std::uint64_t i = 0; i < period; ++i) {
    hare.step();
    if (!count.go_on()) return stop(end::stopped);
  }
  std::uint64_t start = 0;
  std::optional<torus_shift> shift;
  while (!(shift = alike(tortoise, hare))) {
    if (start + period >= limit) return stop(end::beyond_limit);
    tortoise.step();
    hare.step();
    ++start;
    if (!count.go_on() || !count.go_on()) return stop(end::stopped);
  }
  result.found = repetition{start, period, *shift};
  return stop(end::found);
}

std::string speed_name(const repetition& r) {
  const int ax = std::abs(r.shift.dx), ay = std::abs(r.shift.dy);
  if ((ax == 0 && ay == 0) || r.period == 0) return "";
  const std::uint64_t period = r.period;
  if (ax == 0 || ay == 0 || ax == ay) {
    const std::uint64_t cells = static_cast<std::uint64_t>(ax > ay ? ax : ay);
    const std::uint64_t common = std::gcd(cells, period);
    const std::uint64_t top = cells / common, bottom = period / common;
    std::string speed = top == 1 ? "c" : std::to_string(top) + "c";
    if (bottom != 1) speed += "/" + std::to_string(bottom);
    return speed + (ax == ay ? " diagonal" : " orthogonal");
  }
  const int big = ax > ay ? ax : ay, small = ax > ay ? ay : ax;
  return "(" + std::to_string(big) + "," + std::to_string(small) + ")c/" + std::to_string(period) + " oblique";
}

}  // namespace lifebench
