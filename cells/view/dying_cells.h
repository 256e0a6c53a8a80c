// The dying cells of a Generations world on the two-colour screen. A live
// cell is its square's outline (cells/view/cell_drawing.h); a dying cell,
// whatever its state, is the same square dotted: every other pixel of the
// outline, six of its twelve, starting at its top-left corner. Drawn only
// at the system's 5 pixels a cell (zoomed out, a dying cell shows as a dead
// one), after the live cells, on the outline's pixels alone, so that the
// cursor's interior and the block's gap lines are never touched.
//
// Under a two-state rule nothing is drawn and nothing is looked at: the
// picture is the live cells' alone.
#pragma once

namespace lifebench {

// Brings the dotted squares of the view up to date with the next-generation
// plane's dying cells: a dying cell that is not shown dotted is drawn, a
// cell shown dotted that is no longer dying and not live is cleared. `anew`
// after the view was cleared and drawn whole: nothing is shown dotted.
void draw_dying_cells(bool anew);

// Forgets what is shown (the screen was cleared another way).
void forget_dying_cells();

// Whether any cell is shown dotted, or may be: display() calls
// draw_dying_cells only then or under a rule with dying states. (Kept here
// for the accessor; set only by the two functions above.)
extern bool dying_cells_drawn;
inline bool dying_cells_in_sight() { return dying_cells_drawn; }

}  // namespace lifebench
