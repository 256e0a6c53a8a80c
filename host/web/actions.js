// The workbench's actions on the page, from the program's table of them
// (lb_action_table, platform/action_keys.h): the side panel's buttons, each
// with its key and the table's words as its tooltip, and the keys the page
// itself looks for. The page writes no key or action's words of its own.

// The table as the program hands it: {actions: [{name, key, letter,
// repeats, button, what}, ...], panel: {key, letter, what}}.
export function readActionTable(json) { return JSON.parse(json); }

// The row of the action `name`.
export function actionRow(table, name) { return table.actions.find((row) => row.name === name); }

// Whether key event `e` is Ctrl+Shift with `letter` (no Alt, no Meta): the
// layout's letter when the key gives one, else the US key's at its place.
export function isCtrlShiftLetter(e, letter) {
  if (!e.ctrlKey || !e.shiftKey || e.altKey || e.metaKey) return false;
  const given = /^[a-z]$/i.test(e.key) ? e.key.toUpperCase() : e.code === `Key${letter}` ? letter : '';
  return given === letter;
}

// The buttons of every action that has one, into `container`; a button
// asks for its action through `ask(name)`.
export function addActionButtons(table, container, ask) {
  for (const row of table.actions) {
    if (!row.button) continue;
    const button = document.createElement('button');
    button.dataset.action = row.name;
    button.title = `${row.key}: ${row.what}`;
    button.textContent = row.button;
    button.addEventListener('click', () => ask(row.name));
    container.append(button);
  }
}

// Every element with data-action-key="NAME" shows the key of action NAME,
// or of the side panel ("panel").
export function showKeys(table, root) {
  for (const el of root.querySelectorAll('[data-action-key]')) {
    const name = el.dataset.actionKey;
    const row = name === 'panel' ? table.panel : actionRow(table, name);
    if (row) el.textContent = row.key;
  }
}
