// Choosing pixels for the GIF compressor.
//
// In a frame laid over the one before, a pixel that did not change may be
// written as its colour or as the transparent index: both show the same.
// GIF's LZW compression codes long runs of one index cheaply and pays for
// every change of index, so choose_runs() gives the free pixels of a line
// the indices that change least often along it (fewest places where an
// index differs from the one before), by dynamic programming over the
// three indices a pixel can have; ties go to the transparent index.
#pragma once

#include <cstdint>
#include <vector>

namespace lifebench {

// One pixel to write: its colour (0 or 1), and whether it may be written
// as the transparent index instead.
struct FreePixel {
  std::uint8_t colour;
  bool free;
};

// Writes the indices for `line` to `out` (resized to fit). `*before` is the
// index written just before the line (the end of the line above), and
// becomes the last index of this one; indices are 0, 1 and `transparent`.
void choose_runs(const std::vector<FreePixel>& line, std::uint8_t transparent, std::uint8_t* before,
                 std::vector<std::uint8_t>* out);

}  // namespace lifebench
