"""The page's run controls and status in headless Chromium: the status line
under the canvas follows the world, F12 and Shift-F12 tell their files'
names in a notice for a few seconds, the speed control sets the pace along
the run speed's steps, the rule box sets a rule (the world then runs as the
headless program runs it under --rule) or refuses a bad one with --rule's
reason and changes nothing, and the population graph and its CSV download
hold the run's populations as the headless program's --population file
gives them.

    /usr/bin/python3 tests/web/run_test.py BUILD-WEB NATIVE-BUILD

as tests/web/web_test.py, whose helpers it uses."""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_test as page  # noqa: E402
from browser import Browser  # noqa: E402

STEP = " [/] [S] wait:4"
# The run speed's steps (platform/run_speed.h), fastest first.
SPEED_STEPS = [0, 1000, 500, 250, 120, 60, 30, 15, 8, 4, 2, 1]
GRAPH_WIDTH, GRAPH_HEIGHT = 220, 80


def status_line(generation, population, rule="B3/S23", speed="speed 60/s", paused=True):
    return "   ".join([f"generation {generation}", f"population {population}", f"rule {rule}", speed] +
                       (["paused"] if paused else []))


def populations(script, args=()):
    """The headless program's --population file for `script`: [(generation, population)]."""
    _, _, left = page.headless(script, args=["--population", "pop.csv", *args])
    text = left["pop.csv"].decode()
    lines = text.split("\n")
    assert lines[0] == "generation,population" and lines[-1] == "", text
    return text, [tuple(int(v) for v in line.split(",")) for line in lines[1:-1]]


class RunControlsTest(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()

    def text(self, element):
        return self.browser.evaluate(f"document.getElementById('{element}').textContent")

    def wait_text(self, element, expected, timeout=5.0):
        """Waits until the element's text is `expected`; fails showing what it was."""
        self.browser.wait_for(f"document.getElementById('{element}').textContent === {expected!r}", timeout)
        self.assertEqual(self.text(element), expected)

    def generation(self):
        m = re.match(r"generation (\d+)", self.text("status-line"))
        self.assertIsNotNone(m, self.text("status-line"))
        return int(m.group(1))

    def choose_speed(self, value):
        self.browser.evaluate(f"""(() => {{ const s = document.getElementById('speed');
            s.value = '{value}'; s.dispatchEvent(new Event('change')); }})()""")

    def set_rule(self, rule):
        self.browser.evaluate(f"""(() => {{ document.getElementById('rule').value = {rule!r};
            document.getElementById('rule-form').requestSubmit(); }})()""")

    def test_the_status_under_the_canvas_follows_the_world(self):
        _, pops = populations(page.SEED_PAUSED + STEP + STEP)
        self.assertEqual([g for g, _ in pops], [0, 1, 2])
        self.browser.open(page.page_url(page.SEED_PAUSED))
        self.wait_text("status-line", status_line(0, pops[0][1]))
        for g in (1, 2):
            page.type_keys(self.browser, ["slash", "s"])
            self.wait_text("status-line", status_line(g, pops[g][1]))
        # Under the canvas, inside the page's screen area.
        below = self.browser.evaluate("""(() => {
            const c = document.getElementById('canvas').getBoundingClientRect();
            const s = document.getElementById('run-status').getBoundingClientRect();
            return s.top >= c.bottom && s.bottom <= window.innerHeight && s.left < c.right && s.right > c.left; })()""")
        self.assertTrue(below, "the status is not under the canvas")

    def test_f12_and_shift_f12_tell_the_files_names_in_a_notice_for_a_few_seconds(self):
        self.browser.open(page.page_url(page.SEED_PAUSED))
        self.assertTrue(self.browser.wait_for("document.getElementById('status-line').textContent !== ''"))
        self.assertTrue(self.browser.evaluate("document.getElementById('notice').hidden"))
        page.type_keys(self.browser, ["F12"])
        self.wait_text("notice", "saved lifebench-0001.png", 3)
        self.assertFalse(self.browser.evaluate("document.getElementById('notice').hidden"))
        path = self.browser.wait_download(".png")
        self.assertEqual(os.path.basename(path or ""), "lifebench-0001.png")
        said = time.time()
        self.assertTrue(self.browser.wait_for("document.getElementById('notice').hidden", 10), "the notice stays")
        self.assertGreater(time.time() - said, 3)
        page.type_keys(self.browser, ["shift+F12"])
        self.wait_text("notice", "recording to lifebench-0002.gif", 3)
        self.assertTrue(self.text("status-line").endswith("   paused   recording"), self.text("status-line"))
        page.type_keys(self.browser, ["slash", "s"])
        time.sleep(0.3)
        page.type_keys(self.browser, ["shift+F12"])
        self.wait_text("notice", "saved lifebench-0002.gif", 3)
        path = self.browser.wait_download(".gif")
        self.assertEqual(os.path.basename(path or ""), "lifebench-0002.gif")

    def test_the_speed_control_sets_the_pace_along_the_run_speeds_steps(self):
        self.browser.open(page.page_url("[R]"))  # Run: the menus close and the world runs
        options = self.browser.evaluate("[...document.getElementById('speed').options].map(o => [o.value, o.text])")
        self.assertEqual(options, [[str(s), "full speed" if s == 0 else f"{s}/s"] for s in SPEED_STEPS])
        self.assertEqual(self.browser.evaluate("document.getElementById('speed').value"), "60")
        self.assertTrue(self.browser.wait_for("/^generation [1-9]/.test(document.getElementById('status-line').textContent)"))

        def rate(seconds):
            g0, t0 = self.generation(), time.time()
            time.sleep(seconds)
            return (self.generation() - g0) / (time.time() - t0)

        self.choose_speed(4)
        self.assertTrue(self.browser.wait_for("/ speed 4\\/s$/.test(document.getElementById('status-line').textContent)"),
                        self.text("status-line"))
        self.assertTrue(self.browser.wait_for("document.title.includes(' - speed 4/s')", 3),
                        self.browser.evaluate("document.title"))
        time.sleep(0.5)
        slow = rate(3)
        self.choose_speed(1000)
        time.sleep(0.5)
        fast = rate(2)
        # At most 4 a second, as near as the status's quarter-second clock
        # tells it (a loaded machine may run the page slower than its pace, so
        # only the pace's bound is checked); then several times as fast as
        # that pace, whatever else the machine is doing.
        self.assertGreater(slow, 0)
        self.assertLess(slow, 7)
        self.assertGreater(fast, 3 * 4)
        self.assertGreater(fast, 3 * slow)
        self.assertIn("speed 1000/s", self.text("status-line"))

    def test_each_fast_speed_reaches_its_pace(self):
        # Above 250 a second a browser's timers wake the page less often
        # than once a generation: the page then runs several a wake-up.
        # Timers as a browser on a desktop keeps them, 4 ms at least once
        # they follow one another (headless Chromium often keeps less).
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": """(() => {
            const setTimer = window.setTimeout.bind(window);
            window.setTimeout = (f, ms, ...rest) => setTimer(f, Math.max(4, Number(ms) || 0), ...rest); })()"""})
        # A glider: the screen changes at every generation.
        self.browser.open(page.page_url("[R]") + "&pattern=glider.rle")
        self.assertTrue(self.browser.wait_for("/^generation [1-9]/.test(document.getElementById('status-line').textContent)"))
        # Each change of the status line, with the moment it came.
        self.browser.evaluate("""(() => { window.paces = [];
            const line = document.getElementById('status-line');
            new MutationObserver(() => { const m = /^generation (\\d+)/.exec(line.textContent);
                if (m) window.paces.push([performance.now(), Number(m[1])]); })
              .observe(line, { childList: true, characterData: true, subtree: true }); })()""")

        def pace(seconds):
            """Generations a second between the first and last status line of `seconds`."""
            self.browser.evaluate("window.paces.length = 0")
            time.sleep(seconds)
            seen = self.browser.evaluate("window.paces")
            self.assertGreater(len(seen), 2, "the status line stood still")
            (t0, g0), (t1, g1) = seen[0], seen[-1]
            return (g1 - g0) * 1000 / (t1 - t0)

        measured = {}
        for speed in (250, 500, 1000):
            self.choose_speed(speed)
            self.assertTrue(self.browser.wait_for(f"/ speed {speed}\\/s$/.test(document.getElementById('status-line').textContent)"),
                            self.text("status-line"))
            time.sleep(0.5)
            measured[speed] = pace(2.5)
        # Never above the pace; and on a loaded machine at least half of it
        # (a browser's timers alone held every one of these near 240).
        for speed, rate in measured.items():
            with self.subTest(speed=speed):
                self.assertLess(rate, speed * 1.1, measured)
                self.assertGreater(rate, speed * 0.5, measured)

    def test_the_rule_box_sets_a_rule_or_refuses_a_bad_one_with_the_reason_rule_gives(self):
        once, _, _ = page.headless(page.SEED_PAUSED + STEP, args=["--rule", "B36/S23"])
        twice, _, _ = page.headless(page.SEED_PAUSED + STEP + STEP, args=["--rule", "B36/S23"])
        life_once, _, _ = page.headless(page.SEED_PAUSED + STEP)
        self.assertNotEqual(once, life_once, "the rule makes no difference to this world")
        cli = subprocess.run([os.path.join(page.NATIVE_BUILD, "lifebench"), "--headless", "--rule", "B9/S23"],
                             capture_output=True, text=True, timeout=30)
        self.assertEqual(cli.returncode, 2)
        why = re.match(r"lifebench: --rule: 'B9/S23': (.*) \(see lifebench --help\)$", cli.stderr.strip())
        self.assertIsNotNone(why, cli.stderr)

        self.browser.open(page.page_url(page.SEED_PAUSED))
        self.assertTrue(self.browser.wait_for("document.getElementById('status-line').textContent.includes('rule B3/S23')"))
        self.set_rule("23/36")
        self.assertTrue(self.browser.wait_for("document.getElementById('status-line').textContent.includes('rule B36/S23')"),
                        self.text("status-line"))
        self.assertEqual(self.text("rule-answer"), "")
        self.assertTrue(self.browser.wait_for("document.title.includes(' - rule B36/S23')", 3), self.browser.evaluate("document.title"))
        page.type_keys(self.browser, ["slash", "s"])
        page.PageTest.assertShows(self, once, exempt=page.cursor_cell(0, 0))

        self.set_rule("B9/S23")
        self.wait_text("rule-answer", f"Rule refused: 'B9/S23': {why.group(1)}")
        self.assertIn("rule B36/S23", self.text("status-line"))
        page.type_keys(self.browser, ["slash", "s"])
        page.PageTest.assertShows(self, twice, exempt=page.cursor_cell(0, 0))

    def test_the_population_graph_and_its_csv_hold_the_runs_populations(self):
        csv, pops = populations(page.SEED_PAUSED + STEP + STEP + STEP)
        self.assertEqual(len(pops), 4)
        self.browser.open(page.page_url(page.SEED_PAUSED + STEP + STEP + STEP))
        self.assertTrue(self.browser.wait_for("document.getElementById('graph').dataset.columns === '4'"),
                        "the graph shows no four generations")
        # A column a generation, a quarter of the width, lit in the row of
        # its population on a scale from 0 (the bottom row) to the highest
        # (the top).
        most = max(p for _, p in pops)
        rows = self.browser.evaluate("""(() => {
            const d = document.getElementById('graph').getContext('2d').getImageData(0, 0, 220, 80).data;
            const rows = [];
            for (let y = 0; y < 80; ++y) {
                let row = '';
                for (let x = 0; x < 220; ++x) row += d[4 * (220 * y + x)] > 127 ? '1' : '0';
                rows.push(row);
            }
            return rows; })()""")
        for c, (_, p) in enumerate(pops):
            row = GRAPH_HEIGHT - 1 - round(p * (GRAPH_HEIGHT - 1) / most)
            quarter = GRAPH_WIDTH // 4
            for x in range(quarter * c, quarter * c + quarter):
                column = "".join(rows[y][x] for y in range(GRAPH_HEIGHT))
                self.assertEqual(column, "0" * row + "1" + "0" * (GRAPH_HEIGHT - 1 - row), f"column {x}")
        least = min(p for _, p in pops)
        self.assertEqual(self.text("graph-caption"), f"generations 0–3, population {least}–{most}")
        self.browser.evaluate("document.getElementById('population-csv').click()")
        path = self.browser.wait_download(".csv")
        self.assertIsNotNone(path, "no CSV downloaded")
        self.assertEqual(os.path.basename(path), "lifebench-population.csv")
        time.sleep(0.2)
        with open(path, encoding="ascii") as f:
            self.assertEqual(f.read(), csv)


if __name__ == "__main__":
    page.run_suite()
