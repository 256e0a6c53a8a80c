// What a host with a screen of its own (the window, the page) shows, decided
// once for them all:
//
// - the text screen (host/common/text_screen.h) from graphics_off() to
//   graphics_on(), cleared when it comes up as a PC's mode switch clears it
//   and shown with its blinking cursor; the graphics screen otherwise;
// - whether the frame shown is stale: drawing that left the pixels as they
//   are shown (the menus' cursor drawn again where it stands) costs no frame;
// - presenting a stale frame when due, at most one per kFramePeriod
//   (host/common/pacing.h), and offering every graphics frame shown to the
//   host's recorder while it records;
// - the title (host/common/title.h), brought up to date on its own
//   clock, and the status (host/common/status_text.h) on another, both
//   with a notice (host/common/notice.h: a picture saved, one that could
//   not be written) for a while;
// - lines typed on the text screen (host/common/line_input.h), and one turn
//   of the text screen's wait.
//
// The host shows frames and waits through the Display it hands over, and is
// offered frames through its FrameRecorder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/line_input.h"
#include "host/common/notice.h"
#include "host/common/pacing.h"
#include "host/common/status_text.h"
#include "host/common/text_screen.h"
#include "platform/screen.h"

namespace lifebench {

// Where the presenter's frames are shown: a window, a canvas.
class Display {
 public:
  virtual ~Display() = default;
  // Whether there is anything to show on (the window is open).
  virtual bool is_open() const = 0;
  // Whether the display shows exactly these `height` rows, packed as the
  // framebuffer is (platform/screen.h).
  virtual bool shows(const std::uint8_t* bits, int height) const = 0;
  // Shows `height` rows packed as the framebuffer: kScreenHeight for the
  // graphics screen, kTextScreenHeight for the text screen. With `whole`,
  // what the display showed before may be gone: every row is drawn.
  virtual void show(const std::uint8_t* bits, int height, bool whole) = 0;
  virtual void set_title(const std::string& title) = 0;
  // Shows the status beside the picture, where the display has room for
  // it; by default nowhere.
  virtual void set_status(const StatusView& /*status*/) {}
  // Waits until `until` at the latest: less when an event comes (a key) or,
  // when `fd` is not -1, once it is readable; takes the events that came.
  virtual void wait(PaceClock::time_point until, int fd) = 0;
};

// The host's recording of the frames shown.
class FrameRecorder {
 public:
  virtual ~FrameRecorder() = default;
  virtual bool recording() const = 0;
  // The graphics screen (the framebuffer) has just been shown at `now`.
  virtual void frame(PaceClock::time_point now) = 0;
};

struct PresenterOptions {
  // The title is brought up to date at most this often.
  std::chrono::milliseconds title_period{250};
  // The title the display has before the first one is set.
  std::string first_title;
  // The status is brought up to date at most this often.
  std::chrono::milliseconds status_period{250};
};

class Presenter {
 public:
  Presenter(Display& display, FrameRecorder& recorder, PresenterOptions options);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Graphics on: the graphics screen is shown, a line half typed forgotten.
  void graphics_on();
  // Graphics off: the text screen comes up cleared, shown at the next frame
  // (so that leaving graphics to end the program never shows it).
  void graphics_off();
  // Whether the text screen shows (graphics are off).
  bool text_mode() const { return text_mode_; }
  TextScreen& text() { return text_; }
  // The next frame draws everything (the display was exposed or resized).
  void invalidate() { whole_ = true; }

  // Whether the display shows other than the screen now.
  bool frame_stale(PaceClock::time_point now);
  // Shows the screen if it is stale and a frame is due; answers whether it did.
  bool present_if_due(PaceClock::time_point now);
  // When the next frame may be presented.
  PaceClock::time_point next_present() const { return next_present_; }

  // Sets the title, and the status, each if its time has come and it
  // changed.
  void update_title(PaceClock::time_point now);
  // Says `text` in the title and the status for a few seconds from `now`.
  void notice(const std::string& text, PaceClock::time_point now = PaceClock::now());

  // The screen showing as a picture, packed as the framebuffer: the graphics
  // screen, or the text screen's characters without the blinking cursor.
  // The rows stay valid until the next call; `height` is their number.
  const std::uint8_t* picture(int& height);
  // A recording has just started: the graphics screen showing is its first
  // frame.
  void recording_started(PaceClock::time_point now);

  // Writes on the text screen, presenting it when due.
  void text_write(std::string_view text);
  // Clears the text screen (Host::text_clear), presenting it when due.
  void text_clear();
  // Reads a line typed on the text screen (LineReader::read), `serve` being
  // one turn of the host's text-screen loop.
  bool read_line(std::string& line, std::size_t max, const std::function<void()>& serve);
  // The presenter's part of a turn of the text screen's loop: the title
  // and the frame served, then, unless a key waits, a wait for an event,
  // for `fd` (when not -1), for the next frame or blink, or kTextScreenWait.
  void text_screen_turn(int fd);

 private:
  void render(PaceClock::time_point now);

  Display& display_;
  FrameRecorder& recorder_;
  PresenterOptions options_;

  bool text_mode_ = false;
  TextScreen text_;
  std::vector<std::uint8_t> text_bits_ = std::vector<std::uint8_t>(std::size_t{kTextScreenHeight} * kScreenStride);
  std::vector<std::uint8_t> picture_bits_ = text_bits_;
  LineReader lines_;

  bool whole_ = true;                     // the next frame draws everything
  bool changed_ = false;                  // the framebuffer differs from what is shown
  std::uint64_t checked_generation_ = 0;  // framebuffer generation last compared with what is shown
  std::uint64_t shown_text_ = 0;          // text screen generation shown
  bool shown_cursor_ = false;             // whether the text cursor is drawn in what is shown
  PaceClock::time_point next_present_{};

  Notice notice_;
  PaceClock::time_point next_title_{};
  std::string title_;
  PaceClock::time_point next_status_{};
  StatusView status_;
};

}  // namespace lifebench
