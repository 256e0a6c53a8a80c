// The world's size: a torus of `columns` by `rows` cells. The system's own
// world is 136 x 60, and every picture, file and figure of the program is
// that world's unless the command line (or a pattern that says its size)
// asks for another.
//
// A size is written "WxH" (or "WXH", or with the multiplication sign "×"):
// "1024x1024". Both lie from 8 to 4096; the width is a multiple of 8,
// since the planes hold the cells of a row eight to a word (cells/engine/plane.h)
// and a row always fills its words; the height may be any number in range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

struct world_size {
  int columns = 136;
  int rows = 60;
  bool operator==(const world_size&) const = default;
};

// The system's own world, the default.
inline constexpr world_size kSystemWorld{};

inline constexpr int kMinWorldSide = 8;
inline constexpr int kMaxWorldSide = 4096;
inline constexpr int kWorldColumnStep = 8;  // the width is a multiple of this

// Whether `size` is a world the planes can hold: both sides in range and
// the width a multiple of 8.
bool valid_world_size(const world_size& size);

// Reads a size, all of `text`: "W", "x" (or "X" or "×"), "H", whole
// decimal numbers without sign or blanks. Refused with a short reason in
// `error`: "not W x H", a side out of range, a width that is no multiple
// of 8 (the reason names the nearest widths that are).
std::optional<world_size> parse_world_size(std::string_view text, std::string& error);

// "136x60".
std::string world_size_name(const world_size& size);

// The smallest world that holds a pattern of `columns` x `rows` cells: each
// side at least the pattern's and at least 8, the width rounded up to a
// multiple of 8. Nothing when a side would pass 4096.
std::optional<world_size> world_holding(int columns, int rows);

}  // namespace lifebench
