// The GIF recording of Shift-F12 (gifenc): the frames the program hands
// over, packed pictures WIDTH pixels wide (leftmost pixel in a byte's top
// bit), each shown until the next one comes (2 cs at least), the whole
// handed to `done` as a GIF Blob when the recording stops.
import { GIFEncoder } from './gifenc.esm.js';
import { WIDTH, unpackRows } from './screen.js';

const PALETTE = [[0, 0, 0], [255, 255, 255]];

// A frame as the palette's indices: 1 lit, 0 dark.
function indexFrame(heap, bits, height) {
  const frame = new Uint8Array(WIDTH * height);
  unpackRows(heap, bits, 0, height, frame, 1, 0);
  return frame;
}

export class Recording {
  constructor() {
    this.encoder = GIFEncoder();
    this.frame = null;  // the frame kept last, which waits for its delay
    this.height = 0;
    this.ms = 0;
  }

  // Writes the frame kept last, shown until `ms`.
  writeKept(ms) {
    const delay = Math.max(20, Math.round((ms - this.ms) / 10) * 10);
    this.encoder.writeFrame(this.frame, WIDTH, this.height, { palette: PALETTE, delay, repeat: 0 });
  }

  add(heap, bits, height, ms) {
    if (this.frame) this.writeKept(ms);
    Object.assign(this, { frame: indexFrame(heap, bits, height), height, ms });
  }

  // The GIF, or null when no frame came.
  finish(ms) {
    if (!this.frame) return null;
    this.writeKept(ms);
    this.encoder.finish();
    return new Blob([this.encoder.bytes()], { type: 'image/gif' });
  }
}
