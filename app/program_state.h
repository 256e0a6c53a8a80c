// The whole program's state back to what it is at program start, in one
// call: every unit's own reset, in layer order (platform, menu, cells, app),
// so that each layer is reset before the ones that build on it.
//
// Tests and benchmarks start from here; the host is not part of it (the one
// installed stays installed, its graphics as they are noted by the screen).
#pragma once

namespace lifebench {

// platform: screen (graphics off, blank), keyboard buffer, fixed clock, the
//           status and click hooks, the excursion's saved picture, the
//           samples folder a test gave, the random generator, the run
//           speed, the population's observers;
// menu:     key table and copied names, key reader (hotkeys, macros, key
//           stack), wait hook, menu tree, layout, navigation (and the
//           command runner), the open menus;
// cells:    planes (and the world's size), cursor, view and block (and
//           mod), failflag, filnam and the stamp walk, the stamp in hand,
//           the world switch's hook;
// app:      steps and generations, the main loop's click state, the undo
//           history, the queue of actions and files waiting, the rule
//           held back, the pointer's stroke.
void reset_program_state();

}  // namespace lifebench
