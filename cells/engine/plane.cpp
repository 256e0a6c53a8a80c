/*
 * The world is kept in two planes of 16-bit words, each word holding eight cells of a row in its
 * low byte, and a generation is computed from one plane into the other. generation() reads old_ptr
 * and writes new_ptr but does not exchange them. The rule, its prepared forms, the chosen step and
 * the dying planes must agree, so they change together in set_world_rule and set_world_size.
 * Setting cells, seeding and clearing report their writes through tiles_written or
 * all_tiles_written, which the tiled step goes by.
 */
#include "cells/engine/plane.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "cells/engine/generations.h"
#include "cells/engine/shaped_step.h"
#include "cells/engine/step.h"
#include "cells/engine/tiled_step.h"
#include "platform/random.h"

namespace lifebench {

namespace {

// Spare zero words after a plane's last: a scan of sixteen words at a time
// may start at any word.
constexpr std::size_t kSpareWords = 16;

// The column count must be a multiple of 8, as a remainder is dropped: 136 x 60 gives 17 * 60 =
// 1020 words.
std::size_t words_of(const world_size& size) {
  return static_cast<std::size_t>(size.columns / 8) * static_cast<std::size_t>(size.rows);
}

}  // namespace

void world_plane::resize(const world_size& size) {
  const std::size_t count = words_of(size) + kSpareWords;
  // Set before the early return, since two shapes can need the same number of words (136 x 60 and
  // 160 x 51 both need 1020) and the kept block must then be indexed by the new column length.
  rows_ = size.rows;
  if (words_ && count == count_) {
    clear();
    return;
  }
  count_ = count;
  words_ = std::make_unique<std::int16_t[]>(count_);  // zero
  all_tiles_written();
}

void world_plane::clear() {
  std::memset(words_.get(), 0, count_ * sizeof(std::int16_t));
  all_tiles_written();
}

namespace {

world_plane made_plane(const world_size& size) {
  world_plane p;
  p.resize(size);
  return p;
}

}  // namespace

world_plane data1 = made_plane(kSystemWorld);
world_plane data2 = made_plane(kSystemWorld);
// Defined after the planes they point into: initialisation within a file runs in order of
// definition.
plane_ptr old_ptr = data1;
plane_ptr new_ptr = data2;
plane_ptr temp_ptr = nullptr;

world_size the_world_size = kSystemWorld;


bool cell_at(plane_ptr p, int c, int r) {
  return (p[c / 8][r] & (1 << (c % 8))) != 0;
}

int population(plane_ptr p) {
  const std::size_t words = words_of(the_world_size);
  const std::int16_t* w = p;
  // The plane's words four at a time, their cells in the low bytes: each
  // byte's bits counted in parallel, the counts summed in 16-bit lanes (at
  // most 8 a quad, so at most 8191 quads between two sums), which the
  // compiler keeps in vector registers; the words left over one by one.
  constexpr std::size_t kBlock = 8191;
  const std::size_t quads = words / 4;
  std::uint64_t total = 0;
  for (std::size_t from = 0; from < quads; from += kBlock) {
    const std::size_t to = std::min(quads, from + kBlock);
    std::uint64_t lanes = 0;
    for (std::size_t i = from; i < to; ++i) {
      std::uint64_t x;
      std::memcpy(&x, w + 4 * i, sizeof x);
      x &= 0x00ff00ff00ff00ffULL;
      // Counts per bit pair, then per four bits, then per byte: a full byte 0xff becomes 0xaa,
      // then 0x44, then 8.
      x -= (x >> 1) & 0x5555555555555555ULL;
      x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
      lanes += (x + (x >> 4)) & 0x000f000f000f000fULL;
    }
    // The lanes are emptied before they can carry into each other: 8191 * 8 = 65528 still fits 16
    // bits, one more full quad would not.
    total += (lanes & 0xffff) + ((lanes >> 16) & 0xffff) + ((lanes >> 32) & 0xffff) + (lanes >> 48);
  }
  for (std::size_t i = 4 * quads; i < words; ++i) total += static_cast<unsigned>(std::popcount(static_cast<std::uint16_t>(w[i])));
  return static_cast<int>(total);
}

// Gives the cell the value v in new_ptr and leaves old_ptr with the opposite, so that the planes
// differ there. Nothing happens when new_ptr already holds v, whatever old_ptr holds.
void set_cell(int c, int r, bool v) {
  const int g = c / 8;
  const auto bit = static_cast<std::int16_t>(1 << (c % 8));
  if (((new_ptr[g][r] & bit) != 0) == v) return;
  new_ptr[g][r] ^= bit;
  tiles_written(new_ptr, g, r, 1);
  if (((old_ptr[g][r] & bit) != 0) == v) {
    old_ptr[g][r] ^= bit;
    tiles_written(old_ptr, g, r, 1);
  }
}

// ---- the generation step, cell by cell -------------------------------------

namespace {

// A row's window before its first cell: the last column in bit 0, columns
// 0..7 in bits 1..8.
std::uint16_t first_window(plane_ptr p, int r) {
  return static_cast<std::uint16_t>((p[0][r] << 1) | ((p[world_groups() - 1][r] >> 7) & 1));
}

}  // namespace

// Slides a three-cell window along three rows, wrapping at the edges, and asks funct about each
// cell. A nonzero answer means the cell flips, not that it is live next.
void neighbor(rulefn funct) {
  const int rows = world_rows(), groups = world_groups();
  for (int r = 0; r < rows; ++r) {
    const int row_before = r == 0 ? rows - 1 : r - 1;
    const int row_after = r == rows - 1 ? 0 : r + 1;
    std::uint16_t bits_before = first_window(old_ptr, row_before);
    std::uint16_t bits_here = first_window(old_ptr, r);
    std::uint16_t bits_after = first_window(old_ptr, row_after);
    int shiftsize = 9;
    int col_here = 0;
    int col_mod = 0;
    int bitpos = 1;
    std::int16_t newmod = old_ptr[0][r];
    for (;;) {
      // Bits 6 to 8 are the row before, 3 to 5 the cell's own row, 0 to 2 the row after; the cell
      // itself is bit 4.
      const auto mask = static_cast<std::int16_t>(((bits_before & 7) << 6) |
                                                  ((bits_here & 7) << 3) | (bits_after & 7));
      if (funct(mask) != 0) newmod = static_cast<std::int16_t>(newmod ^ bitpos);
      bits_before >>= 1;
      bits_here >>= 1;
      bits_after >>= 1;
      --shiftsize;
      bitpos <<= 1;
      if (bitpos == 256) {
        new_ptr[col_mod][r] = newmod;
        bitpos = 1;
        if (++col_mod == groups) break;
        newmod = old_ptr[col_mod][r];
      }
      // shiftsize counts the columns left in the windows. At 3 the next group goes in above them,
      // making 11; past the last group that is group 0, the right-hand neighbour of the last
      // column.
      if (shiftsize == 3) {
        shiftsize = 11;
        if (++col_here == groups) col_here = 0;
        bits_before = static_cast<std::uint16_t>(bits_before | (old_ptr[col_here][row_before] << 3));
        bits_here = static_cast<std::uint16_t>(bits_here | (old_ptr[col_here][r] << 3));
        bits_after = static_cast<std::uint16_t>(bits_after | (old_ptr[col_here][row_after] << 3));
      }
    }
  }
}

// Mask 0x1ef leaves out the cell itself. A live cell with 2 neighbours gives 0 (stays), with 4
// gives 1 (dies); a dead one with 3 gives 1 (is born).
std::int16_t change(std::int16_t dat) {
  const int ct = __builtin_popcount(static_cast<unsigned>(dat) & 0x1efu);
  if (dat & 0x10) return (ct < 2 || ct > 3) ? 1 : 0;
  return ct == 3 ? 1 : 0;
}

// ---- the world's rule and the bit-parallel step --------------------------------

namespace {

life_rule the_rule = kLifeRule;
step_rule the_step_rule = prepare_step_rule(kLifeRule);
// The step for the world's size and rule, chosen when either changes.
step_function the_step = step_for(kSystemWorld, the_step_rule);
// The step of the rules that are not Life-like, prepared when set.
bool the_rule_life_like = true;
shaped_program the_shaped_program;

}  // namespace

// Live cells survive a change of rule, dying ones do not, as set_dying_states clears their planes.
void set_world_rule(const life_rule& rule) {
  the_rule = rule;
  the_step_rule = prepare_step_rule(rule);
  the_step = step_for(the_world_size, the_step_rule);
  the_rule_life_like = life_like(rule);
  if (!the_rule_life_like) the_shaped_program = prepare_shaped_step(rule);
  set_dying_states(rule.states);
  all_tiles_written();
}

const life_rule& world_rule() { return the_rule; }

void set_world_size(const world_size& size) {
  the_world_size = size;
  the_step = step_for(size, the_step_rule);
  data1.resize(size);
  data2.resize(size);
  // Taken again because resize may have moved the words and changed the column length. Both planes
  // are now empty.
  old_ptr = data1;
  new_ptr = data2;
  temp_ptr = nullptr;
  set_dying_states(the_rule.states);
}

void step_plane(plane_ptr from, plane_ptr to) {
  // A rule that only counts the eight neighbours takes this step even when life_like refuses it;
  // the shaped program is prepared by the time the other branch is reached.
  if (the_rule_life_like || (!the_rule.shaped && the_rule.hood == neighbourhood::moore)) {
    the_step(from, to, the_world_size, the_step_rule);
  } else {
    step_shaped(from, to, the_world_size, the_shaped_program);
  }
}

void step_with_states(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying) {
  if (the_rule.states > 2) {
    const bool counts_only = !the_rule.shaped && the_rule.hood == neighbourhood::moore;
    step_generations(from, from_dying, to, to_dying, the_rule.states, the_world_size, the_shaped_program,
                     counts_only ? &the_step_rule : nullptr);
  } else {
    step_plane(from, to);
  }
}

void generation() {
  if (the_rule.states > 2) {
    // dying_of goes by the live plane, so the dying states follow old_ptr and new_ptr whichever
    // plane each points to.
    step_with_states(old_ptr, dying_of(old_ptr), new_ptr, dying_of(new_ptr));
  } else {
    step_plane(old_ptr, new_ptr);
  }
}

// ---- seeding ---------------------------------

void randdata() {
  clear_dying();
  all_tiles_written();
  const int rows = world_rows(), groups = world_groups();
  for (int g = 0; g < groups; ++g) {
    for (int r = 0; r < rows; ++r) {
      const auto v = static_cast<std::int16_t>(lifebench::rand() & 0xff);
      old_ptr[g][r] = v;
      // The complement makes every cell differ between the planes: 0x0f in old_ptr gives 0xf0
      // here. High bytes stay clear, as neighbor's windows need.
      new_ptr[g][r] = static_cast<std::int16_t>(v ^ 0xff);
    }
  }
}

void reset_planes() {
  set_world_size(kSystemWorld);
  set_world_rule(kLifeRule);
}

}  // namespace lifebench
