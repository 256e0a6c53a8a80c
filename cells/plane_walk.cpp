/*
 * Walks both planes cell by cell for a callback, and blanks the world together with its screen.
 */
#include "cells/plane_walk.h"

#include "cells/engine/generations.h"
#include "cells/engine/tiled_step.h"
#include "cells/view/display.h"
#include "platform/screen.h"

namespace lifebench {

void eachunit(unitfn funct) {
  all_tiles_written();
  const int rows = world_rows(), groups = world_groups();
  for (int r = 0; r < rows; ++r) {
    for (int g = 0; g < groups; ++g) {
      const std::int16_t bits_old = old_ptr[g][r];
      const std::int16_t bits_new = new_ptr[g][r];
      for (int bitpos = 1; bitpos <= 128; bitpos <<= 1) {
        funct(static_cast<std::int16_t>(bits_old & bitpos),
              static_cast<std::int16_t>(bits_new & bitpos));
      }
      // Read afresh from new_ptr, so a change funct made to this word there is carried over too.
      old_ptr[g][r] = new_ptr[g][r];
    }
    updpointer();
  }
}

void cleardat() {
  offblk();
  blockon = 0;
  clearviewport();
  rim();
  // Both planes are cleared by name, whichever of them old_ptr points at.
  data1.clear();
  data2.clear();
  clear_dying();
}

}  // namespace lifebench
