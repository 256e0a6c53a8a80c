// When the program has ended: why, over the screen (the program's own last
// lines on standard error), and how to start it again: with the same
// address, unless the address itself was the cause (status 2, a bad
// command line), and without its ?query and #link whenever it has them.
export function showEnded(status, errors, say) {
  const box = document.getElementById('ended');
  const given = location.search + location.hash;
  const text = status === 0 ? 'lifebench has ended.' : `lifebench has ended (status ${status}).`;
  say(text);
  document.getElementById('ended-title').textContent = text;
  document.getElementById('ended-why').replaceChildren(
    ...errors.map((line) => Object.assign(document.createElement('p'), { textContent: line })));
  const again = document.getElementById('again');
  const afresh = document.getElementById('afresh');
  again.hidden = status === 2;
  again.onclick = () => location.reload();
  afresh.hidden = !given;
  afresh.href = location.pathname;
  afresh.textContent = `Start again without “${given.length > 60 ? `${given.slice(0, 57)}…` : given}”`;
  box.hidden = false;
  (again.hidden ? afresh : again).focus();
}
