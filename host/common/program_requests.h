// What a host's events ask of the program beyond keys (clicks, pointer
// events, actions, pattern files to open: platform/program_link.h), held from the event that
// brought them until the host hands them over at a keyboard poll. So the
// program's targets never run inside the host's handling of an event (an
// SDL event loop, a browser's event handler), where one that waits (for a
// line typed at a prompt, say) would wait inside it.
//
// deliver() hands them over one at a time in the order they came: a click
// to screen_clicked, a pointer event to screen_pointer, an action to
// request_action, a file to request_open, a zoom to view_zoom_at, a pan to
// view_pan_by. A target that polls the keyboard meanwhile (a prompt,
// say) may deliver again: the requests after its own then go on in order
// from there.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <variant>

#include "platform/program_link.h"

namespace lifebench {

class ProgramRequests {
 public:
  void click(int x, int y) { held_.push_back(Click{x, y}); }
  void pointer(const PointerEvent& event) { held_.push_back(event); }
  void action(Action action) { held_.push_back(action); }
  void open(std::string path) { held_.push_back(Open{std::move(path)}); }
  void zoom_at(int x, int y, int steps) { held_.push_back(Zoom{x, y, steps}); }
  void pan_by(int dx, int dy) { held_.push_back(Pan{dx, dy}); }
  bool empty() const { return held_.empty(); }
  void deliver();

 private:
  struct Click {
    int x, y;
  };
  struct Open {
    std::string path;
  };
  struct Zoom {
    int x, y, steps;
  };
  struct Pan {
    int dx, dy;
  };
  std::deque<std::variant<Click, PointerEvent, Action, Open, Zoom, Pan>> held_;
};

}  // namespace lifebench
