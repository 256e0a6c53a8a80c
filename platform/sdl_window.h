// The window and its presentation: one SDL2 window titled "lifebench" that
// shows a one-bit picture 720 pixels wide (the 348 rows of the graphics
// screen, or the 350 of the text screen).
//
// - open() starts SDL's video and opens the window at `scale` times the
//   graphics screen; the window never gets smaller than that screen. Only
//   drivers that show something are tried (X11 and Wayland where the
//   environment names a display, else the console). When no window can be
//   had, open() prints one line on standard error saying why (and
//   suggesting --headless) and answers false.
// - show() presents a picture packed as platform/screen.h packs the
//   framebuffer (kScreenStride bytes a row, leftmost pixel in the top bit):
//   lit pixels in `lit`, dark ones black, at the largest whole scale that
//   fits the window with square pixels, centred on black. Only the rows
//   and columns that differ from the picture last shown are drawn and sent to the
//   display, unless the window was invalidated (exposed, resized) or the
//   height or colour changed. With `notice` the picture has a framed line
//   across its middle saying that the program is on its text screen.
// - close() (also the destructor) closes the window and SDL; it may be
//   called again, and is safe to reach from an exit that happens inside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace lifebench {

constexpr std::uint32_t kLitWhite = 0xFFFFFF;  // colours as 0xRRGGBB
constexpr std::uint32_t kLitDimmed = 0x383838;

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { close(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool open(int scale);
  void close();
  bool is_open() const { return window_ != nullptr; }
  // Under X, the display connection's descriptor (readable when events
  // arrive); -1 otherwise.
  int x_connection() const { return x_connection_; }

  void show(const std::uint8_t* bits, int height, std::uint32_t lit, bool notice);
  // Whether the window last showed exactly this picture and has not been
  // invalidated since.
  bool shows(const std::uint8_t* bits, int height, std::uint32_t lit, bool notice) const;
  // The next show() draws everything.
  void invalidate() { valid_ = false; }
  void toggle_full_screen();

 private:
  // Draws bytes [b0, b1) of picture rows [y0, y1) into the window surface;
  // answers the window rectangle they cover.
  SDL_Rect draw_rows(SDL_Surface* surface, const std::uint8_t* bits, int y0, int y1, int b0, int b1);
  void draw_notice(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  bool sdl_up_ = false;
  int x_connection_ = -1;

  // What the window shows.
  bool valid_ = false;
  std::vector<std::uint8_t> shown_;
  int shown_height_ = 0;
  std::uint32_t shown_lit_ = 0;
  bool shown_notice_ = false;
  SDL_Surface* surface_ = nullptr;  // the window surface it was drawn into
  int surface_w_ = 0, surface_h_ = 0;
  // The picture's place in the window.
  int scale_ = 1, left_ = 0, top_ = 0;
  // One scaled row in the surface's format.
  std::vector<std::uint32_t> row_;
  std::uint32_t lit_pixel_ = 0, dark_pixel_ = 0;
};

}  // namespace lifebench
