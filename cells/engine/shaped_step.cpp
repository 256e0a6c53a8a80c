#include "cells/engine/shaped_step.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {

namespace {

using value = std::uint16_t;

// Builds the program, sharing every AND of literals already made.
struct builder {
  shaped_program& p;
  std::map<std::pair<value, value>, value> made;  // (a, b) of an AND -> its value

  value emit(shaped_program::op kind, value a, value b) {
    for (value x : {a, b})
      if (x < kInputValues) p.inputs_used |= 1u << x;
    if (kind == shaped_program::op::and_) {
      const auto key = std::make_pair(std::min(a, b), std::max(a, b));
      if (auto it = made.find(key); it != made.end()) return it->second;
      made[key] = p.values;
    }
    p.program.push_back({kind, a, b, p.values});
    return p.values++;
  }

  // The AND of literals [first, last), split in halves so that pairs and
  // quadruples of neighbours are shared among the shapes.
  value product(const value* first, const value* last) {
    if (last - first == 1) return *first;
    const value* half = first + (last - first) / 2;
    return emit(shaped_program::op::and_, product(first, half), product(half, last));
  }

  // The literals of mask m that, with the count n, tell it from every other
  // mask of that count: its live neighbours, or for n > 4 its dead ones'
  // complements.
  value shape(std::uint8_t m, int n) {
    value literals[8];
    int k = 0;
    for (int b = 0; b < 8; ++b) {
      const bool in = ((m >> b) & 1u) != 0;
      if (n <= 4 && in) literals[k++] = static_cast<value>(kNeighbourValue + b);
      if (n > 4 && !in) literals[k++] = static_cast<value>(kNotNeighbourValue + b);
    }
    return product(literals, literals + k);
  }

  // The value of the shapes `table` takes among the counts it takes in part,
  // or -1 when there are none.
  int shapes(const std::array<std::uint64_t, 4>& table, std::uint16_t whole) {
    int result = -1;
    auto join = [&](value v) { result = result < 0 ? v : emit(shaped_program::op::or_, static_cast<value>(result), v); };
    for (int n = 0; n <= 8; ++n) {
      if ((whole >> n) & 1u) continue;
      std::vector<std::uint8_t> in, out;
      for (int m = 0; m < 256; ++m) {
        if (__builtin_popcount(static_cast<unsigned>(m)) != n) continue;
        ((table[static_cast<std::size_t>(m / 64)] >> (m % 64)) & 1u ? in : out).push_back(static_cast<std::uint8_t>(m));
      }
      if (in.empty()) continue;
      p.counts_used = static_cast<std::uint16_t>(p.counts_used | (1u << n));
      // The shorter of the two lists: the shapes taken, or "count n and
      // none of the shapes left out".
      const value count = static_cast<value>(kCountValue + n);
      if (n == 0 || n == 8) {  // one shape only
        join(count);
        continue;
      }
      const bool complement = out.size() < in.size();
      int any = -1;
      for (std::uint8_t m : complement ? out : in) {
        const value v = shape(m, n);
        any = any < 0 ? v : emit(shaped_program::op::or_, static_cast<value>(any), v);
      }
      if (complement) {
        join(emit(shaped_program::op::and_not, count, static_cast<value>(any)));
      } else {
        join(emit(shaped_program::op::and_, count, static_cast<value>(any)));
      }
    }
    return result;
  }
};

std::uint8_t mask_of(std::uint16_t set, int n) { return ((set >> n) & 1u) != 0 ? 0xff : 0x00; }

// ---- the step ------------------------------------------------------------------

}  // namespace

shaped_program prepare_shaped_step(const life_rule& rule) {
  shaped_program p;
  p.hood = rule.hood;
  for (int n = 0; n <= 8; ++n) {
    p.table[0][n] = mask_of(rule.birth, n);
    p.table[1][n] = mask_of(rule.survival, n);
  }
  p.values = kInputValues;
  if (rule.shaped) {
    builder b{p, {}};
    p.birth_value = b.shapes(rule.birth_shapes, rule.birth);
    p.survival_value = b.shapes(rule.survival_shapes, rule.survival);
  }
  return p;
}

namespace isa_plain {
unsigned shaped_tile(const step_job& job, const tile_rect& t);
}
namespace isa_avx2 {
unsigned shaped_tile(const step_job& job, const tile_rect& t);
}

tile_kernel shaped_kernel() {
  return step_isa_now() == step_isa::plain ? isa_plain::shaped_tile : isa_avx2::shaped_tile;
}

void step_shaped(plane_ptr from, plane_ptr to, const world_size& size, const shaped_program& p) {
  const step_job job{from, to, size, &p};
  if (size == kSystemWorld) {
    shaped_kernel()(job, tile_rect{0, kGroups, 0, kRows});  // one piece, as the Life-like step does
  } else {
    tiled_step(shaped_kernel(), job);
  }
}

}  // namespace lifebench
