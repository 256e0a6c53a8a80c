// Fuzz target: the pattern formats. The format is told from the text, RLE,
// plaintext and MCell are decoded, and what a decoder accepts must be a
// well-formed pattern (its states inside its live runs) that its encoder
// writes out (RLE also as a multi-state file) and the decoder reads back
// unchanged;
// a small one also goes through the stamp encoder and the stamp reader; and
// the middle part kept of it for opening is the part of it read where it lies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cells/formats/mcell.h"
#include "cells/formats/pattern.h"
#include "cells/formats/patternfile.h"
#include "cells/formats/plaintext.h"
#include "cells/formats/rle.h"
#include "cells/formats/stampformat.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lifebench;

using fuzz::check;

namespace {

// Runs in reading order, inside the rectangle, never touching each other.
void check_well_formed(const pattern& p) {
  check(p.width >= 1 && p.width <= kMaxPatternSize && p.height >= 1 && p.height <= kMaxPatternSize);
  const cell_run* last = nullptr;
  for (const cell_run& run : p.live) {
    check(run.length >= 1 && run.row >= 0 && run.row < p.height && run.col >= 0);
    check(run.col + run.length <= p.width);
    if (last) check(run.row > last->row || (run.row == last->row && run.col > last->col + last->length));
    last = &run;
  }
  const state_run* previous = nullptr;
  for (const state_run& s : p.states) {
    check(s.state >= 2 && s.length >= 1);
    for (int c = s.col; c < s.col + s.length; ++c) check(live_at(p, c, s.row));
    if (previous) check(s.row > previous->row || (s.row == previous->row && s.col >= previous->col + previous->length));
    previous = &s;
  }
}

// The stamp text of `p` read back positionally gives every cell of `p`.
// Only for patterns of a small area: the stamp text is as large as that.
void check_stamp_round_trip(const pattern& p) {
  if (static_cast<long>(p.width) * p.height > 1L << 16) return;
  const std::string text = encode_stamp(p);
  std::string error;
  const auto header = parse_stamp_header(text, error);
  check(header.has_value() && header->width == p.width && header->height == p.height);
  const stamp_cells cells = read_stamp_cells(text, *header, p.width, p.height);
  check(cells.failed_row == -1);
  for (int r = 0; r < p.height; ++r)
    for (int c = 0; c < p.width; ++c)
      check(cells.at(c, r) == (live_at(p, c, r) ? stamp_cell::live : stamp_cell::dead));
}

// Opened, the pattern keeps its middle world-sized part: read where it
// lies, that part holds the cells of the pattern decoded whole.
void check_middle(std::string_view text, const pattern& whole, pattern_format format) {
  if (recognise_format(text) != format) return;
  std::string error;
  const auto kept = parse_stamp_source_middle(std::string(text), error, 136, 60);
  check(kept.has_value() && kept->width == whole.width && kept->height == whole.height);
  const cell_area m = middle_area(whole.width, whole.height, 136, 60);
  const stamp_cells part = stamp_source_cells(*kept, m.columns, m.rows, m.first_column, m.first_row);
  check(part.columns == m.columns && part.rows == m.rows);
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < m.columns; ++c)
      check(part.at(c, r) ==
            (live_at(whole, c + m.first_column, r + m.first_row) ? stamp_cell::live : stamp_cell::dead));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)recognise_format(text);

  std::string error;
  if (auto p = decode_rle(text, error)) {
    check_well_formed(*p);
    std::string again_error;
    const auto again = decode_rle(encode_rle(*p), again_error);
    check(again.has_value());
    check(again->width == p->width && again->height == p->height && again->live == p->live);
    const auto states = decode_rle(encode_rle(*p, "345/2/4", true), again_error);
    check(states.has_value());
    check(states->live == p->live);
    for (const state_run& s : p->states)
      for (int c = s.col; c < s.col + s.length; ++c) check(state_at(*states, c, s.row) == s.state);
    check(dying_cells(*states) == dying_cells(*p));
    check_stamp_round_trip(*p);
    check_middle(text, *p, pattern_format::rle);
  } else {
    check(!error.empty());
  }

  error.clear();
  if (auto p = decode_plaintext(text, error)) {
    check_well_formed(*p);
    std::string again_error;
    const auto again = decode_plaintext(encode_plaintext(*p, "fuzz"), again_error);
    check(again.has_value());
    // Trailing dead columns and rows are not written, so only the cells can be compared.
    check(again->live == p->live);
    check_middle(text, *p, pattern_format::plaintext);
  } else {
    check(!error.empty());
  }

  error.clear();
  if (auto p = decode_mcell(text, error)) {
    check_well_formed(*p);
    // Written as a multi-state RLE, it reads back the same, state for state.
    std::string again_error;
    const auto again = decode_rle(encode_rle(*p, p->rule.empty() ? "B3/S23" : "345/2/4", true), again_error);
    check(again.has_value());
    check(again->live == p->live && again->states == p->states);
    check_middle(text, *p, pattern_format::mcell);
  } else {
    check(!error.empty());
  }
  return 0;
}
