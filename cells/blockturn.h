// Turning and flipping the marked block in place, and the stamp hanging at
// the cursor: what the workbench's rotate and flip commands do.
//
// A marked (anchored) block turns about its centre: a w x h block becomes
// h x w, moved by half the difference of its sides (rounded toward zero,
// so turning back returns it where it was). It turns only where the turned
// block fits the world, as Golly turns a selection in a bounded grid; the
// cells of the old block that the turned one does not cover become dead.
// A flip keeps the block where it is. The cursor keeps its corner of the
// block (the left or right side, the top or bottom), the fixed corner the
// opposite one. Cells change by the edit rule.
//
// A stamp block turns the stamp in hand (cells/stamphand.h): its outline
// takes the turned size at the cursor; no cell changes.
#pragma once

#include <string>

#include "cells/turn.h"

namespace lifebench {

// What turning the block did.
enum class turn_result { nothing, stamp, cells, refused };

// Turns the block by `step`: a stamp block's stamp, an anchored block's
// cells; nothing without a block. Refused, with a one-line reason in
// `error` and nothing changed, when the turned block would leave the world
// or the stamp's file cannot be read.
turn_result turn_block(turn_step step, std::string& error);

}  // namespace lifebench
