// The window host: the way people use lifebench. An SDL2 window shows the
// framebuffer, and the real keyboard types into the BIOS keyboard buffer.
//
// - The window (platform/sdl_window.h), titled "lifebench", opens at
//   graphics_start(): the 720 x 348 screen scaled by `scale` with square
//   pixels; resized, it shows the largest whole scale that fits, centred on
//   black. F11 toggles full
//   screen, F12 saves the screen as lifebench-NNNN.png (one past the highest
//   number in the current directory); neither key reaches the program.
//   Closing the window is the Exit command: closegraph(), then
//   platform_exit(0).
// - The frame is presented when the screen has changed, at most 60 times a
//   second, and while the program waits for a key.
// - Keys become the BIOS words and shift states a PC BIOS reports (the
//   mapping is platform/pc_keyboard.h); `script` is typed in front of them,
//   and keys typed while it still plays wait behind it.
// - Pacing: a keyboard poll that finds no key waits until 1/speed s has
//   passed since the previous such poll; a key arriving ends the wait at
//   once. Speed 0 does not wait.
// - The text screen is the process's standard output and input; meanwhile
//   the window shows the picture dimmed with a notice, and keys typed into
//   it while a line is read from the terminal are dropped. graphics_start()
//   after graphics_stop() shows the same window again.
// - When no window can be opened, graphics_start() prints one line on
//   standard error saying why (and suggesting --headless) and answers -2.
// - finish() closes the window and SDL.
#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/script.h"

namespace lifebench {

struct WindowOptions {
  int scale = 2;    // whole-number zoom of the 720 x 348 screen
  int speed = 60;   // empty keyboard polls per second at most; 0 unpaced
  KeyScript script; // typed in front of the real keyboard
};

std::unique_ptr<Host> make_window_host(WindowOptions options);

}  // namespace lifebench
