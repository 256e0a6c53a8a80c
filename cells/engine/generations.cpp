#include "cells/engine/generations.h"

#include "cells/engine/tile_kernel.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {

namespace {

dying_planes dying1, dying2;  // beside data1 and data2
int planes_in_use = 0;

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
  all_tiles_written();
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
  // The step knows the tiles by the live planes: both are told.
  tiles_written(plane_ptr(data1), g, r, 1);
  tiles_written(plane_ptr(data2), g, r, 1);
  const int d = state >= 2 ? state - 1 : 0;
  for (int k = 0; k < dying.count; ++k) {
    std::int16_t& w = plane_ptr(dying.bits[static_cast<std::size_t>(k)])[g][r];
    w = static_cast<std::int16_t>(((d >> k) & 1) ? (w | (1 << bit)) : (w & ~(1 << bit)));
  }
}

namespace {

// The dying states' step over words [g0, g1) x [r0, r1) with `Planes`
// dying planes; true when a word of `to` or of `to_dying` changed.
template <int Planes>
bool step_dying_words(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying,
                      int states, const tile_rect& t) {
  const unsigned last = static_cast<unsigned>(states - 2);  // the d of the last dying state
  unsigned at_last_flip[Planes];  // 0xff where the bit of `last` is clear
  for (int k = 0; k < Planes; ++k) at_last_flip[k] = ((last >> k) & 1u) ? 0u : 0xffu;
  const int n = t.r1 - t.r0;
  unsigned changed = 0;
  for (int g = t.g0; g < t.g1; ++g) {
    // A group's words copied in and out, so that the loop over them works
    // on arrays that share nothing.
    std::uint16_t live[kTileRows], written[kTileRows], next[kTileRows];
    std::uint16_t d[Planes][kTileRows], out[Planes][kTileRows];
    for (int i = 0; i < n; ++i) {
      live[i] = static_cast<std::uint16_t>(from[g][t.r0 + i]);
      written[i] = static_cast<std::uint16_t>(to[g][t.r0 + i]);
    }
    for (int k = 0; k < Planes; ++k) {
      const std::int16_t* src = plane_ptr(from_dying.bits[static_cast<std::size_t>(k)])[g] + t.r0;
      for (int i = 0; i < n; ++i) d[k][i] = static_cast<std::uint16_t>(src[i]);
    }
    for (int i = 0; i < n; ++i) {
      unsigned dying = 0, at_last = 0xffu, dk[Planes];
      for (int k = 0; k < Planes; ++k) {
        dk[k] = d[k][i] & ~live[i] & 0xffu;
        dying |= dk[k];
        at_last &= dk[k] ^ at_last_flip[k];
      }
      const unsigned nx = written[i] & (live[i] | ~dying) & 0xffu;
      next[i] = static_cast<std::uint16_t>(nx);
      // A dying cell a state on (dead after the last); a live one that is
      // not live next at d = 1.
      const unsigned moving = dying & ~at_last;
      const unsigned starting = live[i] & ~nx & 0xffu;
      unsigned carry = moving;
      for (int k = 0; k < Planes; ++k) {
        const unsigned bit = dk[k] & moving;
        out[k][i] = static_cast<std::uint16_t>((bit ^ carry) | (k == 0 ? starting : 0u));
        carry &= bit;
      }
    }
    for (int i = 0; i < n; ++i) {
      changed |= static_cast<unsigned>(written[i] ^ next[i]);
      to[g][t.r0 + i] = static_cast<std::int16_t>(next[i]);
    }
    for (int k = 0; k < Planes; ++k) {
      std::int16_t* dst = plane_ptr(to_dying.bits[static_cast<std::size_t>(k)])[g] + t.r0;
      for (int i = 0; i < n; ++i) {
        changed |= static_cast<unsigned>(static_cast<std::uint16_t>(dst[i]) ^ out[k][i]);
        dst[i] = static_cast<std::int16_t>(out[k][i]);
      }
    }
  }
  return changed != 0;
}

using dying_step = bool (*)(plane_ptr, const dying_planes&, plane_ptr, dying_planes&, int, const tile_rect&);
constexpr dying_step kDyingSteps[kMaxDyingPlanes + 1] = {
    nullptr,
    step_dying_words<1>, step_dying_words<2>, step_dying_words<3>, step_dying_words<4>,
    step_dying_words<5>, step_dying_words<6>, step_dying_words<7>, step_dying_words<8>,
};

struct generations_extra {
  const dying_planes* from;
  dying_planes* to;
  int states;
  tile_kernel live;
};

// The tile kernel: the two-state step of the counts, then the dying states.
bool generations_tile(const step_job& job, const tile_rect& t) {
  const auto& x = *static_cast<const generations_extra*>(job.extra);
  const bool live_changed = x.live(job, t);
  const bool dying_changed = kDyingSteps[x.from->count](job.from, *x.from, job.to, *x.to, x.states, t);
  return live_changed || dying_changed;
}

}  // namespace

void step_generations(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying,
                      int states, const world_size& size, const shaped_program& program) {
  const generations_extra extra{&from_dying, &to_dying, states, shaped_kernel()};
  const step_job job{from, to, size, &program, &extra};
  if (size == kSystemWorld) {
    generations_tile(job, tile_rect{0, kGroups, 0, kRows});  // one piece, as the Life-like step does
  } else {
    tiled_step(generations_tile, job);
  }
}

}  // namespace lifebench
