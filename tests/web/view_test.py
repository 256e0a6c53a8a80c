"""The view moved on the page's screen, in headless Chromium: on a phone two
fingers drawn together or apart zoom it about the point between them and
moved together pan it, and neither draws a cell, even when the second
finger comes a moment after the first; with the mouse the wheel zooms it
and a middle-button drag pans it. The view is read from the title
("world 1024x1024 - view X,Y at 5 px a cell").

Run through tests/web/web_test.py, whose helpers it uses."""

import re
import sys
import time

from everyone_test import PageCase

web = sys.modules.get("web_test") or sys.modules["__main__"]

# Paused, the menus closed: a finger on the world draws.
WORLD = "&world=1024x1024"
PAUSED = "[P]"


class ViewMovesTest(PageCase):
    def view(self, expected):
        """Waits until the title tells the view `expected` ("16,10 at 5 px a cell")
        with no cell drawn; fails showing the title."""
        self.assertTrue(self.browser.wait_for(
            f"/ - population 0 - world 1024x1024 - view {expected}( - |$)/.test(document.title)", 5),
            self.browser.evaluate("document.title"))

    def fingers(self, kind, points):
        """Fingers 0, 1, ... at canvas pixels `points` (touchStart, touchMove, touchEnd)."""
        page = [self.browser.canvas_point(x, y) for x, y in points]
        self.browser.send("Input.dispatchTouchEvent",
                          {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(page)]})

    def gesture(self, start, end, steps=10, second_later=0.0):
        """Two fingers from the canvas pixels `start` to `end`, moved in `steps`;
        the second put down `second_later` seconds after the first."""
        if second_later:
            self.fingers("touchStart", start[:1])
            time.sleep(second_later)
            self.browser.evaluate("0")  # the page's timers have had their turn
        self.fingers("touchStart", start)
        for k in range(1, steps + 1):
            self.fingers("touchMove", [(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
                                       for a, b in zip(start, end)])
        self.fingers("touchEnd", [])

    def test_on_a_phone_two_fingers_pan_and_pinch_the_view_and_draw_nothing(self):
        self.browser.emulate_phone(844, 390)
        self.browser.open(web.page_url(PAUSED) + WORLD)
        self.view("0,0 at 5 px a cell")
        # Dragged 100 pixels left and 50 up: the view moves 20 cells right
        # (across in steps of 8 cells: 16) and 10 down.
        self.gesture([(300, 150), (400, 150)], [(200, 100), (300, 100)])
        self.view("16,10 at 5 px a cell")
        # Drawn together to a fifth of the distance: three levels out
        # (5 and 2 px a cell, 1, then 2 cells a pixel); apart again, back.
        self.gesture([(200, 150), (500, 150)], [(320, 150), (380, 150)], second_later=0.05)
        self.assertTrue(self.browser.wait_for("/ - population 0 - .* at 2 cells a px( - |$)/.test(document.title)", 5),
                        self.browser.evaluate("document.title"))
        self.gesture([(320, 150), (380, 150)], [(200, 150), (500, 150)])
        self.assertTrue(self.browser.wait_for("/ - population 0 - .* at 5 px a cell( - |$)/.test(document.title)", 5),
                        self.browser.evaluate("document.title"))

    def test_two_fingers_begun_on_a_menu_entry_do_not_choose_it(self):
        # The first screen, its menus open: a finger's touch on "Block"
        # (canvas pixel (75, 14)) alone chooses it; the second finger, a
        # moment later, makes the two a pan, which chooses nothing.
        start, _, _ = web.headless("")
        self.browser.emulate_phone(844, 390)
        self.browser.open(web.page_url() + WORLD)
        self.browser.evaluate("""window.downs = [];
            document.getElementById('canvas').addEventListener('pointerdown', () => downs.push(performance.now()));""")
        self.gesture([(75, 14), (175, 60)], [(35, 14), (135, 60)], second_later=0.1)
        downs = self.browser.evaluate("downs")
        self.assertEqual(len(downs), 2)
        if downs[1] - downs[0] >= 150:
            self.skipTest(f"the second finger came {downs[1] - downs[0]:.0f} ms after the first: a touch of its own")
        self.assertTrue(self.browser.wait_for("/ - view 8,0 at 5 px a cell( - |$)/.test(document.title)", 5),
                        self.browser.evaluate("document.title"))
        time.sleep(0.3)
        self.assertShows(start, exempt=web.cursor_cell(0, 0), timeout=1)

    def test_with_the_mouse_the_wheel_zooms_the_view_and_a_middle_drag_pans_it(self):
        self.browser.open(web.page_url(PAUSED) + WORLD)
        self.view("0,0 at 5 px a cell")
        x, y = self.browser.canvas_point(100, 100)
        self.browser.send("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": 100})
        self.assertTrue(self.browser.wait_for("/ - population 0 - .* at 2 px a cell( - |$)/.test(document.title)", 5),
                        self.browser.evaluate("document.title"))
        self.browser.send("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": -100})
        self.assertTrue(self.browser.wait_for("/ - population 0 - .* at 5 px a cell( - |$)/.test(document.title)", 5),
                        self.browser.evaluate("document.title"))
        before = self.browser.evaluate("document.title")
        self.browser.drag([(400, 200), (300, 200), (200, 150)], button="middle")
        self.assertTrue(self.browser.wait_for(f"document.title !== {before!r}", 5), before)
        title = self.browser.evaluate("document.title")

        m = re.search(r"view (\d+),(\d+) at 5 px a cell( - |$)", title)
        self.assertIsNotNone(m, title)
        # Dragged 200 pixels left and 50 up from where the wheel left it:
        # 40 cells right (in steps of 8) and 10 down.
        old = re.search(r"view (\d+),(\d+)", before)
        self.assertEqual((int(m.group(1)) - int(old.group(1))) % 1024, 40)
        self.assertEqual((int(m.group(2)) - int(old.group(2))) % 1024, 10)
        self.assertIn(" - population 0 - ", title)
