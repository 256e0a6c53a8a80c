/*
 * Turns a status into placed lines of text, and those lines into rectangles or filled pixels.
 * band_layout() asks below() first and goes on to beside() when the answer has scale 0; both count
 * down from the picture's scale and return at the first that fits. band_rects() and draw_band()
 * work from the finished layout alone, so they agree on where the letters lie only when given the
 * same one. Nothing is kept between calls.
 */
#include "host/window/status_band.h"

#include <SDL.h>

#include <algorithm>

#include "platform/font8x8.h"

namespace lifebench {
namespace {

constexpr int kGlyph = 8;  // the font's width and height

int text_width(const std::string& text, int scale) { return static_cast<int>(text.size()) * kGlyph * scale; }

// `text` cut to the letters that fit in `width` at `scale`.
std::string cut_to(const std::string& text, int width, int scale) {
  // Clamped before the cast, since a negative width would become a huge size_t and let the whole
  // text through. A width of 130 at scale 2 gives 130 / 16 = 8 letters.
  const auto fit = static_cast<std::size_t>(std::max(0, width / (kGlyph * scale)));
  return text.substr(0, std::min(text.size(), fit));
}

// Below the picture: two lines (the status, the notice) with half a
// letter's height above each.
BandLayout below(int window_width, int window_height, const BandArea& picture, int picture_scale,
                 const StatusView& status) {
  const std::string line = status_line(status.items);
  const int room_below = window_height - (picture.y + picture.height);
  const int room_across = window_width - picture.x;
  for (int scale = std::max(1, picture_scale); scale >= 1; --scale) {
    const int gap = kGlyph * scale / 2;
    // Room for both lines is asked for even when there is no notice, so a notice that comes later
    // does not change the status line's scale or place. At scale 2 the gap is 8 and the rows
    // needed are 2 * (8 + 16) = 48.
    if (2 * (gap + kGlyph * scale) > room_below || text_width(line, scale) > room_across - gap) continue;
    BandLayout layout{scale, {}};
    const int top = picture.y + picture.height + gap;
    layout.lines.push_back({picture.x, top, line});
    if (!status.notice.empty())
      layout.lines.push_back({picture.x, top + kGlyph * scale + gap, cut_to(status.notice, room_across - gap, scale)});
    return layout;
  }
  return {};
}

// Right of the picture: an item a line, then a blank line and the notice.
BandLayout beside(int window_width, int window_height, const BandArea& picture, int picture_scale,
                  const StatusView& status) {
  std::size_t longest = 0;
  for (const std::string& item : status.items) longest = std::max(longest, item.size());
  // Room for the lines there may be: every item, a blank line, the notice.
  const int lines = static_cast<int>(status.items.size()) + 2;
  for (int scale = std::max(1, picture_scale); scale >= 1; --scale) {
    const int gap = kGlyph * scale / 2;
    const int left = picture.x + picture.width + gap;
    const int room_across = window_width - left - gap;
    // With three items at scale 2, `lines` is 5 and 80 rows are needed from the picture's top. The
    // notice's length is not tested, as it is cut to fit.
    if (static_cast<int>(longest) * kGlyph * scale > room_across || picture.y + lines * kGlyph * scale > window_height)
      continue;
    BandLayout layout{scale, {}};
    int y = picture.y;
    for (const std::string& item : status.items) {
      layout.lines.push_back({left, y, item});
      y += kGlyph * scale;
    }
    if (!status.notice.empty()) layout.lines.push_back({left, y + kGlyph * scale, cut_to(status.notice, room_across, scale)});
    return layout;
  }
  return {};
}

}  // namespace

BandLayout band_layout(int window_width, int window_height, const BandArea& picture, int picture_scale,
                       const StatusView& status) {
  if (status.items.empty() && status.notice.empty()) return {};
  BandLayout layout = below(window_width, window_height, picture, picture_scale, status);
  if (layout.scale == 0) layout = beside(window_width, window_height, picture, picture_scale, status);
  return layout;
}

std::vector<BandArea> band_rects(const BandLayout& layout) {
  std::vector<BandArea> rects;
  for (const BandLine& line : layout.lines)
    if (!line.text.empty()) rects.push_back({line.x, line.y, text_width(line.text, layout.scale), kGlyph * layout.scale});
  return rects;
}

void draw_band(SDL_Surface* surface, const BandLayout& layout, std::uint32_t grey) {
  const int s = layout.scale;
  for (const BandLine& line : layout.lines)
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      // Without the unsigned cast, a byte above 0x7F could index before the table where char is
      // signed.
      const Glyph& glyph = kFont8x8[static_cast<unsigned char>(line.text[i])];
      const int x0 = line.x + static_cast<int>(i) * kGlyph * s;
      for (int row = 0; row < kGlyph; ++row)
        for (int bit = 0; bit < kGlyph; ++bit)
          if (glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) {
            SDL_Rect r{x0 + bit * s, line.y + row * s, s, s};
            SDL_FillRect(surface, &r, grey);
          }
    }
}

}  // namespace lifebench
