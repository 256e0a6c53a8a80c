// The window and its presentation: one SDL2 window titled "lifebench" that
// shows a one-bit picture 720 pixels wide (the 348 rows of the graphics
// screen, or the 350 of the text screen), lit pixels white.
//
// - open() starts SDL's video and opens the window at `scale` times 720 x
//   374: either screen fits at that scale (the graphics screen with `scale`
//   dark rows above and below it, as a monitor shows the shorter mode), and
//   below it the status line (kStatusRows); the window never gets smaller
//   than 720 x 374. Only
//   drivers that show something are tried (X11 and Wayland where the
//   environment names a display, else the console). When no window can be
//   had, open() prints one line on standard error saying why (and
//   suggesting --headless) and answers false.
// - show() presents a picture packed as platform/screen.h packs the
//   framebuffer (kScreenStride bytes a row, leftmost pixel in the top bit):
//   lit pixels white, dark ones black, at the largest whole scale that
//   fits the window with square pixels, centred on black: out of full
//   screen centred in what is left above the status line's rows (the
//   screen's height and kStatusRows, both at that scale). Only the rows
//   and columns that differ from the picture last shown are drawn and sent to the
//   display, unless the window was invalidated (exposed, resized) or the
//   height changed.
// - toggle_full_screen() shows the window over the whole display (the
//   desktop's full screen), or takes it back to the place and size it had.
//   Under X with no window manager, which SDL would ask, the window itself
//   is moved and sized to cover the display. Either way show() then draws
//   the picture at the largest whole scale that fits, letter-boxed.
// - A mouse press that gives the window the focus counts as any other.
// - show_status() writes the status and the notice of the moment in the
//   black band below or beside the picture, where the band has room
//   (host/window/status_band.h), and again with every picture drawn
//   whole: in full screen, and out of it in the rows left below the
//   picture for it.
// - set_title() changes the title; picture_point() finds the picture's
//   pixel under a point of the window (a mouse click's), picture_pixel()
//   the pixel a point stands for wherever it is (a drag's beyond the edges).
// - clipboard_text() and set_clipboard_text() are the desktop's clipboard
//   (under X the CLIPBOARD selection) while the window is open.
// - close() (also the destructor) closes the window and SDL; it may be
//   called again, and is safe to reach from an exit that happens inside it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/status_text.h"

namespace lifebench {

// The largest clipboard text taken: as much as a pattern file may hold.
inline constexpr std::size_t kClipboardLimit = std::size_t{256} << 20;

// The taller of the two screens, and the rows below it for the status
// line and the notice at scale 1 (two lines of 8 with half a line above
// each).
constexpr int kWindowRows = 350;
constexpr int kStatusRows = 24;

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

  void show(const std::uint8_t* bits, int height);
  // Whether the window last showed exactly this picture and has not been
  // invalidated since.
  bool shows(const std::uint8_t* bits, int height) const;
  // The next show() draws everything.
  void invalidate() { valid_ = false; }
  void toggle_full_screen();
  void set_title(const std::string& title);
  void show_status(const StatusView& status);
  // Whether the window is full screen (F11).
  bool full_screen() const;
  // The whole scale the picture was last shown at.
  int scale() const { return scale_; }
  // The picture pixel under window point (wx, wy) of the picture last
  // shown (also while the window waits to be drawn again: exposed,
  // entered, resized); false outside it or before anything was shown.
  bool picture_point(int wx, int wy, int* x, int* y) const;
  // The picture pixel that window point (wx, wy) stands for, outside the
  // picture too (columns and rows counted on beyond its edges); false
  // before anything was shown.
  bool picture_pixel(int wx, int wy, int* x, int* y) const;
  // The clipboard's text; nothing when it holds none or no window is open,
  // and then why (clipboard_refusal(), "" when it simply holds no text).
  // Under X it is read whole, however large, with any NUL in it
  // (host/window/x11_clipboard.h), at most kClipboardLimit bytes.
  std::optional<std::string> clipboard_text();
  const std::string& clipboard_refusal() const { return clipboard_refusal_; }
  // False when no window is open or the clipboard refused it.
  bool set_clipboard_text(const std::string& text);

 private:
  // Draws bytes [b0, b1) of picture rows [y0, y1) into the window surface;
  // answers the window rectangle they cover.
  SDL_Rect draw_rows(SDL_Surface* surface, const std::uint8_t* bits, int y0, int y1, int b0, int b1);
  // Draws the status in the band beside a picture `height` rows high, in
  // full screen, into `surface`, which shows no status yet.
  void draw_status(SDL_Surface* surface, int height);

  SDL_Window* window_ = nullptr;
  bool sdl_up_ = false;
  int x_connection_ = -1;
  // Full screen without a window manager: the window covers the display,
  // and goes back to `windowed_` when it ends.
  bool covering_ = false;
  SDL_Rect windowed_{};

  // What the window shows.
  bool valid_ = false;
  std::vector<std::uint8_t> shown_;
  int shown_height_ = 0;
  SDL_Surface* surface_ = nullptr;  // the window surface it was drawn into
  int surface_w_ = 0, surface_h_ = 0;
  // The picture's place in the window.
  int scale_ = 1, left_ = 0, top_ = 0;
  // One scaled row in the surface's format.
  std::vector<std::uint32_t> row_;
  std::uint32_t lit_pixel_ = 0, dark_pixel_ = 0;

  // The status beside the picture, and where its letters were drawn.
  StatusView status_;
  std::vector<SDL_Rect> status_drawn_;
  std::string clipboard_refusal_;
  // Under X, the owner of the clipboard once the window copied to it (SDL's
  // window), None before.
  unsigned long copied_owner_ = 0;
};

}  // namespace lifebench
