#include "host/window_host.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "host/line_input.h"
#include "host/numbered_name.h"
#include "host/pacing.h"
#include "host/pc_keyboard.h"
#include "host/png.h"
#include "platform/program_link.h"
#include "host/pty_session.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "host/screen_recorder.h"
#include "host/script_player.h"
#include "host/sdl_window.h"
#include "host/shell.h"
#include "host/stdio_text.h"
#include "host/text_screen.h"
#include "host/window_title.h"

namespace lifebench {
namespace {

using Clock = PaceClock;

// Polls that do not wait fetch the events at most this often.
constexpr std::chrono::milliseconds kPumpPeriod{2};
// The title is brought up to date at most this often.
constexpr std::chrono::milliseconds kTitlePeriod{250};
// A notice (a picture that could not be written) stays in the title this long.
constexpr std::chrono::seconds kNoticeTime{5};

std::int64_t milliseconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

class WindowHost : public Host {
 public:
  explicit WindowHost(WindowOptions options)
      : scale_(std::max(1, options.scale)),
        keys_(std::move(options.script)),
        keyboard_([this](Keystroke k) { keys_.type(k); }) {}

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
  // Waits up to `ms` for events, and for `fd` to be readable when it is not
  // -1, and fetches the events.
  void wait_for_events(int ms, int fd = -1);
  // One turn of the text screen's own loops: the script and the events
  // served, the frame presented when due, then a wait for an event, for
  // `fd` (when not -1) to be readable, or for the next frame or blink.
  void serve_text_screen(int fd);
  void handle(const SDL_Event& ev);
  void save_picture_of_screen();
  void click(const SDL_MouseButtonEvent& button);
  // Shift-F12: starts or stops recording.
  void toggle_recording();
  void stop_recording();
  // Tells on standard error and in the title why the recording failed.
  void recording_failed(const std::string& error);
  // Says in the title, for a while, that something failed.
  void notice(const std::string& text);
  void update_title(Clock::time_point now);

  // Whether the window shows other than the screen now.
  bool frame_stale(Clock::time_point now);
  // Shows the screen if it changed and a frame is due; answers whether it did.
  bool present_if_due(Clock::time_point now);
  void render(Clock::time_point now);

  int scale_;
  ScriptInFront keys_;
  PcKeyboard keyboard_;
  SdlWindow window_;

  bool text_mode_ = false;  // graphics off: the window shows the text screen
  TextScreen text_;
  std::vector<std::uint8_t> text_bits_ = std::vector<std::uint8_t>(std::size_t{kTextScreenHeight} * kScreenStride);
  LineReader lines_;
  PtySession* session_ = nullptr;  // the command running on the text screen
  bool finished_ = false;

  bool redraw_ = true;                    // the window must be drawn again
  std::uint64_t checked_generation_ = 0;  // framebuffer generation last compared with what is shown
  std::uint64_t shown_text_ = 0;          // text screen generation shown
  bool shown_cursor_ = false;             // whether the text cursor is drawn in what is shown
  Clock::time_point next_present_{};
  Clock::time_point last_empty_poll_{};
  Clock::time_point last_pump_{};

  ScreenRecorder recorder_;
  std::string recording_name_;  // claimed for the recording, until it ends
  std::string notice_;
  Clock::time_point notice_until_{};
  Clock::time_point next_title_{};
  std::string title_ = "lifebench";
};

int WindowHost::graphics_start() {
  if (!window_.is_open() && !window_.open(scale_)) return -2;
  text_mode_ = false;
  lines_.clear();
  redraw_ = true;
  return kGraphicsDriver;
}

void WindowHost::graphics_stop() {
  // As a PC's mode switch: the text screen comes up cleared. It is shown at
  // the next frame, so that leaving graphics to end the program never shows it.
  text_mode_ = true;
  text_.clear();
  redraw_ = true;
}

void WindowHost::finish(int /*status*/) {
  if (finished_) return;
  finished_ = true;
  if (session_) session_->hang_up();
  stop_recording();
  window_.close();
}

void WindowHost::close_requested() {
  platform_exit(0);
}

void WindowHost::poll() {
  end_if_signalled();
  keys_.poll();

  Clock::time_point now = Clock::now();
  if (window_.is_open() && now - last_pump_ >= kPumpPeriod) {
    pump();
    last_pump_ = now;
  }
  update_title(now);
  if (kbd_waiting()) {
    present_if_due(now);
    return;
  }
  // A poll that finds no key: waits out the rest of the period, presenting
  // the frame when due, and ends at once when a key arrives.
  const std::chrono::nanoseconds period = poll_period();
  const Clock::time_point deadline = period.count() > 0 ? last_empty_poll_ + period : now;
  for (;;) {
    now = Clock::now();
    if (present_if_due(now)) now = Clock::now();
    if (kbd_waiting() || now >= deadline) break;
    Clock::time_point wake = deadline;
    if (window_.is_open() && frame_stale(now)) wake = std::min(wake, next_present_);
    if (window_.is_open() && text_mode_) wake = std::min(wake, next_blink(now));
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    ms = std::max<decltype(ms)>(ms, 1);
    if (!window_.is_open()) {
      pollfd signalled{ending_signal_fd(), POLLIN, 0};
      ::poll(&signalled, 1, static_cast<int>(ms));
    } else {
      wait_for_events(static_cast<int>(ms));
    }
    end_if_signalled();
  }
  // The next period follows on from this one, so that waking late now and
  // then does not slow the pace; a poll that came early (a key) or far too
  // late starts afresh.
  now = Clock::now();
  last_empty_poll_ = now >= deadline && now - deadline < period ? deadline : now;
}

void WindowHost::wait_for_events(int ms, int fd) {
  const int x = window_.x_connection();
  if (x < 0 && fd < 0) {
    SDL_Event ev;
    // Short, so that a signal that ends the run is taken soon.
    if (SDL_WaitEventTimeout(&ev, std::min(ms, static_cast<int>(kTextScreenWait.count())))) {
      handle(ev);
      pump();
    }
    end_if_signalled();
    return;
  }
  // Under X the wait is on the display connection itself: SDL's own wait
  // ends by sending the window an X event from a second connection, and one
  // of those still on its way when the window closes makes an X error that
  // Xlib answers by ending the process.
  pump();  // also sends what is buffered
  if (kbd_waiting()) return;
  // A signal that ends the run ends the wait too.
  pollfd in[3] = {{ending_signal_fd(), POLLIN, 0}, {fd, POLLIN, 0}, {x, POLLIN, 0}};
  // Without a display connection to wait on, events are fetched at least
  // every few milliseconds.
  ::poll(in, 3, x >= 0 ? ms : std::min(ms, 10));
  end_if_signalled();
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
        case WindowKey::Picture: save_picture_of_screen(); break;
        case WindowKey::Record: toggle_recording(); break;
        case WindowKey::None: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: click(ev.button); break;
    case SDL_KEYUP: keyboard_.key_up(ev.key); break;
    case SDL_TEXTINPUT: keyboard_.text_input(ev.text.text); break;
    default: break;
  }
}

void WindowHost::save_picture_of_screen() {
  std::string error;
  const std::optional<std::string> name = claim_numbered_name(".png", error);
  if (!name) {
    std::fprintf(stderr, "lifebench: %s\n", error.c_str());
    notice(error);
    return;
  }
  bool saved = false;
  if (!text_mode_) {
    saved = save_screen(*name, error);
  } else {
    // The characters on the text screen; the cursor, which blinks, is not
    // part of them.
    text_.render(text_bits_.data(), false);
    saved = save_picture(*name, packed_picture(text_bits_.data(), kTextScreenHeight), error);
    redraw_ = true;
  }
  if (!saved) {
    release_numbered_name(*name);
    notice(error);
  }
}

void WindowHost::click(const SDL_MouseButtonEvent& button) {
  int x = 0, y = 0;
  if (button.button != SDL_BUTTON_LEFT || text_mode_ || !window_.picture_point(button.x, button.y, &x, &y)) return;
  if (y < kScreenHeight) screen_clicked(x, y);
}

void WindowHost::toggle_recording() {
  if (recorder_.recording()) {
    stop_recording();
    return;
  }
  std::string error;
  const std::optional<std::string> name = claim_numbered_name(".gif", error);
  if (!name) {
    recording_failed(error);
    return;
  }
  recording_name_ = *name;
  // At the screen's own 720 x 348, whatever the window's scale: a quarter of
  // the pixels to compress, and a GIF is easily scaled where it is shown.
  if (!recorder_.start(*name, 1, 0, error)) {
    recording_failed(error);
    return;
  }
  // The screen showing is the first frame.
  if (!text_mode_ && !recorder_.offer(milliseconds(Clock::now()), error)) recording_failed(error);
}

void WindowHost::stop_recording() {
  std::string error;
  if (recorder_.recording() && !recorder_.stop(milliseconds(Clock::now()), error)) recording_failed(error);
  recording_name_.clear();  // a finished recording is no claim to give back
}

void WindowHost::recording_failed(const std::string& error) {
  if (!recording_name_.empty()) release_numbered_name(recording_name_);
  recording_name_.clear();
  std::fprintf(stderr, "lifebench: %s\n", error.c_str());
  std::fflush(stderr);
  notice(error);
}

void WindowHost::notice(const std::string& text) {
  notice_ = text;
  notice_until_ = Clock::now() + kNoticeTime;
}

void WindowHost::update_title(Clock::time_point now) {
  if (!window_.is_open() || now < next_title_) return;
  next_title_ = now + kTitlePeriod;
  if (!notice_.empty() && now >= notice_until_) notice_.clear();
  std::string title = window_title(TitleState{world_status(), recorder_.recording(), notice_});
  if (title == title_) return;
  title_ = std::move(title);
  window_.set_title(title_);
}

bool WindowHost::frame_stale(Clock::time_point now) {
  if (redraw_) return true;
  if (text_mode_) return text_.generation() != shown_text_ || cursor_shown(now) != shown_cursor_;
  const std::uint64_t generation = framebuffer_generation();
  if (generation == checked_generation_) return false;
  // Drawing that changed nothing (the cursor drawn where it stands) costs
  // no frame.
  checked_generation_ = generation;
  redraw_ = !window_.shows(framebuffer(), kScreenHeight);
  return redraw_;
}

bool WindowHost::present_if_due(Clock::time_point now) {
  if (!window_.is_open() || now < next_present_ || !frame_stale(now)) return false;
  render(now);
  next_present_ = now + kFramePeriod;
  return true;
}

void WindowHost::render(Clock::time_point now) {
  if (text_mode_) {
    shown_text_ = text_.generation();
    shown_cursor_ = cursor_shown(now);
    text_.render(text_bits_.data(), shown_cursor_);
    window_.show(text_bits_.data(), kTextScreenHeight);
  } else {
    checked_generation_ = framebuffer_generation();
    window_.show(framebuffer(), kScreenHeight);
    std::string error;
    if (recorder_.recording() && !recorder_.offer(milliseconds(now), error)) recording_failed(error);
  }
  redraw_ = false;
}

void WindowHost::serve_text_screen(int fd) {
  end_if_signalled();
  keys_.poll();
  pump();
  Clock::time_point now = Clock::now();
  update_title(now);
  if (present_if_due(now)) now = Clock::now();
  if (kbd_waiting()) return;
  Clock::time_point wake = std::min(now + kTextScreenWait, next_blink(now));
  if (frame_stale(now)) wake = std::min(wake, next_present_);
  const int ms = static_cast<int>(std::max<long>(1, std::chrono::ceil<std::chrono::milliseconds>(wake - now).count()));
  wait_for_events(ms, fd);
}

void WindowHost::text_write(std::string_view text) {
  if (!window_.is_open()) {
    stdio_text_write(text);
    return;
  }
  text_.write(text);
  present_if_due(Clock::now());
}

bool WindowHost::text_read_line(std::string& line, std::size_t max) {
  if (!window_.is_open()) return stdio_text_read_line(line, max);
  // The line is typed into the window, keys taken from the keyboard buffer
  // (keys typed ahead, and the script's, come first).
  return lines_.read(line, max, text_, [this] { serve_text_screen(-1); });
}

int WindowHost::run_command(const std::string& line) {
  if (!window_.is_open()) return stdio_run_command(line);
  PtySession session(text_);
  if (!session.start(interpreter_argv(line))) return -1;
  session_ = &session;
  // Keys typed meanwhile (and keys typed ahead) are the command's.
  while (session.running()) {
    serve_text_screen(session.fd());
    session.read();
    while (kbd_waiting()) session.key(static_cast<std::uint16_t>(bioskey(0)));
  }
  session_ = nullptr;
  present_if_due(Clock::now());
  return 0;
}

}  // namespace

std::unique_ptr<Host> make_window_host(WindowOptions options) {
  return std::make_unique<WindowHost>(std::move(options));
}

}  // namespace lifebench
