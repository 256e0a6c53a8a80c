// The world's cells as a value: taken from the next-generation plane (the
// world as edited, with every edit since the last display), and put back by
// the edit rule (cells/engine/plane.h), so that the next display draws exactly the
// cells that change.
//
// A copy holds the eight cells of every word of the world, packed: the runs
// of words with no live cell are counted, not kept, so that a copy of a
// sparse pattern in a large world is small; one of the 136 x 60 world is at
// most about 1 KB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cells/engine/plane.h"

namespace lifebench {

struct world_cells {
  // The words' cells (word [g][r] the g * rows + r-th), as runs: a count of
  // words with no live cell, a count of words with some, their bytes; and
  // so on to the world's last word. Empty: every cell dead.
  std::vector<std::uint8_t> packed;
  // Under a Generations rule the dying planes (cells/engine/generations.h)
  // of the next-generation plane, each as its length and its runs in the
  // same form; empty when no cell is dying.
  std::vector<std::uint8_t> dying;
  bool operator==(const world_cells&) const = default;
  // The bytes the copy takes.
  std::size_t bytes() const { return packed.size() + dying.size(); }
};

// The world as edited now.
world_cells world_now();
// Makes the world `w` (a copy of a world of the same size, or the empty
// one) by the edit rule: word by word, the cells that differ change in the
// next-generation plane and are left differing from the current one. Draws
// nothing; does not touch mod.
void put_world(const world_cells& w);

}  // namespace lifebench
