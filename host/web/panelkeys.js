// The side panel by keyboard. The panel's key (Ctrl+Shift with the letter
// the program's table gives it: actions.js) is a window key (the PC
// keyboard cannot tell it from Ctrl with the letter, so the program loses
// nothing) that no browser keeps for itself: it takes the keys to the side
// panel, its first control focused, where Tab moves between its controls;
// Escape, the panel's key again or the focus leaving the panel (a click on
// the screen) gives them back to the program.

// Whether key event `e` is the panel's key, Ctrl+Shift with `letter` at
// its US place.
export function isPanelKey(e, letter) {
  return e.ctrlKey && e.shiftKey && !e.altKey && !e.metaKey && e.code === `Key${letter}`;
}

// The panel's keys for `side` beside `canvas`; `leaving()` is called as the
// program's keys go, so that no key stays held for it.
export function startPanelKeys(side, canvas, leaving) {
  let on = false;
  const set = (value) => {
    on = value;
    document.body.classList.toggle('panel-keys', on);
  };
  canvas.addEventListener('focus', () => set(false));
  side.addEventListener('focusout', (e) => { if (!side.contains(e.relatedTarget)) set(false); });
  return {
    // Whether the keys go to the panel now.
    active: () => on,
    toggle() {
      if (on) {
        canvas.focus();
        return;
      }
      leaving();
      set(true);
      const first = side.querySelector('a[href], button:not([hidden]), input, summary, textarea');
      if (first) first.focus();
    },
    back() { canvas.focus(); },
  };
}
