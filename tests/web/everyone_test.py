"""The page for everyone, in headless Chromium: no traps for a newcomer (a file
deleted from the side panel, why the program ended and a way to start afresh,
listings that name the working folder, a reload that asks once the world was
worked, the side panel by keyboard, an icon and a manifest, the page offline
once loaded); a phone's screen upright and sideways, with touch and the key
bar; patterns in the address (?pattern=, #rle= links made by "Copy link").

Run through tests/web/web_test.py, whose helpers (the headless program, the
page's address, canvas comparisons) these tests use; see there."""

import base64
import json
import os
import re
import subprocess
import sys
import time
import unittest
import urllib.request
import zlib

from browser import Browser, Server

# web_test's helpers: that module, whether it runs the tests or another one
# (tests/web/workbench_test.py) imported it.
web = sys.modules.get("web_test") or sys.modules["__main__"]

RUNNING = "document.body.dataset.state === 'running'"
ENDED = "document.body.dataset.state === 'ended'"


class PageCase(unittest.TestCase):
    """A fresh browser for each test, and the canvas comparison of web_test."""
    assertShows = web.PageTest.assertShows

    def setUp(self):
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()

    def text(self, selector):
        return self.browser.evaluate(f"document.querySelector({json.dumps(selector)}).innerText")

    def click(self, selector):
        self.browser.evaluate(f"document.querySelector({json.dumps(selector)}).click()")

    def active(self):
        """Where the keyboard's focus is: the element's id, or its tag and text."""
        return self.browser.evaluate("""(() => { const e = document.activeElement;
            return e.id || `${e.tagName}:${e.textContent}`; })()""")

    def in_side_panel(self):
        return self.browser.evaluate("document.getElementById('side').contains(document.activeElement)")


class NoTrapsTest(PageCase):
    def test_a_bad_rule_in_the_address_is_told_on_the_page_with_a_way_to_start_afresh(self):
        run = subprocess.run([os.path.join(web.NATIVE_BUILD, "lifebench"), "--headless", "--rule", "B99"],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(run.returncode, 2)
        reason = run.stderr.strip()
        self.browser.open(f"{web.SERVER.url}/site/?clock=1000&rule=B99", ready=ENDED)
        self.assertTrue(self.browser.wait_for("!document.getElementById('ended').hidden", 5))
        self.assertIn(reason, self.text("#ended"))
        self.assertIn("status 2", self.text("#ended"))
        # The same address would end the same way: only the way without it.
        self.assertTrue(self.browser.evaluate("document.getElementById('again').hidden"))
        self.assertEqual(self.active(), "afresh")
        self.click("#afresh")
        self.assertTrue(self.browser.wait_for(RUNNING, 30), self.text("body"))
        self.assertEqual(self.browser.evaluate("location.search + location.hash"), "")
        start, _, _ = web.headless("")
        self.assertShows(start, exempt=web.cursor_cell(0, 0))

    def test_after_exit_the_page_offers_the_same_address_again(self):
        # Quit, Yes: status 0, no reason to tell, the address is not at fault.
        self.browser.open(web.page_url("[Q] [Y]"), ready=ENDED)
        self.assertIn("lifebench has ended.", self.text("#ended"))
        self.assertFalse(self.browser.evaluate("document.getElementById('again').hidden"))
        self.click("#again")
        self.assertTrue(self.browser.wait_for(ENDED, 30))
        self.assertEqual(self.browser.evaluate("location.search"), "?clock=1000&keys=%5BQ%5D+%5BY%5D")

    def test_a_file_is_deleted_from_the_side_panel_and_stays_deleted_after_a_reload(self):
        self.browser.open(web.page_url())
        for name in ("keep.rle", "gone.rle"):
            self.browser.evaluate(f"Module.FS.writeFile('{web.WORK}/{name}', 'x = 1, y = 1\\no!\\n')")
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('gone.rle')"))
        delete = "#files li:nth-child(1) button.delete"  # gone.rle comes first
        # Keep asks nothing more and leaves the file.
        self.click(delete)
        self.assertIn("Delete gone.rle?", self.text("#files"))
        self.browser.evaluate("[...document.querySelectorAll('#files button')].find(b => b.textContent === 'Keep').click()")
        self.assertTrue(self.browser.evaluate(f"Module.FS.analyzePath('{web.WORK}/gone.rle').exists"))
        self.click(delete)
        self.click("#files button.confirm")
        self.assertFalse(self.browser.evaluate(f"Module.FS.analyzePath('{web.WORK}/gone.rle').exists"))
        self.assertTrue(self.browser.wait_for("!document.getElementById('files').innerText.includes('gone.rle')", 3))
        self.assertIn("keep.rle", self.text("#files"))
        time.sleep(1.5)  # stored within a second of a change
        self.browser.reload()
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('keep.rle')"))
        self.assertNotIn("gone.rle", self.text("#files"))

    def test_listings_name_the_working_folder_not_the_pages_internal_path(self):
        _, out, _ = web.headless("[U] [D] [S] wait:3")
        # The native listing names the folder as the system does ("/x/." is "/x/").
        self.assertIn(f" Directory of {web.WORK}/\n", out)
        expected, cursor = web.text_screen(out.replace(f" Directory of {web.WORK}/\n", " Directory of working folder\n"))
        self.browser.open(web.page_url("[U] [D] [S]"))
        self.assertShows(expected, top=0, exempt=cursor)

    def test_a_reload_asks_first_once_the_user_worked_the_world(self):
        self.browser.open(web.page_url())
        # Nothing typed yet: the page goes without a question.
        self.browser.reload()
        self.assertEqual(self.browser.dialogs, [])
        web.type_keys(self.browser, ["slash", "Escape"])
        self.browser.reload()
        self.assertEqual([d["type"] for d in self.browser.dialogs], ["beforeunload"])

    def test_the_side_panel_is_reached_by_keyboard_and_left_again(self):
        start, _, _ = web.headless("")
        block_menu, _, _ = web.headless("[B] wait:3")
        self.browser.open(web.page_url())
        self.assertEqual(self.active(), "canvas")
        web.type_keys(self.browser, ["ctrl+shift+x"])
        self.assertTrue(self.in_side_panel(), self.active())
        first = self.active()
        web.type_keys(self.browser, ["Tab"])
        self.assertTrue(self.in_side_panel(), self.active())
        self.assertNotEqual(self.active(), first)
        # Keys typed in the panel do not reach the program.
        web.type_keys(self.browser, ["b"])
        time.sleep(0.5)
        self.assertShows(start, exempt=web.cursor_cell(0, 0), timeout=0)
        web.type_keys(self.browser, ["Escape"])
        self.assertEqual(self.active(), "canvas")
        web.type_keys(self.browser, ["b"])
        self.assertShows(block_menu, exempt=web.cursor_cell(0, 0))
        # Ctrl+Shift+X goes there and back; the program sees it as neither.
        web.type_keys(self.browser, ["ctrl+shift+x"])
        self.assertTrue(self.in_side_panel())
        web.type_keys(self.browser, ["ctrl+shift+x"])
        self.assertEqual(self.active(), "canvas")
        self.assertShows(block_menu, exempt=web.cursor_cell(0, 0), timeout=0)

    def test_the_page_has_an_icon_and_a_manifest_whose_icons_load(self):
        self.browser.open(web.page_url())
        found = self.browser.evaluate("""(async () => {
            const size = async (href) => {
                const r = await fetch(href);
                if (!r.ok || r.headers.get('content-type') !== 'image/png') return `${href}: ${r.status}`;
                const b = await createImageBitmap(await r.blob());
                return `${b.width}x${b.height}`;
            };
            const icon = document.querySelector('link[rel=icon]').href;
            const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
            const icons = [];
            for (const i of manifest.icons) icons.push([i.sizes, await size(new URL(i.src, location.href).href)]);
            return { icon: await size(icon), name: manifest.name, start: manifest.start_url, icons };
        })()""", await_promise=True)
        self.assertEqual(found["icon"], "32x32")
        self.assertEqual(found["name"], "lifebench")
        self.assertEqual(found["start"], "./")
        self.assertGreaterEqual(len(found["icons"]), 2)
        for sizes, got in found["icons"]:
            self.assertEqual(sizes, got)


class OfflineTest(unittest.TestCase):
    def test_the_page_starts_offline_once_it_was_loaded(self):
        # A server of its own, so that it can go away.
        server = Server(web.WEB_BUILD)
        browser = Browser()
        try:
            start, _, _ = web.headless("")
            block_menu, _, _ = web.headless("[B] wait:3")
            url = f"{server.url}/site/?clock=1000"
            browser.open(url)
            kept = """caches.open('lifebench-page').then((c) => c.keys()).then((k) => k.length)"""
            files = browser.evaluate("""fetch('sw.js').then((r) => r.text())
                .then((t) => t.match(/const FILES = \\[(.*)\\];/)[1].split(',').length)""", await_promise=True)
            deadline = time.time() + 15
            while browser.evaluate(kept, await_promise=True) < files and time.time() < deadline:
                time.sleep(0.2)
            self.assertEqual(browser.evaluate(kept, await_promise=True), files)
            server.close()
            server = None
            with self.assertRaises(OSError):
                urllib.request.urlopen(url, timeout=5)
            browser.reload()
            self.browser = browser
            PageCase.assertShows(self, start, exempt=web.cursor_cell(0, 0))
            # Another address of the page: the same files, the program's own keys.
            browser.open(url + "&keys=%5BB%5D")
            PageCase.assertShows(self, block_menu, exempt=web.cursor_cell(0, 0))
        finally:
            browser.close()
            if server:
                server.close()


class PhoneTest(PageCase):
    """A phone's screen, 390 x 844 CSS pixels at three device pixels each, with touch."""

    def open_phone(self, width, height, url=None):
        self.browser.emulate_phone(width, height)
        self.browser.open(url or web.page_url())
        time.sleep(0.3)  # laid out for the phone's screen
        return self.browser.evaluate("""(() => {
            const box = (id) => { const e = document.getElementById(id);
                                  if (!e) return [0, 0, 0, 0];
                                  const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            return { canvas: box('canvas'), keys: box('keybar'), side: box('side'), turn: box('turn'),
                     width: innerWidth, height: innerHeight, scrolls: document.documentElement.scrollWidth,
                     zoom: visualViewport.scale }; })()""")

    def assertInside(self, box, width, height):
        left, top, right, bottom = box
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(right, width)
        self.assertLessEqual(bottom, height)

    def test_upright_the_whole_screen_and_the_keys_in_view_the_side_panel_below(self):
        got = self.open_phone(390, 844)
        self.assertEqual(got["zoom"], 1)
        self.assertLessEqual(got["scrolls"], got["width"], "the page scrolls sideways")
        self.assertInside(got["canvas"], got["width"], got["height"])
        self.assertInside(got["keys"], got["width"], got["height"])
        canvas_width = got["canvas"][2] - got["canvas"][0]
        self.assertGreaterEqual(canvas_width, 0.95 * got["width"], "the screen does not take the width")
        # Turning the phone is asked for: upright the text is too small to read.
        self.assertGreater(got["turn"][3] - got["turn"][1], 0)
        self.assertGreaterEqual(got["side"][1], got["keys"][3])
        start, _, _ = web.headless("")
        self.assertShows(start, exempt=web.cursor_cell(0, 0))

    def test_sideways_the_whole_screen_at_full_size_beside_the_keys(self):
        got = self.open_phone(844, 390)
        self.assertEqual(got["zoom"], 1)
        self.assertInside(got["canvas"], got["width"], got["height"])
        self.assertInside(got["keys"], got["width"], got["height"])
        left, top, right, bottom = got["canvas"]
        # At least a CSS pixel a pixel: the menus' 8-pixel text at least 8 px tall.
        self.assertGreaterEqual(right - left, 720)
        self.assertGreaterEqual(bottom - top, 350)
        self.assertGreaterEqual(got["keys"][0], right, "the keys cover the screen")
        self.assertEqual(got["turn"][3] - got["turn"][1], 0, "sideways needs no turning")
        self.assertGreaterEqual(got["side"][1], bottom)

    def test_a_tap_on_a_menu_entry_chooses_it_and_a_finger_draws(self):
        block_menu, _, _ = web.headless("[B] wait:3")
        drawn = {(c, 10) for c in range(10, 21)} | {(20, r) for r in range(11, 16)}
        for width, height in ((390, 844), (844, 390)):
            with self.subTest(f"{width} x {height}"):
                self.tearDown()
                self.setUp()
                self.open_phone(width, height)
                # "Block" in the menus' row, at canvas pixel (75, 14).
                self.browser.touch([(75, 14)])
                self.assertShows(block_menu, exempt=web.cursor_cell(0, 0))
                web.type_keys(self.browser, ["Escape", "Escape"])
                self.browser.open(web.page_url("[P]"))
                self.assertTrue(self.browser.wait_for("/ - paused$/.test(document.title)", 10))
                self.browser.touch([(16 + 5 * c + 1, 1 + 35 + 5 * r + 1) for c, r in [(10, 10), (20, 10), (20, 15)]])
                self.assertTrue(self.browser.wait_for(f"document.title.includes('population {len(drawn)} ')", 5),
                                self.browser.evaluate("document.title"))
                self.assertEqual(cells_on(self.browser.canvas()), drawn)

    def tap_key(self, label):
        x, y = self.browser.evaluate(f"""(() => {{
            const b = [...document.querySelectorAll('#keybar button')].find((b) => b.textContent === {json.dumps(label)});
            const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
        self.browser.tap(x, y)
        time.sleep(0.05)

    def test_the_key_bars_keys_and_the_devices_keyboard_reach_the_program(self):
        cases = [("/", "[/]"), ("?", "[?]"), ("Esc", "[ESCAPE]"), ("Enter", "[ENTER]"), ("Space", "[SPACE]"),
                 ("↑", "[ARROW-UP]"), ("←", "[ARROW-LEFT]"), ("↓", "[ARROW-DOWN]"), ("→", "[ARROW-RIGHT]"),
                 ("Shift", None), ("→", "[SHIFT-ARROW-RIGHT]"), ("↓", "[SHIFT-ARROW-DOWN]"), ("Shift", None),
                 ("↑", "[ARROW-UP]")]
        for width, height in ((844, 390), (390, 844)):
            with self.subTest(f"{width} x {height}"):
                if width == 390:
                    self.tearDown()
                    self.setUp()
                self.open_phone(width, height, f"{web.SERVER.url}/probe/")
                for label, _ in cases:
                    self.tap_key(label)
                # abc: a text field takes the focus, so the device's keyboard comes up.
                self.tap_key("abc")
                self.assertEqual(self.active(), "typing")
                self.browser.send("Input.insertText", {"text": "Ab"})
                web.type_keys(self.browser, ["BackSpace", "Return"])
                self.tap_key("Alt-X")
                self.assertTrue(self.browser.wait_for("lifebenchOutput.includes('[ALT-X]')", 5),
                                self.browser.evaluate("lifebenchOutput"))
                expected = [name for _, name in cases if name] + ["[A]", "[b]", "[BKSP]", "[ENTER]", "[ALT-X]"]
                self.assertEqual(self.browser.evaluate("lifebenchOutput"), expected)


def cells_on(canvas):
    """The world's live cells as the canvas shows them: a cell's outline lit."""
    top = 1  # the graphics screen's first row on the canvas
    return {(c, r) for r in range(60) for c in range(136) if canvas[top + 35 + 5 * r][16 + 5 * c] == "1"}


def unpack(packed):
    """A link's pattern: base64url (no padding) of raw deflate."""
    return zlib.decompress(base64.urlsafe_b64decode(packed + "=" * (-len(packed) % 4)), -15).decode()


class DesktopScreenTest(unittest.TestCase):
    """The screen on a laptop's and a desktop's window, a CSS pixel a device pixel."""

    def test_the_screen_takes_the_room_it_has_and_stays_nearest_neighbour(self):
        # (window, the screen's least share of the room's limiting side,
        # a whole scale): a larger scale when the next whole one does not
        # fit; the whole one where it nearly fills the room.
        cases = [((1366, 657), 0.97, None), ((1920, 969), 0.85, 2), ((1200, 700), 0.75, 1)]
        for (width, height), share, whole in cases:
            with self.subTest(window=f"{width}x{height}"):
                browser = Browser(width, height)
                try:
                    browser.open(web.page_url())
                    got = browser.evaluate("""(() => {
                        const c = document.getElementById('canvas').getBoundingClientRect();
                        const room = document.getElementById('screen');
                        const status = document.getElementById('run-status').offsetHeight;
                        return { width: c.width, height: c.height, roomWidth: room.clientWidth,
                                 roomHeight: room.clientHeight - status,
                                 rendering: getComputedStyle(document.getElementById('canvas')).imageRendering }; })()""")
                finally:
                    browser.close()
                scale = got["width"] / 720
                self.assertAlmostEqual(got["height"] / 350, scale, delta=0.01)
                self.assertGreaterEqual(max(got["width"] / got["roomWidth"], got["height"] / got["roomHeight"]), share, got)
                self.assertLessEqual(got["width"], got["roomWidth"])
                self.assertLessEqual(got["height"], got["roomHeight"])
                if whole:
                    self.assertEqual(scale, whole)
                else:
                    self.assertGreater(scale, 1.4, got)
                self.assertIn(got["rendering"], ("pixelated", "crisp-edges"))


class LinkTest(PageCase):
    def test_a_pattern_named_in_the_address_opens_as_the_program_opens_it(self):
        with open(os.path.join(web.ROOT, "images", "lwss.rle"), "rb") as f:
            mine = f.read()
        # A sample, found in images/ as a typed name is.
        expected, _, _ = web.headless("", args=["gosper.rle"])
        self.browser.open(web.page_url() + "&pattern=gosper.rle")
        self.assertShows(expected, exempt=web.cursor_cell(0, 0))
        # A file of the working folder.
        self.browser.evaluate(f"Module.FS.writeFile('{web.WORK}/mine.rle', new Uint8Array({list(mine)}))")
        self.assertTrue(self.browser.wait_for("document.getElementById('files').innerText.includes('mine.rle')"))
        time.sleep(1.5)  # stored
        expected, _, _ = web.headless("", files=[("mine.rle", mine)], args=["mine.rle"])
        self.browser.open(web.page_url() + "&pattern=mine.rle")
        self.assertShows(expected, exempt=web.cursor_cell(0, 0))
        # No such file: the program's reason, and the way without it.
        self.browser.open(web.page_url() + "&pattern=nosuch.rle", ready=ENDED)
        self.assertIn("nosuch.rle", self.text("#ended-why"))
        self.assertIn("pattern=nosuch.rle", self.text("#afresh"))

    def copy_link(self):
        self.click("#copy-link")
        self.assertTrue(self.browser.wait_for("document.getElementById('link').value !== ''", 5))
        return self.browser.evaluate("document.getElementById('link').value")

    def test_copy_link_then_the_link_opened_in_a_fresh_page_shows_the_same_world(self):
        self.browser.open(web.page_url(web.SEED_PAUSED) + "&rule=B36/S23&speed=30")
        seeded, _, _ = web.headless(web.SEED_PAUSED, args=["--rule", "B36/S23"])
        self.assertShows(seeded, exempt=web.cursor_cell(0, 0))
        world = cells_on(self.browser.canvas())
        self.assertGreater(len(world), 2000)
        link = self.copy_link()
        base, _, fragment = link.partition("#")
        self.assertEqual(base, f"{web.SERVER.url}/site/")
        m = re.fullmatch(r"rle=([A-Za-z0-9_-]+)&rule=B36/S23&speed=30", fragment)
        self.assertIsNotNone(m, fragment)
        rle = unpack(m.group(1))
        self.assertTrue(rle.startswith("x = 136, y = 60, rule = B36/S23\n"), rle[:60])
        self.assertLess(len(m.group(1)), len(rle) / 2, "the pattern is not compressed")
        self.tearDown()
        self.setUp()
        # The program opens the link's pattern as its command line's: stamped
        # at the middle, which for a whole world is where it was.
        self.browser.open(link)
        deadline = time.time() + 10
        while cells_on(self.browser.canvas()) != world and time.time() < deadline:
            time.sleep(0.2)
        self.assertEqual(cells_on(self.browser.canvas()) ^ world, set())
        self.assertTrue(self.browser.wait_for(f"document.title.includes('population {len(world)} ')", 3))
        self.assertIn(" - rule B36/S23", self.browser.evaluate("document.title"))

    def test_copy_link_of_a_marked_block_holds_what_write_box_writes(self):
        mark = (web.SEED_PAUSED + " [/] [B] [B] wait:2 " + "[SHIFT-ARROW-RIGHT] " * 9 +
                                "[SHIFT-ARROW-DOWN] " * 4 + "wait:3")
        _, _, written = web.headless(mark + " [/] [B] [D] [W] wait:3", "block.rle\n")
        self.browser.open(web.page_url(mark))
        self.assertTrue(self.browser.wait_for("document.title.includes('population')", 5))
        time.sleep(1)
        rle = unpack(re.search(r"#rle=([A-Za-z0-9_-]+)", self.copy_link()).group(1))
        self.assertTrue(rle.startswith("x = 10, y = 5,"), rle)
        # The file's lines end in CR LF, the link's in LF.
        self.assertEqual(rle, written["block.rle"].decode().replace("\r\n", "\n"))

    def test_a_link_whose_pattern_cannot_be_read_starts_without_it_and_says_so(self):
        for packed in ("not*base64", "AAAA"):
            with self.subTest(packed):
                self.browser.open(f"{web.SERVER.url}/site/?clock=1000#rle={packed}")
                self.assertIn("could not be read", self.text("#status"))
                start, _, _ = web.headless("")
                self.assertShows(start, exempt=web.cursor_cell(0, 0))
