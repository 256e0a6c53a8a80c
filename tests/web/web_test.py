"""The page in headless Chromium: what it shows equals what the headless
program shows for the same keys, the keys of the window's key table give the
same key codes, the working folder survives a reload and the key set-up
written there works once read back, a file written a moment before a reload
is kept under its own name and temporary files left in the browser's storage
are swept, a file chosen or dropped reaches the
stamp prompt, F12 downloads the canvas, Shift-F12's recording holds what the
canvas showed.

    /usr/bin/python3 tests/web/web_test.py BUILD-WEB NATIVE-BUILD

BUILD-WEB holds site/ and probe/ (LIFEBENCH_WEB_TESTS=1 scripts/web.sh);
NATIVE-BUILD holds the headless program, tools/textshot and tools/gifframes. Pictures that
differ are written to BUILD-WEB/test-output/."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server, read_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEB_BUILD = NATIVE_BUILD = OUTPUT = None
SERVER = None
WORK = "/home/web_user/lifebench"  # the page's working folder
SEED_PAUSED = "[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5"
READ = " [/] [B] [D] [R] wait:3"
STAMP = " [/] [B] [D] [S] wait:3"

# xdotool's key names as the page's key events: KeyboardEvent.code, .key
# without and with Shift (US layout), the virtual key code, the location.
NAMED = {
    "space": ("Space", " ", " ", 32), "Return": ("Enter", "Enter", "Enter", 13), "Tab": ("Tab", "Tab", "Tab", 9),
    "BackSpace": ("Backspace", "Backspace", "Backspace", 8), "Escape": ("Escape", "Escape", "Escape", 27),
    "exclam": ("Digit1", "!", "!", 49, "shift"), "question": ("Slash", "?", "?", 191, "shift"),
    "slash": ("Slash", "/", "?", 191), "backslash": ("Backslash", "\\", "|", 220),
    "bar": ("Backslash", "|", "|", 220, "shift"), "asciitilde": ("Backquote", "~", "~", 192, "shift"),
    "bracketleft": ("BracketLeft", "[", "{", 219), "bracketright": ("BracketRight", "]", "}", 221),
    "minus": ("Minus", "-", "_", 189), "equal": ("Equal", "=", "+", 187), "period": ("Period", ".", ">", 190),
    "Home": ("Home", "Home", "Home", 36), "End": ("End", "End", "End", 35), "Prior": ("PageUp", "PageUp", "PageUp", 33),
    "Next": ("PageDown", "PageDown", "PageDown", 34), "Insert": ("Insert", "Insert", "Insert", 45),
    "Delete": ("Delete", "Delete", "Delete", 46), "Up": ("ArrowUp", "ArrowUp", "ArrowUp", 38),
    "Down": ("ArrowDown", "ArrowDown", "ArrowDown", 40), "Left": ("ArrowLeft", "ArrowLeft", "ArrowLeft", 37),
    "Right": ("ArrowRight", "ArrowRight", "ArrowRight", 39),
    "KP_Add": ("NumpadAdd", "+", "+", 107, None, 3), "KP_Enter": ("NumpadEnter", "Enter", "Enter", 13, None, 3),
    "KP_Home": ("Numpad7", "Home", "Home", 36, None, 3), "KP_Left": ("Numpad4", "ArrowLeft", "ArrowLeft", 37, None, 3),
    "KP_End": ("Numpad1", "End", "End", 35, None, 3), "KP_Delete": ("NumpadDecimal", "Delete", "Delete", 46, None, 3),
}
SHIFTED_DIGITS = ")!@#$%^&*("


def dom_key(combo):
    """An xdotool key combination ("ctrl+shift+2", "Z", "KP_Home") as a page key event:
    (code, key, modifiers, vk, location)."""
    *mods, name = combo.split("+")
    shift = "shift" in mods
    if len(name) == 1 and name.isalpha():
        shift = shift or name.isupper()
        code, key, vk, location = f"Key{name.upper()}", name.upper() if shift else name.lower(), ord(name.upper()), 0
    elif len(name) == 1 and name.isdigit():
        code, key, vk, location = f"Digit{name}", SHIFTED_DIGITS[int(name)] if shift else name, ord(name), 0
    elif name.startswith("F") and name[1:].isdigit():
        code = key = name
        vk, location = 111 + int(name[1:]), 0
    else:
        entry = NAMED[name]
        shift = shift or (len(entry) > 4 and entry[4] == "shift")
        code, key, vk = entry[0], entry[2] if shift else entry[1], entry[3]
        location = entry[5] if len(entry) > 5 else 0
    modifiers = (1 if "alt" in mods else 0) | (2 if "ctrl" in mods else 0) | (8 if shift else 0)
    return code, key, modifiers, vk, location


def type_keys(browser, combos):
    for combo in combos:
        code, key, modifiers, vk, location = dom_key(combo)
        browser.key(code, key, modifiers, vk, location)
        time.sleep(0.03)


def type_text(browser, text):
    type_keys(browser, ["period" if c == "." else "slash" if c == "/" else c for c in text] + ["Return"])


def headless(script, stdin="", files=(), env=None, args=()):
    """The headless program's picture (rows of '0'/'1'), standard output and the
    files of its working folder at the end ({name: bytes}, images/ left out) for
    `script`, run in a fresh folder holding images/ and `files`, with `args`
    after the options (a pattern file's name, say)."""
    work = tempfile.mkdtemp(prefix="lifebench-web-")
    try:
        shutil.copytree(os.path.join(ROOT, "images"), os.path.join(work, "images"))
        for name, data in files:
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        snap = os.path.join(work, "snap.png")
        run = subprocess.run([os.path.join(NATIVE_BUILD, "lifebench"), "--headless", "--clock", "1000",
                              "--snapshot", snap, "--keys", script, *args], cwd=work, input=stdin.encode(),
                             capture_output=True, timeout=60, env={**os.environ, **(env or {})})
        assert run.returncode == 0, run.stderr.decode()
        left = {}
        for name in os.listdir(work):
            if name not in ("images", "snap.png"):
                with open(os.path.join(work, name), "rb") as f:
                    left[name] = f.read()
        return read_png(snap), run.stdout.decode("latin-1").replace(work, WORK), left
    finally:
        shutil.rmtree(work, ignore_errors=True)


def text_screen(text):
    """The text screen showing `text`, as tools/textshot draws it, and the pixels of
    its blinking text cursor, which stands after the last character."""
    work = tempfile.mkdtemp(prefix="lifebench-web-")
    try:
        shot = os.path.join(work, "text.png")
        subprocess.run([os.path.join(NATIVE_BUILD, "tools", "textshot"), shot], input=text.encode("latin-1"),
                       check=True, timeout=30)
        expected = read_png(shot)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    lines = text.split("\n")
    row, col = len(lines) - 1, len(lines[-1])
    return expected, {(9 * col + x, 14 * row + y) for x in range(9) for y in (11, 12)}


def page_url(keys=None, program="site"):
    query = urllib.parse.urlencode({"clock": 1000, "keys": keys}) if keys else "clock=1000"
    return f"{SERVER.url}/{program}/?{query}"


def cursor_cell(c, r):
    """The blinking interior of the cell cursor at (c, r), in canvas pixels."""
    return {(17 + 5 * c + dx, 1 + 36 + 5 * r + dy) for dx in (0, 1) for dy in (0, 1)}


def any_cursor():
    """Every canvas pixel the blinking cell cursor may light, wherever it is."""
    return {p for c in range(136) for r in range(60) for p in cursor_cell(c, r)}


def differences(canvas, expected, top, exempt=frozenset()):
    return [(x, y + top) for y, row in enumerate(expected) for x, bit in enumerate(row)
            if (x, y + top) not in exempt and canvas[y + top][x] != bit]


def save_rows(rows, path):
    import zlib
    raw = b"".join(b"\0" + bytes(255 if b == "1" else 0 for b in row) for row in rows)

    def chunk(kind, body):
        return len(body).to_bytes(4, "big") + kind + body + zlib.crc32(kind + body).to_bytes(4, "big")
    header = len(rows[0]).to_bytes(4, "big") + len(rows).to_bytes(4, "big") + bytes([8, 0, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class PageTest(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()

    def assertShows(self, expected, top=1, exempt=frozenset(), timeout=10.0):
        """The canvas comes to equal `expected` at row `top`, but for `exempt`."""
        deadline = time.time() + timeout
        while True:
            canvas = self.browser.canvas()
            diff = differences(canvas, expected, top, exempt)
            if not diff or time.time() > deadline:
                break
            time.sleep(0.2)
        if diff:
            os.makedirs(OUTPUT, exist_ok=True)
            base = os.path.join(OUTPUT, self.id().split(".")[-1])
            save_rows(canvas, base + ".canvas.png")
            save_rows(expected, base + ".expected.png")
        self.assertEqual(diff[:10], [], f"{len(diff)} pixels differ (see {OUTPUT})")

    def test_start_up_shows_the_menus_as_the_headless_program_does(self):
        picture, _, _ = headless("")
        self.browser.open(page_url())
        self.assertShows(picture, exempt=cursor_cell(0, 0))

    def test_a_seeded_world_from_the_address_then_one_step_typed_into_the_page(self):
        seeded, _, _ = headless(SEED_PAUSED)
        stepped, _, _ = headless(SEED_PAUSED + " [/] [S] wait:4")
        self.assertGreater(sum(row.count("1") for row in seeded), 10000)
        self.browser.open(page_url(SEED_PAUSED))
        self.assertShows(seeded, exempt=cursor_cell(0, 0))
        type_keys(self.browser, ["slash", "s"])
        self.assertShows(stepped, exempt=cursor_cell(0, 0))
        self.assertNotEqual(seeded, stepped)
        # The title follows within a second.
        self.browser.wait_for(r"/^lifebench - generation 1 - population \d+ - paused$/.test(document.title)", 3)
        self.assertRegex(self.browser.evaluate("document.title"),
                         r"^lifebench - generation 1 - population \d+ - paused$")

    def test_a_world_of_another_size_from_the_address_and_its_view_in_the_title(self):
        seeded, _, _ = headless(SEED_PAUSED, args=("--world", "1024x512"))
        query = urllib.parse.urlencode({"clock": 1000, "keys": SEED_PAUSED, "world": "1024x512"})
        self.browser.open(f"{SERVER.url}/site/?{query}")
        self.assertShows(seeded, exempt=cursor_cell(0, 0))
        self.assertTrue(self.browser.wait_for(
            r"/ - world 1024x512 - view 0,0 at 5 px a cell - paused$/.test(document.title)", 3),
            self.browser.evaluate("document.title"))

    def test_a_menu_open(self):
        picture, _, _ = headless("[B] wait:3")
        self.browser.open(page_url("[B]"))
        self.assertShows(picture, exempt=cursor_cell(0, 0))

    def test_the_stamp_prompt_lists_the_samples_on_the_text_screen(self):
        _, out, _ = headless("[B] [D] [R] wait:3")
        prompt = out[:out.index("Enter the base file name: ") + len("Enter the base file name: ")]
        self.assertIn("glider.rle", prompt)
        # The page names its working folder as its side panel does, and lists
        # it too, where the files added to the page are.
        _, folder, _ = headless("[U] [D] [S] wait:3")
        listing = prompt.index("\n\n\nEnter the base file name: ")
        prompt = prompt[:listing] + folder + prompt[listing:]
        prompt = prompt.replace(f" Directory of {WORK}/images\n", " Directory of working folder/images\n")
        prompt = prompt.replace(f" Directory of {WORK}/\n", " Directory of working folder\n")
        expected, text_cursor = text_screen(prompt)
        self.browser.open(page_url("[B] [D] [R]"))
        self.assertShows(expected, top=0, exempt=text_cursor)

    def add_by_chooser(self, path):
        """`path` chosen with the page's button."""
        chooser = self.browser.send("Runtime.evaluate", {"expression": "document.getElementById('chooser')"})
        self.browser.send("DOM.enable")
        self.browser.send("DOM.setFileInputFiles", {"files": [path], "objectId": chooser["result"]["objectId"]})

    def add_by_drop(self, path):
        """`path` dragged onto the middle of the page's screen and dropped there,
        the browser's own drag events (as a file manager's drag gives them)."""
        x, y = self.browser.evaluate("""(() => {
            const r = document.getElementById('screen').getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; })()""")
        data = {"items": [], "files": [path], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.send("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})

    def check_added_file_is_opened_then_read_at_the_prompt_and_stamped(self, add, compressed_too):
        """Added, the file is opened at once as the same file named on the command
        line opens; the stamp prompt reads it again by its name."""
        with open(os.path.join(ROOT, "images", "lwss.rle"), "rb") as f:
            plain = f.read()
        cases = [("mine.rle", plain)]
        # A compressed pattern is read too (the page's own inflater, not zlib).
        if compressed_too:
            cases.append(("mine.rle.gz", gzip.compress(plain)))
        for name, pattern in cases:
            with self.subTest(name):
                opened, _, _ = headless("[P] wait:3", "", [(name, pattern)], args=[name])
                picture, _, _ = headless("[P] wait:3" + READ + STAMP, name + "\n", [(name, pattern)], args=[name])
                self.browser.open(page_url("[P]"))
                upload = os.path.join(self.browser.profile, name)
                with open(upload, "wb") as f:
                    f.write(pattern)
                add(upload)
                self.assertTrue(self.browser.wait_for(f"document.getElementById('files').innerText.includes('{name}')"),
                                self.browser.evaluate("document.getElementById('status').innerText"))
                self.assertEqual(self.browser.evaluate(f"Array.from(Module.FS.readFile('{WORK}/{name}'))"),
                                 list(pattern))
                self.assertShows(opened, exempt=any_cursor())
                type_keys(self.browser, ["slash", "b", "d", "r"])
                time.sleep(0.3)
                type_text(self.browser, name)
                time.sleep(0.3)
                type_keys(self.browser, ["slash", "b", "d", "s"])
                self.assertShows(picture, exempt=any_cursor())

    def test_a_chosen_file_is_opened_then_read_at_the_prompt_and_stamped(self):
        self.check_added_file_is_opened_then_read_at_the_prompt_and_stamped(self.add_by_chooser, compressed_too=True)

    def test_a_dropped_file_is_opened_then_read_at_the_prompt_and_stamped(self):
        # The drop reaches the same copying as the button: the plain file tells.
        self.check_added_file_is_opened_then_read_at_the_prompt_and_stamped(self.add_by_drop, compressed_too=False)

    def test_the_dos_shell_cannot_start_its_interpreter(self):
        keys = "[U] [D] [D] wait:3 [a] wait:3"
        picture, _, _ = headless(keys, env={"COMSPEC": "/nonexistent/command"})
        self.browser.open(page_url("[U] [D] [D] wait:3 [a]"))
        self.assertShows(picture, exempt=cursor_cell(0, 0))

    def test_menu_tmp_survives_a_reload_and_its_binding_works_once_read(self):
        # F10 is given "Seed the cell plane" as its hotkey (see
        # tests/keysetup_e2e_test.cpp) and the set-up written to MENU.TMP;
        # after the reload, Utilities > Disk > Read brings F10 back, and F10
        # typed into the page seeds the paused world.
        assign = ("[U] [K] [H] [F9] [ENTER] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] "
                  "[ARROW-RIGHT] [F9] [F10] [SPACE] [ESCAPE] wait:3 [/] [U] [D] [W]")
        read_and_pause = "[U] [D] [R] wait:3 [/] [P] [ESCAPE] wait:3"
        _, _, written = headless(assign + " wait:3")
        seeded, _, _ = headless(read_and_pause + " [F10] wait:3", files=[("MENU.TMP", written["MENU.TMP"])])
        unbound, _, _ = headless(read_and_pause + " [F10] wait:3")
        self.assertNotEqual(seeded, unbound, "without the file F10 does the same")
        self.browser.open(page_url(assign))
        self.assertTrue(self.browser.wait_for(f"Module.FS.analyzePath('{WORK}/MENU.TMP').exists"))
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('MENU.TMP')"))
        self.assertEqual(self.browser.evaluate(f"Array.from(Module.FS.readFile('{WORK}/MENU.TMP'))"),
                         list(written["MENU.TMP"]))
        time.sleep(1.5)  # the folder is stored within a second of a change
        self.browser.open(page_url(read_and_pause))
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('MENU.TMP')"))
        self.assertEqual(self.browser.evaluate(f"Array.from(Module.FS.readFile('{WORK}/MENU.TMP'))"),
                         list(written["MENU.TMP"]))
        self.assertTrue(self.browser.wait_for("/ - paused$/.test(document.title)", 5), "the keys did not pause")
        type_keys(self.browser, ["F10"])
        self.assertShows(seeded, exempt=cursor_cell(0, 0))

    def storage(self, body):
        """Runs `body` (JavaScript that ends by calling done(value)) on the page's
        store of the working folder in the browser's storage, `files`; answers
        the value, or None while the page has not made the store yet."""
        return self.browser.evaluate(f"""new Promise((resolve) => {{
            const open = indexedDB.open('{WORK}');
            open.onerror = () => resolve(null);
            open.onupgradeneeded = () => open.transaction.abort();  // not made yet: left to the page
            open.onsuccess = () => {{
                const db = open.result;
                const done = (value) => {{ db.close(); resolve(value); }};
                try {{
                    const files = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
                    {body}
                }} catch (e) {{ done(null); }}
            }};
        }})""", await_promise=True)

    def stored_names(self):
        """The paths of the files kept in the browser's storage for the working folder."""
        deadline = time.time() + 10
        while (names := self.storage("const k = files.getAllKeys(); k.onsuccess = () => done(k.result.map(String));")) \
                is None and time.time() < deadline:
            time.sleep(0.1)
        return names or []

    def test_a_block_written_just_before_a_reload_is_kept_under_its_name(self):
        # "Write box to disk" with a typed name, and the page reloaded a moment
        # after Enter: the file is there under its name, whole, and no
        # temporary file is left, in the folder or in the browser's storage.
        write = SEED_PAUSED + " [/] [B] [B] wait:3 [/] [B] [D] [W]"
        self.browser.open(page_url(write))
        for i, delay in enumerate((0.05, 0.1, 0.3, 0.7, 1.5)):
            with self.subTest(delay=delay):
                name = f"q{i}.rle"
                _, _, written = headless(write + " wait:3", name + "\n")
                if i > 0:
                    self.browser.open(page_url(write))
                time.sleep(0.5)  # the prompt
                type_text(self.browser, name)
                time.sleep(delay)
                self.browser.reload()
                names = self.browser.evaluate(f"Module.FS.readdir('{WORK}')")
                self.assertIn(name, names)
                self.assertEqual([n for n in names if n.startswith(".") and n not in (".", "..")], [])
                self.assertEqual(self.browser.evaluate(f"Array.from(Module.FS.readFile('{WORK}/{name}'))"),
                                 list(written[name]))
                stored = [os.path.basename(k) for k in self.stored_names()]
                self.assertIn(name, stored)
                self.assertEqual([n for n in stored if n.startswith(".")], [])

    def test_temporary_files_left_in_the_storage_are_swept_at_start(self):
        # As an older page left them: a temporary name, and a file of the
        # user's beside it, put straight into the browser's storage.
        self.browser.open(page_url())
        self.assertTrue(any(n.endswith("/images/glider") for n in self.stored_names()), "the folder was not stored")
        put = self.storage("""
            const file = (text) => ({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) });
            files.put(file('x = 1, y = 1\\no!\\n'), '%s/.q1.rle.GGqsH7');
            files.put(file('x = 1, y = 1\\no!\\n'), '%s/kept.rle');
            files.transaction.oncomplete = () => done(true);""" % (WORK, WORK))
        self.assertTrue(put)
        self.browser.reload()
        self.assertTrue(self.browser.evaluate(f"Module.FS.analyzePath('{WORK}/kept.rle').exists"),
                        "the file put beside it was not read back")
        self.assertFalse(self.browser.evaluate(f"Module.FS.analyzePath('{WORK}/.q1.rle.GGqsH7').exists"))
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('kept.rle')"))
        self.assertNotIn(".q1.rle", self.browser.evaluate("document.getElementById('files').innerText"))
        deadline = time.time() + 3
        while f"{WORK}/.q1.rle.GGqsH7" in self.stored_names() and time.time() < deadline:
            time.sleep(0.1)
        self.assertNotIn(f"{WORK}/.q1.rle.GGqsH7", self.stored_names())
        self.assertIn(f"{WORK}/kept.rle", self.stored_names())

    def test_f12_downloads_the_screen_as_the_canvas_shows_it(self):
        self.browser.open(page_url(SEED_PAUSED))
        seeded, _, _ = headless(SEED_PAUSED)
        self.assertShows(seeded, exempt=cursor_cell(0, 0))
        type_keys(self.browser, ["F12"])
        path = self.browser.wait_download(".png")
        self.assertIsNotNone(path, "no PNG downloaded")
        time.sleep(0.2)
        picture = read_png(path)
        self.assertEqual((len(picture[0]), len(picture)), (720, 348))
        self.assertShows(picture, exempt=cursor_cell(0, 0), timeout=0)


    def test_shift_f12_records_a_gif_whose_frames_are_what_the_canvas_showed(self):
        seeded, _, _ = headless(SEED_PAUSED)
        once, _, _ = headless(SEED_PAUSED + " [/] [S] wait:4")
        twice, _, _ = headless(SEED_PAUSED + " [/] [S] wait:4 [/] [S] wait:4")
        self.browser.open(page_url(SEED_PAUSED))
        self.assertShows(seeded, exempt=cursor_cell(0, 0))
        first = self.browser.canvas()
        type_keys(self.browser, ["shift+F12"])
        self.assertTrue(self.browser.wait_for("/ - recording/.test(document.title)", 3), "no recording began")
        type_keys(self.browser, ["slash", "s"])
        self.assertShows(once, exempt=cursor_cell(0, 0))
        type_keys(self.browser, ["slash", "s"])
        self.assertShows(twice, exempt=cursor_cell(0, 0))
        time.sleep(0.3)
        last = self.browser.canvas()
        type_keys(self.browser, ["shift+F12"])
        path = self.browser.wait_download(".gif")
        self.assertIsNotNone(path, "no GIF downloaded")
        time.sleep(0.2)
        prefix = os.path.join(self.browser.profile, "frame")
        run = subprocess.run([os.path.join(NATIVE_BUILD, "tools", "gifframes"), path, prefix],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 0, run.stderr)
        size, *delays = run.stdout.split("\n")[:-1]
        self.assertEqual(size, f"720 348 {len(delays)}")
        self.assertGreaterEqual(len(delays), 3, "the seeded world and two steps at least")
        self.assertTrue(all(int(d) >= 2 for d in delays), delays)
        frames = [read_png(f"{prefix}-{i}.png") for i in (0, len(delays) - 1)]
        # The cell cursor blinks; the recording may have caught it either way.
        self.assertEqual(differences(first, frames[0], 1, cursor_cell(0, 0)), [])
        self.assertEqual(differences(last, frames[1], 1, cursor_cell(0, 0)), [])
        self.assertNotEqual(frames[0], frames[1])

class KeyTest(unittest.TestCase):
    def test_every_key_of_the_window_table_comes_out_under_its_table_name(self):
        table = []
        with open(os.path.join(ROOT, "tests", "data", "key_names.txt"), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line and not line.startswith("#"):
                    keys, _, expected = line.partition("\t")
                    table.append((keys, expected))
        browser = Browser()
        try:
            browser.open(f"{SERVER.url}/probe/")
            type_keys(browser, [keys for keys, _ in table])
            self.assertTrue(browser.wait_for("lifebenchOutput.includes('[ALT-X]')"),
                            f"read so far: {browser.evaluate('lifebenchOutput')}")
            got = browser.evaluate("lifebenchOutput")
        finally:
            browser.close()
        expected = [e for _, e in table if e]
        for i, (g, e) in enumerate(zip(got, expected)):
            self.assertEqual(g, e, f"key {i}: {g}, expected {e}")
        self.assertEqual(got, expected)


# The page for everyone: phones and touch, patterns as links, no traps.
from everyone_test import *  # noqa: E402,F401,F403
# Links of every world, and links that cannot be opened.
from link_test import *  # noqa: E402,F401,F403
# The view moved by fingers, the wheel and the middle button.
from view_test import *  # noqa: E402,F401,F403


def run_suite():
    """Runs the tests of the script started (this one, or a suite that
    imports it) against the web build and the native build named by its first
    two arguments, the page served by one server for the whole run."""
    global WEB_BUILD, NATIVE_BUILD, OUTPUT, SERVER
    WEB_BUILD, NATIVE_BUILD = (os.path.abspath(p) for p in sys.argv[1:3])
    OUTPUT = os.path.join(WEB_BUILD, "test-output")
    del sys.argv[1:3]
    SERVER = Server(WEB_BUILD)
    try:
        unittest.main(verbosity=2)
    finally:
        SERVER.close()


if __name__ == "__main__":
    run_suite()
