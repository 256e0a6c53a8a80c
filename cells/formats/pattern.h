// A rectangle of cells as the pattern files of other Life programs hold it,
// and how a file's text tells which format it is in.
//
// The cells of a pattern are kept as runs of live cells, so that a pattern
// costs memory in proportion to the text it came from, never to its area:
// a header may promise 32767 by 32767 cells in a few bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lifebench {

// The largest width or height a pattern file may give.
constexpr int kMaxPatternSize = 32767;

// Live cells (col .. col + length - 1, row) of a pattern, length >= 1.
struct cell_run {
  int row = 0;
  int col = 0;
  int length = 0;
  bool operator==(const cell_run&) const = default;
};

// width x height cells, (0, 0) the top-left one. `live` lists the live cells
// in reading order (row by row, left to right), each run ending before the
// next begins, and no two runs of a row touching (they would be one). Every
// run lies inside the rectangle. `rule` is the rule the file named, as
// written ("" when it named none).
// A multi-state file (Generations) may give cells other states than live:
// `states` lists, in reading order, the runs of `live` cells whose state is
// 2 or more (a dying state; 1 is live), each inside a run of `live`. A
// two-state world takes them as live cells, a Generations world as dying.
struct state_run {
  int row = 0;
  int col = 0;
  int length = 0;
  int state = 2;
  bool operator==(const state_run&) const = default;
};
struct pattern {
  int width = 0;
  int height = 0;
  std::vector<cell_run> live;
  std::string rule;
  std::vector<state_run> states;
  bool operator==(const pattern&) const = default;
};


// Adds the live cells (col .. col + length - 1, row) after every run already
// in `p`: they must come in reading order. A run that continues the last one
// is merged with it. Nothing for length < 1.
void add_live(pattern& p, int row, int col, int length);

// The part of a pattern a reader keeps: columns first_column ..
// first_column + columns - 1 of rows first_row .. first_row + rows - 1 (the
// top-left part unless an origin is given). A reader that needs only that
// much (the stamp commands need at most the world) keeps its memory bounded
// by it, however many cells the file holds; the file is still checked
// whole. The cells kept stay where the pattern has them.
struct cell_area {
  int columns = kMaxPatternSize;
  int rows = kMaxPatternSize;
  int first_column = 0;
  int first_row = 0;
};

// add_live for the part of the run that lies inside `keep`.
void add_live_within(pattern& p, const cell_area& keep, int row, int col, int length);

// The state of cell (col, row) of `p`: 0 dead, 1 live, 2 or more as `states`
// gives it.
int state_at(const pattern& p, int col, int row);
// add_live_within, and the cells' state when it is not 1.
void add_state_within(pattern& p, const cell_area& keep, int row, int col, int length, int state);

// The live cells of `p` only (state 1), its dying ones dead; and how many
// cells of `p` are dying.
pattern live_only(const pattern& p);
long long dying_cells(const pattern& p);

// Whether cell (col, row) of `p` is live; false outside its rectangle.
bool live_at(const pattern& p, int col, int row);

// The formats a text may be in.
enum class pattern_format {
  stamp,      // the system's own: "W H", then rows of "*" and "."
  rle,        // run-length encoded: "x = W, y = H, rule = B3/S23", "bo$2bo$3o!"
  plaintext,  // "!" comment lines, then rows of "." and "O"
  mcell,      // MCell: "#MCell", "#GAME", "#RULE", then "#L" lines of cells
  unknown,
};

// Which format `text` is in, by its content alone, looking in this order:
//   stamp      the text begins, after white space, with two decimal integers
//              (each may carry a sign; any white space, line breaks
//              included, may separate them), the way the stamp reader takes
//              its header;
//   rle        the first line that is neither blank nor a "#" comment begins
//              with "x" and "=" (white space allowed around them);
//   plaintext  the first line that is not blank begins with "!" or holds
//              nothing but ".", "O", "o", "*" and white space;
//   mcell      the first line that is not blank begins with "#MCell";
//   unknown    anything else, the empty text included.
// Only the beginning is looked at: a text recognised as RLE or plaintext
// may still be refused by its decoder, with the line that is wrong.
pattern_format recognise_format(std::string_view text);

// The format "Write box to disk" writes to a file named `name`: RLE for a
// name ending in ".rle", plaintext for one ending in ".cells" (either in any
// case), the stamp format for every other name.
pattern_format format_for_name(std::string_view name);

// For the decoders: whether `c` is white space inside a line (a line break
// is not), and an error text that names the file's line.
bool is_blank_in_line(char c);
std::string at_line(int line, const std::string& what);

// The formats that can be read, as a refusal names them.
inline constexpr const char* kPatternFormats = "stamp (W H, rows of * and .), RLE or plaintext";

}  // namespace lifebench
