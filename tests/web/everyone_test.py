"""The page for everyone, in headless Chromium: no traps for a newcomer (a file
deleted from the side panel, why the program ended and a way to start afresh,
listings that name the working folder, a reload that asks once the world was
worked, the side panel by keyboard, an icon and a manifest, the page offline
once loaded).

Run through tests/web/web_test.py, whose helpers (the headless program, the
page's address, canvas comparisons) these tests use; see there."""

import json
import os
import subprocess
import time
import unittest
import urllib.request

import __main__ as web
from browser import Browser, Server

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
