// The world on the screen: the rim, the cells (redrawn only where they
// changed), the blinking cell cursor and the block outline, all in the view
// the screen shows (cells/view/view.h). In the system's own world at 5 pixels a
// cell the view is the whole world, and the geometry below is the picture's.
//
// Geometry, in pixels from the top-left corner of the 720 x 348 screen:
//   - the rim is the outline from (14, 33) to (696, 335);
//   - cell (c, r) is the outline of the 4 x 4 square from (16 + 5c, 35 + 5r)
//     to (19 + 5c, 38 + 5r), lit when live and dark when dead; its 2 x 2
//     interior belongs to the cursor;
//   - between the squares lie one-pixel gaps on the lines x = 15 + 5k and
//     y = 34 + 5k; only the block outline is drawn on them.
// In another view, (c, r) is the view's cell, not the world's, and the rim
// hugs the view (cells/view/view.h). Zoomed out, the cursor is a ring one pixel
// clear of its cell, and it and the outline lie over cells' pixels.
//
// State, all 16-bit signed:
//   curX, curY    the cursor position the move commands ask for; it may lie
//                 off the world until the next updpointer() wraps it.
//   oldX, oldY    where the cursor was last drawn, always inside the world;
//                 the cell toggle, the block and the stamp writer act here.
//                 Both in world cells.
//   blockon       0 no block, 1 anchored block, 2 stamp block.
//   blockX/Y      anchored: the fixed corner. Stamp: 1 - width, 1 - height.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "cells/view/view.h"

namespace lifebench {

extern std::int16_t curX, curY;
extern std::int16_t oldX, oldY;
extern std::int16_t blockon, blockX, blockY;
// The redraw flag: 1 once a command changed the world or the screen outside
// the generation step; the main loop clears it after bringing the screen up
// to date.
extern std::int16_t mod;

// Screen geometry of the world.
constexpr int kCellLeft = 16;   // top-left pixel of cell (0, 0)
constexpr int kCellTop = 35;
constexpr int kCellPitch = 5;
// The block outline never leaves this range, so it never touches the rim.
constexpr int kOutlineLeft = 15;
constexpr int kOutlineTop = 34;
constexpr int kOutlineRight = 695;
constexpr int kOutlineBottom = 334;

// The rim round the view shown, in colour 15: from (14, 33) to (696, 335)
// round the system's world.
void rim();
// The world cell at screen pixel (x, y) in the view shown: each cell owns
// its square and the gap lines left of and above it, the last column and row
// also the gap lines beside the rim. False for a pixel on the rim or outside
// it.
bool cell_at_pixel(int x, int y, int* c, int* r);
// The same cell as the view's (cells/view/view.h): view column u and row w.
bool view_cell_at_pixel(int x, int y, int* u, int* w);
// A cell's square from its top-left pixel: lit, or dark.
void turnon(int x, int y);
void turnoff(int x, int y);
// The display's per-cell callback for eachunit (cells/plane_walk.h). It keeps the
// pixel position of the cell being visited: each call moves 5 pixels right,
// from x 16 to 691, and after the 136th cell of a row (the last of the
// world's) back to x 16 five pixels lower. It draws the cell when its two
// bits differ: turnon when `now` is non-zero, turnoff otherwise. Its
// picture is the view's where the view shows the whole world at 5 pixels a
// cell.
void dump(std::int16_t old, std::int16_t now);
// Puts dump's position before cell (0, 0), for a walk that starts there.
void start_dump();
// Draws every cell of the view that differs between the planes and leaves
// the planes equal there: in the system's world the pixels and the cursor
// service of start_dump() then eachunit(dump), with updpointer() called after
// every row, 60 times in all. It works a word of eight cells at a time
// (cells/view/cell_drawing.h, cells/view/zoomed.h): words equal in both planes are
// skipped, and the changed cells of a word are drawn together, straight into
// the framebuffer's rows. The cursor is served 60 times in every world.
//
// Its work is the view's, not the world's: where the view does not show the
// whole world the planes are made equal only where it shows them; the
// current plane outside the view is not looked at again before the planes
// are next exchanged (app/simulation.h, mystep), which replaces it.
//
// A view due (cells/view/view.h: the cursor went past its edge, or a zoom) is
// taken first, or after the cursor's service when that moved the cursor:
// then the picture inside the rim is cleared and the view drawn whole, its
// outline and cursor with it.
void display();

// The cursor's four interior pixels at (oldX, oldY) in colour col; nothing
// where the view does not show it. Zoomed out, its ring.
void putptr(int col);
void onptr();   // putptr(15)
void offptr();  // putptr(0)
// The cursor update. With no move asked for it advances the blink counter
// (0..63): shown for 0..31, hidden for 32..63. Otherwise it hides the cursor
// and the block outline, wraps curX into 0..135 and curY into 0..59 (the
// world's columns and rows), takes them as oldX, oldY, lets the view follow
// (view_follow, cells/view/view.h) and shows the cursor and outline at once; a
// move leaves the blink counter alone. Outside the system's world the wrap
// is counted for an anchored block (block_rect).
void updpointer();
// v brought into 0..n-1 modulo n, the way the cursor update wraps the
// cursor (-1 becomes n - 1, n becomes 0).
int wrap_position(int v, int n);

// The block's rectangle of cells, all bounds inclusive: between the cursor
// (oldX, oldY) and the fixed corner (blockX, blockY) of an anchored block, or
// (oldX - blockX, oldY - blockY) of a stamp block. In the system's world it
// never wraps: it may reach outside the world for a stamp block, and an
// anchored block spans between its corners through the middle of the world
// whichever way the cursor went. In every other world the corner that
// follows the cursor is counted unwrapped: a cursor moved past an edge
// carries it round (the rectangle then reaches past the edge), and the
// block goes the way the cursor went; block_span_now gives its cells.
// Meaningful only when blockon is not 0.
struct block_bounds {
  int left, right, top, bottom;
};
block_bounds block_rect();
// The block's cells as runs of columns and rows (cells/view/view.h): in the
// system's world the rectangle as it is, cut at the world's edges (runs that
// do not wrap); in every other world from its first cell inside the world,
// round the edges, at most the world's size along each side.
struct block_span {
  world_run columns, rows;
};
block_span block_span_now();
// For "Begin block": the block anchored now counts the cursor's way from
// the anchor, the cursor's next update included.
void anchor_travel();
// An anchored block's corner that follows the cursor, as block_rect counts
// it: the cursor's cell, unwrapped by the way it went round the edges.
int moving_corner_x();
int moving_corner_y();
// Takes that corner to be (oldX + x, oldY + y) once the cursor's next move
// (if any) is made: how far round the edges it lies from the cursor.
void set_travel(int x, int y);

// The block outline in colour col, on the gap lines one pixel outside the
// block's cells: from (5L + 15, 5T + 34) to (5R + 20, 5B + 39). Its sides are
// clipped to x 15..695 and y 34..334, and a side lying wholly outside that
// range is not drawn, so drawing or erasing it never touches the rim. In
// another view each side is drawn where the view shows the cells it runs
// along, in pieces where the block runs round an edge (block_span_now).
// Zoomed out the lines lie over cells, and erasing draws the cells again.
// Nothing when blockon is 0.
void putblk(std::int16_t col);
void onblk();   // putblk(15)
void offblk();  // putblk(0)

// The cells of a stamp floating in hand (a paste), drawn with the stamp
// block's outline while blockon is 2: offsets (column, row) of its live
// cells from the block's top-left cell, empty for none (a stamp the
// system's Read brings is an outline alone). A hand cell is drawn so that
// it tells from a live cell: at 5 pixels a cell as its square's outline
// with the four corners dark (a round ring), at 2 as the two pixels of a
// diagonal of its square (a checker); at 1 pixel a cell and below as a lit
// pixel. Taking the outline away draws the cells beneath again. Set them
// with the outline off (offblk before, onblk after).
void set_hand_marks(std::vector<std::pair<int, int>> marks);

// The world made `size` (valid_world_size, cells/engine/world.h): the planes made
// anew, all zero (set_world_size, cells/engine/plane.h), no block, the cursor at
// the world's top-left cell, the view there at 5 pixels a cell. Draws
// nothing: cleardat() draws the new world's rim.
void change_world(const world_size& size);

// Back to the state at program start: cursor, block, blink counter and mod
// zero, the view at the world's top-left (cells/view/view.h). Draws nothing.
void reset_display();

}  // namespace lifebench
