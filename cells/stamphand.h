// The stamp in hand: what "Stamp onto cell plane" puts down and what hangs
// at the cursor as a stamp block. It is the file chosen by the last "Read
// stamp from disk" (filnam, read anew at every stamp, as the system has
// it), or a stamp held in memory: a pattern opened (cells/opening.h), at
// most the world's size. Either may be turned a quarter and flipped any
// number of times (cells/turn.h); choosing a file or opening a pattern
// takes it as it lies.
#pragma once

#include <optional>
#include <string>

#include "cells/formats/stampformat.h"
#include "cells/turn.h"

namespace lifebench {

// filnam's file, as it lies: what a successful "Read stamp from disk"
// leaves in hand.
void hand_from_file();
// `whole` (the stamp's every cell) held in memory, as it lies.
void hand_hold(stamp_cells whole);
// Turns the stamp in hand by one more step (a floating one's cells drawn
// as it lies now).
void hand_turn(turn_step step);

// A stamp held in memory floats (a paste): its cells are drawn in the
// stamp block with its outline (set_hand_marks, cells/view/display.h), as
// it lies, until hand_sink() or another stamp comes into hand.
// hand_float does nothing for a stamp from a file.
void hand_float();
void hand_sink();
bool hand_floats();
// How the stamp in hand lies.
const turn& hand_lie();

// The stamp in hand as it lies: its size and its top-left `columns` x
// `rows` part. filnam's file is read anew; when it lies as read, the part
// is the file's own (stamp_source_cells, with its failed row). Nothing,
// with a one-line reason in `error`, when there is no stamp ("No stamp
// chosen yet: Read stamp from disk first") or its file cannot be read.
struct hand_stamp {
  int width = 0;
  int height = 0;
  stamp_cells part;
};
std::optional<hand_stamp> take_hand(int columns, int rows, std::string& error);

// The block becomes a stamp block of width x height hanging from the
// cursor: blockon 2, blockX 1 - width, blockY 1 - height. Draws nothing.
void hang_stamp_block(int width, int height);

// Back to the state at program start: filnam's file, as it lies.
void reset_stamphand();

}  // namespace lifebench
