// Recording the screen as an animated GIF (capture/gif_writer.h).
//
// A host offers the screen whenever it may have changed (the headless host
// at every keyboard poll, the window host at every frame it presents); the
// recorder keeps a frame each time the screen differs from the frame kept
// last, and none while it stays the same. A frame's delay is either fixed,
// or the real time until the next frame was kept, taken from the times the
// host passes in; it is never below kMinFrameDelay, since browsers show
// shorter delays slowly. A frame is written once the next one (or the end)
// fixes its delay.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "capture/gif_writer.h"
#include "platform/host_choice.h"
#include "platform/screen.h"

namespace lifebench {

class ScreenRecorder {
 public:
  // Starts recording to `path` at `scale`. fixed_delay_cs > 0 gives every
  // frame that delay (kMinFrameDelay at least); 0 takes the delays from the
  // times passed to offer() and stop(). False, with the reason, when the
  // file cannot be created.
  bool start(const std::string& path, int scale, int fixed_delay_cs, std::string& error);
  // The screen as it is at time `now_ms` (milliseconds on any steady clock).
  // False, with the reason, when the file could not be written; the
  // recording has ended then.
  bool offer(std::int64_t now_ms, std::string& error);
  // Offers the screen once more, then ends the file: the last frame is shown
  // until `now_ms` (or for the fixed delay). False, with the reason, when the
  // file could not be completed; nothing is left behind then.
  bool stop(std::int64_t now_ms, std::string& error);
  bool recording() const { return active_; }
  // Frames kept so far in this recording, the pending one included.
  int frames() const { return writer_.frames() + (have_pending_ ? 1 : 0); }

 private:
  int delay_until(std::int64_t now_ms) const;
  bool write_pending(std::int64_t now_ms, std::string& error);

  GifWriter writer_;
  bool active_ = false;
  int fixed_delay_ = 0;
  bool have_pending_ = false;
  std::array<std::uint8_t, kScreenBytes> pending_{};  // the frame kept last, not yet written
  std::int64_t pending_ms_ = 0;
  std::uint64_t seen_generation_ = 0;  // framebuffer_generation() at the last offer
};

}  // namespace lifebench
