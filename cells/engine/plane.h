// The cell world: a torus of world_columns() by world_rows() cells (136 x 60,
// the system's own world, unless set_world_size chose another, cells/engine/world.h),
// held twice, bit-packed, in two planes.
//
// A plane is indexed [g][r]: column group g (0 .. world_groups() - 1, the
// width over 8) first, row r (0 .. world_rows() - 1) second. Cell (c, r) is
// bit c % 8 (value 1 << (c % 8)) of word [c / 8][r]; bit 0 is the leftmost
// cell of a word. A set bit is a live cell. Only bits 0..7 of a word hold
// cells; bits 8..15 of every word of both planes are zero at all times, and
// every writer below keeps it so. In memory a plane is its column groups one
// after another, each the run of its rows' words: word [g][r] is word
// g * world_rows() + r from the first, so that the planes of the 136 x 60
// world are laid out exactly as the `plane` type below.
//
// old_ptr points at the current-generation plane (what the screen shows after
// the last display), new_ptr at the next-generation plane, into which the
// generation step writes and into which every edit goes. temp_ptr holds the
// current-generation pointer while the two are exchanged and is null at all
// other times.
//
// The edit rule: a command that changes a cell in place reads its present
// value from the next-generation plane and, when the new value v differs,
// flips the cell's bit there; then, if the bit in the current-generation
// plane equals v, flips that one too. The current plane then holds the
// complement of v, so the next display (cells/view/display.h), which draws only
// the cells that differ between the planes, redraws the cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "cells/engine/rule.h"
#include "cells/engine/world.h"

namespace lifebench {

// The system's own world, 136 x 60, the default size.
constexpr int kColumns = kSystemWorld.columns;
constexpr int kRows = kSystemWorld.rows;
constexpr int kGroups = kColumns / 8;  // 17 words a row

// A plane of the system's own world as a type: 17 x 60 words, laid out as
// the planes of that world are.
using plane = std::int16_t[kGroups][kRows];

// A pointer to a plane of the world's size: p[g] is column group g's first
// word (row 0), so that p[g][r] is word [g][r]. It converts to its first
// word, for copying or comparing whole planes. Compares equal to a pointer
// at the same plane. A `plane` (the system's world's) converts to one.
class plane_ptr {
 public:
  plane_ptr() = default;
  plane_ptr(std::nullptr_t) {}
  plane_ptr(std::int16_t* words, int rows) : words_(words), rows_(rows) {}
  plane_ptr(std::int16_t (*system_plane)[kRows]) : words_(system_plane[0]), rows_(kRows) {}
  std::int16_t* operator[](int g) const { return words_ + static_cast<std::ptrdiff_t>(g) * rows_; }
  operator std::int16_t*() const { return words_; }
  friend bool operator==(const plane_ptr& a, const plane_ptr& b) { return a.words_ == b.words_; }
  friend bool operator==(const plane_ptr& a, std::nullptr_t) { return a.words_ == nullptr; }

 private:
  std::int16_t* words_ = nullptr;
  int rows_ = 0;
};

// A plane's words, owned, all zero when made: world_groups() x world_rows()
// words, and a few spare zero words after the last that no cell uses, so
// that a scan reading many words at a time may read a little past the end.
class world_plane {
 public:
  // The words of a plane of `size`, all zero (the same words again when
  // the count stays).
  void resize(const world_size& size);
  void clear();
  operator plane_ptr() const { return plane_ptr(words_.get(), rows_); }
  std::int16_t* operator[](int g) const { return plane_ptr(*this)[g]; }

 private:
  std::unique_ptr<std::int16_t[]> words_;
  std::size_t count_ = 0;  // words, the spare ones included
  int rows_ = 0;
};

extern world_plane data1;  // the two planes, all zero at start
extern world_plane data2;
extern plane_ptr old_ptr;   // current generation; data1 at start
extern plane_ptr new_ptr;   // next generation; data2 at start
extern plane_ptr temp_ptr;  // null except while the planes are exchanged

// The world's size now: 136 x 60 at start. (Kept here for the accessors
// below, which the drawing loops call often; set only by set_world_size.)
extern world_size the_world_size;
inline const world_size& world_size_now() { return the_world_size; }
inline int world_columns() { return world_size_now().columns; }
inline int world_rows() { return world_size_now().rows; }
inline int world_groups() { return world_size_now().columns / 8; }
// The bytes of a plane's words (its cells'; no spare ones), for copying
// whole planes: sizeof(plane) in the system's world.
inline std::size_t plane_bytes() {
  return static_cast<std::size_t>(world_groups()) * static_cast<std::size_t>(world_rows()) * sizeof(std::int16_t);
}
// Whether the world is the system's own, 136 x 60.
inline bool system_world() { return world_size_now() == kSystemWorld; }
// Makes the world `size` (valid_world_size, cells/engine/world.h): both planes
// made anew, all zero, old_ptr at data1, new_ptr at data2. The rule stays;
// nothing is drawn. The cursor, the block and the view are the display's
// (cells/view/view.h, change_world).
void set_world_size(const world_size& size);

// Rule function: takes a cell's 9-bit neighbourhood pattern, answers non-zero
// when the cell must change state.
using rulefn = std::int16_t (*)(std::int16_t);

// Whether cell (c, r), inside the world, is live in plane p.
bool cell_at(plane_ptr p, int c, int r);
// The live cells of plane p.
int population(plane_ptr p);
// Sets cell (c, r) of the world to v by the edit rule. Coordinates must lie
// inside the world.
void set_cell(int c, int r, bool v);

// The generation step, walked cell by cell. For each row from 0 and each
// column from 0 in order, funct is called once with the cell's neighbourhood
// pattern:
//
//   0x100 (c+1,r-1)  0x80 (c,r-1)  0x40 (c-1,r-1)
//   0x020 (c+1,r  )  0x10 (c,r  )  0x08 (c-1,r  )
//   0x004 (c+1,r+1)  0x02 (c,r+1)  0x01 (c-1,r+1)
//
// with rows and columns wrapping round the torus. Every word of the
// next-generation plane is written: the current-generation word with the bits
// of the cells for which funct answered non-zero flipped. Reads only the
// current-generation plane.
void neighbor(rulefn funct);
// The Game of Life rule: 1 when the centre of pattern dat changes state (a
// live cell with fewer than 2 or more than 3 live neighbours, a dead cell
// with exactly 3), else 0.
std::int16_t change(std::int16_t dat);
// The world's rule (cells/engine/rule.h): Life at start. Setting it chooses, once,
// the function of the neighbour counts that generation() applies; the planes
// are not touched, and clearing and seeding keep the rule.
void set_world_rule(const life_rule& rule);
const life_rule& world_rule();

// One generation under the world's rule, computed bit-parallel: every word
// of the next-generation plane written, each cell live when it is dead with
// a birth count of live neighbours or live with a survival count. Under Life
// it leaves exactly the planes that neighbor(change) leaves. Its cost grows
// with the cells of the world, and its memory beside the planes is a few
// column groups' worth (cells/engine/step.h).
void generation();
// Under a Generations rule it steps the dying states too
// (cells/engine/generations.h): a dying cell is no neighbour and no birth.
// The same step from any plane into another (two distinct planes): `to`
// becomes the generation after `from`, as if no cell were dying.
// generation() is step_plane(old_ptr, new_ptr) and the dying states' step.
void step_plane(plane_ptr from, plane_ptr to);
// The same step with the dying states (cells/engine/generations.h) of any
// planes: `to` and `to_dying` the generation after `from` and `from_dying`
// under the world's rule (step_plane under a two-state rule, the dying
// planes not used).
struct dying_planes;
void step_with_states(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying);

// A random world: for each group g and, within it, each row r, the current
// word [g][r] takes the low 8 bits of the next lifebench::rand()
// (platform/random.h) and the next word their complement (XOR 0xff), a draw
// a word in that order (1020 in the 136 x 60 world). The next display draws
// every cell it shows. The caller seeds the generator.
void randdata();

// Back to the state at program start: the world 136 x 60, both planes zero,
// old_ptr at data1, new_ptr at data2, temp_ptr null, the rule Life. Draws
// nothing. For tests and benchmarks.
void reset_planes();

}  // namespace lifebench
