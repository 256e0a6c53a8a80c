"""The page's additions for the workbench in headless Chromium: its own key
combinations, the paste event (on the canvas and in the Paste box), copy
through the Clipboard API, the side panel's buttons and key list, and the
mouse and touch on the canvas as pointer events. The key probe page prints
what the page asks of the program (tests/support/probe_link.h); the
program's page is checked end to end against the headless program and the
RLE it copies out.

    /usr/bin/python3 tests/web/workbench_test.py BUILD-WEB NATIVE-BUILD

as tests/web/web_test.py, whose helpers it uses."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_test as page  # noqa: E402
from browser import Browser  # noqa: E402

# The combinations agreed for the window and the page (platform/action_keys.h).
CTRL_SHIFT = {"V": "paste", "C": "copy", "Z": "undo", "Y": "redo", "L": "rotate-left", "R": "rotate-right",
              "H": "flip-left-right", "U": "flip-top-bottom", "A": "mark-world", "E": "empty-world",
              "F": "faster", "S": "slower", "B": "ask-rule", "G": "go-to-generation", "P": "until-repeat",
              "O": "zoom-out", "I": "zoom-in"}
# What the probe's copy action puts on the clipboard.
PROBE_COPY = "x = 1, y = 1\no!\n"
GLIDER = "#N Glider\r\n#O Richard K. Guy\r\n#C The smallest spaceship.\r\nx = 3, y = 3, rule = B3/S23\r\nbob$2bo$3o!\r\n"


def escaped(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


class ProbePageTest(unittest.TestCase):
    """The key probe's page: what reaches the program, line by line."""

    def setUp(self):
        self.browser = Browser()
        self.seen = 0

    def tearDown(self):
        self.browser.close()

    def open_probe(self, query=""):
        self.browser.open(f"{page.SERVER.url}/probe/{query}")
        self.browser.allow_clipboard(page.SERVER.url)

    def output(self):
        return self.browser.evaluate("lifebenchOutput")

    def wait_line(self, line, timeout=10.0):
        ok = self.browser.wait_for(f"lifebenchOutput.includes({line!r})", timeout)
        self.assertTrue(ok, f"no {line!r}; read so far: {self.output()}")

    def new_lines(self, last):
        """The lines printed since the last call, once `last` has come."""
        self.wait_line(last)
        out = self.output()
        lines, self.seen = out[self.seen:], len(out)
        return lines

    def test_ctrl_shift_with_a_letter_of_the_table_asks_for_its_action(self):
        self.open_probe()
        self.browser.set_clipboard("")
        combos, expected = [], []
        for letter, name in CTRL_SHIFT.items():
            combos.append(f"ctrl+shift+{letter.lower()}")
            expected.append(f"do:{name}")
            if name == "paste":
                expected.append("clipboard: none")
            if name == "copy":
                expected.append("copied: ok")
        combos += ["ctrl+v", "ctrl+shift+q", "alt+x"]
        expected += ["[CTRL-V]", "[CTRL-Q]", "[ALT-X]"]
        page.type_keys(self.browser, combos)
        self.wait_line("[ALT-X]")
        self.assertEqual(self.output(), expected)

    def test_f1_shows_the_key_list_when_the_program_says_so(self):
        for query, first in (("", "[F1]"), ("?f1=list", "do:key-list")):
            with self.subTest(query or "F1 bound"):
                self.open_probe(query)
                page.type_keys(self.browser, ["F1", "shift+F1", "F2", "alt+x"])
                self.wait_line("[ALT-X]")
                self.assertEqual(self.output(), [first, "[SHIFT-F1]", "[F2]", "[ALT-X]"])

    def test_a_paste_on_the_canvas_or_in_the_paste_box_hands_its_text_over(self):
        self.open_probe()
        self.browser.set_clipboard(GLIDER)
        # Ctrl+Shift+V on the canvas: the browser's own paste.
        page.type_keys(self.browser, ["ctrl+shift+v"])
        self.assertEqual(self.new_lines("clipboard: " + escaped(GLIDER)), ["do:paste", "clipboard: " + escaped(GLIDER)])
        # Ctrl+V in the Paste box; the box keeps what was pasted.
        self.browser.set_clipboard("x = 2, y = 1\n2o!\n")
        self.browser.evaluate("document.getElementById('paste-box').focus()")
        page.type_keys(self.browser, ["ctrl+v"])
        self.assertEqual(self.new_lines("clipboard: x = 2, y = 1\\n2o!\\n"), ["do:paste", "clipboard: x = 2, y = 1\\n2o!\\n"])
        self.assertEqual(self.browser.evaluate("document.getElementById('paste-box').value"), "x = 2, y = 1\n2o!\n")
        # Typed into the box and pasted with its button.
        self.browser.evaluate("document.getElementById('paste-box').value = '3o!'")
        self.browser.evaluate("document.getElementById('paste-button').click()")
        self.assertEqual(self.new_lines("clipboard: 3o!"), ["do:paste", "clipboard: 3o!"])
        # Keys typed in the box are the box's, not the program's.
        self.browser.evaluate("document.getElementById('paste-box').focus()")
        page.type_keys(self.browser, ["b", "ctrl+shift+z"])
        self.browser.evaluate("document.getElementById('canvas').focus()")
        page.type_keys(self.browser, ["a"])
        self.assertEqual(self.new_lines("[a]"), ["[a]"])

    def test_copy_puts_the_text_on_the_browsers_clipboard(self):
        self.open_probe()
        self.browser.set_clipboard("something else")
        page.type_keys(self.browser, ["ctrl+shift+c"])
        self.assertEqual(self.new_lines("copied: ok"), ["do:copy", "copied: ok"])
        self.assertTrue(self.browser.wait_for(f"navigator.clipboard.readText().then(t => window.lbClip = t) && "
                                              f"window.lbClip === {PROBE_COPY!r}", 5), self.browser.clipboard())
        # A paste then brings it back, as it was copied.
        page.type_keys(self.browser, ["ctrl+shift+v"])
        self.assertEqual(self.new_lines("clipboard: " + escaped(PROBE_COPY))[-1], "clipboard: " + escaped(PROBE_COPY))

    def test_the_buttons_and_the_pages_hints_tell_the_keys_in_the_words_of_help(self):
        # The native program's --help, from the same table: its keys' list.
        help_text = subprocess.run([os.path.join(page.NATIVE_BUILD, "lifebench"), "--help"], capture_output=True,
                                   text=True, check=True).stdout
        words = {}
        lines = help_text.split("list tells them:\n", 1)[1].splitlines()
        for line in lines:
            if line.startswith(" " * 21) and words:
                words[key] += " " + line[21:]
            elif line.startswith("  ") and line.split()[0].startswith(("Ctrl+Shift+", "F1")):
                key = line.split()[0]
                words[key] = line[21:]
            else:
                break
        self.open_probe()
        self.assertTrue(self.browser.wait_for("document.querySelectorAll('#actions button').length > 0", 10))
        buttons = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#actions button'), b => [b.dataset.action, b.title, b.textContent])")
        keys = {name: "Ctrl+Shift+" + letter for letter, name in CTRL_SHIFT.items()} | {"key-list": "F1"}
        for name, title, label in buttons:
            with self.subTest(name):
                self.assertEqual(title, f"{keys[name]}: {words[keys[name]]}")
                self.assertTrue(label.strip(), "a button says what it does")
        self.assertEqual(sorted(name for name, _, _ in buttons), sorted(set(keys) - {"paste"}))
        hints = self.browser.evaluate(
            "Array.from(document.querySelectorAll('[data-action-key]'), k => [k.dataset.actionKey, k.textContent])")
        self.assertEqual(sorted(hints), [["panel", "Ctrl+Shift+X"], ["paste", "Ctrl+Shift+V"]])
        self.assertIn("Ctrl+Shift+X", words, "--help tells the panel's key")

    def test_every_button_of_the_side_panel_asks_for_its_action(self):
        self.open_probe()
        names = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#actions button[data-action]'), b => b.dataset.action)")
        self.assertEqual(sorted(names), sorted(["copy", "undo", "redo", "rotate-left", "rotate-right",
                                                "flip-left-right", "flip-top-bottom", "mark-world", "empty-world",
                                                "faster", "slower", "ask-rule", "go-to-generation", "until-repeat",
                                                "zoom-out", "zoom-in", "key-list"]))
        for name in names:
            with self.subTest(name):
                self.browser.evaluate(f"document.querySelector('#actions button[data-action=\"{name}\"]').click()")
                lines = self.new_lines(f"do:{name}")
                self.assertEqual(lines[0], f"do:{name}")
        # The keys go on to the program after a button.
        page.type_keys(self.browser, ["a"])
        self.assertEqual(self.new_lines("[a]"), ["[a]"])

    def test_the_mouse_on_the_canvas_gives_pointer_events_at_screen_pixels(self):
        self.open_probe()
        # Canvas row 1 is screen row 0.
        cases = [
            (dict(points=[(100, 101), (110, 101), (120, 131)]),
             ["click: 100 100", "pointer: press 100 100", "pointer: move 110 100", "pointer: move 120 130",
              "pointer: release 120 130"]),
            (dict(points=[(300, 201), (350, 221)], button="right"),
             ["pointer: press 300 200 marking", "pointer: move 350 220 marking", "pointer: release 350 220 marking"]),
            (dict(points=[(719, 348), (400, 11)], modifiers=8),
             ["click: 719 347", "pointer: press 719 347 marking", "pointer: move 400 10 marking",
              "pointer: release 400 10 marking"]),
            # Held, the pointer is followed beyond the canvas.
            (dict(points=[(700, 301), (760, 400)]),
             ["click: 700 300", "pointer: press 700 300", "pointer: move 760 399", "pointer: release 760 399"]),
        ]
        for drag, expected in cases:
            with self.subTest(drag):
                self.browser.drag(**drag)
                self.assertEqual(self.new_lines(expected[-1]), expected)
        # No button held, the middle one, or a press off the screen's rows: nothing.
        x, y = self.browser.canvas_point(50, 50)
        self.browser.mouse("mouseMoved", x, y)
        self.browser.drag([(60, 60), (70, 70)], button="middle")
        self.browser.drag([(60, 0), (70, 70)])
        self.assertFalse(self.browser.evaluate("document.getElementById('canvas').dispatchEvent("
                                               "new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))"),
                         "the right button's menu is the canvas's")
        page.type_keys(self.browser, ["a"])
        self.assertEqual(self.new_lines("[a]"), ["[a]"])

    def test_a_touch_does_what_a_click_does_and_a_drag_does_not_scroll(self):
        self.open_probe()
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('canvas')).touchAction"), "none")
        self.browser.touch([(100, 101), (110, 101), (130, 161)])
        self.assertEqual(self.new_lines("pointer: release 130 160"),
                         ["click: 100 100", "pointer: press 100 100", "pointer: move 110 100", "pointer: move 130 160",
                          "pointer: release 130 160"])
        self.browser.touch([(5, 6)])
        self.assertEqual(self.new_lines("pointer: release 5 5"), ["click: 5 5", "pointer: press 5 5", "pointer: release 5 5"])


GUN = ("#N Gosper glider gun\r\n#O Bill Gosper\r\nx = 36, y = 9, rule = B3/S23\r\n"
       "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\r\n")
GLIDER_CELLS = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}


def rle_cells(text):
    """The live cells (column, row) of an RLE text, read by the tests' own
    simple reader: the header line, then runs of b, o (or any other letter), $ and !."""
    lines = [l for l in text.replace("\r", "").split("\n") if l and not l.startswith("#")]
    assert lines and lines[0].startswith("x"), text[:100]
    cells, c, r, count = set(), 0, 0, ""
    for ch in "".join(lines[1:]):
        if ch.isdigit():
            count += ch
            continue
        n = int(count or 1)
        count = ""
        if ch == "!":
            break
        if ch == "$":
            r, c = r + n, 0
        elif ch == "b":
            c += n
        elif ch.isalpha():
            cells.update((c + i, r) for i in range(n))
            c += n
    return cells


def normalised(cells):
    c0, r0 = min(c for c, _ in cells), min(r for _, r in cells)
    return {(c - c0, r - r0) for c, r in cells}


def cell_pixel(c, r):
    """The canvas pixel in the middle of cell (c, r)."""
    return 16 + 5 * c + 2, 1 + 35 + 5 * r + 2


class ProgramPageTest(unittest.TestCase):
    """The program's page: the editing the side panel, the clipboard and the
    pointer reach, checked against the headless program and the RLE copied out."""

    setUp, tearDown, assertShows = page.PageTest.setUp, page.PageTest.tearDown, page.PageTest.assertShows

    def open_paused(self):
        self.browser.open(page.page_url("[P]"))
        self.browser.allow_clipboard(page.SERVER.url)
        self.assertTrue(self.browser.wait_for("/ - paused$/.test(document.title)", 10), "not paused")

    def press(self, name):
        self.browser.evaluate(f"document.querySelector('#actions button[data-action=\"{name}\"]').click()")

    def wait_title(self, population):
        want = f"lifebench - generation 0 - population {population} - paused"
        self.browser.wait_for(f"document.title === {want!r}", 5)
        self.assertEqual(self.browser.evaluate("document.title"), want)

    def copied_cells(self):
        """The whole world, marked and copied with the side panel's buttons, read
        back from the browser's clipboard."""
        self.browser.set_clipboard("not yet copied")
        self.press("mark-world")
        self.press("copy")
        self.assertTrue(self.browser.wait_for(
            "navigator.clipboard.readText().then(t => window.lbCopied = t) && "
            "typeof window.lbCopied === 'string' && window.lbCopied.startsWith('x = 136, y = 60')", 10),
            self.browser.clipboard())
        return rle_cells(self.browser.clipboard())

    def test_a_paste_is_stamped_as_opening_its_file_stamps_it(self):
        opened, _, _ = page.headless("[P] wait:3", files=[("gun.rle", GUN.encode())], args=["gun.rle"])
        self.open_paused()
        self.browser.set_clipboard(GUN)
        page.type_keys(self.browser, ["ctrl+shift+v"])
        self.wait_title(36)
        self.assertShows(opened, exempt=page.any_cursor())
        # The world emptied, then the Paste box: typed text and its button.
        self.press("empty-world")
        self.wait_title(0)
        self.browser.evaluate("document.getElementById('paste-box').value = 'x = 3, y = 1\\n3o!'")
        self.browser.evaluate("document.getElementById('paste-button').click()")
        self.wait_title(3)

    def test_the_buttons_turn_the_stamp_and_copy_the_world(self):
        self.open_paused()
        self.browser.set_clipboard("#N Glider\nx = 3, y = 3\nbob$2bo$3o!\n")
        page.type_keys(self.browser, ["ctrl+shift+v"])
        self.wait_title(5)
        self.press("rotate-right")
        page.type_keys(self.browser, ["shift+Right"] * 10 + ["slash", "b", "d", "s"])
        self.wait_title(10)
        cells = self.copied_cells()
        c0 = min(c for c, _ in cells)
        left = {p for p in cells if p[0] < c0 + 5}
        self.assertEqual(normalised(left), GLIDER_CELLS)
        self.assertEqual(normalised(cells - left), {(2 - r, c) for c, r in GLIDER_CELLS}, "turned clockwise")
        # Undo takes the stamp back, redo brings it again.
        self.press("undo")
        self.wait_title(5)
        self.press("redo")
        self.wait_title(10)

    def test_the_mouse_and_a_finger_draw_erase_and_mark(self):
        self.open_paused()
        self.browser.drag([cell_pixel(c, r) for c, r in [(10, 10), (20, 10), (20, 15)]])
        self.browser.drag([cell_pixel(c, r) for c, r in [(15, 10), (18, 10)]])
        self.browser.touch([cell_pixel(c, r) for c, r in [(60, 20), (60, 25)]])
        self.browser.drag([cell_pixel(c, r) for c, r in [(40, 30), (44, 32)]], button="right")
        page.type_keys(self.browser, ["slash", "b", "f"])  # Block, Fill block
        expected = {(c, 10) for c in range(10, 21) if c < 15 or c > 18} | {(20, r) for r in range(11, 16)}
        expected |= {(60, r) for r in range(20, 26)}
        expected |= {(c, r) for c in range(40, 45) for r in range(30, 33)}
        self.wait_title(len(expected))
        self.assertEqual(self.copied_cells(), expected)

    def test_the_key_list_shows_beside_the_screen_and_on_it(self):
        self.open_paused()
        self.press("key-list")
        self.assertTrue(self.browser.wait_for(
            "document.getElementById('key-list').textContent.startsWith('The keys of lifebench')", 5))
        text = self.browser.evaluate("document.getElementById('key-list').textContent")
        for line in ("Ctrl+Shift+V", "Ctrl+Shift+P", "F1"):
            self.assertIn(line, text)
        self.assertGreaterEqual(self.browser.evaluate("document.getElementById('side').clientWidth"), 500,
                                "the panel widens for the list's 79 columns")
        # The program shows it on its text screen too: its first line there.
        work = tempfile.mkdtemp(prefix="lifebench-web-")
        try:
            shot = os.path.join(work, "heading.png")
            subprocess.run([os.path.join(page.NATIVE_BUILD, "tools", "textshot"), shot],
                           input=b"The keys of lifebench, as they are bound now\n", check=True, timeout=30)
            heading = page.read_png(shot)[:14]
        finally:
            shutil.rmtree(work, ignore_errors=True)
        self.assertShows(heading, top=0)


if __name__ == "__main__":
    page.run_suite()
