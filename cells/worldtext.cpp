/*
 * Collects the cells to hand on, either the anchored block or the whole world scanned row by row,
 * into a pattern, and encodes that as RLE under the world's rule.
 */
#include "cells/worldtext.h"

#include "cells/view/display.h"
#include "cells/engine/generations.h"
#include "cells/engine/plane.h"
#include "cells/formats/rle.h"
#include "cells/engine/rule.h"
#include "cells/stampfile.h"
#include "cells/worldpad.h"

namespace lifebench {

pattern marked_or_world_pattern() {
  // The block as "Write box to disk" and the copy take it.
  if (blockon == 1) return block_pattern();
  pattern p;
  p.width = world_columns();
  p.height = world_rows();
  const dying_planes& dying = dying_of(new_ptr);
  for (int r = 0; r < p.height; ++r)
    for (int c = 0; c < p.width; ++c) {
      // With no dying planes a cell is only 0 or 1; states above that are looked up only when
      // count is above 0.
      const int state = dying.count > 0 ? cell_state(new_ptr, dying, c, r) : cell_at(new_ptr, c, r) ? 1 : 0;
      if (state != 0) add_state_within(p, cell_area{}, r, c, 1, state);
    }
  return p;
}

std::string marked_or_world_rle() {
  return encode_rle(marked_or_world_pattern(), rule_text_for_world(rule_name(world_rule()), world_size_now()),
                    dying_in_use());
}

}  // namespace lifebench
