// The window host: an SDL2 window showing the framebuffer, and the real
// keyboard. See the implementation for the key mapping and pacing rules.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/script.h"

namespace lifebench {

struct WindowOptions {
  int scale = 2;    // whole-number zoom of the 720 x 348 screen
  int speed = 60;   // empty keyboard polls per second at most; 0 unpaced
  KeyScript script; // typed in front of the real keyboard
};

// The window opens at graphics_start(); when no window can be opened,
// graphics_start() prints one line on standard error saying why (and
// suggesting --headless) and answers a negative code.
std::unique_ptr<Host> make_window_host(WindowOptions options);

}  // namespace lifebench
