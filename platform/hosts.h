// Choosing the host for this run: the window for people, or the headless
// host for tests and batch runs. The only place that knows both.
#pragma once

#include <optional>
#include <string>

#include "platform/screen_recorder.h"
#include "platform/script.h"

namespace lifebench {

struct HostChoice {
  bool headless = false;
  KeyScript script;                     // typed before (window) or instead of (headless) the keyboard
  std::optional<std::string> snapshot;  // headless: the screen as a PNG when the run ends
  std::optional<RecordingRequest> record;  // headless: an animated GIF of the run
  int scale = 2;                        // window: whole-number zoom
  int speed = 60;                       // window: empty keyboard polls a second at most; 0 unpaced
};

// Installs the chosen host (set_host). A headless run ends with status 0
// when its script is used up.
void install_host(HostChoice choice);

}  // namespace lifebench
