/*
 * Picks the framebuffer or the text screen as the picture and shows it, with a title and a status,
 * through a Display. frame_stale() finds whether the picture differs from the one shown,
 * present_if_due() adds the time limit, and render() draws and notes what was shown for the next
 * comparison. Writing text and waiting on the text screen go through the same path.
 */
#include "host/common/presenter.h"

#include <algorithm>
#include <utility>

#include "host/common/title.h"
#include "platform/keyboard.h"
#include "platform/program_link.h"
#include "platform/screen.h"

namespace lifebench {

// title_ is set from options_, since the parameter has been moved from by then; this relies on
// options_ being declared before title_.
Presenter::Presenter(Display& display, FrameRecorder& recorder, PresenterOptions options)
    : display_(display), recorder_(recorder), options_(std::move(options)), title_(options_.first_title) {}

void Presenter::graphics_on() {
  text_mode_ = false;
  lines_.clear();
  whole_ = true;
}

void Presenter::graphics_off() {
  text_mode_ = true;
  text_.clear();
  whole_ = true;
}

bool Presenter::frame_stale(PaceClock::time_point now) {
  if (whole_ || changed_) return true;
  if (text_mode_) return text_.generation() != shown_text_ || cursor_shown(now) != shown_cursor_;
  const std::uint64_t generation = framebuffer_generation();
  if (generation == checked_generation_) return false;
  // The generation is noted before the pixels are compared, so a later call would not compare them
  // again. changed_ therefore holds a difference found until render() shows it.
  checked_generation_ = generation;
  changed_ = !display_.shows(framebuffer(), kScreenHeight);
  return changed_;
}

bool Presenter::present_if_due(PaceClock::time_point now) {
  // frame_stale() comes last because it may compare the whole framebuffer; a closed display or a
  // frame not yet due skips that work.
  if (!display_.is_open() || now < next_present_ || !frame_stale(now)) return false;
  render(now);
  // Counted from now, not from the old due time, so a late frame is not followed by a burst.
  next_present_ = now + kFramePeriod;
  return true;
}

void Presenter::render(PaceClock::time_point now) {
  // Copied before the flags are reset, as show() still needs it below.
  const bool whole = whole_;
  whole_ = changed_ = false;
  if (text_mode_) {
    shown_text_ = text_.generation();
    shown_cursor_ = cursor_shown(now);
    text_.render(text_bits_.data(), shown_cursor_);
    display_.show(text_bits_.data(), kTextScreenHeight, whole);
  } else {
    checked_generation_ = framebuffer_generation();
    display_.show(framebuffer(), kScreenHeight, whole);
    if (recorder_.recording()) recorder_.frame(now);
  }
}

void Presenter::update_title(PaceClock::time_point now) {
  const bool title_due = now >= next_title_, status_due = now >= next_status_;
  // Returning here leaves the due times alone, so a display that was closed gets its title and
  // status on the first call after it opens.
  if (!display_.is_open() || !(title_due || status_due)) return;
  const TitleState state{world_status(), recorder_.recording(), notice_.at(now)};
  if (title_due) {
    next_title_ = now + options_.title_period;
    std::string title = title_text(state);
    if (title != title_) {
      title_ = std::move(title);
      display_.set_title(title_);
    }
  }
  if (status_due) {
    next_status_ = now + options_.status_period;
    StatusView status{status_items(state), state.notice};
    if (!(status == status_)) {
      status_ = std::move(status);
      display_.set_status(status_);
    }
  }
}

void Presenter::notice(const std::string& text, PaceClock::time_point now) { notice_.say(text, now); }

const std::uint8_t* Presenter::picture(int& height) {
  if (!text_mode_) {
    height = kScreenHeight;
    return framebuffer();
  }
  // The characters on the text screen; the cursor, which blinks, is not
  // part of them.
  text_.render(picture_bits_.data(), false);
  height = kTextScreenHeight;
  return picture_bits_.data();
}

void Presenter::recording_started(PaceClock::time_point now) {
  if (!text_mode_) recorder_.frame(now);
}

void Presenter::text_write(std::string_view text) {
  text_.write(text);
  present_if_due(PaceClock::now());
}

void Presenter::text_clear() {
  text_.clear();
  present_if_due(PaceClock::now());
}

bool Presenter::read_line(std::string& line, std::size_t max, const std::function<void()>& serve) {
  return lines_.read(line, max, text_, serve);
}

void Presenter::text_screen_turn(int fd) {
  PaceClock::time_point now = PaceClock::now();
  update_title(now);
  // Showing a frame takes time, so the clock is read again before the wait is worked out.
  if (present_if_due(now)) now = PaceClock::now();
  if (kbd_waiting()) return;
  PaceClock::time_point wake = std::min(now + kTextScreenWait, next_blink(now));
  // A stale frame that was not yet due must not sleep past its time.
  if (frame_stale(now)) wake = std::min(wake, next_present_);
  display_.wait(wake, fd);
}

}  // namespace lifebench
