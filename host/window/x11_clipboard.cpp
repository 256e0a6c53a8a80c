#include "host/window/x11_clipboard.h"

#include <X11/Xatom.h>
#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "platform/byte_size.h"

namespace lifebench {
namespace {

// The Xlib functions used here, from the copy SDL has loaded.
struct xlib {
  decltype(&XInternAtom) intern_atom = nullptr;
  decltype(&XGetSelectionOwner) selection_owner = nullptr;
  decltype(&XConvertSelection) convert_selection = nullptr;
  decltype(&XCheckTypedWindowEvent) check_event = nullptr;
  decltype(&XGetWindowProperty) get_property = nullptr;
  decltype(&XDeleteProperty) delete_property = nullptr;
  decltype(&XGetWindowAttributes) attributes = nullptr;
  decltype(&XSelectInput) select_input = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XFree) free = nullptr;
};

template <class F>
void look_up(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
}

bool loaded(xlib& x) {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  look_up(lib, "XInternAtom", x.intern_atom);
  look_up(lib, "XGetSelectionOwner", x.selection_owner);
  look_up(lib, "XConvertSelection", x.convert_selection);
  look_up(lib, "XCheckTypedWindowEvent", x.check_event);
  look_up(lib, "XGetWindowProperty", x.get_property);
  look_up(lib, "XDeleteProperty", x.delete_property);
  look_up(lib, "XGetWindowAttributes", x.attributes);
  look_up(lib, "XSelectInput", x.select_input);
  look_up(lib, "XFlush", x.flush);
  look_up(lib, "XFree", x.free);
  dlclose(lib);  // SDL keeps Xlib loaded while the window is open
  return x.intern_atom && x.selection_owner && x.convert_selection && x.check_event && x.get_property &&
         x.delete_property && x.attributes && x.select_input && x.flush && x.free;
}

using clock = std::chrono::steady_clock;
// How long the owner of the selection may take to answer, and between two
// pieces of a large text.
constexpr std::chrono::seconds kPatience{3};

// Waits for an event of `type` on `window` (SelectionNotify, PropertyNotify
// for `property` with `state`); false when none comes in time.
bool wait_for(const xlib& x, Display* d, Window window, int type, XEvent& ev, Atom property = None,
              int state = PropertyNewValue) {
  const auto end = clock::now() + kPatience;
  while (clock::now() < end) {
    while (x.check_event(d, window, type, &ev)) {
      if (type != PropertyNotify) return true;
      if (ev.xproperty.atom == property && ev.xproperty.state == state) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The property's bytes, appended to `out`, and its type; false when it
// cannot be read.
bool take_property(const xlib& x, Display* d, Window window, Atom property, std::string& out, Atom& type) {
  long offset = 0;
  for (;;) {
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.get_property(d, window, property, offset, 1 << 20, False, AnyPropertyType, &type, &format, &items, &after,
                       &data) != Success)
      return false;
    const std::size_t bytes = items * static_cast<std::size_t>(format / 8);
    if (data) {
      out.append(reinterpret_cast<const char*>(data), bytes);
      x.free(data);
    }
    if (after == 0) return true;
    offset += static_cast<long>(bytes / 4);
  }
}

std::string too_large(std::size_t limit) { return "the clipboard holds more than the " + byte_size(limit) + " a pattern may have"; }

}  // namespace

Window x11_clipboard_owner(Display* d) {
  xlib x;
  if (!loaded(x)) return None;
  return x.selection_owner(d, x.intern_atom(d, "CLIPBOARD", False));
}

std::optional<std::string> x11_clipboard_text(Display* d, Window window, std::size_t limit, std::string& why) {
  why.clear();
  xlib x;
  if (!loaded(x)) {
    why = "the X library cannot be found";
    return std::nullopt;
  }
  const Atom clipboard = x.intern_atom(d, "CLIPBOARD", False);
  const Atom utf8 = x.intern_atom(d, "UTF8_STRING", False);
  const Atom incr = x.intern_atom(d, "INCR", False);
  const Atom into = x.intern_atom(d, "LIFEBENCH_PASTE", False);
  if (x.selection_owner(d, clipboard) == None) return std::nullopt;
  // The pieces of a large text are announced as the property changes.
  XWindowAttributes attributes;
  if (x.attributes(d, window, &attributes)) x.select_input(d, window, attributes.your_event_mask | PropertyChangeMask);

  for (const Atom target : {utf8, static_cast<Atom>(XA_STRING)}) {
    x.delete_property(d, window, into);
    x.convert_selection(d, clipboard, target, into, window, CurrentTime);
    x.flush(d);
    XEvent ev;
    if (!wait_for(x, d, window, SelectionNotify, ev)) {
      why = "the clipboard's owner did not answer";
      return std::nullopt;
    }
    if (ev.xselection.property == None) continue;  // not as this target
    std::string text;
    Atom type = None;
    if (!take_property(x, d, window, into, text, type)) return std::nullopt;
    if (type != incr) {
      x.delete_property(d, window, into);
      x.flush(d);
      if (text.size() > limit) {
        why = too_large(limit);
        return std::nullopt;
      }
      if (text.empty()) return std::nullopt;
      return text;
    }
    // INCR: each piece is put in the property once it has been deleted;
    // an empty one ends the text. The changes told so far (the INCR
    // property's own) are no piece.
    text.clear();
    while (x.check_event(d, window, PropertyNotify, &ev)) {
    }
    x.delete_property(d, window, into);
    x.flush(d);
    for (;;) {
      if (!wait_for(x, d, window, PropertyNotify, ev, into)) {
        why = "the clipboard's text stopped coming";
        return std::nullopt;
      }
      const std::size_t had = text.size();
      if (!take_property(x, d, window, into, text, type)) return std::nullopt;
      x.delete_property(d, window, into);
      x.flush(d);
      if (text.size() == had) break;
      if (text.size() > limit) {
        // The rest is not asked for: the owner gives up on it.
        why = too_large(limit);
        return std::nullopt;
      }
    }
    if (text.empty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

}  // namespace lifebench
