// The X clipboard (the CLIPBOARD selection) read through the X server
// itself, whatever its size: a large text comes in pieces (the INCR
// transfer, which SDL's own reading does not take, so that a paste of a
// few megabytes read as no text), and every byte of it is kept, a NUL
// among them, so that the paste refuses such a text as the headless one
// does instead of cutting it there. Xlib is the copy SDL's X11 driver has
// loaded; the program does not link it.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <optional>
#include <string>

namespace lifebench {

// The clipboard's text (UTF8_STRING, else STRING) as the window `window`
// on `display` asks for it, at most `limit` bytes. Nothing, with the
// reason in `why` ("" when the clipboard simply holds no text), when no
// text comes within a few seconds, the text is larger than `limit`, or
// Xlib cannot be found.
std::optional<std::string> x11_clipboard_text(Display* display, Window window, std::size_t limit, std::string& why);

// The window that owns the clipboard now (None when none does, or Xlib
// cannot be found): after a copy, SDL's own, whose text SDL answers
// itself, while the program waits here for no one.
Window x11_clipboard_owner(Display* display);

}  // namespace lifebench
