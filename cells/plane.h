// The cell world: a torus of 136 columns by 60 rows, held twice, bit-packed,
// in two planes.
//
// A plane is indexed [g][r]: column group g (0..16) first, row r (0..59)
// second. Cell (c, r) is bit c % 8 (value 1 << (c % 8)) of word [c / 8][r];
// bit 0 is the leftmost cell of a word. A set bit is a live cell. Only bits
// 0..7 of a word hold cells; bits 8..15 of every word of both planes are zero
// at all times, and every writer below keeps it so.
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
// complement of v, so the next display (cells/display.h), which draws only
// the cells that differ between the planes, redraws the cell.
#pragma once

#include <cstdint>

#include "cells/rule.h"

namespace lifebench {

constexpr int kColumns = 136;
constexpr int kRows = 60;
constexpr int kGroups = kColumns / 8;  // 17 words a row

using plane = std::int16_t[kGroups][kRows];
// A pointer to a plane's first column group, so that p[g][r] is a word.
using plane_ptr = std::int16_t (*)[kRows];

extern plane data1;  // the two planes, all zero at start
extern plane data2;
extern plane_ptr old_ptr;   // current generation; data1 at start
extern plane_ptr new_ptr;   // next generation; data2 at start
extern plane_ptr temp_ptr;  // null except while the planes are exchanged

// Rule function: takes a cell's 9-bit neighbourhood pattern, answers non-zero
// when the cell must change state.
using rulefn = std::int16_t (*)(std::int16_t);
// Per-cell callback of eachunit: the cell's masked bits in the current- and
// next-generation planes.
using unitfn = void (*)(std::int16_t, std::int16_t);

// Whether cell (c, r), 0 <= c < 136 and 0 <= r < 60, is live in plane p.
bool cell_at(plane_ptr p, int c, int r);
// The live cells of plane p.
int population(plane_ptr p);
// Sets cell (c, r) of the world to v by the edit rule. Coordinates must lie
// inside the world.
void set_cell(int c, int r, bool v);

// The generation step, walked cell by cell. For each row 0..59 and each
// column 0..135 in order, funct is called once with the cell's neighbourhood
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
// The world's rule (cells/rule.h): Life at start. Setting it chooses, once,
// the function of the neighbour counts that generation() applies; the planes
// are not touched, and clearing and seeding keep the rule.
void set_world_rule(const life_rule& rule);
const life_rule& world_rule();

// One generation under the world's rule, computed bit-parallel: every word
// of the next-generation plane written, each cell live when it is dead with
// a birth count of live neighbours or live with a survival count. Under Life
// it leaves exactly the planes that neighbor(change) leaves.
void generation();
// The same step from any plane into another (two distinct planes): `to`
// becomes the generation after `from`. generation() is
// step_plane(old_ptr, new_ptr).
void step_plane(plane_ptr from, plane_ptr to);

// Visits every cell, row by row from row 0, each row from column 0 to 135,
// calling funct(old & bit, new & bit) with the cell's bit masked out of the
// current- and next-generation words (each argument 0 or the bit's value).
// Each current-generation word is set to its next-generation word once its
// eight cells are visited, and updpointer() (cells/display.h) is called
// after every row.
void eachunit(unitfn funct);

// Blank screen with its rim, no block (its outline erased first), and every
// word of both planes zero.
void cleardat();
// A random world: for each group g and, within it, each row r, the current
// word [g][r] takes the low 8 bits of the next lifebench::rand()
// (platform/random.h) and the next word their complement (XOR 0xff), 1020
// draws in that order. The next display draws all 8160 cells. The caller
// seeds the generator.
void randdata();

// Back to the state at program start: both planes zero, old_ptr at data1,
// new_ptr at data2, temp_ptr null, the rule Life. Draws nothing. For tests
// and benchmarks.
void reset_planes();

}  // namespace lifebench
