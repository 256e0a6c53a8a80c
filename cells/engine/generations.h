// The dying states of a Generations rule (cells/engine/rule.h): a cell of
// state 2 .. C - 1 is neither live nor dead. The live plane holds the live
// cells as under every rule; beside each of the two planes (data1, data2,
// cells/engine/plane.h) the dying states are kept as planes of their own,
// laid out as the live planes are: the bits of d = state - 1 (1 .. C - 2),
// zero for a live or dead cell. A cell whose live bit is set is live
// whatever d holds; the step leaves d zero under every live cell.
//
// Under a two-state rule no dying plane is in use and nothing here costs a
// thing.
#pragma once

#include <array>
#include <cstdint>

#include "cells/engine/plane.h"
#include "cells/engine/shaped_step.h"
#include "cells/engine/step.h"
#include "cells/engine/world.h"

namespace lifebench {

inline constexpr int kMaxDyingPlanes = 8;  // 256 states: d up to 254

// The dying states beside one live plane: `count` planes of bits in use.
struct dying_planes {
  int count = 0;
  std::array<world_plane, kMaxDyingPlanes> bits;
};

// The planes a rule of `states` states needs: 0 for two, else the bits of
// states - 2.
int dying_planes_for(int states);

// The dying states beside data1 (beside data2), by the live plane.
dying_planes& dying_of(plane_ptr live);

// Makes the dying planes beside both live planes those `states` needs, of
// the world's size, all zero (nothing dying). Called when the rule or the
// world's size is set; clear_dying empties them.
void set_dying_states(int states);
void clear_dying();
// Whether the world's rule has dying states. (The count kept here for the
// accessor, which every display calls; set only by set_dying_states.)
extern int dying_planes_in_use;
inline bool dying_in_use() { return dying_planes_in_use > 0; }

// The state of cell (c, r) of live plane `live` and its dying planes: 0
// dead, 1 live, 2 .. C - 1 dying.
int cell_state(plane_ptr live, const dying_planes& dying, int c, int r);
// Sets the dying state of a cell that is not live: 0 (dead) or 2 .. C - 1.
void set_dying(dying_planes& dying, int c, int r, int state);

// One generation under a Generations rule, tile by tile
// (cells/engine/tiled_step.h): `to` the live cells after `from`, by the
// two-state step of the rule's counts with the births of dying cells taken
// back, and `to_dying` the dying states, each cell that stops being live
// dying in state 2, each dying one a state on, dead after C - 1. Every word
// of `to` and `to_dying` written. The two-state step is the Life-like one
// of `counts` (cells/engine/step.h) when it is given (eight neighbours, no
// shapes), else the shaped rules' of `program` (cells/engine/shaped_step.h).
void step_generations(plane_ptr from, const dying_planes& from_dying, plane_ptr to, dying_planes& to_dying,
                      int states, const world_size& size, const shaped_program& program,
                      const step_rule* counts = nullptr);

}  // namespace lifebench
