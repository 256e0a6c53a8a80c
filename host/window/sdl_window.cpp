#include "host/window/sdl_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "host/window/status_band.h"
#include "host/window/x11_clipboard.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

// The SDL video drivers worth trying here, best first: X11 and Wayland where
// the environment names a display, else the console's own screen.
std::string video_drivers() {
  std::string list;
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (x && *x) list += "x11,";
  if (wayland && *wayland) list += "wayland,";
  return list + "KMSDRM";
}

// The Xlib functions asked for below, from the copy of Xlib that SDL's X11
// driver has loaded: the program does not link Xlib itself.
struct Xlib {
  decltype(&XInternAtom) intern_atom = nullptr;
  decltype(&XGetWindowProperty) get_property = nullptr;
  decltype(&XFree) free = nullptr;
};

bool loaded_xlib(Xlib* x) {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  x->intern_atom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(lib, "XInternAtom"));
  x->get_property = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(lib, "XGetWindowProperty"));
  x->free = reinterpret_cast<decltype(&XFree)>(dlsym(lib, "XFree"));
  dlclose(lib);  // drops only this reference: SDL keeps Xlib loaded while the window is open
  return x->intern_atom && x->get_property && x->free;
}

// Whether a window manager runs on the X display: one that follows the
// desktop conventions (EWMH) names its window on the root window. When that
// cannot be told, one is taken to run.
bool window_manager_runs(Display* display) {
  Xlib x;
  if (!loaded_xlib(&x)) return true;
  const Atom check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;  // no client ever named the property
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = x.get_property(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &items, &after, &data) == Success &&
                     type == XA_WINDOW && items == 1;
  if (data) x.free(data);
  return named;
}

}  // namespace

bool SdlWindow::open(int scale) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A press that gives the window the focus is a press like any other (SDL
  // would drop one that comes just after the focus), so no stroke loses its
  // start.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Only drivers that show something: left to itself SDL would fall back to
  // drawing off the screen when no display answers.
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, video_drivers().c_str());
  std::string why;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = SDL_getenv("DISPLAY");
    if (SDL_getenv("SDL_VIDEODRIVER")) why = std::string("no display (") + SDL_GetError() + ")";
    else if (display && *display) why = std::string("no display answers at DISPLAY=") + display;
    else why = "no display (DISPLAY is not set)";
  } else {
    sdl_up_ = true;
    window_ = SDL_CreateWindow("lifebench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                               (kWindowRows + kStatusRows) * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) why = std::string("cannot open a window (") + SDL_GetError() + ")";
  }
  if (why.empty() && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    // Under X the window's pixels go straight to the display (shared
    // memory), not through OpenGL, which a virtual X server would have the
    // processor draw.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!why.empty()) {
    std::fprintf(stderr, "lifebench: %s; use --headless to run without a window\n", why.c_str());
    std::fflush(stderr);
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kWindowRows + kStatusRows);
  // Shown only now: setting the minimum size resizes the window.
  SDL_ShowWindow(window_);
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11)
    x_connection_ = ConnectionNumber(wm.info.x11.display);
  SDL_StartTextInput();
  return true;
}

void SdlWindow::close() {
  // Forgotten first: should anything below end the process, the exit must
  // not come back here.
  SDL_Window* window = std::exchange(window_, nullptr);
  const bool sdl_up = std::exchange(sdl_up_, false);
  x_connection_ = -1;
  covering_ = false;
  if (window) SDL_DestroyWindow(window);
  if (sdl_up) SDL_Quit();
}

bool SdlWindow::shows(const std::uint8_t* bits, int height) const {
  return valid_ && height == shown_height_ &&
         std::memcmp(shown_.data(), bits, static_cast<std::size_t>(height) * kScreenStride) == 0;
}

void SdlWindow::show(const std::uint8_t* bits, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const std::size_t bytes = static_cast<std::size_t>(height) * kScreenStride;
  const bool whole = !valid_ || surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_ ||
                     height != shown_height_;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<SDL_Rect> rects;
  if (whole) {
    surface_ = surface;
    surface_w_ = surface->w;
    surface_h_ = surface->h;
    // Out of full screen the status line's rows are kept below the picture.
    const int status_rows = full_screen() ? 0 : kStatusRows;
    scale_ = std::max(1, std::min(surface->w / kScreenWidth, surface->h / (height + status_rows)));
    left_ = (surface->w - kScreenWidth * scale_) / 2;
    top_ = std::max(0, (surface->h - (height + status_rows) * scale_) / 2);
    lit_pixel_ = SDL_MapRGB(surface->format, 255, 255, 255);
    dark_pixel_ = SDL_MapRGB(surface->format, 0, 0, 0);
    SDL_FillRect(surface, nullptr, dark_pixel_);
    draw_rows(surface, bits, 0, height, 0, kScreenStride);
    status_drawn_.clear();
    draw_status(surface, height);
  } else {
    // Runs of changed rows, each drawn and sent as one rectangle as wide as
    // the bytes that changed in it.
    auto row_at = [](const std::uint8_t* p, int r) { return p + static_cast<std::size_t>(r) * kScreenStride; };
    for (int y = 0; y < height;) {
      int first = kScreenStride, last = -1;
      int end = y;
      for (; end < height; ++end) {
        const std::uint8_t* was = row_at(shown_.data(), end);
        const std::uint8_t* now = row_at(bits, end);
        if (std::memcmp(was, now, kScreenStride) == 0) break;
        int a = 0, b = kScreenStride - 1;
        while (was[a] == now[a]) ++a;
        while (was[b] == now[b]) --b;
        first = std::min(first, a);
        last = std::max(last, b);
      }
      if (end == y) {
        ++y;
        continue;
      }
      rects.push_back(draw_rows(surface, bits, y, end, first, last + 1));
      y = end;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) SDL_UpdateWindowSurface(window_);
  else if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  shown_.assign(bits, bits + bytes);
  shown_height_ = height;
  valid_ = true;
}

SDL_Rect SdlWindow::draw_rows(SDL_Surface* surface, const std::uint8_t* bits, int y0, int y1, int b0, int b1) {
  const int bpp = surface->format->BytesPerPixel;
  const int width = (b1 - b0) * 8 * scale_;
  const int x0 = left_ + b0 * 8 * scale_;
  row_.resize(static_cast<std::size_t>(width));
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* in = bits + static_cast<std::size_t>(y) * kScreenStride;
    std::uint32_t* out = row_.data();
    for (int b = b0; b < b1; ++b)
      for (int bit = 7; bit >= 0; --bit) {
        const std::uint32_t pixel = (in[b] >> bit) & 1 ? lit_pixel_ : dark_pixel_;
        for (int i = 0; i < scale_; ++i) *out++ = pixel;
      }
    for (int i = 0; i < scale_; ++i) {
      std::uint8_t* dst = base + static_cast<std::ptrdiff_t>(top_ + y * scale_ + i) * surface->pitch +
                          static_cast<std::ptrdiff_t>(x0) * bpp;
      if (bpp == 4) {
        std::memcpy(dst, row_.data(), static_cast<std::size_t>(width) * 4);
      } else {
        // Narrower pixels: the low bytes of each mapped value, in memory order.
        for (int x = 0; x < width; ++x) {
          const std::uint32_t v = row_[static_cast<std::size_t>(x)];
          if (bpp == 2) {
            const auto v16 = static_cast<std::uint16_t>(v);
            std::memcpy(dst + x * 2, &v16, 2);
          } else {
            std::memcpy(dst + x * bpp, &v, static_cast<std::size_t>(bpp));
          }
        }
      }
    }
  }
  return SDL_Rect{x0, top_ + y0 * scale_, width, (y1 - y0) * scale_};
}

void SdlWindow::set_title(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::full_screen() const {
  return window_ && (covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlWindow::show_status(const StatusView& status) {
  status_ = status;
  if (!window_ || !valid_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A surface other than the one drawn: the next picture is drawn whole,
  // and the status with it.
  if (!surface || surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<SDL_Rect> rects = std::exchange(status_drawn_, {});
  for (const SDL_Rect& r : rects) SDL_FillRect(surface, &r, dark_pixel_);
  draw_status(surface, shown_height_);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  rects.insert(rects.end(), status_drawn_.begin(), status_drawn_.end());
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlWindow::draw_status(SDL_Surface* surface, int height) {
  const BandArea picture{left_, top_, kScreenWidth * scale_, height * scale_};
  const BandLayout layout = band_layout(surface->w, surface->h, picture, scale_, status_);
  draw_band(surface, layout, SDL_MapRGB(surface->format, kBandGrey, kBandGrey, kBandGrey));
  status_drawn_.clear();
  for (const BandArea& a : band_rects(layout)) status_drawn_.push_back(SDL_Rect{a.x, a.y, a.width, a.height});
}

bool SdlWindow::picture_point(int wx, int wy, int* x, int* y) const {
  if (shown_height_ == 0 || wx < left_ || wy < top_) return false;
  *x = (wx - left_) / scale_;
  *y = (wy - top_) / scale_;
  return *x < kScreenWidth && *y < shown_height_;
}

bool SdlWindow::picture_pixel(int wx, int wy, int* x, int* y) const {
  if (shown_height_ == 0) return false;
  // Rounded down, left of and above the picture too.
  auto pixel = [this](int w) { return w >= 0 ? w / scale_ : -((-w + scale_ - 1) / scale_); };
  *x = pixel(wx - left_);
  *y = pixel(wy - top_);
  return true;
}

std::optional<std::string> SdlWindow::clipboard_text() {
  clipboard_refusal_.clear();
  if (!window_) return std::nullopt;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  // What the window copied itself, SDL answers; anyone else's is read
  // through the X server.
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11 &&
      (copied_owner_ == None || x11_clipboard_owner(wm.info.x11.display) != copied_owner_))
    return x11_clipboard_text(wm.info.x11.display, wm.info.x11.window, kClipboardLimit, clipboard_refusal_);
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  std::string got = text ? text : "";
  SDL_free(text);
  if (got.empty()) return std::nullopt;
  return got;
}

bool SdlWindow::set_clipboard_text(const std::string& text) {
  if (!window_ || SDL_SetClipboardText(text.c_str()) != 0) return false;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  copied_owner_ = SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11
                      ? x11_clipboard_owner(wm.info.x11.display)
                      : None;
  return true;
}

void SdlWindow::toggle_full_screen() {
  if (covering_) {
    // Back to the place and size it had.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    covering_ = false;
    return;
  }
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11 && !window_manager_runs(wm.info.x11.display)) {
    // SDL asks the window manager for full screen; with none to ask, the
    // window is moved and sized to cover the display itself.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    covering_ = true;
    return;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace lifebench
