// The web host: lifebench compiled to WebAssembly in a page (host/web/).
// The program's loop runs as everywhere else; its waits give the page back
// to the browser through Emscripten's ASYNCIFY.
//
// - The screen is drawn into the page's canvas, 720 x 350 like the window
//   (the graphics screen one dark row below its top), which the page shows
//   at the largest whole scale that fits, letter-boxed on black. Only rows
//   that changed are drawn again, at most 60 times a second and whenever
//   the program waits for a key. What is shown, and when, the title and
//   the text screen's waits are decided by the presenter the page shares
//   with the window (host/common/presenter.h).
// - The page's key events become PC keystrokes (host/common/dom_keyboard.h);
//   `script` is typed in front of them, and keys typed while it still plays
//   wait behind it. F12 downloads the screen as a PNG (the text screen
//   without its cursor while it shows); Shift-F12 starts recording the
//   graphics screen as a GIF and stops it again, the recording then
//   downloaded (each frame shown until the next came, 2 cs at least).
//   Neither reaches the program; F11 is the browser's full screen.
// - document.title is the window's title (host/common/title.h), brought up
//   to date once a second at most; the status (host/common/status_text.h)
//   goes to the line under the canvas four times a second at most, with the
//   notice of the moment (host/common/notice.h): the names F12 and
//   Shift-F12 download under, for a few seconds.
// - The page's run controls (host/web/run_controls.js): the speed control
//   sets the run speed (its steps, platform/run_speed.h, handed to the page
//   at start), the rule box asks for a rule (request_rule,
//   platform/program_link.h) and is told why one is refused, both handed
//   over at the next keyboard poll as below, and the
//   population graph is handed the run's history
//   (host/common/population_history.h, kept from every generation the
//   program tells) with the status whenever it grew, and downloads it as
//   CSV.
// - A click on the graphics screen is handed to the program
//   (screen_clicked); so are the pointer's press there (mouse, pen or
//   touch), its moves and its release (screen_pointer), which the page
//   gathers into drags (host/web/page.js).
// - The page's keys for the workbench's actions (as the window's:
//   host/common/action_key_press.h) and its side panel's buttons ask for
//   them (request_action). The clipboard is what was last pasted into the
//   page (the paste's key, the browser's Paste, the Paste box) or copied from
//   the program; a copy goes on to the system clipboard through the page.
//   The key list (key_list) is handed to the page's side panel. A pattern
//   file dropped on the page or chosen there is handed to the program to
//   open (request_open) once the page has put it in the working folder.
// - What the page's events ask of the program beyond keys is handed to it
//   at the next keyboard poll, never inside the page's event handlers
//   (host/common/program_requests.h).
// - Pacing as the window's: a keyboard poll that finds no key waits until
//   1/speed s has passed since the previous such poll, at the run speed of
//   the moment (platform/run_speed.h); a key arriving ends
//   the wait at once. While the screen stands still, up to half a second of
//   polls are served at once and their wait taken after them, the page
//   waking once for them all; what the program then draws is shown at the
//   time of the poll it follows, and a key or click from the page brings
//   the polls back to the present. Whatever the pace, the page gets the
//   browser back at least every 50 ms.
// - The text screen (host/common/text_screen.h) is drawn in the same canvas while
//   graphics are off, with a blinking cursor; lines are read with
//   host/common/line_input.h from the keyboard buffer.
// - A browser has no command interpreter: run_command() answers that it
//   could not be started (the program's own dir listings do not come
//   here).
// - finish() ends a recording (downloading it), stores the working folder
//   and has the page say that the program ended.
#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/script.h"

namespace lifebench {

struct WebOptions {
  KeyScript script;  // typed in front of the page's keys
};

std::unique_ptr<Host> make_web_host(WebOptions options);

}  // namespace lifebench
