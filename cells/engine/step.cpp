/*
 * Turns a rule into byte masks and steps a world with the kernels of the current instruction set.
 * prepare_step_rule runs once per rule, and step_for then picks one of four functions by world
 * size and by whether the rule is Life. Those functions share the_isa, which they look up on each
 * call, so set_step_isa also affects a step_function already chosen.
 */
#include "cells/engine/step.h"

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {

step_rule prepare_step_rule(const life_rule& rule) {
  auto in = [](std::uint16_t set, int count) -> std::uint8_t {
    return count >= 0 && count <= 8 && (set & (1u << count)) != 0 ? 0xff : 0x00;
  };
  step_rule m{};
  m.life = rule == kLifeRule;
  for (int n = 0; n < 5; ++n) {
    // Totals that no cell can have give 0x00: a dead cell's 9 (dead_odd[4]) and a live cell's 0
    // (live_even[0], count -1). A live cell with total 4 has 3 neighbours: live_even[2] tests bit
    // 3.
    m.dead_even[n] = in(rule.birth, 2 * n);  // neighbours: the total
    m.dead_odd[n] = in(rule.birth, 2 * n + 1);
    m.live_even[n] = in(rule.survival, 2 * n - 1);  // neighbours: the total less the cell
    m.live_odd[n] = in(rule.survival, 2 * n);
  }
  return m;
}

namespace {

step_isa the_isa = widest_isa();

const lifelike_kernels& kernels() { return kernels_for(the_isa); }

// tiled_step compares kernel, size and planes with the last step's, but not the rule: after
// changing the rule under the same kernel, call all_tiles_written() first, or skipped tiles keep
// the old rule's result.
void any_life(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  tiled_step(kernels().tile_life, step_job{from, to, size, &rule});
}
void any_masked(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  tiled_step(kernels().tile_masked, step_job{from, to, size, &rule});
}
void system_life(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  kernels().system_life(from, to, size, rule);
}
void system_masked(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  kernels().system_masked(from, to, size, rule);
}

}  // namespace

bool isa_available(step_isa isa) {
  switch (isa) {
    case step_isa::plain: return true;
#if defined(__x86_64__) && defined(__GNUC__)
    case step_isa::avx2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2");
    case step_isa::avx512:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl");
#endif
    default: return false;
  }
}

step_isa widest_isa() {
  for (step_isa isa : {step_isa::avx512, step_isa::avx2})
    if (isa_available(isa)) return isa;
  return step_isa::plain;
}

const char* isa_name(step_isa isa) {
  switch (isa) {
    case step_isa::avx2: return "avx2";
    case step_isa::avx512: return "avx512";
    default: return "plain";
  }
}

const lifelike_kernels& kernels_for(step_isa isa) {
  switch (isa) {
    case step_isa::avx2: return isa_avx2::table();
    case step_isa::avx512: return isa_avx512::table();
    default: return isa_plain::table();
  }
}

// An unavailable set falls back to plain, not to the widest available.
void set_step_isa(step_isa isa) { the_isa = isa_available(isa) ? isa : step_isa::plain; }
step_isa step_isa_now() { return the_isa; }

void step_world(plane_ptr from, plane_ptr to, const world_size& size, const step_rule& rule) {
  step_for(size, rule)(from, to, size, rule);
}

step_function step_for(const world_size& size, const step_rule& rule) {
  if (size == kSystemWorld) return rule.life ? system_life : system_masked;
  return rule.life ? any_life : any_masked;
}

}  // namespace lifebench
