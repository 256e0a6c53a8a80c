// The status in the black band beside the window's picture, in full
// screen: where the band has room, the world's status
// (host/common/status_text.h) and the notice of the moment are written
// there in the screen's own 8 x 8 font, outside the picture, which stays
// exactly as the program draws it.
//
// - Below the picture first: the status in one line from the picture's
//   left edge, the notice on a line under it, half a character's height
//   between the picture and the lines and between the lines. The letters
//   are as large as the picture's own (its whole scale), smaller when two
//   lines or the status line's width would not fit, down to scale 1.
// - Else right of the picture: an item a line from the picture's top, the
//   notice after a blank line, half a character's width from the
//   picture, at the largest scale (up to the picture's) at which the
//   longest item fits and every line fits under the first.
// - Else nowhere. A notice longer than its line is cut to what fits.
// - The letters are a mid grey (kBandGrey): readable on black, and not
//   as bright as the picture's lit pixels, which stay what catches the eye.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/status_text.h"

struct SDL_Surface;

namespace lifebench {

// The red, green and blue of the band's letters.
constexpr std::uint8_t kBandGrey = 0x78;

struct BandArea {
  int x = 0, y = 0, width = 0, height = 0;
};

struct BandLine {
  int x = 0, y = 0;  // the top-left corner of its first letter
  std::string text;
};

struct BandLayout {
  int scale = 0;  // the letters' scale; 0: no room anywhere, nothing shown
  std::vector<BandLine> lines;
};

// Where `status` goes in a window `window_width` x `window_height` whose
// picture covers `picture` at whole scale `picture_scale`.
BandLayout band_layout(int window_width, int window_height, const BandArea& picture, int picture_scale,
                       const StatusView& status);

// The rectangle each line's letters cover.
std::vector<BandArea> band_rects(const BandLayout& layout);

// Draws the layout's letters into `surface` (locked when it must be) in
// `grey` (a pixel of the surface's format); what lies around them is left
// as it is.
void draw_band(SDL_Surface* surface, const BandLayout& layout, std::uint32_t grey);

}  // namespace lifebench
