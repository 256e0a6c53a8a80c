#include "app/undo.h"

#include <cstdint>
#include <deque>

#include "app/simulation.h"
#include "cells/engine/worldcopy.h"

namespace lifebench {
namespace {

struct moment {
  world_cells cells;
  std::uint64_t generation = 0;
  bool operator==(const moment&) const = default;
};

std::deque<moment> undos, redos;
moment run_start;     // the world after the last change, undo or redo
moment before;        // the world when the change under way began
bool changing = false;

moment now() { return moment{world_now(), generations}; }

// The bytes of the copies kept in each deque.
std::size_t bytes_of(const std::deque<moment>& levels) {
  std::size_t n = 0;
  for (const moment& m : levels) n += m.cells.bytes();
  return n;
}

void keep(std::deque<moment>& levels, const moment& m) {
  levels.push_back(m);
  if (levels.size() > kUndoLevels) levels.pop_front();
  // The last level is always kept, however large.
  for (std::size_t kept = bytes_of(levels); kept > kUndoBytes && levels.size() > 1;) {
    kept -= levels.front().cells.bytes();
    levels.pop_front();
  }
}

// A run since the last change, undo or redo is a change of its own.
void note_run() {
  if (generations == run_start.generation) return;
  keep(undos, run_start);
  redos.clear();
  run_start = now();
}

void go_to(const moment& m) {
  put_world(m.cells);
  generations = m.generation;
  run_start = m;
}

// The last level of `from` made the world, the world as it is kept in `to`.
bool step(std::deque<moment>& from, std::deque<moment>& to) {
  note_run();
  if (from.empty()) return false;
  keep(to, now());
  const moment m = from.back();
  from.pop_back();
  go_to(m);
  return true;
}

}  // namespace

void start_undo_history() {
  undos.clear();
  redos.clear();
  run_start = now();
  changing = false;
}

void note_change_start() {
  note_run();
  before = now();
  changing = true;
}

void note_change_end() {
  if (!changing) return;
  changing = false;
  const moment after = now();
  if (after == before) return;
  keep(undos, before);
  redos.clear();
  run_start = after;
}

bool undo_change() { return step(undos, redos); }
bool redo_change() { return step(redos, undos); }

std::size_t undo_levels() { return undos.size(); }
std::size_t redo_levels() { return redos.size(); }

void reset_undo() {
  undos.clear();
  redos.clear();
  run_start = moment{};
  before = moment{};
  changing = false;
}

}  // namespace lifebench
