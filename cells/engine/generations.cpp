#include "cells/engine/generations.h"

namespace lifebench {

namespace {

dying_planes dying1, dying2;  // beside data1 and data2
int planes_in_use = 0;

std::size_t words_of(const world_size& size) {
  return static_cast<std::size_t>(size.columns / 8) * static_cast<std::size_t>(size.rows);
}

}  // namespace

int dying_planes_for(int states) {
  if (states <= 2) return 0;
  int bits = 0;
  while ((1 << bits) <= states - 2) ++bits;
  return bits;
}

dying_planes& dying_of(plane_ptr live) { return live == plane_ptr(data1) ? dying1 : dying2; }

void set_dying_states(int states) {
  planes_in_use = dying_planes_for(states);
  for (dying_planes* d : {&dying1, &dying2}) {
    d->count = planes_in_use;
    for (int k = 0; k < planes_in_use; ++k) d->bits[static_cast<std::size_t>(k)].resize(world_size_now());
  }
  clear_dying();
}

void clear_dying() {
  for (dying_planes* d : {&dying1, &dying2})
    for (int k = 0; k < d->count; ++k) d->bits[static_cast<std::size_t>(k)].clear();
}

bool dying_in_use() { return planes_in_use > 0; }

int cell_state(plane_ptr live, const dying_planes& dying, int c, int r) {
  const int g = c / 8, bit = c % 8;
  if ((live[g][r] >> bit) & 1) return 1;
  int d = 0;
  for (int k = 0; k < dying.count; ++k)
    d |= ((plane_ptr(dying.bits[static_cast<std::size_t>(k)])[g][r] >> bit) & 1) << k;
  return d == 0 ? 0 : d + 1;
}

void set_dying(dying_planes& dying, int c, int r, int state) {
  const int g = c / 8, bit = c % 8;
  const int d = state >= 2 ? state - 1 : 0;
  for (int k = 0; k < dying.count; ++k) {
    std::int16_t& w = plane_ptr(dying.bits[static_cast<std::size_t>(k)])[g][r];
    w = static_cast<std::int16_t>(((d >> k) & 1) ? (w | (1 << bit)) : (w & ~(1 << bit)));
  }
}

void step_dying(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying, int states,
                const world_size& size) {
  const int planes = from_dying.count;
  const std::size_t n = words_of(size);
  const unsigned last = static_cast<unsigned>(states - 2);  // the d of the last dying state
  const std::int16_t* old_live = from;
  std::int16_t* new_live = to;
  const std::int16_t* old_d[kMaxDyingPlanes];
  std::int16_t* new_d[kMaxDyingPlanes];
  for (int k = 0; k < planes; ++k) {
    old_d[k] = plane_ptr(from_dying.bits[static_cast<std::size_t>(k)]);
    new_d[k] = plane_ptr(to_dying.bits[static_cast<std::size_t>(k)]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned live = static_cast<std::uint16_t>(old_live[i]);
    unsigned dying = 0, at_last = 0xffu;
    unsigned d[kMaxDyingPlanes];
    for (int k = 0; k < planes; ++k) {
      d[k] = static_cast<std::uint16_t>(old_d[k][i]) & ~live & 0xffu;
      dying |= d[k];
      at_last &= ((last >> k) & 1u) ? d[k] : (d[k] ^ 0xffu);
    }
    const unsigned next = static_cast<std::uint16_t>(new_live[i]) & (live | ~dying) & 0xffu;
    new_live[i] = static_cast<std::int16_t>(next);
    // A dying cell a state on (dead after the last); a live one that is
    // not live next at d = 1.
    const unsigned moving = dying & ~at_last;
    const unsigned starting = live & ~next & 0xffu;
    unsigned carry = moving;
    for (int k = 0; k < planes; ++k) {
      const unsigned bit = d[k] & moving;
      new_d[k][i] = static_cast<std::int16_t>((bit ^ carry) | (k == 0 ? starting : 0u));
      carry &= bit;
    }
  }
}

}  // namespace lifebench
