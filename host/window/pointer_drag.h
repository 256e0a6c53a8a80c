// The window's mouse as the program's pointer (platform/program_link.h):
// presses, moves and releases of the mouse's buttons, already mapped to
// screen pixels, become clicks and pointer events.
//
// - A press of the left or the right button on the graphics screen starts
//   a drag: the left one is also a click (screen_clicked, as a click always
//   was), and the drag marks (`marking`) with the right button, or with the
//   left while Shift is held.
// - While it lasts, every move to another pixel is a move, wherever the
//   pointer is (beyond the window's edges too), and letting go of the
//   button that started it is the release, at the pointer's pixel. Other
//   buttons pressed meanwhile and moves with no drag are nothing.
// - A press of the middle button on the graphics screen starts a pan
//   instead: every move to another pixel while it is held pans the view by
//   the pixels moved (view_pan_by), and letting go ends it.
// - cancel() (the window lost the mouse or the keyboard) ends a drag still
//   held with its release where the pointer was last.
#pragma once

#include "host/common/program_requests.h"

namespace lifebench {

enum class MouseButton { left, right, middle, other };

class PointerDrag {
 public:
  explicit PointerDrag(ProgramRequests& requests) : requests_(requests) {}

  // `on_screen`: the press is on the graphics screen (not on the text
  // screen, not beside the picture).
  void press(MouseButton button, int x, int y, bool shift, bool on_screen);
  void move(int x, int y);
  void release(MouseButton button, int x, int y);
  void cancel();
  bool held() const { return button_ != MouseButton::other; }
  bool panning() const { return button_ == MouseButton::middle; }

 private:
  ProgramRequests& requests_;
  MouseButton button_ = MouseButton::other;  // other: no drag
  bool marking_ = false;
  int x_ = 0, y_ = 0;
};

}  // namespace lifebench
