// What a run asks of its host, as the command line says it: the window or
// headless, the key script, the pictures and recording to make, the window's
// scale. A plain description; host/install_host.h installs the host it
// names. (The pace is the run speed, platform/run_speed.h, which --speed
// sets.)
#pragma once

#include <optional>
#include <string>

#include "platform/script.h"

namespace lifebench {

constexpr int kMinFrameDelay = 2;      // hundredths of a second
constexpr int kDefaultFrameDelay = 5;  // the headless recording's default

// A recording a run is asked to make from its start: where, every frame's
// delay, and the scale.
struct RecordingRequest {
  std::string path;
  int delay_cs = kDefaultFrameDelay;
  int scale = 1;
};

struct HostChoice {
  bool headless = false;
  KeyScript script;                     // typed before (window) or instead of (headless) the keyboard
  std::optional<std::string> snapshot;  // headless: the screen as a PNG when the run ends
  std::optional<RecordingRequest> record;  // headless: an animated GIF of the run
  std::optional<std::string> clipboard;  // headless: the test clipboard's file
  int scale = 2;                        // window: whole-number zoom
};

}  // namespace lifebench
