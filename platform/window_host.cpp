#include "platform/window_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/font8x8.h"
#include "platform/keyboard.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/script_player.h"

// How physical keys become BIOS keystrokes
// ----------------------------------------
// A keystroke is the word the PC BIOS keyboard service answers (scan code in
// the high byte, character in the low byte) and the shift state it was typed
// with. The BIOS read service is the plain one (not the enhanced one), so the
// keys that only an enhanced keyboard reports (Ctrl with the up and down
// arrows, Insert or Delete; Alt with arrows, Tab, Enter, Backspace or
// punctuation) are dropped, as such a BIOS drops them.
//
// - Printable characters come from SDL's text events, so they follow the
//   user's layout; the scan code is that of the key's US position. Characters
//   from 0xA0 to 0xFF are typed as their Latin-1 code (the screen font's
//   character set); other characters are dropped.
// - Enter, Tab, Backspace, Escape, the function keys and the editing and
//   arrow keys follow the US PC keyboard, plain, with Shift, Ctrl or Alt
//   (Alt before Ctrl before Shift, as the BIOS decides).
// - Ctrl and Alt with a printable key are mapped from the key: the layout's
//   letter when it has one, else the US key at that position.
// - The numeric keypad types digits while Num Lock is on (the key then comes
//   with a text event), and is the editing block otherwise. Digits typed on
//   the keypad while Alt is held type the character of that decimal code
//   when Alt is released (Alt 2 1 0 types 0xD2), as on a PC.
// - A right Alt that the layout uses as AltGr types the character the layout
//   gives (the text event tells): it is taken as Alt only when the text is
//   the key's own character.
// - F11 (full screen) and F12 (screen picture) belong to the window and never
//   reach the program.

namespace lifebench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::nanoseconds kFramePeriod{1'000'000'000 / 60};
// Polls that do not wait fetch the events at most this often.
constexpr std::chrono::milliseconds kPumpPeriod{2};
// While a line is read from the terminal, the window is served this often.
constexpr int kTextScreenPumpMs = 50;

constexpr std::uint32_t kLit = 0xFFFFFFFF;
constexpr std::uint32_t kDark = 0xFF000000;
constexpr std::uint32_t kDimmed = 0xFF383838;  // lit pixels behind the text-screen notice
constexpr const char* kTextScreenNotice = "lifebench is on its text screen - see the terminal";

struct Keystroke {
  std::uint16_t word;
  std::uint8_t shift;
};

std::uint16_t word_of(std::uint8_t scan, std::uint8_t ch) { return static_cast<std::uint16_t>(scan << 8 | ch); }

std::uint8_t shift_state(Uint16 mod) {
  std::uint8_t s = 0;
  if (mod & KMOD_RSHIFT) s |= kRightShift;
  if (mod & KMOD_LSHIFT) s |= kLeftShift;
  if (mod & KMOD_CTRL) s |= kCtrlDown;
  if (mod & KMOD_ALT) s |= kAltDown;
  return s;
}

// The scan code (set 1, as the BIOS reports it) of a key of the main block or
// the keypad, 0 when the PC keyboard has no such key.
std::uint8_t pc_scan(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static constexpr std::uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return letters[sc - SDL_SCANCODE_A];
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<std::uint8_t>(0x02 + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_NONUSHASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_KP_ENTER: return 0x1C;
    default: return 0;
  }
}

// The character the key at this position types on a US keyboard without
// shift, 0 for keys that type none.
char us_char(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<char>('1' + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_NONUSHASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_SPACE: return ' ';
    default: return 0;
  }
}

// The US scan code of a letter.
std::uint8_t letter_scan(char c) { return pc_scan(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'))); }

// Ctrl with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t ctrl_word(char c) {
  if (c >= 'a' && c <= 'z') return word_of(letter_scan(c), static_cast<std::uint8_t>(c - 'a' + 1));
  switch (c) {
    case '[': return 0x1A1B;
    case '\\': return 0x2B1C;
    case ']': return 0x1B1D;
    case '6': case '^': return 0x071E;
    case '-': case '_': return 0x0C1F;
    case '2': case '@': return 0x0300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

// Alt with the key that types `c` (unshifted), 0 when the BIOS gives nothing.
std::uint16_t alt_word(char c) {
  if (c >= 'a' && c <= 'z') return word_of(letter_scan(c), 0);
  if (c >= '1' && c <= '9') return word_of(static_cast<std::uint8_t>(0x78 + (c - '1')), 0);
  switch (c) {
    case '0': return 0x8100;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case ' ': return 0x3920;
    default: return 0;
  }
}

// Ctrl or Alt with a printable key: by the layout's character first, then by
// the US key at that position.
std::uint16_t combo_word(SDL_Keycode sym, SDL_Scancode sc, bool alt) {
  const char candidates[2] = {sym > 0 && sym < 0x7F ? static_cast<char>(sym) : '\0', us_char(sc)};
  for (char c : candidates) {
    if (c == 0) continue;
    std::uint16_t w = alt ? alt_word(c) : ctrl_word(c);
    if (w != 0) return w;
  }
  return 0;
}

enum class Mod { Plain, Shift, Ctrl, Alt };

Mod mod_of(std::uint8_t shift) {
  if (shift & kAltDown) return Mod::Alt;
  if (shift & kCtrlDown) return Mod::Ctrl;
  if (shift & (kLeftShift | kRightShift)) return Mod::Shift;
  return Mod::Plain;
}

// The words of a key that types no character: plain, with Shift, Ctrl, Alt
// (0: none).
struct SpecialKey {
  std::uint16_t plain, shift, ctrl, alt;
};

// The editing block, by keypad position (also the grey keys).
enum class Edit { NotEditing, Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete };

SpecialKey edit_key(Edit e) {
  switch (e) {
    case Edit::Home: return {0x4700, 0x4700, 0x7700, 0};
    case Edit::Up: return {0x4800, 0x4800, 0, 0};
    case Edit::PageUp: return {0x4900, 0x4900, 0x8400, 0};
    case Edit::Left: return {0x4B00, 0x4B00, 0x7300, 0};
    case Edit::Right: return {0x4D00, 0x4D00, 0x7400, 0};
    case Edit::End: return {0x4F00, 0x4F00, 0x7500, 0};
    case Edit::Down: return {0x5000, 0x5000, 0, 0};
    case Edit::PageDown: return {0x5100, 0x5100, 0x7600, 0};
    case Edit::Insert: return {0x5200, 0x5200, 0, 0};
    case Edit::Delete: return {0x5300, 0x5300, 0, 0};
    case Edit::NotEditing: break;
  }
  return {0, 0, 0, 0};
}

Edit grey_edit(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_HOME: return Edit::Home;
    case SDL_SCANCODE_UP: return Edit::Up;
    case SDL_SCANCODE_PAGEUP: return Edit::PageUp;
    case SDL_SCANCODE_LEFT: return Edit::Left;
    case SDL_SCANCODE_RIGHT: return Edit::Right;
    case SDL_SCANCODE_END: return Edit::End;
    case SDL_SCANCODE_DOWN: return Edit::Down;
    case SDL_SCANCODE_PAGEDOWN: return Edit::PageDown;
    case SDL_SCANCODE_INSERT: return Edit::Insert;
    case SDL_SCANCODE_DELETE: return Edit::Delete;
    default: return Edit::NotEditing;
  }
}

Edit keypad_edit(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return Edit::Home;
    case SDL_SCANCODE_KP_8: return Edit::Up;
    case SDL_SCANCODE_KP_9: return Edit::PageUp;
    case SDL_SCANCODE_KP_4: return Edit::Left;
    case SDL_SCANCODE_KP_6: return Edit::Right;
    case SDL_SCANCODE_KP_1: return Edit::End;
    case SDL_SCANCODE_KP_2: return Edit::Down;
    case SDL_SCANCODE_KP_3: return Edit::PageDown;
    case SDL_SCANCODE_KP_0: return Edit::Insert;
    case SDL_SCANCODE_KP_PERIOD: return Edit::Delete;
    default: return Edit::NotEditing;
  }
}

// The keypad digit of a key, -1 for others.
int keypad_digit(SDL_Scancode sc) {
  if (sc == SDL_SCANCODE_KP_0) return 0;
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 1 + (sc - SDL_SCANCODE_KP_1);
  return -1;
}

std::optional<SpecialKey> special_key(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    auto i = static_cast<std::uint8_t>(sc - SDL_SCANCODE_F1);
    return SpecialKey{word_of(0x3B + i, 0), word_of(0x54 + i, 0), word_of(0x5E + i, 0), word_of(0x68 + i, 0)};
  }
  switch (sc) {
    case SDL_SCANCODE_ESCAPE: return SpecialKey{0x011B, 0x011B, 0x011B, 0};
    case SDL_SCANCODE_BACKSPACE: return SpecialKey{0x0E08, 0x0E08, 0x0E7F, 0};
    case SDL_SCANCODE_TAB: return SpecialKey{0x0F09, 0x0F00, 0, 0};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return SpecialKey{0x1C0D, 0x1C0D, 0x1C0A, 0};
    default: break;
  }
  Edit e = grey_edit(sc);
  if (e != Edit::NotEditing) return edit_key(e);
  return std::nullopt;
}

std::uint16_t pick(const SpecialKey& k, Mod m) {
  switch (m) {
    case Mod::Plain: return k.plain;
    case Mod::Shift: return k.shift;
    case Mod::Ctrl: return k.ctrl;
    case Mod::Alt: return k.alt;
  }
  return 0;
}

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

bool is_modifier(SDL_Scancode sc) { return sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI; }

// Decodes UTF-8 text into code points (malformed bytes are skipped).
std::vector<char32_t> code_points(const char* text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    if (extra > 0) c &= 0x3F >> extra;
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = c << 6 | (*p & 0x3F);
    }
    if (ok) out.push_back(c);
  }
  return out;
}

// The name of the next free screen picture: one past the highest
// lifebench-NNNN.png here.
std::string next_picture_name() {
  int highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    std::string name = entry.path().filename().string();
    int n = 0;
    char tail[8] = {};
    if (name.size() == 18 && std::sscanf(name.c_str(), "lifebench-%4d%7s", &n, tail) == 2 &&
        std::strcmp(tail, ".png") == 0)
      highest = std::max(highest, n);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "lifebench-%04d.png", highest + 1);
  return buf;
}

class WindowHost : public Host {
 public:
  explicit WindowHost(WindowOptions options)
      : scale_(std::max(1, options.scale)), speed_(std::max(0, options.speed)), player_(std::move(options.script)) {
    if (speed_ > 0) period_ = std::chrono::nanoseconds(1'000'000'000 / speed_);
  }
  ~WindowHost() override { close_window(); }

  void poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  void finish(int status) override;

 private:
  bool open_window();
  void close_window();
  [[noreturn]] void close_requested();

  // Fetches every waiting event; keys go to the keyboard.
  void pump();
  // Waits up to `ms` for events and fetches them.
  void wait_for_events(int ms);
  void handle(const SDL_Event& ev);
  void key_down(const SDL_KeyboardEvent& key);
  void key_up(const SDL_KeyboardEvent& key);
  void text_input(const char* text);
  void resolve_pending();
  void type(std::uint16_t word, std::uint8_t shift);
  void release_held_keys();

  // Whether the window shows other than the screen now.
  bool frame_stale();
  // Shows the screen if it changed and a frame is due; answers whether it did.
  bool present_if_due(Clock::time_point now);
  void render();
  void save_picture();
  void toggle_full_screen();

  int scale_;
  int speed_;
  std::chrono::nanoseconds period_{0};
  ScriptPlayer player_;
  // Keys typed while the script still plays wait here, behind it.
  std::deque<Keystroke> held_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool sdl_up_ = false;
  int x_connection_ = -1;      // under X, the display connection's descriptor
  bool text_screen_ = false;   // graphics off: the window shows the notice
  bool reading_line_ = false;  // keys typed into the window now are dropped
  bool finished_ = false;

  bool redraw_ = true;                  // the window must be drawn again
  std::vector<std::uint8_t> shown_;     // the framebuffer as last shown
  std::uint64_t checked_generation_ = 0;  // framebuffer generation last compared with it
  Clock::time_point next_present_{};
  Clock::time_point last_empty_poll_{};
  Clock::time_point last_pump_{};

  // Keyboard translation state (see the comment at the top).
  std::uint8_t text_scan_ = 0;     // scan code for the next text event
  bool swallow_text_ = false;      // the key was typed from the key event already
  std::optional<Keystroke> pending_;  // typed unless a text event for the same key says otherwise
  char pending_char_ = 0;          // AltGr check: the key's own character (0: a keypad key)
  int alt_code_ = -1;              // Alt + keypad digits so far, -1 when none
};

bool WindowHost::open_window() {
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
    window_ = SDL_CreateWindow("lifebench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale_,
                               kScreenHeight * scale_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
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
    close_window();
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

void WindowHost::close_window() {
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

int WindowHost::graphics_start() {
  if (!window_ && !open_window()) return -2;
  text_screen_ = false;
  redraw_ = true;
  return kGraphicsDriver;
}

void WindowHost::graphics_stop() {
  // The notice is drawn when the text screen is first used, so that leaving
  // graphics to end the program never shows it.
  text_screen_ = true;
  redraw_ = true;
}

void WindowHost::finish(int /*status*/) {
  if (finished_) return;
  finished_ = true;
  close_window();
}

void WindowHost::close_requested() {
  platform_exit(0);
}

void WindowHost::poll() {
  player_.poll();
  if (player_.done()) release_held_keys();

  Clock::time_point now = Clock::now();
  if (window_ && now - last_pump_ >= kPumpPeriod) {
    pump();
    last_pump_ = now;
  }
  if (kbd_waiting()) {
    present_if_due(now);
    return;
  }
  // A poll that finds no key: waits out the rest of the period, presenting
  // the frame when due, and ends at once when a key arrives.
  const Clock::time_point deadline = speed_ > 0 ? last_empty_poll_ + period_ : now;
  for (;;) {
    now = Clock::now();
    if (present_if_due(now)) now = Clock::now();
    if (kbd_waiting() || now >= deadline) break;
    Clock::time_point wake = deadline;
    if (window_ && frame_stale()) wake = std::min(wake, next_present_);
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    ms = std::max<decltype(ms)>(ms, 1);
    if (!window_) {
      std::this_thread::sleep_until(wake);
      continue;
    }
    wait_for_events(static_cast<int>(ms));
  }
  // The next period follows on from this one, so that waking late now and
  // then does not slow the pace; a poll that came early (a key) or far too
  // late starts afresh.
  now = Clock::now();
  last_empty_poll_ = now >= deadline && now - deadline < period_ ? deadline : now;
}

void WindowHost::wait_for_events(int ms) {
  if (x_connection_ < 0) {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, ms)) {
      handle(ev);
      pump();
    }
    return;
  }
  // Under X the wait is on the display connection itself: SDL's own wait
  // ends by sending the window an X event from a second connection, and one
  // of those still on its way when the window closes makes an X error that
  // Xlib answers by ending the process.
  pump();  // also sends what is buffered
  if (kbd_waiting()) return;
  pollfd in{x_connection_, POLLIN, 0};
  ::poll(&in, 1, ms);
  pump();
}

void WindowHost::pump() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev);
  // A key whose text event did not come with it is typed as the key itself.
  resolve_pending();
}

void WindowHost::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      close_requested();
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_requested();
        case SDL_WINDOWEVENT_FOCUS_LOST:
          resolve_pending();
          alt_code_ = -1;
          kbd_set_live_shift(0);
          break;
        default:
          // Exposed, resized, restored, ...: show the frame again.
          redraw_ = true;
          break;
      }
      break;
    case SDL_KEYDOWN: key_down(ev.key); break;
    case SDL_KEYUP: key_up(ev.key); break;
    case SDL_TEXTINPUT: text_input(ev.text.text); break;
    default: break;
  }
}

void WindowHost::type(std::uint16_t word, std::uint8_t shift) {
  if (reading_line_) return;
  if (!player_.done()) {
    if (held_.size() < static_cast<std::size_t>(kKeyBufferSize)) held_.push_back({word, shift});
    return;
  }
  kbd_type(word, shift);
}

void WindowHost::release_held_keys() {
  while (!held_.empty() && kbd_type(held_.front().word, held_.front().shift)) held_.pop_front();
  held_.clear();
}

void WindowHost::resolve_pending() {
  if (pending_ && pending_->word != 0) type(pending_->word, pending_->shift);
  pending_.reset();
}

void WindowHost::key_down(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  const std::uint8_t shift = shift_state(key.keysym.mod);
  kbd_set_live_shift(shift);
  if (sc == SDL_SCANCODE_F11) {
    if (!key.repeat) toggle_full_screen();
    return;
  }
  if (sc == SDL_SCANCODE_F12) {
    if (!key.repeat) save_picture();
    return;
  }
  if (is_modifier(sc)) return;

  resolve_pending();
  swallow_text_ = false;
  text_scan_ = 0;
  const Mod mod = mod_of(shift);
  const bool alt = mod == Mod::Alt, ctrl = mod == Mod::Ctrl;

  // Alt with keypad digits: a character by its decimal code.
  const int digit = keypad_digit(sc);
  if (alt && digit >= 0) {
    if (!key.repeat) alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) & 0xFF;
    swallow_text_ = true;
    return;
  }
  const Edit pad = keypad_edit(sc);
  if (pad != Edit::NotEditing) {
    const std::uint16_t w = pick(edit_key(pad), mod);
    if (mod == Mod::Plain || mod == Mod::Shift) {
      // With Num Lock the digit comes as a text event; without it, the
      // editing key. (The text tells: SDL's own Num Lock flag can be wrong.)
      text_scan_ = pc_scan(sc);
      pending_ = Keystroke{w, shift};
      pending_char_ = 0;
    } else {
      if (w) type(w, shift);
      swallow_text_ = true;
    }
    return;
  }
  if (std::optional<SpecialKey> k = special_key(sc)) {
    if (std::uint16_t w = pick(*k, mod)) type(w, shift);
    swallow_text_ = true;
    return;
  }
  // A key that types a character.
  text_scan_ = pc_scan(sc);
  if (alt || ctrl) {
    const std::uint16_t w = combo_word(key.keysym.sym, sc, alt);
    const bool only_right_alt = alt && (key.keysym.mod & KMOD_ALT) == KMOD_RALT && !(key.keysym.mod & KMOD_CTRL);
    if (only_right_alt) {
      // Perhaps AltGr: the text event, if one comes, decides.
      pending_ = Keystroke{w, shift};
      const SDL_Keycode sym = key.keysym.sym;
      pending_char_ = sym > 0 && sym < 0x7F ? static_cast<char>(sym) : us_char(sc);
      if (pending_char_ == 0) pending_char_ = '\x01';
      return;
    }
    if (w) type(w, shift);
    swallow_text_ = true;
  }
}

void WindowHost::key_up(const SDL_KeyboardEvent& key) {
  kbd_set_live_shift(shift_state(key.keysym.mod));
  const SDL_Scancode sc = key.keysym.scancode;
  if ((sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) && alt_code_ >= 0) {
    // The BIOS types nothing for a code of 0.
    if (alt_code_ > 0) type(static_cast<std::uint16_t>(alt_code_), shift_state(key.keysym.mod));
    alt_code_ = -1;
  }
}

void WindowHost::text_input(const char* text) {
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  std::vector<char32_t> chars = code_points(text);
  if (pending_) {
    if (pending_char_ != 0 && chars.size() == 1 && chars[0] < 0x80 &&
        std::tolower(static_cast<int>(chars[0])) == std::tolower(pending_char_)) {
      // Right Alt with the key's own character: an Alt key after all.
      resolve_pending();
      return;
    }
    pending_.reset();  // AltGr, or a keypad digit: the text wins
  }
  const std::uint8_t shift = shift_state(static_cast<Uint16>(SDL_GetModState()));
  std::uint8_t scan = text_scan_;
  for (char32_t c : chars) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0xFF) continue;
    type(word_of(scan, static_cast<std::uint8_t>(c)), shift);
    scan = 0;
  }
  text_scan_ = 0;
}

bool WindowHost::frame_stale() {
  if (redraw_) return true;
  const std::uint64_t generation = framebuffer_generation();
  if (generation == checked_generation_) return false;
  // Drawing that changed nothing (the cursor drawn where it stands) costs
  // no frame.
  checked_generation_ = generation;
  redraw_ = shown_.size() != kScreenBytes || std::memcmp(shown_.data(), framebuffer(), kScreenBytes) != 0;
  return redraw_;
}

bool WindowHost::present_if_due(Clock::time_point now) {
  if (!window_ || now < next_present_ || !frame_stale()) return false;
  render();
  next_present_ = now + kFramePeriod;
  return true;
}

void WindowHost::render() {
  const std::uint64_t generation = framebuffer_generation();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    const std::uint8_t* fb = framebuffer();
    const std::uint32_t lit = text_screen_ ? kDimmed : kLit;
    auto row_of = [&](int y) { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch); };
    for (int y = 0; y < kScreenHeight; ++y) {
      std::uint32_t* row = row_of(y);
      const std::uint8_t* bits = fb + static_cast<std::size_t>(y) * kScreenStride;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = (bits[x >> 3] >> (7 - (x & 7))) & 1 ? lit : kDark;
    }
    if (text_screen_) {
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
  shown_.assign(framebuffer(), framebuffer() + kScreenBytes);
  checked_generation_ = generation;
  redraw_ = false;
}

void WindowHost::save_picture() {
  save_screen(next_picture_name());
}

void WindowHost::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

void WindowHost::text_write(std::string_view text) {
  if (window_ && text_screen_ && redraw_) render();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

bool WindowHost::text_read_line(std::string& line, std::size_t max) {
  line.clear();
  if (max <= 1) return max == 1;
  std::fflush(stdout);
  // Byte by byte from the descriptor, so that the window is served between
  // bytes; keys typed into the window meanwhile are not for the program.
  reading_line_ = true;
  while (line.size() < max - 1) {
    if (window_) {
      if (redraw_) render();
      pump();
    }
    pollfd in[2] = {{STDIN_FILENO, POLLIN, 0}, {x_connection_, POLLIN, 0}};
    int ready = ::poll(in, x_connection_ >= 0 ? 2 : 1, window_ ? kTextScreenPumpMs : -1);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0 || !(in[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char c = 0;
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    line.push_back(c);
    if (c == '\n') break;
  }
  reading_line_ = false;
  return !line.empty();
}

int WindowHost::run_command(const std::string& line) {
  // The interpreter runs in the terminal, like the rest of the text screen
  // for now; the window keeps its notice meanwhile.
  if (window_ && redraw_) render();
  std::fflush(stdout);
  return run_in_terminal(line);
}

}  // namespace

std::unique_ptr<Host> make_window_host(WindowOptions options) {
  return std::make_unique<WindowHost>(std::move(options));
}

}  // namespace lifebench
