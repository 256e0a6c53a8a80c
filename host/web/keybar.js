// The on-screen key bar, for a phone or tablet without a keyboard: the keys
// the program needs that a touch keyboard lacks or hides (/, ?, Escape,
// Enter, the arrows, Shift for the cursor's Shift-arrows, Alt-X, Space),
// and "abc", which brings up the device's keyboard for letters and names.
//
// Each key goes to the program as the page's key event of the same key on
// a US keyboard would: KeyboardEvent.code, its character and its
// modifiers (keyFlags in page.js). Shift is latched: tapped once, it holds
// for the keys that follow (the cursor walks with Shift-arrows), until it
// is tapped again. An arrow held down repeats, as a keyboard's does.

const SHIFT = 1, ALT = 4, REPEAT = 16;
const FIRST_REPEAT_MS = 400, REPEAT_MS = 60;

// The US keyboard's key for a character: its code, and whether Shift is held.
const US_SHIFTED = { '!': '1', '@': '2', '#': '3', $: '4', '%': '5', '^': '6', '&': '7', '*': '8', '(': '9', ')': '0' };
const US_PUNCTUATION = {
  ' ': ['Space'], '-': ['Minus'], _: ['Minus', true], '=': ['Equal'], '+': ['Equal', true],
  '[': ['BracketLeft'], '{': ['BracketLeft', true], ']': ['BracketRight'], '}': ['BracketRight', true],
  '\\': ['Backslash'], '|': ['Backslash', true], ';': ['Semicolon'], ':': ['Semicolon', true],
  "'": ['Quote'], '"': ['Quote', true], ',': ['Comma'], '<': ['Comma', true], '.': ['Period'],
  '>': ['Period', true], '/': ['Slash'], '?': ['Slash', true], '`': ['Backquote'], '~': ['Backquote', true],
};
export function usKey(c) {
  if (/^[a-z]$/.test(c)) return { code: `Key${c.toUpperCase()}`, shift: false };
  if (/^[A-Z]$/.test(c)) return { code: `Key${c}`, shift: true };
  if (/^[0-9]$/.test(c)) return { code: `Digit${c}`, shift: false };
  if (US_SHIFTED[c]) return { code: `Digit${US_SHIFTED[c]}`, shift: true };
  const p = US_PUNCTUATION[c];
  return p ? { code: p[0], shift: !!p[1] } : { code: '', shift: false };
}

// Shows the key bar at first on a touch screen; the check box `shown`
// shows or hides it, the choice kept in this browser. `laidOut` is called
// as it comes and goes.
export function showKeyBar(bar, shown, laidOut) {
  const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  document.body.classList.toggle('touch', touch);
  const show = (on) => {
    bar.hidden = !on;
    shown.checked = on;
    laidOut();
  };
  shown.addEventListener('change', () => {
    localStorage.setItem('lifebench-keys-shown', shown.checked ? '1' : '0');
    show(shown.checked);
  });
  show((localStorage.getItem('lifebench-keys-shown') ?? (touch ? '1' : '0')) === '1');
}

// The key bar in `bar` (its buttons carry data-code, data-key, data-shift,
// data-alt), sending through send(down, code, key, flags). `typing` is the
// text field behind "abc".
export function startKeyBar(bar, typing, send) {
  const shiftKey = bar.querySelector('#shift-key');
  let shifted = false;
  let repeat = null;

  function flagsOf(button) {
    return (shifted || 'shift' in button.dataset ? SHIFT : 0) | ('alt' in button.dataset ? ALT : 0);
  }
  function keyOf(button) { return button.dataset.key ? button.dataset.key.codePointAt(0) : 0; }
  function stopRepeat() {
    if (repeat) clearTimeout(repeat);
    repeat = null;
  }
  function press(button) {
    const { code } = button.dataset;
    send(true, code, keyOf(button), flagsOf(button));
    if (!code.startsWith('Arrow')) return;
    const again = () => {
      send(true, code, 0, flagsOf(button) | REPEAT);
      repeat = setTimeout(again, REPEAT_MS);
    };
    repeat = setTimeout(again, FIRST_REPEAT_MS);
  }
  function release(button) {
    stopRepeat();
    send(false, button.dataset.code, keyOf(button), flagsOf(button));
  }

  for (const button of bar.querySelectorAll('button[data-code]')) {
    let down = false;
    // Pressed at once, not at the click: the key goes down with the finger,
    // and the focus (and the device's keyboard, if it is up) stays where it is.
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      button.setPointerCapture?.(e.pointerId);
      down = true;
      button.classList.add('down');
      press(button);
    });
    const up = () => {
      if (!down) return;
      down = false;
      button.classList.remove('down');
      release(button);
    };
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    button.addEventListener('lostpointercapture', up);
  }
  shiftKey.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    shifted = !shifted;
    shiftKey.setAttribute('aria-pressed', String(shifted));
  });

  startTyping(bar.querySelector('#type-key'), typing, send);
}

// "abc": the device's keyboard, through a text field that is always kept
// holding one blank, so that Backspace has something to delete. What the
// field is given goes to the program key by key; Enter, Backspace, Escape,
// Tab and the arrows typed into it go as keys.
const KEPT = ' ';
function startTyping(button, typing, send) {
  typing.value = KEPT;
  button.addEventListener('pointerdown', (e) => e.preventDefault());
  // The device's keyboard comes up only for a focus given within a tap.
  button.addEventListener('click', () => {
    typing.focus();
    typing.setSelectionRange(KEPT.length, KEPT.length);
  });
  const typeChar = (c) => {
    const { code, shift } = usKey(c);
    const flags = shift ? SHIFT : 0;
    send(true, code, c.codePointAt(0), flags);
    send(false, code, c.codePointAt(0), flags);
  };
  const named = (code) => { send(true, code, 0, 0); send(false, code, 0, 0); };
  typing.addEventListener('keydown', (e) => {
    if (e.isComposing || e.key.length === 1 || e.key === 'Unidentified' || e.key === 'Process') return;
    if (!['Enter', 'Backspace', 'Escape', 'Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'].includes(e.key)) return;
    e.preventDefault();
    named(e.code || e.key);
  });
  const take = () => {
    const text = typing.value;
    if (text.length < KEPT.length) named('Backspace');
    else for (const c of text.replace(KEPT, '')) typeChar(c);
    typing.value = KEPT;
  };
  typing.addEventListener('input', (e) => { if (!e.isComposing) take(); });
  typing.addEventListener('compositionend', take);
}
