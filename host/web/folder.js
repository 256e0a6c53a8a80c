// The page's working folder (the program's current one), kept in the
// browser's storage (IndexedDB through Emscripten's IDBFS): its files
// listed in the side panel, to download or delete, stored again whenever
// they change; the samples copied in; files dropped or chosen added.
import { deleteButton } from './deleting.js';

// The folder `work` of the program's file system `fs`; `samples` the
// folder of the samples packed with the program. `page` gives say(text),
// download(blob, name) and open(name), which hands a file added to the
// program.
export function workingFolder(fs, work, samples, page) {
  const { say, download, open } = page;

  let folderSignature = '';
  let storing = false, storeAgain = false;

  // The program writes a file as ".NAME.XXXXXX" beside NAME and renames it
  // once complete; such a name is never a file of the user's.
  const TEMPORARY = /^\..+\.[A-Za-z0-9]{6}$/;
  const isTemporary = (path) => TEMPORARY.test(path.split('/').pop());

  // Every file under `dir`, as [path relative to WORK, size, mtime]; files
  // being written (temporary names) left out.
  function walk(dir, prefix, into) {
    for (const name of fs.readdir(dir).sort()) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      const st = fs.stat(path);
      if (fs.isDir(st.mode)) walk(path, `${prefix}${name}/`, into);
      else if (!isTemporary(name)) into.push([prefix + name, st.size, +st.mtime]);
    }
    return into;
  }

  // The browser's storage holds only whole files under their own names: what
  // a store takes from the folder leaves temporary files out (the program's
  // flush of a file it is writing stores the folder while the file still has
  // its temporary name; its flush of the folder after the rename stores the
  // file), so a temporary file kept by an older page goes at the next store.
  function keepTemporaryFilesOut() {
    const idbfs = fs.filesystems.IDBFS;
    const localSet = idbfs.getLocalSet;
    idbfs.getLocalSet = (mount, callback) => localSet(mount, (err, set) => {
      if (!err) for (const path of Object.keys(set.entries)) if (isTemporary(path)) delete set.entries[path];
      callback(err, set);
    });
  }

  // Removes the temporary files a write cut short left in the folder (read
  // back from an older page's storage): nobody could use them.
  function sweepTemporaryFiles(dir) {
    for (const name of fs.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (fs.isDir(fs.stat(path).mode)) sweepTemporaryFiles(path);
      else if (isTemporary(name)) fs.unlink(path);
    }
  }

  // Writes the folder into the browser's storage.
  function storeFolder() {
    if (storing) { storeAgain = true; return; }
    storing = true;
    fs.syncfs(false, (err) => {
      storing = false;
      if (err) say(`The working folder could not be kept: ${err}`);
      if (storeAgain) { storeAgain = false; storeFolder(); }
    });
  }

  function fileItem(path, size) {
    const li = document.createElement('li');
    const a = document.createElement('a');
    a.href = '#';
    a.textContent = path;
    a.title = `Download ${path}`;
    a.addEventListener('click', (e) => {
      e.preventDefault();
      download(new Blob([fs.readFile(`${work}/${path}`)]), path.split('/').pop());
    });
    const s = document.createElement('span');
    s.className = 'size';
    s.textContent = `${size} B`;
    li.append(a, s, deleteButton(li, path, deleteFile));
    return li;
  }

  function deleteFile(path) {
    try {
      fs.unlink(`${work}/${path}`);
      say(path.startsWith('images/') ? `Deleted ${path}; a sample comes back when the page next starts.`
                                     : `Deleted ${path}.`);
    } catch (e) {
      say(`${path} could not be deleted (${e.message || e}).`);
    }
    folderSignature = '';
    watchFolder();
  }

  // Lists the folder again and stores it when anything changed.
  function watchFolder() {
    const files = walk(work, '', []);
    const signature = JSON.stringify(files);
    if (signature === folderSignature) return;
    folderSignature = signature;
    const own = files.filter(([p]) => !p.startsWith('images/'));
    const samples = files.filter(([p]) => p.startsWith('images/'));
    document.getElementById('files').replaceChildren(...own.map(([p, s]) => fileItem(p, s)));
    document.getElementById('samples').replaceChildren(...samples.map(([p, s]) => fileItem(p, s)));
    document.getElementById('sample-count').textContent = String(samples.length);
    storeFolder();
  }

  // The samples go into images/ of the working folder, unless a file of that
  // name is there already.
  function copySamples() {
    const target = `${work}/images`;
    if (!fs.analyzePath(target).exists) fs.mkdir(target);
    for (const name of fs.readdir(samples)) {
      if (name === '.' || name === '..' || fs.analyzePath(`${target}/${name}`).exists) continue;
      fs.writeFile(`${target}/${name}`, fs.readFile(`${samples}/${name}`));
    }
  }

  // A file dropped or chosen: copied into the working folder under its own name.
  async function addFile(file) {
    const name = file.name;
    if (!name || name === '.' || name === '..' || /[/\\\0]/.test(name)) {
      say(`Cannot add a file named “${name}”.`);
      return;
    }
    fs.writeFile(`${work}/${name}`, new Uint8Array(await file.arrayBuffer()));
    // Opened as a pattern named on the command line opens (the working
    // folder is the program's current one).
    open(name);
    say(`Added ${name} and opened it: “Read stamp from disk” reads it again as ${name}.`);
    watchFolder();
  }

  return {
    keepTemporaryFilesOut, sweep: () => sweepTemporaryFiles(work), store: storeFolder, watch: watchFolder,
    copySamples, addFile,
  };
}
