#include "host/window/window_host.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "capture/numbered_name.h"
#include "host/common/notice.h"
#include "host/common/presenter.h"
#include "host/common/program_requests.h"
#include "host/window/pc_keyboard.h"
#include "host/window/pointer_drag.h"
#include "capture/png.h"
#include "platform/program_link.h"
#include "host/console/pty_session.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "capture/screen_recorder.h"
#include "host/common/script_in_front.h"
#include "host/window/sdl_window.h"
#include "host/console/shell.h"
#include "host/console/stdio_text.h"
#include "host/common/text_screen.h"

namespace lifebench {
namespace {

using Clock = PaceClock;

// Polls that do not wait fetch the events at most this often.
constexpr std::chrono::milliseconds kPumpPeriod{2};
// The title is brought up to date at most this often.
constexpr std::chrono::milliseconds kTitlePeriod{250};

std::int64_t milliseconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

class WindowHost : public Host, private Display, private FrameRecorder {
 public:
  explicit WindowHost(WindowOptions options)
      : scale_(std::max(1, options.scale)),
        keys_(std::move(options.script), save_screen),
        keyboard_([this](Keystroke k) { keys_.type(k); }, [this](Action a) { requests_.action(a); }),
        screen_(*this, *this, PresenterOptions{kTitlePeriod, "lifebench"}) {}

  void poll() override;
  int graphics_start() override;
  void graphics_stop() override;
  void text_write(std::string_view text) override;
  // On standard output while the window is not open: nothing to clear.
  void text_clear() override {
    if (window_.is_open()) screen_.text_clear();
  }
  bool text_read_line(std::string& line, std::size_t max) override;
  int run_command(const std::string& line) override;
  std::optional<std::string> clipboard_text() override { return window_.clipboard_text(); }
  std::string clipboard_refusal() const override { return window_.clipboard_refusal(); }
  bool set_clipboard_text(const std::string& text) override { return window_.set_clipboard_text(text); }
  void finish(int status) override;

 private:
  void close_requested();

  // Fetches every waiting event; keys go to the keyboard, and what the
  // events ask of the program beyond keys is handed to it.
  void pump();
  // Waits up to `ms` for events, and for `fd` to be readable when it is not
  // -1, and fetches the events.
  void wait_for_events(int ms, int fd = -1);
  // One turn of the text screen's own loops: the script and the events
  // served, then the presenter's turn (Presenter::text_screen_turn).
  void serve_text_screen(int fd);
  void handle(const SDL_Event& ev);
  void save_picture_of_screen();
  void mouse_button(const SDL_MouseButtonEvent& button, bool down);
  void mouse_motion(const SDL_MouseMotionEvent& motion);
  // The wheel over the graphics screen zooms the view about the pointer.
  void mouse_wheel(const SDL_MouseWheelEvent& wheel);
  // Shift-F12: starts or stops recording.
  void toggle_recording();
  void stop_recording();
  // Tells on standard error and in the title why the recording failed.
  void recording_failed(const std::string& error);

  // The presenter's display: the SDL window.
  bool is_open() const override { return window_.is_open(); }
  bool shows(const std::uint8_t* bits, int height) const override { return window_.shows(bits, height); }
  void show(const std::uint8_t* bits, int height, bool /*whole*/) override { window_.show(bits, height); }
  void set_title(const std::string& title) override { window_.set_title(title); }
  void set_status(const StatusView& status) override { window_.show_status(status); }
  void wait(Clock::time_point until, int fd) override;
  // The presenter's recorder: the GIF of Shift-F12.
  bool recording() const override { return recorder_.recording(); }
  void frame(Clock::time_point now) override;

  int scale_;
  ScriptInFront keys_;
  ProgramRequests requests_;
  PcKeyboard keyboard_;
  PointerDrag mouse_{requests_};
  SdlWindow window_;
  ScreenRecorder recorder_;
  std::string recording_name_;  // claimed for the recording, until it ends
  Presenter screen_;

  PtySession* session_ = nullptr;  // the command running on the text screen
  bool finished_ = false;

  Clock::time_point last_empty_poll_{};
  Clock::time_point last_pump_{};
};

int WindowHost::graphics_start() {
  if (!window_.is_open() && !window_.open(scale_)) return -2;
  screen_.graphics_on();
  return kGraphicsDriver;
}

void WindowHost::graphics_stop() { screen_.graphics_off(); }

void WindowHost::finish(int /*status*/) {
  if (finished_) return;
  finished_ = true;
  if (session_) session_->hang_up();
  stop_recording();
  window_.close();
}

void WindowHost::close_requested() {
  // The program asks first, as its Quit does, on a world the user worked.
  requests_.close();
}

void WindowHost::poll() {
  end_if_signalled();
  keys_.poll();

  Clock::time_point now = Clock::now();
  if (window_.is_open() && now - last_pump_ >= kPumpPeriod) {
    pump();
    last_pump_ = now;
  }
  screen_.update_title(now);
  if (kbd_waiting()) {
    screen_.present_if_due(now);
    return;
  }
  // A poll that finds no key: waits out the rest of the period, presenting
  // the frame when due, and ends at once when a key arrives.
  const std::chrono::nanoseconds period = poll_period();
  const Clock::time_point deadline = period.count() > 0 ? last_empty_poll_ + period : now;
  for (;;) {
    now = Clock::now();
    if (screen_.present_if_due(now)) now = Clock::now();
    if (kbd_waiting() || now >= deadline) break;
    Clock::time_point wake = deadline;
    if (window_.is_open() && screen_.frame_stale(now)) wake = std::min(wake, screen_.next_present());
    if (window_.is_open() && screen_.text_mode()) wake = std::min(wake, next_blink(now));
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
  requests_.deliver();
}
void WindowHost::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      close_requested();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          close_requested();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          keyboard_.focus_lost();
          mouse_.cancel();
          break;
        default:
          // Exposed, resized, restored, ...: show the frame again.
          window_.invalidate();
          screen_.invalidate();
          break;
      }
      break;
    case SDL_KEYDOWN:
      switch (keyboard_.key_down(ev.key)) {
        case HostKey::FullScreen:
          window_.toggle_full_screen();
          window_.invalidate();
          screen_.invalidate();
          break;
        case HostKey::Picture: save_picture_of_screen(); break;
        case HostKey::Record: toggle_recording(); break;
        case HostKey::None: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: mouse_button(ev.button, true); break;
    case SDL_MOUSEBUTTONUP: mouse_button(ev.button, false); break;
    case SDL_MOUSEMOTION: mouse_motion(ev.motion); break;
    case SDL_MOUSEWHEEL: mouse_wheel(ev.wheel); break;
    case SDL_DROPFILE:
      // A file dropped on the window: the program opens it as a pattern.
      if (ev.drop.file) requests_.open(ev.drop.file);
      SDL_free(ev.drop.file);
      break;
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
    screen_.notice(error);
    return;
  }
  int height = 0;
  const std::uint8_t* bits = screen_.picture(height);
  if (!save_picture(*name, packed_picture(bits, height), error)) {
    release_numbered_name(*name);
    screen_.notice(error);
    return;
  }
  screen_.notice(saved_notice(*name));
}

void WindowHost::mouse_button(const SDL_MouseButtonEvent& button, bool down) {
  int x = 0, y = 0;
  if (!window_.picture_pixel(button.x, button.y, &x, &y)) return;
  const MouseButton which = button.button == SDL_BUTTON_LEFT    ? MouseButton::left
                            : button.button == SDL_BUTTON_RIGHT  ? MouseButton::right
                            : button.button == SDL_BUTTON_MIDDLE ? MouseButton::middle
                                                                 : MouseButton::other;
  if (!down) {
    mouse_.release(which, x, y);
    return;
  }
  int px = 0, py = 0;
  const bool on_screen = !screen_.text_mode() && window_.picture_point(button.x, button.y, &px, &py) &&
                         py < kScreenHeight;
  mouse_.press(which, x, y, (SDL_GetModState() & KMOD_SHIFT) != 0, on_screen);
}

void WindowHost::mouse_motion(const SDL_MouseMotionEvent& motion) {
  int x = 0, y = 0;
  if (mouse_.held() && window_.picture_pixel(motion.x, motion.y, &x, &y)) {
    mouse_.move(x, y);
    return;
  }
  // A paste in hand follows the pointer over the graphics screen.
  if (!mouse_.held() && !screen_.text_mode() && pointer_hover_wanted() &&
      window_.picture_point(motion.x, motion.y, &x, &y) && y < kScreenHeight)
    requests_.pointer({PointerEvent::Kind::hover, x, y, false});
}

void WindowHost::mouse_wheel(const SDL_MouseWheelEvent& wheel) {
  int steps = wheel.y;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
  if (steps == 0 || screen_.text_mode()) return;
  int wx = 0, wy = 0, x = 0, y = 0;
  SDL_GetMouseState(&wx, &wy);
  if (!window_.picture_point(wx, wy, &x, &y) || y >= kScreenHeight) return;
  requests_.zoom_at(x, y, steps);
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
  screen_.recording_started(Clock::now());
  screen_.notice(recording_notice(*name));
}

void WindowHost::stop_recording() {
  std::string error;
  if (recorder_.recording()) {
    if (recorder_.stop(milliseconds(Clock::now()), error)) screen_.notice(saved_notice(recording_name_));
    else recording_failed(error);
  }
  recording_name_.clear();  // a finished recording is no claim to give back
}

void WindowHost::recording_failed(const std::string& error) {
  if (!recording_name_.empty()) release_numbered_name(recording_name_);
  recording_name_.clear();
  std::fprintf(stderr, "lifebench: %s\n", error.c_str());
  std::fflush(stderr);
  screen_.notice(error);
}

void WindowHost::frame(Clock::time_point now) {
  std::string error;
  if (!recorder_.offer(milliseconds(now), error)) recording_failed(error);
}

void WindowHost::wait(Clock::time_point until, int fd) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  wait_for_events(static_cast<int>(std::max<decltype(ms)>(ms, 1)), fd);
}

void WindowHost::serve_text_screen(int fd) {
  end_if_signalled();
  keys_.poll();
  pump();
  screen_.text_screen_turn(fd);
}

void WindowHost::text_write(std::string_view text) {
  if (!window_.is_open()) {
    stdio_text_write(text);
    return;
  }
  screen_.text_write(text);
}

bool WindowHost::text_read_line(std::string& line, std::size_t max) {
  if (!window_.is_open()) return stdio_text_read_line(line, max);
  // The line is typed into the window, keys taken from the keyboard buffer
  // (keys typed ahead, and the script's, come first).
  return screen_.read_line(line, max, [this] { serve_text_screen(-1); });
}

int WindowHost::run_command(const std::string& line) {
  if (!window_.is_open()) return stdio_run_command(line);
  PtySession session(screen_.text());
  if (!session.start(interpreter_argv(line))) return -1;
  session_ = &session;
  // Keys typed meanwhile (and keys typed ahead) are the command's.
  while (session.running()) {
    serve_text_screen(session.fd());
    session.read();
    while (kbd_waiting()) session.key(static_cast<std::uint16_t>(bioskey(0)));
  }
  session_ = nullptr;
  screen_.present_if_due(Clock::now());
  return 0;
}

}  // namespace

std::unique_ptr<Host> make_window_host(WindowOptions options) {
  return std::make_unique<WindowHost>(std::move(options));
}

}  // namespace lifebench
