// The program's screen as the page holds it: its sizes, and the one
// converter from the program's packed pictures (a bit a pixel, the
// leftmost pixel of each byte in its top bit, as platform/screen.h keeps
// them) to pixels, used by the canvas, the pictures and the recording.

export const WIDTH = 720;          // pixels a row
export const ROWS = 350;           // the canvas's rows: the text screen's; the graphics screen one row down
export const STRIDE = WIDTH / 8;   // bytes a packed row
export const LIT = 0xffffffff, DARK = 0xff000000;  // canvas pixels, RGBA as little-endian words

// Rows [y0, y1) of the packed picture at `bits` in `heap` into `into`, an
// array WIDTH values a row (row y from y * WIDTH): `on` for a lit pixel,
// `off` for a dark one.
export function unpackRows(heap, bits, y0, y1, into, on = LIT, off = DARK) {
  for (let y = y0; y < y1; ++y) {
    let p = y * WIDTH;
    const row = bits + y * STRIDE;
    for (let i = 0; i < STRIDE; ++i) {
      const b = heap[row + i];
      for (let m = 0x80; m; m >>= 1) into[p++] = b & m ? on : off;
    }
  }
}
