// Worlds compared up to a shift round the torus: whether one world is
// another moved by some columns and rows (wrapping at the edges), and by
// how much. Every cell is compared: a shift is never guessed from a digest.
#pragma once

#include <cstdint>
#include <optional>

#include "cells/engine/plane.h"

namespace lifebench {

// Cell (c, r) of one world is cell (c + dx, r + dy) of the other, both
// taken round the torus: dx to the right, dy downwards, written the short
// way round (in the 136 x 60 world dx from -67 to 68, dy from -29 to 30; in
// any world from 1 - W/2 to W/2 and 1 - H/2 to H/2, rounded down).
struct torus_shift {
  int dx = 0;
  int dy = 0;
  bool operator==(const torus_shift&) const = default;
};

// The shift that carries world `from` onto world `to` exactly, or nothing
// when none does. When several do (a world with a symmetry of its own,
// the empty world), the shortest: the least |dx| + |dy|, then the least
// |dx|, then the least |dy|, then the least dx and dy; so an unchanged
// world answers (0, 0).
std::optional<torus_shift> shift_between(plane_ptr from, plane_ptr to);

// A digest that a world and every shift of it share (its population and
// its row counts taken round the torus). Two worlds with different digests
// are no shift of each other; equal digests prove nothing.
std::uint64_t shift_digest(plane_ptr p);

}  // namespace lifebench
