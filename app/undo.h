// Undo and redo: the user's changes to the world, and the runs of
// generations between them, taken back one at a time and given again.
//
// A change is noted around it: note_change_start() before, note_change_end()
// after (one that left the world and the generation count as they were is
// no change). A run is every generation computed since the last change,
// undo or redo, noticed by the generation count: undoing it goes back to
// where it started, with the count it had; redoing it comes back to where it
// ended. Any new change or run forgets what could be redone. Each level
// keeps a copy of the world (cells/engine/worldcopy.h: at most about 1 KB in the
// 136 x 60 world, its live words in a larger one) and its generation count;
// at most kUndoLevels are kept, and at most kUndoBytes of copies to undo and
// as many to redo, the oldest forgotten first (a copy of a dense 4096 x 4096
// world is 2 MiB: 32 levels of them).
#pragma once

#include <cstddef>

namespace lifebench {

constexpr std::size_t kUndoLevels = 1000;
constexpr std::size_t kUndoBytes = std::size_t{64} << 20;

// Nothing to undo or redo, and the world as it is now is where a run starts
// (start-up, after the pattern named on the command line is stamped).
void start_undo_history();
void note_change_start();
void note_change_end();
// Takes back the last change or run, or gives back the last one taken
// back: the world (by the edit rule, for the next display to draw) and the
// generation count. False when there is nothing to undo or redo.
bool undo_change();
bool redo_change();
// The levels there are to undo and to redo, as noted so far (a run not yet
// noticed is not counted).
std::size_t undo_levels();
std::size_t redo_levels();

// Back to the state at program start: no history, a run starting from the
// empty world at generation 0.
void reset_undo();

}  // namespace lifebench
