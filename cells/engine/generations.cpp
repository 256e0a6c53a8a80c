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
