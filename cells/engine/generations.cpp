#include "cells/engine/generations.h"

#include <cstring>

#include "cells/engine/lifelike_kernel.h"
#include "cells/engine/tile_kernel.h"
#include "cells/engine/tiled_step.h"

namespace lifebench {

namespace {

dying_planes dying1, dying2;  // beside data1 and data2

}  // namespace

int dying_planes_in_use = 0;

int dying_planes_for(int states) {
  if (states <= 2) return 0;
  int bits = 0;
  while ((1 << bits) <= states - 2) ++bits;
  return bits;
}

dying_planes& dying_of(plane_ptr live) { return live == plane_ptr(data1) ? dying1 : dying2; }

void set_dying_states(int states) {
  dying_planes_in_use = dying_planes_for(states);
  for (dying_planes* d : {&dying1, &dying2}) {
    d->count = dying_planes_in_use;
    for (int k = 0; k < dying_planes_in_use; ++k) d->bits[static_cast<std::size_t>(k)].resize(world_size_now());
  }
  clear_dying();
}

void clear_dying() {
  all_tiles_written();
  for (dying_planes* d : {&dying1, &dying2})
    for (int k = 0; k < d->count; ++k) d->bits[static_cast<std::size_t>(k)].clear();
}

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

// The dying states' step of one value of `Word` (one plane word, or four
// side by side): every operation is bitwise, so four words at once are as
// four words one by one. `cells` masks the bits that hold cells.
template <int Planes, typename Word>
inline Word dying_word(Word live, Word& to_live, const Word (&d_in)[Planes], Word (&d_out)[Planes],
                       const Word (&last_flip)[Planes], Word cells) {
  Word dying = 0, at_last = cells, d[Planes];
  for (int k = 0; k < Planes; ++k) {
    d[k] = d_in[k] & ~live & cells;
    dying |= d[k];
    at_last &= d[k] ^ last_flip[k];
  }
  const Word written = to_live;
  const Word next = written & (live | ~dying) & cells;
  Word changed = written ^ next;
  to_live = next;
  // A dying cell a state on (dead after the last); a live one that is not
  // live next at d = 1.
  const Word moving = dying & ~at_last;
  const Word starting = live & ~next & cells;
  Word carry = moving;
  for (int k = 0; k < Planes; ++k) {
    const Word bit = d[k] & moving;
    const Word word = (bit ^ carry) | (k == 0 ? starting : Word{0});
    changed |= word ^ d_out[k];
    d_out[k] = word;
    carry &= bit;
  }
  return changed;
}

// The dying states' step over words [g0, g1) x [r0, r1) with `Planes`
// dying planes; true when a word of `to` or of `to_dying` changed. A
// group's rows lie one after another, so they are worked four words at a
// time.
template <int Planes>
bool step_dying_words(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying,
                      int states, const tile_rect& t) {
  const unsigned last = static_cast<unsigned>(states - 2);  // the d of the last dying state
  std::uint64_t flip4[Planes];
  std::uint16_t flip1[Planes];
  for (int k = 0; k < Planes; ++k) {
    const bool set = ((last >> k) & 1u) != 0;
    flip4[k] = set ? 0 : 0x00ff00ff00ff00ffull;
    flip1[k] = set ? 0 : 0x00ff;
  }
  const int n = t.r1 - t.r0;
  std::uint64_t changed = 0;
  for (int g = t.g0; g < t.g1; ++g) {
    const std::int16_t* live = from[g] + t.r0;
    std::int16_t* next = to[g] + t.r0;
    const std::int16_t* d_in[Planes];
    std::int16_t* d_out[Planes];
    for (int k = 0; k < Planes; ++k) {
      d_in[k] = plane_ptr(from_dying.bits[static_cast<std::size_t>(k)])[g] + t.r0;
      d_out[k] = plane_ptr(to_dying.bits[static_cast<std::size_t>(k)])[g] + t.r0;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      std::uint64_t l, x, di[Planes], dout[Planes];
      std::memcpy(&l, live + i, 8);
      std::memcpy(&x, next + i, 8);
      for (int k = 0; k < Planes; ++k) {
        std::memcpy(&di[k], d_in[k] + i, 8);
        std::memcpy(&dout[k], d_out[k] + i, 8);
      }
      changed |= dying_word<Planes, std::uint64_t>(l, x, di, dout, flip4, 0x00ff00ff00ff00ffull);
      std::memcpy(next + i, &x, 8);
      for (int k = 0; k < Planes; ++k) std::memcpy(d_out[k] + i, &dout[k], 8);
    }
    for (; i < n; ++i) {
      std::uint16_t x = static_cast<std::uint16_t>(next[i]), di[Planes], dout[Planes];
      for (int k = 0; k < Planes; ++k) {
        di[k] = static_cast<std::uint16_t>(d_in[k][i]);
        dout[k] = static_cast<std::uint16_t>(d_out[k][i]);
      }
      changed |= dying_word<Planes, std::uint16_t>(static_cast<std::uint16_t>(live[i]), x, di, dout, flip1, 0x00ff);
      next[i] = static_cast<std::int16_t>(x);
      for (int k = 0; k < Planes; ++k) d_out[k][i] = static_cast<std::int16_t>(dout[k]);
    }
  }
  return changed != 0;
}

// One or two dying planes (3 and 4 states, the most common), a run of `n`
// words with each plane a pointer of its own, restricted, so that the loop
// vectorises; d1 and o1 are unused with one plane.
template <int Planes>
std::uint16_t dying_run(const std::int16_t* __restrict live, std::int16_t* __restrict next,
                        const std::int16_t* __restrict d0, const std::int16_t* __restrict d1,
                        std::int16_t* __restrict o0, std::int16_t* __restrict o1, int n, std::uint16_t flip0,
                        std::uint16_t flip1) {
  std::uint16_t changed = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint16_t l = static_cast<std::uint16_t>(live[i]);
    const std::uint16_t a = static_cast<std::uint16_t>(d0[i] & ~l & 0xff);
    const std::uint16_t b = Planes == 2 ? static_cast<std::uint16_t>(d1[i] & ~l & 0xff) : 0;
    const std::uint16_t dying = static_cast<std::uint16_t>(a | b);
    const std::uint16_t at_last =
        static_cast<std::uint16_t>((a ^ flip0) & (Planes == 2 ? (b ^ flip1) : 0xff) & 0xff);
    const std::uint16_t written = static_cast<std::uint16_t>(next[i]);
    const std::uint16_t nx = static_cast<std::uint16_t>(written & (l | ~dying) & 0xff);
    const std::uint16_t moving = static_cast<std::uint16_t>(dying & ~at_last);
    const std::uint16_t starting = static_cast<std::uint16_t>(l & ~nx & 0xff);
    const std::uint16_t bit0 = static_cast<std::uint16_t>(a & moving);
    const std::uint16_t w0 = static_cast<std::uint16_t>((bit0 ^ moving) | starting);
    std::uint16_t diff = static_cast<std::uint16_t>((written ^ nx) | (w0 ^ static_cast<std::uint16_t>(o0[i])));
    next[i] = static_cast<std::int16_t>(nx);
    o0[i] = static_cast<std::int16_t>(w0);
    if constexpr (Planes == 2) {
      const std::uint16_t w1 = static_cast<std::uint16_t>((b & moving) ^ (moving & bit0));
      diff = static_cast<std::uint16_t>(diff | (w1 ^ static_cast<std::uint16_t>(o1[i])));
      o1[i] = static_cast<std::int16_t>(w1);
    }
    changed = static_cast<std::uint16_t>(changed | diff);
  }
  return changed;
}

template <int Planes>
bool step_dying_few(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying, int states,
                    const tile_rect& t) {
  const unsigned last = static_cast<unsigned>(states - 2);
  const std::uint16_t flip0 = (last & 1u) ? 0 : 0xff, flip1 = (last & 2u) ? 0 : 0xff;
  const int rows = world_rows();
  auto d = [](const dying_planes& p, int k, int g) { return plane_ptr(p.bits[static_cast<std::size_t>(k)])[g]; };
  std::uint16_t changed = 0;
  // Whole columns lie one after another: one run for all of them.
  const bool whole = t.r0 == 0 && t.r1 == rows;
  const int runs = whole ? 1 : t.g1 - t.g0;
  const int n = whole ? (t.g1 - t.g0) * rows : t.r1 - t.r0;
  for (int j = 0; j < runs; ++j) {
    const int g = t.g0 + j, r = whole ? 0 : t.r0;
    changed = static_cast<std::uint16_t>(
        changed | dying_run<Planes>(from[g] + r, to[g] + r, d(from_dying, 0, g) + r,
                                    Planes == 2 ? d(from_dying, 1, g) + r : nullptr, d(to_dying, 0, g) + r,
                                    Planes == 2 ? d(to_dying, 1, g) + r : nullptr, n, flip0, flip1));
  }
  return changed != 0;
}

using dying_step = bool (*)(plane_ptr, const dying_planes&, plane_ptr, dying_planes&, int, const tile_rect&);
constexpr dying_step kDyingSteps[kMaxDyingPlanes + 1] = {
    nullptr,
    step_dying_few<1>, step_dying_few<2>, step_dying_words<3>, step_dying_words<4>,
    step_dying_words<5>, step_dying_words<6>, step_dying_words<7>, step_dying_words<8>,
};

struct generations_extra {
  const dying_planes* from;
  dying_planes* to;
  int states;
  tile_kernel live;
};

// The tile kernel: the two-state step of the counts, then the dying states.
// A change of the dying states is told as a change at every edge.
unsigned generations_tile(const step_job& job, const tile_rect& t) {
  const auto& x = *static_cast<const generations_extra*>(job.extra);
  const unsigned live_changed = x.live(job, t);
  const bool dying_changed = kDyingSteps[x.from->count](job.from, *x.from, job.to, *x.to, x.states, t);
  return dying_changed ? kAllChanged : live_changed;
}

}  // namespace

void step_generations(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying,
                      int states, const world_size& size, const shaped_program& program, const step_rule* counts) {
  const tile_rect whole{0, kGroups, 0, kRows};
  if (counts) {  // the Life-like kernels for the live cells
    if (size == kSystemWorld) {
      step_for(size, *counts)(from, to, size, *counts);  // one piece, as the Life-like step does
      kDyingSteps[from_dying.count](from, from_dying, to, to_dying, states, whole);
      return;
    }
    const lifelike_kernels& k = kernels_for(step_isa_now());
    const generations_extra extra{&from_dying, &to_dying, states, counts->life ? k.tile_life : k.tile_masked};
    tiled_step(generations_tile, step_job{from, to, size, counts, &extra});
    return;
  }
  const generations_extra extra{&from_dying, &to_dying, states, shaped_kernel()};
  const step_job job{from, to, size, &program, &extra};
  if (size == kSystemWorld) {
    generations_tile(job, whole);  // one piece, as the Life-like step does
  } else {
    tiled_step(generations_tile, job);
  }
}

}  // namespace lifebench
