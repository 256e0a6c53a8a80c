// The page around the program (lifebench.js and lifebench.wasm, built by
// scripts/web.sh): the canvas it draws into, the keys it reads, the working
// folder kept in the browser's storage (IndexedDB), the files listed beside
// the canvas, patterns dropped or chosen, and the pictures and recordings
// it downloads. The program calls Module.lb (host/web/web_host.cpp); the page
// calls the program's _lb_* functions with the page's events.
//
// The page's address is the command line: ?clock=N&keys=SCRIPT&rule=RULE
// &speed=N&world=WxH are given to the program as --clock, --keys, --rule,
// --speed and --world,
// ?pattern=NAME as the pattern file it opens; a link's #rle=PACKED&rule=
// &speed= (links.js) carries a pattern in the address itself.
//
// No traps: a file of the working folder can be deleted from the side
// panel; when the program ends, the page says why (its own words on
// standard error) and offers to start again without the address that
// ended it; a reload or closing the page after the user has worked the
// world asks first, since the world is not kept; the panel's key hands the
// keys to the side panel (Tab between its controls, Escape or the panel's
// key back to the program); once loaded, the page starts offline too (sw.js).
//
// For the workbench: a paste (the paste's key on the screen, the browser's
// own Paste, the Paste box) hands its text to the program with the paste
// action; the program's copy comes back through Module.lb.copy; the side
// panel's buttons, made from the program's table of actions (actions.js),
// ask for their actions by name; the mouse, a pen and touch
// on the canvas are the program's pointer; the key list is the program's.
//
// Parts of it live in modules of their own: the pointer (pointer.js), the
// GIF recording (recording.js), the screen's sizes and its pixels
// (screen.js), the actions' buttons and keys (actions.js), the on-screen
// keys (keybar.js), links (links.js), the side panel by keyboard
// (panelkeys.js), the working folder (folder.js) and a file's deletion
// there (deleting.js), what the page says when the program has ended
// (ended.js), and the run's status and controls (run_controls.js).
import { Recording } from './recording.js';
import { showKeyBar, startKeyBar } from './keybar.js';
import { workingFolder } from './folder.js';
import { startPointer } from './pointer.js';
import { showEnded } from './ended.js';
import { readLink, startCopyLink, unpackPattern } from './links.js';
import { isPanelKey, startPanelKeys } from './panelkeys.js';
import { actionRow, addActionButtons, isCtrlShiftLetter, readActionTable, showKeys } from './actions.js';
import { runControls } from './run_controls.js';
import { DARK, ROWS, STRIDE, WIDTH, unpackRows } from './screen.js';

const WORK = '/home/web_user/lifebench';  // the working folder
const LINK_FILE = '/tmp/link.rle';         // the pattern of the address's #rle=
const SAMPLES = '/samples';              // images/ as packed into lifebench.data

const canvas = document.getElementById('canvas');
canvas.width = WIDTH;
canvas.height = ROWS;
// desynchronized: the canvas's pictures go to the screen without waiting for
// the page's own frame, which halves what a changing canvas costs the page
// (headless Chromium drawing in software).
const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
const statusLine = document.getElementById('status');
context.fillStyle = '#000';
context.fillRect(0, 0, WIDTH, ROWS);

let FS = null;
let running = false;
let wake = null;        // ends the program's current wait
let codeBuffer = 0;     // the program's memory for a key's code name
let actionTable = null; // the program's table of actions (actions.js), once it runs
const output = [];      // the program's standard output, line by line
window.lifebenchOutput = output;
const errors = [];      // its standard error, the last few lines
let worked = false;     // the user gave the program a key or a click

function say(text) { statusLine.textContent = text; }

// --- the screen -------------------------------------------------------------

// The canvas's pixels, and the packed rows they were made from, as the
// program's picture of it last came.
const canvasPixels = new Uint32Array(WIDTH * ROWS).fill(DARK);
const canvasBits = new Uint8Array(STRIDE * ROWS);

// A canvas of its own holding a packed picture `height` rows high.
function pictureCanvas(heap, bits, height) {
  const c = document.createElement('canvas');
  c.width = WIDTH;
  c.height = height;
  const cx = c.getContext('2d', { alpha: false });
  const picture = cx.createImageData(WIDTH, height);
  unpackRows(heap, bits, 0, height, new Uint32Array(picture.data.buffer));
  cx.putImageData(picture, 0, 0);
  return c;
}

// The canvas's size, centred on black: the largest whole scale in device
// pixels that fits; or, where that would leave much of the space empty on a
// screen of fine pixels (a phone's), the whole space, still nearest-neighbour
// (page.css), its uneven pixels too small to see. Beside the key bar (a
// window wider than tall) the height limits it too; above it (upright), the
// width alone, the page scrolling to what lies below. The status line
// stands under it either way.
const area = document.getElementById('screen');
const keybar = document.getElementById('keybar');
const runStatus = document.getElementById('run-status');
function fit() {
  const dpr = window.devicePixelRatio || 1;
  const beside = getComputedStyle(area).flexDirection === 'row';
  const width = area.clientWidth - (beside && !keybar.hidden ? keybar.offsetWidth : 0);
  const height = beside ? area.clientHeight - runStatus.offsetHeight : Infinity;
  const exact = Math.min(width * dpr / WIDTH, height * dpr / ROWS);
  const whole = Math.floor(exact);
  const scale = whole >= 1 && (dpr < 2 || whole >= 0.75 * exact) ? whole : exact;
  canvas.style.width = `${Math.floor(WIDTH * scale) / dpr}px`;
  canvas.style.height = `${Math.floor(ROWS * scale) / dpr}px`;
}
window.addEventListener('resize', fit);
fit();

// --- downloads ----------------------------------------------------------------

function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

// lifebench-NNNN.png or .gif, numbered on from the last one this browser saved.
function numberedName(ext) {
  const n = Number(localStorage.getItem('lifebench-picture') || 0) + 1;
  localStorage.setItem('lifebench-picture', String(n));
  return `lifebench-${String(n).padStart(4, '0')}.${ext}`;
}

// --- the GIF recording ------------------------------------------------------------

let recording = null;  // the Recording (recording.js) while Shift-F12's lasts
let recordingName = '';  // the name it will be downloaded under

// --- what the program calls -------------------------------------------------------

const lb = {
  // Rows [y0, y1) of the canvas, from the program's packed picture of it
  // (ROWS rows).
  show(heap, bits, y0, y1) {
    // A row of the span that did not change has its pixels already.
    for (let y = y0; y < y1; ++y) {
      const row = heap.subarray(bits + y * STRIDE, bits + (y + 1) * STRIDE);
      const at = y * STRIDE;
      let same = true;
      for (let i = 0; i < STRIDE && same; ++i) same = row[i] === canvasBits[at + i];
      if (same) continue;
      canvasBits.set(row, at);
      unpackRows(heap, bits, y, y + 1, canvasPixels);
    }
    const rows = new Uint8ClampedArray(canvasPixels.buffer, y0 * WIDTH * 4, (y1 - y0) * WIDTH * 4);
    context.putImageData(new ImageData(rows, WIDTH, y1 - y0), 0, y0);
    // When the first picture came, for the benchmarks (bench/web_bench.py).
    if (window.lifebenchFirstFrame === undefined) {
      window.lifebenchFirstFrame = performance.now();
      // The files are kept once the program has drawn, not while it starts.
      setTimeout(keepForOffline, 500);
    }
  },
  title(text) { document.title = text; },
  wait(ms) {
    return new Promise((resolve) => {
      const done = () => { clearTimeout(timer); wake = null; resolve(); };
      const timer = setTimeout(done, ms);
      wake = done;
    });
  },
  // Answers the name it downloads under.
  downloadPng(heap, bits, height) {
    const name = numberedName('png');
    pictureCanvas(heap, bits, height).toBlob((blob) => download(blob, name), 'image/png');
    return name;
  },
  // A key script's snap: picture, written into the working folder at once.
  writePng(heap, bits, height, path) {
    try {
      const data = atob(pictureCanvas(heap, bits, height).toDataURL('image/png').split(',')[1]);
      FS.writeFile(path, Uint8Array.from(data, (c) => c.charCodeAt(0)));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  // Answers the name the recording will be downloaded under.
  gifStart() {
    recording = new Recording();
    recordingName = numberedName('gif');
    return recordingName;
  },
  gifFrame(heap, bits, height, ms) { if (recording) recording.add(heap, bits, height, ms); },
  // Answers whether a recording was downloaded.
  gifStop(ms) {
    const gif = recording && recording.finish(ms);
    if (gif) download(gif, recordingName);
    recording = null;
    return Boolean(gif);
  },
  // The program's copy: onto the system clipboard through the Clipboard
  // API, else the browser's copy command; the Paste box shows it either way.
  copy(text) {
    pasteBox.value = text;
    const copied = () => say('Copied the block to the clipboard as RLE.');
    const fallback = () => {
      pasteBox.select();
      let ok = false;
      try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
      if (ok) copied();
      else say('The browser keeps the clipboard to itself: the block is in the Paste box, to copy from there.');
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(copied, fallback);
    else fallback();
  },
  finished(status) {
    running = false;
    document.body.dataset.state = 'ended';
    folder.store();
    showEnded(status, errors, say);
  },
};

Object.assign(lb, runControls({
  module: () => Module,
  running: () => running,
  wake: () => { if (wake) wake(); },
  download,
  focus: () => canvas.focus(),
}));

// --- the working folder (folder.js) ---------------------------------------------

let folder = null;  // the working folder, once the program's file system is there

document.getElementById('chooser').addEventListener('change', async (e) => {
  for (const f of e.target.files) await folder.addFile(f);
  e.target.value = '';
  canvas.focus();
});
document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', async (e) => {
  e.preventDefault();
  document.body.classList.remove('dragging');
  if (!folder) return;
  for (const f of e.dataTransfer.files) await folder.addFile(f);
});
window.addEventListener('pagehide', () => { if (folder) folder.store(); });

// --- keys, the pointer and the workbench --------------------------------------------

function keyFlags(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
         (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0) | (e.repeat ? 16 : 0);
}
function keyChar(e) {
  const chars = [...e.key];
  return chars.length === 1 ? chars[0].codePointAt(0) : 0;
}
// The paste's key: the browser's own paste, which comes as a paste event.
function isPasteKey(e) { return isCtrlShiftLetter(e, actionRow(actionTable, 'paste').letter); }
// Types one key event into the program: `code` KeyboardEvent.code, `key`
// its character (0 for none), `flags` as keyFlags makes them.
function sendKey(down, code, key, flags) {
  Module.stringToUTF8(code, codeBuffer, 32);
  (down ? Module._lb_key_down : Module._lb_key_up)(codeBuffer, key, flags);
  if (down) worked = true;
  if (wake) wake();
}
function passKey(e, down) {
  if (!running) return;
  if (isPanelKey(e, actionTable.panel.letter)) {
    e.preventDefault();
    if (down && !e.repeat) panel.toggle();
    return;
  }
  if (panel.active()) {
    if (down && e.key === 'Escape') { e.preventDefault(); panel.back(); }
    return;
  }
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLTextAreaElement) return;
  // F11 (full screen) and the system's keys stay the browser's.
  if (e.code === 'F11' || e.metaKey || isPasteKey(e)) return;
  e.preventDefault();
  sendKey(down, e.code, keyChar(e), keyFlags(e));
}
window.addEventListener('keydown', (e) => passKey(e, true), true);
window.addEventListener('keyup', (e) => passKey(e, false), true);
window.addEventListener('blur', () => { if (running) Module._lb_focus_lost(); });
// A string for the program: UTF-8 in its memory, freed after `fn` took it.
function withString(text, fn) {
  const size = Module.lengthBytesUTF8(text) + 1;
  const p = Module._malloc(size);
  Module.stringToUTF8(text, p, size);
  try { fn(p); } finally { Module._free(p); }
  if (wake) wake();
}
function paste(text) {
  if (!running) return;
  worked = true;
  withString(text, Module._lb_paste);
}
function action(name) {
  if (!running) return;
  worked = true;
  withString(name, Module._lb_action);
}

// A paste anywhere but in another text field: the text goes to the program;
// in the Paste box it stays to be seen (in place of what the box held).
const pasteBox = document.getElementById('paste-box');
document.addEventListener('paste', (e) => {
  const inBox = e.target === pasteBox;
  if (!inBox && (e.target instanceof HTMLInputElement || e.target instanceof HTMLTextAreaElement)) return;
  const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
  e.preventDefault();
  if (inBox) pasteBox.value = text;
  paste(text);
});
document.getElementById('paste-button').addEventListener('click', () => { paste(pasteBox.value); canvas.focus(); });
// The side panel's buttons, once the program hands its table of actions.
function startActions() {
  actionTable = readActionTable(Module.UTF8ToString(Module._lb_action_table()));
  addActionButtons(actionTable, document.getElementById('actions'), (name) => {
    action(name);
    if (name === 'key-list') keyList.open = true;
    canvas.focus();
  });
  showKeys(actionTable, document);
}

// The key list beside the screen: the program's, read again while it is open.
const keyList = document.getElementById('keys');
function showKeyList() {
  if (!running || !keyList.open) return;
  const p = Module._lb_key_list();
  document.getElementById('key-list').textContent = p ? Module.UTF8ToString(p) : '';
}
// Open, the list widens the side panel to its 79 columns.
keyList.addEventListener('toggle', () => {
  document.body.classList.toggle('keys-open', keyList.open);
  fit();
  showKeyList();
});
setInterval(showKeyList, 2000);

// The pointer on the canvas (pointer.js): the program's clicks and drags.
startPointer(canvas, {
  running: () => running,
  press() { worked = true; },
  click: (x, y) => Module._lb_click(x, y),
  pointer(kind, x, y, marking) {
    Module._lb_pointer(kind, x, y, marking ? 1 : 0);
    if (wake) wake();
  },
});

// --- the side panel by keyboard ------------------------------------------------------

const panel = startPanelKeys(document.getElementById('side'), canvas, () => Module._lb_focus_lost());

// --- links -------------------------------------------------------------------------------

startCopyLink(() => (running ? Module.UTF8ToString(Module._lb_pattern_text()) : null),
              () => String(Module._lb_run_speed()), say);

// --- the on-screen keys ----------------------------------------------------------------

showKeyBar(keybar, document.getElementById('keys-shown'), fit);
startKeyBar(keybar, document.getElementById('typing'), (down, code, key, flags) => {
  if (running) sendKey(down, code, key, flags);
});

// --- leaving the page --------------------------------------------------------------------

// The world, the stamp, the rule and the speed live only in the running
// program: once the user has worked it, a reload or closing the page asks
// first (the browser's own question).
window.addEventListener('beforeunload', (e) => {
  if (!running || !worked) return;
  e.preventDefault();
  e.returnValue = '';
});

// --- offline ------------------------------------------------------------------------------

// The service worker keeps the page's files, so that it starts offline once
// it has been loaded (browsers allow one only on https: and this machine).
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`lifebench: no offline copy: ${e}`));
}

// --- start-up ----------------------------------------------------------------------

// The query's options, and a link's rule and speed beside its pattern.
const params = new URLSearchParams(location.search);
const link = readLink(location.hash);
const options = new Map();
for (const name of ['clock', 'keys', 'rule', 'speed', 'world']) if (params.has(name)) options.set(name, params.get(name));
for (const name of ['rule', 'speed']) if (link[name] !== null) options.set(name, link[name]);
const args = [...options].map(([name, value]) => `--${name}=${value}`);
// The pattern: a link's, or ?pattern=NAME, a file of the working folder or
// a sample, found as "Read stamp from disk" finds a typed name.
const linkText = link.rle === null ? null : unpackPattern(link.rle);
let startNote = '';  // what the status says about the start besides
if (!linkText && params.has('pattern')) args.push('--', params.get('pattern'));
// A link's pattern is read from a file of its own, outside the working folder.
function readLinkPattern() {
  Module.addRunDependency('link-pattern');
  linkText.then((text) => {
    FS.writeFile(LINK_FILE, text);
    args.push('--', LINK_FILE);
  }, (e) => {
    startNote = ` The link's pattern could not be read (${e.message}): started without it.`;
  }).finally(() => Module.removeRunDependency('link-pattern'));
}

window.Module = {
  arguments: args,
  lb,
  print(line) { output.push(line); console.log(line); },
  printErr(line) {
    console.warn(line);
    errors.push(line);
    if (errors.length > 6) errors.shift();
    if (line.startsWith('lifebench')) say(line);
  },
  preRun: [() => {
    FS = Module.FS;
    FS.mkdirTree(WORK);
    folder = workingFolder(FS, WORK, SAMPLES, {
      say,
      download,
      open: (name) => { if (running) withString(name, Module._lb_open); },
    });
    folder.keepTemporaryFilesOut();
    FS.mount(FS.filesystems.IDBFS, {}, WORK);
    Module.addRunDependency('working-folder');
    FS.syncfs(true, (err) => {
      if (err) say(`The working folder could not be read: ${err}`);
      folder.sweep();
      Module.removeRunDependency('working-folder');
    });
    if (linkText) readLinkPattern();
  }],
  onRuntimeInitialized() {
    folder.copySamples();
    FS.chdir(WORK);
    codeBuffer = Module._malloc(32);
    startActions();
    folder.watch();
    setInterval(folder.watch, 1000);
    running = true;
    document.body.dataset.state = 'running';
    say(`Running. Keys go to the program; ? or / opens the menus.${startNote}`);
    canvas.focus();
  },
  onExit(status) { if (running) lb.finished(status); },
};
const program = document.createElement('script');
program.src = document.documentElement.dataset.program;
document.body.append(program);
