/*
 * Follows one button from press to release: button_ holds the drag's state, and x_, y_ the last
 * pixel, from which pans are measured.
 */
#include "host/window/pointer_drag.h"

namespace lifebench {

void PointerDrag::press(MouseButton button, int x, int y, bool shift, bool on_screen) {
  if (held() || button == MouseButton::other || !on_screen) return;
  button_ = button;
  // Fixed for the whole drag, even if Shift is let go midway.
  marking_ = button == MouseButton::right || shift;
  x_ = x;
  y_ = y;
  if (panning()) return;
  if (button == MouseButton::left) requests_.click(x, y);
  requests_.pointer({PointerEvent::Kind::press, x, y, marking_});
}

void PointerDrag::move(int x, int y) {
  if (!held() || (x == x_ && y == y_)) return;
  // Must come before x_, y_ change: (10, 5) to (13, 4) pans by (3, -1).
  if (panning()) requests_.pan_by(x - x_, y - y_);
  x_ = x;
  y_ = y;
  if (panning()) return;
  requests_.pointer({PointerEvent::Kind::move, x, y, marking_});
}

void PointerDrag::release(MouseButton button, int x, int y) {
  if (!held() || button != button_) return;
  if (panning()) {
    if (x != x_ || y != y_) requests_.pan_by(x - x_, y - y_);
    button_ = MouseButton::other;
    return;
  }
  x_ = x;
  y_ = y;
  button_ = MouseButton::other;
  requests_.pointer({PointerEvent::Kind::release, x, y, marking_});
}

void PointerDrag::cancel() {
  // Releasing at the last pixel ends a pan without moving the view further.
  if (held()) release(button_, x_, y_);
}

}  // namespace lifebench
