#include "host/web_host.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/dom_keyboard.h"
#include "host/line_input.h"
#include "host/pacing.h"
#include "host/script_player.h"
#include "host/text_screen.h"
#include "host/window_title.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/screen.h"

// The page's side (host/web/page.js): Module.lb.
EM_JS(void, page_show, (const std::uint32_t* rgba, int y0, int y1), { Module.lb.show(HEAPU8, rgba, y0, y1); });
EM_JS(void, page_title, (const char* title), { Module.lb.title(UTF8ToString(title)); });
EM_JS(void, page_download_png, (const std::uint8_t* bits, int height), { Module.lb.downloadPng(HEAPU8, bits, height); });
EM_JS(void, page_gif_start, (), { Module.lb.gifStart(); });
EM_JS(void, page_gif_frame, (const std::uint8_t* bits, int height, double ms), { Module.lb.gifFrame(HEAPU8, bits, height, ms); });
EM_JS(void, page_gif_stop, (double ms), { Module.lb.gifStop(ms); });
EM_JS(void, page_finished, (int status), { Module.lb.finished(status); });
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.lb.wait(ms); });

namespace lifebench {
namespace {

using Clock = PaceClock;

// A title set costs the browser several milliseconds of its own (headless
// Chromium: 3 % of a core at four a second), so the page's is brought up
// to date less often than the window's.
constexpr std::chrono::milliseconds kTitlePeriod{1000};
// The page gets the browser back at least this often.
constexpr std::chrono::milliseconds kLongestBusy{50};
// While the screen stands still, polls are served this many at a time, the
// page waking once for them all: 60 polls a second on the whole, a key still
// ends the wait at once, and a change on the screen is still shown at its
// poll's time, so the page costs less and nothing shows it.
constexpr int kIdleBatch = 30;
// The canvas's pixels, as ImageData holds them (little-endian RGBA).
constexpr std::uint32_t kLitPixel = 0xFFFFFFFF, kDarkPixel = 0xFF000000;
// The canvas: the text screen's height, the graphics screen one row down.
constexpr int kCanvasRows = kTextScreenHeight;
// The eight canvas pixels of each packed byte, leftmost pixel in the top bit.
constexpr auto kByteRgba = [] {
  std::array<std::array<std::uint32_t, 8>, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int x = 0; x < 8; ++x) table[b][x] = b & (0x80 >> x) ? kLitPixel : kDarkPixel;
  return table;
}();
constexpr int kGraphicsTop = (kCanvasRows - kScreenHeight) / 2;

double milliseconds(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

class WebHost;
// The host the page's events go to.
WebHost* the_host = nullptr;

class WebHost : public Host {
 public:
  explicit WebHost(WebOptions options)
      : speed_(std::max(0, options.speed)),
        keys_(std::move(options.script)),
        keyboard_([this](Keystroke k) { type(k); }) {
    if (speed_ > 0) period_ = std::chrono::nanoseconds(1'000'000'000 / speed_);
    the_host = this;
    // Emscripten starts with a umask of 0777, which would leave every file
    // the program writes unreadable once the page restores it from the
    // browser's storage; the usual one of a shell instead.
    ::umask(022);
  }
  ~WebHost() override {
    if (the_host == this) the_host = nullptr;
  }

  void poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  std::string shown_folder(const std::string& path) const override;
  bool prompt_lists_working_folder() const override { return true; }
  void finish(int status) override;

  void key_down(const DomKeyEvent& key);
  void key_up(const DomKeyEvent& key) { keyboard_.key_up(key); }
  void focus_lost() { keyboard_.focus_lost(); }
  void click(int x, int canvas_y);

 private:
  void type(Keystroke k);
  // Waits up to `until`, or until a key arrives.
  void wait_until(Clock::time_point until);
  void serve_text_screen();
  void save_picture_of_screen();
  void toggle_recording();
  void update_title(Clock::time_point now);
  // Whether the canvas shows other than the screen: drawing that left the
  // pixels as they were (the menus' cursor is drawn again at every poll)
  // does not count, so that an unchanged screen never wakes the page.
  bool frame_stale(Clock::time_point now);
  bool present_if_due(Clock::time_point now);
  void render(Clock::time_point now);

  // The page's working folder: where the program starts (host/web/page.js).
  std::string work_ = std::filesystem::current_path().string();
  int speed_;
  std::chrono::nanoseconds period_{0};
  ScriptInFront keys_;
  DomKeyboard keyboard_;

  bool text_mode_ = false;
  TextScreen text_;
  LineReader lines_;
  bool finished_ = false;

  // What the canvas shows, kCanvasRows rows packed as the framebuffer.
  std::vector<std::uint8_t> shown_ = std::vector<std::uint8_t>(std::size_t{kCanvasRows} * kScreenStride);
  std::vector<std::uint8_t> next_ = shown_;
  std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(std::size_t{kCanvasRows} * kScreenWidth, kDarkPixel);
  int credit_ = 0;       // polls of this batch still to serve without waiting
  bool woken_ = false;   // a key or click came from the page since the last poll
  bool redraw_ = true;
  std::uint64_t shown_generation_ = ~std::uint64_t{0};
  std::uint64_t shown_text_ = 0;
  bool shown_cursor_ = false;
  Clock::time_point next_present_{};
  Clock::time_point last_empty_poll_{};
  Clock::time_point last_yield_ = Clock::now();

  bool recording_ = false;
  Clock::time_point next_title_{};
  std::string title_;
};

int WebHost::graphics_start() {
  text_mode_ = false;
  lines_.clear();
  redraw_ = true;
  return kGraphicsDriver;
}

void WebHost::graphics_stop() {
  text_mode_ = true;
  text_.clear();
  redraw_ = true;
}

void WebHost::finish(int status) {
  if (finished_) return;
  finished_ = true;
  if (recording_) toggle_recording();
  page_finished(status);
}

void WebHost::type(Keystroke k) {
  woken_ = true;
  keys_.type(k);
}

void WebHost::key_down(const DomKeyEvent& key) {
  switch (keyboard_.key_down(key)) {
    case WindowKey::Picture: save_picture_of_screen(); break;
    case WindowKey::Record: toggle_recording(); break;
    case WindowKey::FullScreen:  // the browser's
    case WindowKey::None: break;
  }
}

void WebHost::click(int x, int canvas_y) {
  const int y = canvas_y - kGraphicsTop;
  if (!text_mode_ && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
    screen_clicked(x, y);
    woken_ = true;
  }
}

void WebHost::wait_until(Clock::time_point until) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  page_wait(static_cast<int>(std::max<decltype(ms)>(ms, 0)));
  last_yield_ = Clock::now();
}

void WebHost::poll() {
  keys_.poll();
  Clock::time_point now = Clock::now();
  update_title(now);
  if (woken_) {
    // A key or click from the page: polls served ahead come back to now.
    woken_ = false;
    credit_ = 0;
    last_empty_poll_ = std::min(last_empty_poll_, now);
  }
  if (kbd_waiting()) {
    credit_ = 0;
    present_if_due(now);
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  if (speed_ == 0) {
    present_if_due(now);
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  const bool changed = frame_stale(now);
  if (changed) credit_ = 0;
  if (credit_ > 0) {
    // Served ahead of its time: the screen stands still, so that shows
    // nowhere, and whatever the program draws next is still shown at the
    // time of the poll it follows (below).
    --credit_;
    last_empty_poll_ += period_;
    if (now - last_yield_ >= kLongestBusy) wait_until(now);
    return;
  }
  // What the program drew since the last empty poll belongs to that poll's
  // time, which may lie ahead.
  const Clock::time_point drawn_at = last_empty_poll_;
  const Clock::time_point deadline = last_empty_poll_ + period_;
  for (;;) {
    now = Clock::now();
    if (now >= drawn_at && present_if_due(now)) now = Clock::now();
    if (kbd_waiting() || woken_ || now >= deadline) break;
    // A frame due well before the deadline is shown at its time; one due
    // about then waits for it, so that a wait is one wake-up.
    Clock::time_point wake = deadline;
    const Clock::time_point frame_at = std::max(drawn_at, next_present_);
    if (frame_stale(now) && frame_at + kFramePeriod < deadline) wake = frame_at;
    if (text_mode_) wake = std::min(wake, next_blink(now));
    wait_until(wake);
  }
  now = Clock::now();
  if (now - last_yield_ >= kLongestBusy) wait_until(now);
  // The next period follows on from this one, so that waking late now and
  // then does not slow the pace; a poll that came early (a key) or far too
  // late starts afresh.
  last_empty_poll_ = now >= deadline && now - deadline < period_ ? deadline : now;
  // Once the screen stood still through a whole poll, the next ones are
  // served at once, the page waking again only when their time is up.
  if (!changed && !text_mode_ && !kbd_waiting() && !woken_) credit_ = kIdleBatch - 1;
}

void WebHost::serve_text_screen() {
  keys_.poll();
  Clock::time_point now = Clock::now();
  update_title(now);
  if (present_if_due(now)) now = Clock::now();
  if (kbd_waiting()) return;
  Clock::time_point wake = std::min(now + kTextScreenWait, next_blink(now));
  if (frame_stale(now)) wake = std::min(wake, next_present_);
  wait_until(wake);
}

void WebHost::text_write(std::string_view text) {
  text_.write(text);
  present_if_due(Clock::now());
}

bool WebHost::text_read_line(std::string& line, std::size_t max) {
  return lines_.read(line, max, text_, [this] { serve_text_screen(); });
}

int WebHost::run_command(const std::string& /*line*/) {
  return -1;  // no interpreter to start in a browser
}

std::string WebHost::shown_folder(const std::string& path) const {
  // The side panel's name for it, not the browser storage's path.
  static const std::string kName = "working folder";
  if (path != work_ && !path.starts_with(work_ + "/")) return path;
  const std::string below = path.substr(work_.size());
  return below == "/" ? kName : kName + below;
}

void WebHost::save_picture_of_screen() {
  if (!text_mode_) {
    page_download_png(framebuffer(), kScreenHeight);
    return;
  }
  std::vector<std::uint8_t> bits(std::size_t{kTextScreenHeight} * kScreenStride);
  text_.render(bits.data(), false);  // the characters, not the blinking cursor
  page_download_png(bits.data(), kTextScreenHeight);
}

void WebHost::toggle_recording() {
  const double now = milliseconds(Clock::now());
  if (recording_) {
    recording_ = false;
    page_gif_stop(now);
    return;
  }
  recording_ = true;
  page_gif_start();
  // The screen showing is the first frame.
  if (!text_mode_) page_gif_frame(framebuffer(), kScreenHeight, now);
}

void WebHost::update_title(Clock::time_point now) {
  if (now < next_title_) return;
  next_title_ = now + kTitlePeriod;
  std::string title = window_title(TitleState{world_status(), recording_, {}});
  if (title == title_) return;
  title_ = std::move(title);
  page_title(title_.c_str());
}

bool WebHost::frame_stale(Clock::time_point now) {
  if (redraw_) return true;
  if (text_mode_) return text_.generation() != shown_text_ || cursor_shown(now) != shown_cursor_;
  if (framebuffer_generation() == shown_generation_) return false;
  if (std::memcmp(framebuffer(), shown_.data() + std::size_t{kGraphicsTop} * kScreenStride, kScreenBytes) != 0)
    return true;
  shown_generation_ = framebuffer_generation();  // drawn, but as the canvas shows it
  return false;
}

bool WebHost::present_if_due(Clock::time_point now) {
  if (now < next_present_ || !frame_stale(now)) return false;
  render(now);
  next_present_ = now + kFramePeriod;
  return true;
}

void WebHost::render(Clock::time_point now) {
  std::fill(next_.begin(), next_.end(), std::uint8_t{0});
  if (text_mode_) {
    shown_text_ = text_.generation();
    shown_cursor_ = cursor_shown(now);
    text_.render(next_.data(), shown_cursor_);
  } else {
    shown_generation_ = framebuffer_generation();
    std::memcpy(next_.data() + std::size_t{kGraphicsTop} * kScreenStride, framebuffer(), kScreenBytes);
  }
  // Only the rows that differ from what the canvas shows are drawn.
  int y0 = 0, y1 = kCanvasRows;
  if (!redraw_) {
    auto row = [](const std::vector<std::uint8_t>& v, int y) { return v.data() + std::size_t(y) * kScreenStride; };
    while (y0 < y1 && std::memcmp(row(next_, y0), row(shown_, y0), kScreenStride) == 0) ++y0;
    while (y1 > y0 && std::memcmp(row(next_, y1 - 1), row(shown_, y1 - 1), kScreenStride) == 0) --y1;
  }
  redraw_ = false;
  if (y0 == y1) return;  // drawing that changed nothing
  shown_.swap(next_);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* bits = shown_.data() + std::size_t(y) * kScreenStride;
    // A row the span holds but that did not change is in rgba_ already.
    if (std::memcmp(bits, next_.data() + std::size_t(y) * kScreenStride, kScreenStride) == 0) continue;
    std::uint32_t* out = rgba_.data() + std::size_t(y) * kScreenWidth;
    for (int i = 0; i < kScreenStride; ++i, out += 8) std::memcpy(out, kByteRgba[bits[i]].data(), 8 * 4);
  }
  page_show(rgba_.data(), y0, y1);
  if (recording_ && !text_mode_) page_gif_frame(framebuffer(), kScreenHeight, milliseconds(now));
}

}  // namespace

std::unique_ptr<Host> make_web_host(WebOptions options) {
  return std::make_unique<WebHost>(std::move(options));
}

}  // namespace lifebench

// Called by the page's event handlers (host/web/page.js).
namespace {
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kAltGraph = 8, kRepeat = 16;

lifebench::DomKeyEvent dom_event(const char* code, int key, int flags) {
  lifebench::DomKeyEvent e;
  e.code = code;
  e.key = static_cast<char32_t>(key);
  e.shift = flags & kShift;
  e.ctrl = flags & kCtrl;
  e.alt = flags & kAlt;
  e.altgraph = flags & kAltGraph;
  e.repeat = flags & kRepeat;
  return e;
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void lb_key_down(const char* code, int key, int flags) {
  if (lifebench::the_host) lifebench::the_host->key_down(dom_event(code, key, flags));
}
EMSCRIPTEN_KEEPALIVE void lb_key_up(const char* code, int key, int flags) {
  if (lifebench::the_host) lifebench::the_host->key_up(dom_event(code, key, flags));
}
EMSCRIPTEN_KEEPALIVE void lb_focus_lost() {
  if (lifebench::the_host) lifebench::the_host->focus_lost();
}
EMSCRIPTEN_KEEPALIVE void lb_click(int x, int y) {
  if (lifebench::the_host) lifebench::the_host->click(x, y);
}
// The world (or the marked block) as RLE for the page's links; "" before
// the program installed its source. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lb_pattern_text() {
  static std::string text;
  text = lifebench::pattern_text().value_or("");
  return text.c_str();
}
}
