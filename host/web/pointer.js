// The pointer on the canvas, as canvas pixels (the program counts the
// graphics screen from the canvas's second row). A press of the left
// button (a touch, a pen) or the right one starts a drag that follows the
// pointer until it lets go, beyond the canvas too; the left is also a click.
//
// The wheel zooms the view a level in or out about the pointer; a drag
// with the middle button pans it. Two fingers on the canvas move it too:
// drawn apart or together they zoom it a level in or out about the point
// between them each time the distance between them has grown or shrunk by
// half again; moved together they pan it, the picture following them. So that a pinch never draws, a
// finger's touch waits a moment (TOUCH_WAIT) for a second one before it
// starts its drag, unless it moves or lifts first; a finger that stays once
// the other lifted does nothing until it lifts too.
//
// `program` answers running(), and takes press() (the user worked the
// world), click(x, y), pointer(kind, x, y, marking): kind 0 press, 1
// move, 2 release, 3 hover (a mouse or pen moved with no button held,
// which a paste in hand follows); zoom(x, y, steps) and pan(dx, dy).
import { ROWS, WIDTH } from './screen.js';

const TOUCH_WAIT = 150;  // ms a touch waits for a second finger
const TOUCH_SLOP = 6;    // CSS pixels a waiting finger may move and still wait
const PINCH_STEP = 1.5;  // the distance's growth (or shrinking) for one zoom level

export function startPointer(canvas, program) {
  let drag = null;     // { id, marking, x, y, touch }
  let waiting = null;  // a touch not yet a drag: { id, x, y, clientX, clientY, timer }
  const touches = new Map();  // every finger on the canvas: pointerId -> { x, y } in CSS pixels
  let gesture = null;  // two fingers: { ids, distance, midX, midY, restX, restY }
  let spent = false;   // fingers that were a gesture are still down: they do nothing

  function canvasPixel(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * WIDTH / r.width), Math.floor((e.clientY - r.top) * ROWS / r.height)];
  }
  function pointer(kind, x, y) { program.pointer(kind, x, y, drag ? drag.marking : false); }
  const hover = { x: -1, y: -1 };  // where the mouse was last told hovering
  function startDrag(id, x, y, marking, click, touch) {
    drag = { id, marking, x, y, touch };
    program.press();
    if (click) program.click(x, y);
    pointer(0, x, y);
  }
  function startWaitingDrag() {
    const w = waiting;
    clearTimeout(w.timer);
    waiting = null;
    startDrag(w.id, w.x, w.y, false, true, true);
  }

  let panning = null;  // a middle-button drag: { id, x, y, restX, restY }
  // A pan by (dx, dy) CSS pixels: whole canvas pixels, the rest kept in
  // `by` for the next move.
  function panBy(by, dx, dy) {
    const r = canvas.getBoundingClientRect();
    by.restX += dx * WIDTH / r.width;
    by.restY += dy * ROWS / r.height;
    const x = Math.trunc(by.restX), y = Math.trunc(by.restY);
    if (!x && !y) return;
    by.restX -= x;
    by.restY -= y;
    program.pan(x, y);
  }

  // --- two fingers ---
  function middle() {
    const [a, b] = gesture.ids.map((id) => touches.get(id));
    return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, distance: Math.hypot(a.x - b.x, a.y - b.y) };
  }
  function startGesture() {
    if (waiting) {
      clearTimeout(waiting.timer);
      waiting = null;
    }
    if (drag && drag.touch) {
      pointer(2, drag.x, drag.y);
      drag = null;
    }
    gesture = { ids: [...touches.keys()].slice(0, 2), restX: 0, restY: 0 };
    const m = middle();
    Object.assign(gesture, { distance: Math.max(m.distance, 1), midX: m.x, midY: m.y });
    spent = true;
  }
  function moveGesture() {
    const m = middle();
    const r = canvas.getBoundingClientRect();
    const perX = WIDTH / r.width, perY = ROWS / r.height;  // canvas pixels a CSS pixel
    panBy(gesture, m.x - gesture.midX, m.y - gesture.midY);
    gesture.midX = m.x;
    gesture.midY = m.y;
    let steps = 0;
    while (m.distance >= gesture.distance * PINCH_STEP) { gesture.distance *= PINCH_STEP; ++steps; }
    while (m.distance <= gesture.distance / PINCH_STEP) { gesture.distance /= PINCH_STEP; --steps; }
    if (steps) program.zoom(Math.floor((m.x - r.left) * perX), Math.floor((m.y - r.top) * perY), steps);
  }

  canvas.addEventListener('pointerdown', (e) => {
    if (!program.running()) return;
    if (e.pointerType === 'touch') {
      e.preventDefault();
      touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
      canvas.setPointerCapture(e.pointerId);
      if (touches.size === 2 && !gesture) startGesture();
      if (touches.size > 1 || spent || drag) return;
      canvas.focus();
      const [x, y] = canvasPixel(e);
      waiting = { id: e.pointerId, x, y, clientX: e.clientX, clientY: e.clientY,
                  timer: setTimeout(() => { if (waiting) startWaitingDrag(); }, TOUCH_WAIT) };
      return;
    }
    if (e.button === 1 && !drag && !panning) {
      // Neither prevented nor captured here: either keeps the mouseup below
      // from the canvas, and lets the middle button's paste through.
      panning = { id: e.pointerId, x: e.clientX, y: e.clientY, restX: 0, restY: 0 };
      return;
    }
    if (drag || (e.button !== 0 && e.button !== 2)) return;
    e.preventDefault();
    canvas.focus();
    const [x, y] = canvasPixel(e);
    canvas.setPointerCapture(e.pointerId);
    startDrag(e.pointerId, x, y, e.button === 2 || e.shiftKey, e.button === 0, false);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!program.running()) return;
    if (touches.has(e.pointerId)) touches.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (gesture) {
      if (gesture.ids.includes(e.pointerId)) moveGesture();
      return;
    }
    if (panning && e.pointerId === panning.id) {
      panBy(panning, e.clientX - panning.x, e.clientY - panning.y);
      Object.assign(panning, { x: e.clientX, y: e.clientY });
      return;
    }
    if (waiting && e.pointerId === waiting.id) {
      if (Math.hypot(e.clientX - waiting.clientX, e.clientY - waiting.clientY) <= TOUCH_SLOP) return;
      startWaitingDrag();
    }
    if (!drag) {
      // A mouse or pen moved with no button held: a paste in hand follows it.
      if (e.pointerType !== 'touch' && e.buttons === 0) {
        const [hx, hy] = canvasPixel(e);
        if (hx !== hover.x || hy !== hover.y) {
          Object.assign(hover, { x: hx, y: hy });
          pointer(3, hx, hy);
        }
      }
      return;
    }
    if (e.pointerId !== drag.id) return;
    const [x, y] = canvasPixel(e);
    if (x === drag.x && y === drag.y) return;
    Object.assign(drag, { x, y });
    pointer(1, x, y);
  });
  function release(e) {
    if (panning && e.pointerId === panning.id) panning = null;
    const finger = touches.delete(e.pointerId);
    if (gesture && gesture.ids.includes(e.pointerId)) gesture = null;
    if (finger && touches.size === 0) spent = false;
    if (!program.running()) return;
    // A touch lifted before it became a drag: a tap.
    if (waiting && e.pointerId === waiting.id) startWaitingDrag();
    if (!drag || e.pointerId !== drag.id) return;
    if (e.type === 'pointerup') [drag.x, drag.y] = canvasPixel(e);
    pointer(2, drag.x, drag.y);
    drag = null;
  }
  for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) canvas.addEventListener(kind, release);
  // A wheel's notch is a level (about 100 pixels of a wheel's scrolling;
  // a touchpad's small scrolls add up to one).
  let wheelRest = 0;
  canvas.addEventListener('wheel', (e) => {
    if (!program.running()) return;
    e.preventDefault();
    wheelRest += e.deltaMode === 0 ? e.deltaY : e.deltaY * 100;
    const steps = Math.trunc(wheelRest / 100) || (Math.abs(wheelRest) >= 50 ? Math.sign(wheelRest) : 0);
    if (!steps) return;
    wheelRest = 0;
    const [x, y] = canvasPixel(e);
    program.zoom(x, y, -steps);
  }, { passive: false });
  // The right button's menu, and the middle button's paste of the X
  // selection (Chromium on Linux), are not the canvas's.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mouseup', (e) => { if (e.button === 1) e.preventDefault(); });
  // Nor the middle button's scrolling (some systems scroll the page while it is held).
  canvas.addEventListener('mousedown', (e) => { if (e.button === 1) e.preventDefault(); });
}
