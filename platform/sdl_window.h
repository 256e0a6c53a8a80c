// The window and its presentation: one SDL2 window titled "lifebench" that
// shows the 720 x 348 screen.
//
// - open() starts SDL's video and opens the window at `scale` times the
//   screen with square pixels; resized, it shows the largest whole scale
//   that fits, centred on black, and never gets smaller than the screen.
//   Only drivers that show something are tried (X11 and Wayland where the
//   environment names a display, else the console); an OpenGL renderer that
//   the processor draws is replaced by SDL's own drawing, which costs less.
//   When no window can be had, open() prints one line on standard error
//   saying why (and suggesting --headless) and answers false.
// - show() draws a framebuffer (packed as platform/screen.h packs it) and
//   presents it; with `notice` the picture is dimmed behind a framed line
//   saying that the program is on its text screen.
// - close() (also the destructor) closes the window and SDL; it may be
//   called again, and is safe to reach from an exit that happens inside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace lifebench {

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

  void show(const std::uint8_t* framebuffer, bool notice);
  // Whether the window last showed exactly this framebuffer.
  bool shows(const std::uint8_t* framebuffer) const;
  void toggle_full_screen();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool sdl_up_ = false;
  int x_connection_ = -1;
  std::vector<std::uint8_t> shown_;  // the framebuffer as last shown
};

}  // namespace lifebench
