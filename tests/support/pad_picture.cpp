/*
 * Draws a pad on the real screen, copies the screen and then undoes the pad.
 */
#include "support/pad_picture.h"

#include <cstdint>

#include "menu/pads.h"
#include "platform/screen.h"

namespace lifebench::testing {

Picture pad_picture(int x, int y, const std::string& text, int style) {
  // The backdrop is 8 pixels larger than the text each way: 40 by 8 gives 48 by 16.
  const auto w = static_cast<std::int16_t>(textwidth(text.c_str()) + 8);
  const auto h = static_cast<std::int16_t>(textheight(text.c_str()) + 8);
  void* mem = make_footpad(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), w, h,
                           static_cast<std::int16_t>(style));
  boxtext(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text.c_str());
  // Must come before undo_footpad, which takes the pad away again.
  Picture picture = screen_picture();
  undo_footpad(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), mem);
  return picture;
}

}  // namespace lifebench::testing
