#include "cells/worldcopy.h"

namespace lifebench {

world_cells world_now() {
  world_cells w;
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) w.words[static_cast<std::size_t>(g) * kRows + r] = static_cast<std::uint8_t>(new_ptr[g][r]);
  return w;
}

void put_world(const world_cells& w) {
  for (int g = 0; g < kGroups; ++g)
    for (int r = 0; r < kRows; ++r) {
      const int v = w.words[static_cast<std::size_t>(g) * kRows + r];
      const int changed = (new_ptr[g][r] ^ v) & 0xFF;
      new_ptr[g][r] = static_cast<std::int16_t>(new_ptr[g][r] ^ changed);
      // A changed cell whose current bit already holds the new value is
      // flipped there too, so that the display sees it differ.
      const int same = changed & ~(old_ptr[g][r] ^ v);
      old_ptr[g][r] = static_cast<std::int16_t>(old_ptr[g][r] ^ same);
    }
}

}  // namespace lifebench
