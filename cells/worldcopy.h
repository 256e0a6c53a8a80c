// The world's cells as a value: taken from the next-generation plane (the
// world as edited, with every edit since the last display), and put back by
// the edit rule (cells/plane.h), so that the next display draws exactly the
// cells that change. A copy is 1020 bytes: the eight cells of every word.
#pragma once

#include <array>
#include <cstdint>

#include "cells/plane.h"

namespace lifebench {

struct world_cells {
  std::array<std::uint8_t, kGroups * kRows> words{};  // [g * kRows + r]: cells 8g .. 8g + 7 of row r
  bool operator==(const world_cells&) const = default;
};

// The world as edited now.
world_cells world_now();
// Makes the world `w` by the edit rule: word by word, the cells that differ
// change in the next-generation plane and are left differing from the
// current one. Draws nothing; does not touch mod.
void put_world(const world_cells& w);

}  // namespace lifebench
