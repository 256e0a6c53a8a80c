#include "platform/sdl_window.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/font8x8.h"
#include "platform/screen.h"

namespace lifebench {
namespace {

constexpr std::uint32_t kLit = 0xFFFFFFFF;
constexpr std::uint32_t kDark = 0xFF000000;
constexpr std::uint32_t kDimmed = 0xFF383838;  // lit pixels behind the text-screen notice
constexpr const char* kTextScreenNotice = "lifebench is on its text screen - see the terminal";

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

// Whether an OpenGL renderer is one that the processor draws (Mesa's
// llvmpipe and softpipe, as under a virtual X server).
bool renders_on_processor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") || std::strstr(text, "Software Rasterizer") ||
         std::strstr(text, "swrast");
}

}  // namespace

bool SdlWindow::open(int scale) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SDL's own drawing goes straight to the window, not through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
                               kScreenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) why = std::string("cannot open a window (") + SDL_GetError() + ")";
  }
  if (why.empty()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && !SDL_getenv("SDL_RENDER_DRIVER") && renders_on_processor(renderer_)) {
      // OpenGL drawn by the processor costs far more than SDL's own drawing.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) why = std::string("cannot draw in the window (") + SDL_GetError() + ")";
  }
  if (why.empty()) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (!texture_) why = std::string("cannot draw in the window (") + SDL_GetError() + ")";
  }
  if (!why.empty()) {
    std::fprintf(stderr, "lifebench: %s; use --headless to run without a window\n", why.c_str());
    std::fflush(stderr);
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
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
  SDL_Texture* texture = std::exchange(texture_, nullptr);
  SDL_Renderer* renderer = std::exchange(renderer_, nullptr);
  SDL_Window* window = std::exchange(window_, nullptr);
  const bool sdl_up = std::exchange(sdl_up_, false);
  x_connection_ = -1;
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (sdl_up) SDL_Quit();
}

void SdlWindow::show(const std::uint8_t* fb, bool notice) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const std::uint32_t lit = notice ? kDimmed : kLit;
    auto row_of = [&](int y) { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch); };
    for (int y = 0; y < kScreenHeight; ++y) {
      std::uint32_t* row = row_of(y);
      const std::uint8_t* bits = fb + static_cast<std::size_t>(y) * kScreenStride;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = (bits[x >> 3] >> (7 - (x & 7))) & 1 ? lit : kDark;
    }
    if (notice) {
      // A framed line in the middle of the dimmed picture.
      const int len = static_cast<int>(std::strlen(kTextScreenNotice));
      const int x0 = (kScreenWidth - len * 8) / 2, y0 = (kScreenHeight - 8) / 2;
      for (int y = y0 - 10; y <= y0 + 17; ++y) {
        std::uint32_t* row = row_of(y);
        for (int x = x0 - 12; x <= x0 + len * 8 + 11; ++x) {
          const bool edge = y == y0 - 10 || y == y0 + 17 || x == x0 - 12 || x == x0 + len * 8 + 11;
          row[x] = edge ? kLit : kDark;
        }
      }
      for (int i = 0; i < len; ++i) {
        const Glyph& g = kFont8x8[static_cast<unsigned char>(kTextScreenNotice[i])];
        for (int r = 0; r < 8; ++r)
          for (int c = 0; c < 8; ++c)
            if (g[static_cast<std::size_t>(r)] & (0x80 >> c)) row_of(y0 + r)[x0 + i * 8 + c] = kLit;
      }
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shown_.assign(fb, fb + kScreenBytes);
}

bool SdlWindow::shows(const std::uint8_t* fb) const {
  return shown_.size() == kScreenBytes && std::memcmp(shown_.data(), fb, kScreenBytes) == 0;
}

void SdlWindow::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace lifebench
