/*
 * Turns timed looks at the framebuffer into GIF frames, holding one back until its delay is known.
 * offer() compares the screen with the held frame and replaces it on a difference; stop() flushes
 * the last one and closes the writer. A failed frame write clears active_, after which offer() and
 * stop() do nothing and answer true.
 */
#include "capture/screen_recorder.h"

#include <algorithm>
#include <cstring>

#include "capture/png.h"

namespace lifebench {
namespace {

// Halves round up: 0, 33 and 66 ms give 0, 3 and 7, so the delays before clamping are 3 and 4.
std::int64_t centiseconds(std::int64_t ms) { return (ms + 5) / 10; }

}  // namespace

bool ScreenRecorder::start(const std::string& path, int scale, int fixed_delay_cs, std::string& error) {
  have_pending_ = false;
  active_ = false;
  fixed_delay_ = fixed_delay_cs > 0 ? std::max(fixed_delay_cs, kMinFrameDelay) : 0;
  if (!writer_.open(path, kScreenWidth, kScreenHeight, scale, error)) return false;
  active_ = true;
  return true;
}

int ScreenRecorder::delay_until(std::int64_t now_ms) const {
  if (fixed_delay_ > 0) return fixed_delay_;
  // Both ends rounded to whole hundredths, so the delays add up to the real
  // time wherever none had to be lengthened to the minimum.
  const std::int64_t cs = centiseconds(now_ms) - centiseconds(pending_ms_);
  return static_cast<int>(std::clamp<std::int64_t>(cs, kMinFrameDelay, 65535));
}

bool ScreenRecorder::write_pending(std::int64_t now_ms, std::string& error) {
  if (!have_pending_) return true;
  have_pending_ = false;
  if (writer_.add(packed_picture(pending_.data(), kScreenHeight), delay_until(now_ms), error)) return true;
  active_ = false;
  return false;
}

bool ScreenRecorder::offer(std::int64_t now_ms, std::string& error) {
  if (!active_) return true;
  const std::uint64_t generation = framebuffer_generation();
  if (have_pending_ && generation == seen_generation_) return true;  // nothing drawn since
  seen_generation_ = generation;
  const std::uint8_t* screen = framebuffer();
  if (have_pending_ && std::memcmp(screen, pending_.data(), kScreenBytes) == 0) return true;
  // Must come before pending_ms_ is overwritten, as the old frame's delay is measured from it.
  if (!write_pending(now_ms, error)) return false;
  std::memcpy(pending_.data(), screen, kScreenBytes);
  pending_ms_ = now_ms;
  have_pending_ = true;
  return true;
}

bool ScreenRecorder::stop(std::int64_t now_ms, std::string& error) {
  if (!active_) return true;
  // A change first seen here is kept at now_ms, so its measured delay of 0 is raised to
  // kMinFrameDelay.
  if (!offer(now_ms, error) || !write_pending(now_ms, error)) return false;
  active_ = false;
  return writer_.close(error);
}

}  // namespace lifebench
