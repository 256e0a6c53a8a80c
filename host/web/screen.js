// The program's screen as the page holds it: its sizes, and the one
// converter from the program's packed pictures (a bit a pixel, the
// leftmost pixel of each byte in its top bit, as platform/screen.h keeps
// them) to pixels, used by the canvas, the pictures and the recording.

export const WIDTH = 720;          // pixels a row
export const ROWS = 350;           // the canvas's rows: the text screen's; the graphics screen one row down
export const STRIDE = WIDTH / 8;   // bytes a packed row
export const LIT = 0xffffffff, DARK = 0xff000000;  // canvas pixels, RGBA as little-endian words

// The eight pixels of every byte, for each kind of array and pair of
// values asked for: a lookup a byte instead of a test a bit.
const tables = new Map();
function pixelsOfBytes(Kind, on, off) {
  const key = `${Kind.name} ${on} ${off}`;
  let table = tables.get(key);
  if (!table) {
    table = new Kind(256 * 8);
    for (let b = 0; b < 256; ++b)
      for (let x = 0; x < 8; ++x) table[b * 8 + x] = b & (0x80 >> x) ? on : off;
    tables.set(key, table);
  }
  return table;
}

// Rows [y0, y1) of the packed picture at `bits` in `heap` into `into`, a
// typed array WIDTH values a row (row y from y * WIDTH): `on` for a lit
// pixel, `off` for a dark one.
export function unpackRows(heap, bits, y0, y1, into, on = LIT, off = DARK) {
  const table = pixelsOfBytes(into.constructor, on, off);
  for (let y = y0; y < y1; ++y) {
    let p = y * WIDTH;
    const row = bits + y * STRIDE;
    for (let i = 0; i < STRIDE; ++i, p += 8) {
      const t = heap[row + i] * 8;
      into[p] = table[t]; into[p + 1] = table[t + 1]; into[p + 2] = table[t + 2]; into[p + 3] = table[t + 3];
      into[p + 4] = table[t + 4]; into[p + 5] = table[t + 5]; into[p + 6] = table[t + 6]; into[p + 7] = table[t + 7];
    }
  }
}
