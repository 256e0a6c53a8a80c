// The window host: the way people use lifebench. An SDL2 window shows the
// framebuffer, and the real keyboard types into the BIOS keyboard buffer.
//
// - The window (host/window/sdl_window.h), titled "lifebench", opens at
//   graphics_start(): 720 x 350 scaled by `scale` with square pixels;
//   resized, it shows the largest whole scale that fits, centred on black.
//   F11 toggles full screen, F12 saves the screen showing as
//   lifebench-NNNN.png (one past the highest number in the current
//   directory): the graphics screen, or the text screen's characters
//   (720 x 350, without the blinking cursor). Shift-F12 starts recording lifebench-NNNN.gif (numbered the
//   same way) and stops it again: a frame for every frame the window
//   presents of the graphics screen, each shown until the next came (2 cs
//   at least), at the screen's own 720 x 348 whatever the window's scale
//   (capture/screen_recorder.h); the
//   recording also ends with the program. None of these keys reaches the
//   program. The name of the picture saved, of the recording begun and of
//   the recording saved is told in the title (and in full screen in the
//   band) for a few seconds (host/common/notice.h); a picture or recording
//   that cannot be written is told so on standard error and there.
// - The title (host/common/title.h) shows the world's generation and
//   population (platform/program_link.h), " - paused" and " - recording",
//   brought up to date at most four times a second.
//   In full screen the status (host/common/status_text.h) stands in the
//   black band beside the picture where it has room
//   (host/window/status_band.h), brought up to date as often; the picture
//   stays the program's.
// - The mouse (host/window/pointer_drag.h): a press of the left or the
//   right button on the graphics screen, the moves with it held (beyond
//   the window's edges too) and its release are handed to the program as
//   pointer events (screen_pointer, platform/program_link.h), `marking`
//   with the right button or Shift held; a left press is also a click
//   (screen_clicked). On the text screen the mouse does nothing.
// - The window's keys for the workbench's actions (Ctrl+Shift with a
//   letter, F1 for the key list: host/common/action_key_press.h) ask for
//   them (request_action) and never reach the program as keys.
// - The clipboard is the desktop's (X11's CLIPBOARD selection, through
//   SDL) while the window is open, none before.
// - A file dropped on the window (from a file manager) is handed to the
//   program to open as a pattern (request_open).
// - What the events ask of the program beyond keys is handed to it after
//   the events are fetched, never inside SDL's event handling
//   (host/common/program_requests.h).
// - Closing the window is the Exit command: closegraph(), then
//   platform_exit(0), whatever the program is doing.
// - The frame is presented when the screen has changed, at most 60 times a
//   second, and while the program waits for a key; what is shown, and
//   when, the title and the text screen's waits are decided by the
//   presenter the window shares with the page (host/common/presenter.h).
// - Keys become the BIOS words and shift states a PC BIOS reports (the
//   mapping is host/window/pc_keyboard.h); `script` is typed in front of them,
//   and keys typed while it still plays wait behind it.
// - Pacing: a keyboard poll that finds no key waits until 1/speed s has
//   passed since the previous such poll, the speed being the run speed of
//   the moment (platform/run_speed.h, host/common/pacing.h); a key arriving
//   ends the wait at once. Full speed does not wait.
// - The text screen is the window's own (host/common/text_screen.h): from
//   graphics_stop() to graphics_start() the window shows it, with a
//   blinking cursor, cleared at graphics_stop() as a PC's mode switch
//   clears it. text_write() writes on it; text_read_line() reads a line
//   typed into the window (host/common/line_input.h: echoed, Backspace edits,
//   Enter ends it), taking keys from the keyboard buffer, so keys typed
//   ahead and the script's keys come first; a line longer than max - 1 is
//   handed out in pieces, as fgets does. get_key() reads the window's keys
//   as always.
// - run_command() runs the interpreter (host/console/shell.h) on a
//   pseudo-terminal shown on the text screen (host/console/pty_session.h):
//   every key typed meanwhile goes to it, and it returns once the program
//   has ended; non-zero when the interpreter could not be started.
// - Without a window (before graphics_start(), or when it could not open)
//   the text screen is the process's standard output and input, and
//   commands run on them.
// - When no window can be opened, graphics_start() prints one line on
//   standard error saying why (and suggesting --headless) and answers -2.
// - A signal that ends the run (platform/signals.h) ends every wait here at
//   once (the event wait, a line typed, a command on the pseudo-terminal);
//   the run then ends as Exit ends it.
// - finish() ends a command still running, and closes the window and SDL.
#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/script.h"

namespace lifebench {

struct WindowOptions {
  int scale = 2;    // whole-number zoom of the 720 x 348 screen
  KeyScript script; // typed in front of the real keyboard
};

std::unique_ptr<Host> make_window_host(WindowOptions options);

}  // namespace lifebench
