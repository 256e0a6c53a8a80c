#include "platform/window_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/keyboard.h"
#include "platform/pc_keyboard.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/script_player.h"
#include "platform/sdl_window.h"
#include "platform/shell.h"

namespace lifebench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::nanoseconds kFramePeriod{1'000'000'000 / 60};
// Polls that do not wait fetch the events at most this often.
constexpr std::chrono::milliseconds kPumpPeriod{2};
// While a line is read from the terminal, the window is served this often.
constexpr int kTextScreenPumpMs = 50;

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
      : scale_(std::max(1, options.scale)),
        speed_(std::max(0, options.speed)),
        player_(std::move(options.script)),
        keyboard_([this](Keystroke k) { type(k); }) {
    if (speed_ > 0) period_ = std::chrono::nanoseconds(1'000'000'000 / speed_);
  }

  void poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  void finish(int status) override;

 private:
  [[noreturn]] void close_requested();

  // Fetches every waiting event; keys go to the keyboard.
  void pump();
  // Waits up to `ms` for events and fetches them.
  void wait_for_events(int ms);
  void handle(const SDL_Event& ev);
  void type(Keystroke k);
  void release_held_keys();

  // Whether the window shows other than the screen now.
  bool frame_stale();
  // Shows the screen if it changed and a frame is due; answers whether it did.
  bool present_if_due(Clock::time_point now);
  void render();
  std::uint32_t lit() const { return text_screen_ ? kLitDimmed : kLitWhite; }

  int scale_;
  int speed_;
  std::chrono::nanoseconds period_{0};
  ScriptPlayer player_;
  // Keys typed while the script still plays wait here, behind it.
  std::deque<Keystroke> held_;
  PcKeyboard keyboard_;
  SdlWindow window_;

  bool text_screen_ = false;   // graphics off: the window shows the notice
  bool reading_line_ = false;  // keys typed into the window now are dropped
  bool finished_ = false;

  bool redraw_ = true;                    // the window must be drawn again
  std::uint64_t checked_generation_ = 0;  // framebuffer generation last compared with what is shown
  Clock::time_point next_present_{};
  Clock::time_point last_empty_poll_{};
  Clock::time_point last_pump_{};
};

int WindowHost::graphics_start() {
  if (!window_.is_open() && !window_.open(scale_)) return -2;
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
  window_.close();
}

void WindowHost::close_requested() {
  platform_exit(0);
}

void WindowHost::poll() {
  player_.poll();
  if (player_.done()) release_held_keys();

  Clock::time_point now = Clock::now();
  if (window_.is_open() && now - last_pump_ >= kPumpPeriod) {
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
    if (window_.is_open() && frame_stale()) wake = std::min(wake, next_present_);
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    ms = std::max<decltype(ms)>(ms, 1);
    if (!window_.is_open()) {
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
  if (window_.x_connection() < 0) {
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
  pollfd in{window_.x_connection(), POLLIN, 0};
  ::poll(&in, 1, ms);
  pump();
}

void WindowHost::pump() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev);
  // A key whose text event did not come with it is typed as the key itself.
  keyboard_.resolve_pending();
}
void WindowHost::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      close_requested();
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_requested();
        case SDL_WINDOWEVENT_FOCUS_LOST: keyboard_.focus_lost(); break;
        default:
          // Exposed, resized, restored, ...: show the frame again.
          window_.invalidate();
          redraw_ = true;
          break;
      }
      break;
    case SDL_KEYDOWN:
      switch (keyboard_.key_down(ev.key)) {
        case WindowKey::FullScreen:
          window_.toggle_full_screen();
          window_.invalidate();
          redraw_ = true;
          break;
        case WindowKey::Picture: save_screen(next_picture_name()); break;
        case WindowKey::None: break;
      }
      break;
    case SDL_KEYUP: keyboard_.key_up(ev.key); break;
    case SDL_TEXTINPUT: keyboard_.text_input(ev.text.text); break;
    default: break;
  }
}

void WindowHost::type(Keystroke k) {
  if (reading_line_) return;
  if (!player_.done()) {
    if (held_.size() < static_cast<std::size_t>(kKeyBufferSize)) held_.push_back(k);
    return;
  }
  kbd_type(k.word, k.shift);
}

void WindowHost::release_held_keys() {
  while (!held_.empty() && kbd_type(held_.front().word, held_.front().shift)) held_.pop_front();
  held_.clear();
}

bool WindowHost::frame_stale() {
  if (redraw_) return true;
  const std::uint64_t generation = framebuffer_generation();
  if (generation == checked_generation_) return false;
  // Drawing that changed nothing (the cursor drawn where it stands) costs
  // no frame.
  checked_generation_ = generation;
  redraw_ = !window_.shows(framebuffer(), kScreenHeight, lit(), text_screen_);
  return redraw_;
}

bool WindowHost::present_if_due(Clock::time_point now) {
  if (!window_.is_open() || now < next_present_ || !frame_stale()) return false;
  render();
  next_present_ = now + kFramePeriod;
  return true;
}

void WindowHost::render() {
  checked_generation_ = framebuffer_generation();
  window_.show(framebuffer(), kScreenHeight, lit(), text_screen_);
  redraw_ = false;
}

void WindowHost::text_write(std::string_view text) {
  if (window_.is_open() && text_screen_ && redraw_) render();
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
    if (window_.is_open()) {
      if (redraw_) render();
      pump();
    }
    pollfd in[2] = {{STDIN_FILENO, POLLIN, 0}, {window_.x_connection(), POLLIN, 0}};
    int ready = ::poll(in, window_.x_connection() >= 0 ? 2 : 1, window_.is_open() ? kTextScreenPumpMs : -1);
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
  if (window_.is_open() && redraw_) render();
  std::fflush(stdout);
  return run_in_terminal(line);
}

}  // namespace

std::unique_ptr<Host> make_window_host(WindowOptions options) {
  return std::make_unique<WindowHost>(std::move(options));
}

}  // namespace lifebench
