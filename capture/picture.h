// A one-bit picture: what the PNG and GIF writers take and the PNG reader
// gives (capture/png.h, capture/gif_writer.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lifebench {

// A picture with one byte per pixel, 0 dark and 1 lit.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, width * height
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace lifebench
