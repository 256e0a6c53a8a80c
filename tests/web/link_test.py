"""Links of every world, in headless Chromium: a world of any size goes into
"Copy link" with its size beside its rule and comes back from it whole; a
link the page cannot open (cut short, not a pattern, unpacking to more than
any world holds, a rule or world the program refuses) starts the page
without it and says why over the screen, in sight on a phone held sideways,
naming none of the page's own files.

Run through tests/web/web_test.py, whose helpers it uses."""

import base64
import re
import sys
import time
import zlib

from everyone_test import ENDED, RUNNING, LinkTest, PageCase, unpack

web = sys.modules.get("web_test") or sys.modules["__main__"]


def pack(data):
    """`data` (bytes) as a link carries a pattern: raw deflate in base64url, unpadded."""
    squeeze = zlib.compressobj(9, zlib.DEFLATED, -15)
    return base64.urlsafe_b64encode(squeeze.compress(data) + squeeze.flush()).decode().rstrip("=")


def title_number(title, name):
    m = re.search(rf"{name} (\d+)", title)
    return int(m.group(1)) if m else None


GLIDER_1024 = b"x = 3, y = 3, rule = B3/S23:T1024,1024\nbo$2bo$3o!\n"


class WorldLinkTest(PageCase):
    copy_link = LinkTest.copy_link

    def test_a_1024_by_1024_world_goes_into_its_link_and_comes_back_whole(self):
        self.browser.open(web.page_url(web.SEED_PAUSED) + "&world=1024x1024")
        self.assertTrue(self.browser.wait_for("/ - population [1-9]\\d* - (.* - )?world 1024x1024 - /.test(document.title)", 10),
                        self.browser.evaluate("document.title"))
        population = title_number(self.browser.evaluate("document.title"), "population")
        self.assertGreater(population, 10000)
        link = self.copy_link()
        _, _, fragment = link.partition("#")
        m = re.fullmatch(r"rle=([A-Za-z0-9_-]+)&rule=B3/S23&world=1024x1024&speed=60", fragment)
        self.assertIsNotNone(m, fragment[-80:])
        self.assertTrue(unpack(m.group(1)).startswith("x = 1024, y = 1024, rule = B3/S23:T1024,1024\n"))
        # No block is marked: the link is the world's.
        self.assertIn("A link to the world ", self.text("#status"))
        self.tearDown()
        self.setUp()
        self.browser.open(link)
        self.assertTrue(self.browser.wait_for(
            f"/ - population {population} - (.* - )?world 1024x1024 - /.test(document.title)", 10),
            self.browser.evaluate("document.title"))
        self.assertTrue(self.browser.evaluate("document.getElementById('told').hidden"))

    def test_a_link_of_the_old_form_with_its_rule_cut_at_the_torus_comma_still_opens(self):
        # Links once carried the header's rule cut at its comma: the
        # pattern's own header tells the world.
        self.browser.open(f"{web.SERVER.url}/site/?clock=1000#rle={pack(GLIDER_1024)}&rule=B3/S23:T1024")
        self.assertTrue(self.browser.wait_for("/ - population 5 - (.* - )?world 1024x1024 - /.test(document.title)", 10),
                        self.browser.evaluate("document.title"))

    def test_a_marked_block_in_a_world_of_another_size_is_told_as_the_block(self):
        mark = (web.SEED_PAUSED + " [/] [B] [B] wait:2 " + "[SHIFT-ARROW-RIGHT] " * 9 +
                                  "[SHIFT-ARROW-DOWN] " * 4 + "wait:3")
        self.browser.open(web.page_url(mark) + "&world=256x128")
        self.assertTrue(self.browser.wait_for("document.title.includes('population')", 5))
        time.sleep(1)
        link = self.copy_link()
        self.assertIn("&world=256x128", link)
        self.assertTrue(unpack(re.search(r"#rle=([A-Za-z0-9_-]+)", link).group(1)).startswith("x = 10, y = 5,"))
        self.assertIn("A link to the marked block ", self.text("#status"))


class BrokenLinkTest(PageCase):
    def test_a_link_that_cannot_be_opened_starts_without_it_and_says_why_over_the_screen_on_a_phone(self):
        glider = pack(GLIDER_1024)
        cut = pack(b"x = 136, y = 60, rule = B3/S23\n" + b"3o$" * 2000 + b"!\n")
        # 80 MiB of one run: about 80 kB packed, more than any world's pattern.
        huge = pack(b"x = 4096, y = 4096\n" + b"o" * (80 * 1024 * 1024))
        cases = [
            ("cut short", f"rle={cut[:len(cut) // 2]}", "cut short"),
            ("not base64url", "rle=not*base64", "cut short, or not a packed pattern"),
            ("not a pattern", f"rle={pack(b'hello, world')}", "its pattern, not a stamp"),
            ("a fault in a pattern", f"rle={pack(b'x = 3, y = 3' + bytes([10]) + b'bo$2bo$3o%zz!')}",
             "its pattern, line 2: unexpected character '%'"),
            ("too large", f"rle={huge}", "more than 64 MiB"),
            ("a rule refused", f"rle={glider}&rule=B9/S23", "its rule 'B9/S23'"),
            ("a world refused", f"rle={glider}&world=9000x10", "its world '9000x10'"),
        ]
        start, _, _ = web.headless("")
        self.browser.emulate_phone(844, 390)
        for name, fragment, why in cases:
            with self.subTest(name):
                self.browser.open(f"{web.SERVER.url}/site/?clock=1000#{fragment}",
                                  ready=f"{RUNNING} || {ENDED}")
                self.assertTrue(self.browser.wait_for(
                    f"{RUNNING} && !document.getElementById('told').hidden", 20), self.text("body")[:300])
                said = self.text("#told-text")
                self.assertTrue(said.startswith("This link could not be read: "), said)
                self.assertIn(why, said)
                self.assertTrue(said.endswith("The page started without it."), said)
                self.assertNotRegex(said, r"/tmp|link\.rle|/home|web_user")
                # Over the screen and wholly in sight, without scrolling.
                box = self.browser.evaluate("""(() => {
                    const t = document.getElementById('told').getBoundingClientRect();
                    const c = document.getElementById('canvas').getBoundingClientRect();
                    return { inside: t.left >= 0 && t.top >= 0 && t.right <= innerWidth && t.bottom <= innerHeight,
                             over: t.top < c.bottom && t.bottom > c.top && t.left < c.right && t.right > c.left }; })()""")
                self.assertEqual(box, {"inside": True, "over": True})
                self.assertIn("could not be read", self.text("#status"))
                # The page runs without the link: its first screen, and no
                # link left in the address.
                self.assertShows(start, exempt=web.cursor_cell(0, 0))
                self.assertFalse("rle=" in self.browser.evaluate("location.href"), "the link is still in the address")
                # Its OK takes the words away.
                self.click("#told-close")
                self.assertTrue(self.browser.evaluate("document.getElementById('told').hidden"))


class OlderBrowserLinkTest(PageCase):
    def test_without_a_decompression_stream_the_fallback_inflater_keeps_the_limit_too(self):
        # A browser without DecompressionStream inflates with pako, fed a
        # little at a time against the same limit.
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.DecompressionStream;"})
        self.browser.open(f"{web.SERVER.url}/site/?clock=1000#rle={pack(GLIDER_1024)}&rule=B3/S23")
        self.assertFalse(self.browser.evaluate("'DecompressionStream' in window"))
        self.assertTrue(self.browser.wait_for("/ - population 5 - (.* - )?world 1024x1024 - /.test(document.title)", 10),
                        self.browser.evaluate("document.title"))
        cut = pack(b"x = 136, y = 60, rule = B3/S23\n" + b"3o$" * 2000 + b"!\n")
        huge = pack(b"x = 4096, y = 4096\n" + b"o" * (80 * 1024 * 1024))
        for fragment, why in ((f"rle={cut[:len(cut) // 2]}", "cut short"), (f"rle={huge}", "more than 64 MiB")):
            with self.subTest(why):
                self.browser.open(f"{web.SERVER.url}/site/?clock=1000#{fragment}")
                self.assertTrue(self.browser.wait_for("!document.getElementById('told').hidden", 10))
                self.assertIn(why, self.text("#told-text"))
