// The pointer on the canvas, as canvas pixels (the program counts the
// graphics screen from the canvas's second row). A press of the left
// button (a touch, a pen) or the right one starts a drag that follows the
// pointer until it lets go, beyond the canvas too; the left is also a click.
//
// `program` answers running(), and takes press() (the user worked the
// world), click(x, y) and pointer(kind, x, y, marking): kind 0 press, 1
// move, 2 release.
import { ROWS, WIDTH } from './screen.js';

export function startPointer(canvas, program) {
  let drag = null;  // { id, marking, x, y }
  function canvasPixel(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * WIDTH / r.width), Math.floor((e.clientY - r.top) * ROWS / r.height)];
  }
  function pointer(kind, x, y) { program.pointer(kind, x, y, drag.marking); }
  canvas.addEventListener('pointerdown', (e) => {
    if (!program.running() || drag || (e.button !== 0 && e.button !== 2)) return;
    e.preventDefault();
    canvas.focus();
    const [x, y] = canvasPixel(e);
    drag = { id: e.pointerId, marking: e.button === 2 || (e.shiftKey && e.pointerType !== 'touch'), x, y };
    canvas.setPointerCapture(e.pointerId);
    program.press();
    if (e.button === 0) program.click(x, y);
    pointer(0, x, y);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!program.running() || !drag || e.pointerId !== drag.id) return;
    const [x, y] = canvasPixel(e);
    if (x === drag.x && y === drag.y) return;
    Object.assign(drag, { x, y });
    pointer(1, x, y);
  });
  function release(e) {
    if (!program.running() || !drag || e.pointerId !== drag.id) return;
    if (e.type === 'pointerup') [drag.x, drag.y] = canvasPixel(e);
    pointer(2, drag.x, drag.y);
    drag = null;
  }
  for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) canvas.addEventListener(kind, release);
  // The right button's menu, and the middle button's paste of the X
  // selection (Chromium on Linux), are not the canvas's.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mouseup', (e) => { if (e.button === 1) e.preventDefault(); });
}
