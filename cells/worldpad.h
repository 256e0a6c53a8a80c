// The size a pattern file asks of the world, and what opening or reading it
// says about that in a text pad, as the rule pad does about its rule
// (cells/formats/patternrule.h):
//
//   a torus      an RLE whose rule names a bounded grid that is a torus
//                ("B3/S23:T72,48") asks for that torus: offered when the
//                world is another size;
//   room         a pattern larger than the world asks for a world that
//                holds it with room round it: each side the pattern's and
//                half as much again (at least 16 more), never smaller than
//                the world's, at most 4096.
//
// A world's width is a multiple of 8 (cells/engine/world.h): a torus whose width
// is not is offered with its width rounded up, and says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cells/engine/world.h"
#include "cells/formats/patternrule.h"

namespace lifebench {

// The torus a pattern header's rule text names: its ":T W,H" suffix with
// both sides whole numbers above 0 (blanks allowed; no shift, no twist).
// Nothing for any other text, other bounded grids (":P", ":K", ":S", ":C")
// and a torus infinite along one side (":T0,20").
std::optional<world_size> named_torus(std::string_view written);

// What a rule text's grid suffix asks that is not run here, in a pad's
// line: "grid :K40*,20 (a Klein bottle) is not run here: the world is
// kept", the same for a bounded plane (:P), a cross-surface (:C), a sphere
// (:S) and a twisted torus (:T30+7,20), and "grid :T0,48 is no torus :TW,H
// of 1 to 4096 a side: the world is kept" for any other (a side 0, below 0,
// missing or too large to read). "" without a suffix, or for a torus
// named_torus() reads (one no world can be is told by world_pad_for).
std::string grid_not_run(std::string_view written);

// What to say about a pattern of width x height whose rule text is
// `written` to a world of size `world`, and the size the pad's answer W
// switches the world to:
//   nothing  ("", no size)  no torus named and the pattern fits, or the
//                           world is the torus named already;
//   an offer (size set)     "torus 72 x 48 (world 136 x 60): W switches to
//                           it, emptied; other keys keep",
//                           "torus 20 x 20 (world 136 x 60): W switches to
//                           24 x 20, emptied; other keys keep",
//                           "960 x 981 (world 136 x 60): W switches to
//                           1440 x 1471, emptied; other keys keep"
//                           (without "(world ...)" when the whole would
//                           be longer than kPadLongest);
//   a note   ("", no size)  a torus no world can be: "torus 5000 x 20 is
//                           larger than any world (4096 x 4096)"; a grid
//                           not run (grid_not_run), unless the pattern
//                           needs a larger world, whose offer is made.
struct world_pad {
  std::string text;
  std::optional<world_size> offered;
};
world_pad world_pad_for(std::string_view written, int width, int height, const world_size& world);

// The key that takes a pad's offer of a world.
inline constexpr char kTakeWorldKey = 'W';

// The rule text an RLE file written from the world carries: the rule's
// name, and in a world other than the system's its torus, as Golly writes
// it ("B3/S23:T1024,1024"), so that Golly opens it on the same torus.
std::string rule_text_for_world(const std::string& rule_name, const world_size& world);

}  // namespace lifebench
