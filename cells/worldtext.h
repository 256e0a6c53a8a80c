// The world as pattern text, for a host that hands it on (the page's
// "Copy link"): the cells as RLE, the world's rule in the header.
#pragma once

#include <string>

#include "cells/formats/pattern.h"

namespace lifebench {

// The cells of the anchored block (blockon 1), as "Write box to disk" and
// the copy take them (block_pattern, cells/stampfile.h), or of the whole
// world when no block is anchored (a stamp block hanging at the cursor is
// no block of the world's cells). The whole world is the world's size (136
// x 60 in the system's) with every empty row and column kept, so the
// pattern stamped centred lands where it was.
pattern marked_or_world_pattern();

// marked_or_world_pattern() as RLE (cells/formats/rle.h), its header naming the
// world's rule and, outside the system's world, its torus
// (rule_text_for_world, cells/worldpad.h).
std::string marked_or_world_rle();

}  // namespace lifebench
