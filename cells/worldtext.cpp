#include "cells/worldtext.h"

#include "cells/display.h"
#include "cells/plane.h"
#include "cells/rle.h"
#include "cells/rule.h"

namespace lifebench {

pattern marked_or_world_pattern() {
  block_bounds b{0, kColumns - 1, 0, kRows - 1};
  if (blockon == 1) b = block_rect();
  pattern p;
  p.width = b.right - b.left + 1;
  p.height = b.bottom - b.top + 1;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c)
      if (cell_at(new_ptr, c, r)) add_live(p, r - b.top, c - b.left, 1);
  return p;
}

std::string marked_or_world_rle() { return encode_rle(marked_or_world_pattern(), rule_name(world_rule())); }

}  // namespace lifebench
