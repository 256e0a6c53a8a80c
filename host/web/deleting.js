// The × beside each file of the side panel's lists: it asks "Delete
// NAME?" in place, with Delete and Keep, and only Delete deletes.

// The × for the list item `li` of `path`; `remove(path)` deletes the file.
export function deleteButton(li, path, remove) {
  const del = document.createElement('button');
  del.className = 'delete';
  del.textContent = '×';
  del.title = `Delete ${path}`;
  del.setAttribute('aria-label', del.title);
  del.addEventListener('click', () => {
    const kept = [...li.childNodes];
    const question = Object.assign(document.createElement('span'), { textContent: `Delete ${path}?` });
    const yes = Object.assign(document.createElement('button'), { textContent: 'Delete', className: 'confirm' });
    const no = Object.assign(document.createElement('button'), { textContent: 'Keep' });
    yes.addEventListener('click', () => remove(path));
    no.addEventListener('click', () => { li.replaceChildren(...kept); del.focus(); });
    li.replaceChildren(question, yes, no);
    no.focus();
  });
  return del;
}
