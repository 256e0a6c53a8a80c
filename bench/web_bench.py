"""The page's benchmarks, in headless Chromium (run on demand):

    LIFEBENCH_WEB_TESTS=1 scripts/web.sh
    /usr/bin/python3 bench/web_bench.py build-web [--floors]

- start: from navigation to the menus drawn (the first picture on the
  canvas), served from this machine, the median of 5 loads;
- size: everything the page loads, each file gzipped (-9);
- processor: all of Chromium's processes, 8 s idle in the menus and 8 s
  with a seeded world running at the default speed, as a share of one core,
  the median of 3 browsers, with its split by process (browser, renderer,
  gpu-process, ...);
- full speed: the generations a second of a seeded 1024 x 1024 world at
  full speed (?world=1024x1024, the speed control at "full speed"), counted
  off the status line over 5 s, the median of 3 browsers.

--floors also measures pages of a few lines that do only what the program's
page cannot avoid, in the same browser: nothing at all, a timer 60 times a
second, and a canvas of the same size with one row changed 60 and 45 times
a second (the running world presents at about 45 frames a second). They
say how much of the page's figure is the browser's own.

Targets: start <= 500 ms, size <= 1 MB, idle <= 2 %, running <= 10 %."""

import gzip
import os
import re
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

SEED_AND_RUN = ("[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] "
                "[ENTER] wait:5 [/] [R]")
SECONDS = 8.0

# The reference pages of --floors: the canvas as the program's page sets it up.
CANVAS = ("<canvas id=c width=720 height=350></canvas><script>"
          "const cx = document.getElementById('c').getContext('2d', {alpha: false, desynchronized: true});"
          "const row = cx.createImageData(720, 1); const px = new Uint32Array(row.data.buffer); let n = 0;"
          "function tick() { px.fill(n & 1 ? 0xffffffff : 0xff000000); cx.putImageData(row, 0, n++ % 350);"
          " setTimeout(tick, PERIOD); } tick();</script>")
FLOORS = {
    "nothing": "",
    "a timer 60 times a second": "<script>function tick() { setTimeout(tick, 16); } tick();</script>",
    "a canvas row changed 60 times a second": CANVAS.replace("PERIOD", "16"),
    "a canvas row changed 45 times a second": CANVAS.replace("PERIOD", "22"),
}
READY = "document.body && document.body.dataset.state === 'running'"


def cpu_share(browser, seconds=SECONDS):
    """The share of a core all of Chromium's processes use over `seconds`, and
    its split by kind of process."""
    time.sleep(1.5)
    before, start = browser.cpu_by_process(), time.time()
    time.sleep(seconds)
    after, elapsed = browser.cpu_by_process(), time.time() - start
    split = {}
    for pid, (kind, used) in after.items():
        split[kind] = split.get(kind, 0.0) + (used - before.get(pid, (kind, 0.0))[1]) / elapsed
    return sum(split.values()), split


def shown(share):
    total, split = share
    return f"{total * 100:.1f} % ({', '.join(f'{k} {v * 100:.1f}' for k, v in sorted(split.items()) if v >= 0.001)})"


def median_share(shares):
    return sorted(shares, key=lambda s: s[0])[len(shares) // 2]


def floors():
    """The reference pages' shares, each in a browser of its own."""
    pages = tempfile.mkdtemp(prefix="lifebench-floors-")
    try:
        for i, body in enumerate(FLOORS.values()):
            with open(os.path.join(pages, f"{i}.html"), "w") as f:
                f.write(f"<!doctype html><html><body style='margin:0;background:#000'>{body}</body></html>")
        server = Server(pages)
        try:
            results = {}
            for i, name in enumerate(FLOORS):
                browser = Browser()
                try:
                    browser.open(f"{server.url}/{i}.html", ready="document.readyState === 'complete'")
                    results[name] = cpu_share(browser)
                finally:
                    browser.close()
            return results
        finally:
            server.close()
    finally:
        shutil.rmtree(pages, ignore_errors=True)


def full_speed_rate(server, seconds=5.0):
    """Generations a second of a seeded 1024 x 1024 world at full speed."""
    browser = Browser()
    try:
        browser.open(f"{server.url}/site/?" + urllib.parse.urlencode(
            {"clock": 1000, "world": "1024x1024", "keys": SEED_AND_RUN}), READY)
        browser.evaluate("""(() => { const s = document.getElementById('speed');
            s.value = '0'; s.dispatchEvent(new Event('change')); })()""")

        def generation():
            m = re.match(r"generation (\d+)", browser.evaluate("document.getElementById('status-line').textContent"))
            return int(m.group(1)) if m else 0

        time.sleep(1.0)
        g0, t0 = generation(), time.time()
        time.sleep(seconds)
        return (generation() - g0) / (time.time() - t0)
    finally:
        browser.close()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    web = os.path.abspath(args[0] if args else "build-web")
    site = os.path.join(web, "site")
    server = Server(web)
    idle, running, generation = [], [], ""
    try:
        starts = []
        for _ in range(5):
            browser = Browser()
            try:
                browser.open(f"{server.url}/site/?clock=1000")
                browser.wait_for("window.lifebenchFirstFrame !== undefined")
                starts.append(browser.evaluate("window.lifebenchFirstFrame"))
            finally:
                browser.close()
        size = sum(len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in os.listdir(site))
        for _ in range(3):
            browser = Browser()
            try:
                browser.open(f"{server.url}/site/?clock=1000", READY)
                idle.append(cpu_share(browser))
                browser.open(f"{server.url}/site/?" + urllib.parse.urlencode({"clock": 1000, "keys": SEED_AND_RUN}),
                             READY)
                running.append(cpu_share(browser))
                generation = browser.evaluate("document.title")
            finally:
                browser.close()
        rates = [full_speed_rate(server) for _ in range(3)]
    finally:
        server.close()
    print(f"start to menus drawn: median {statistics.median(starts):.0f} ms "
          f"(of {', '.join(f'{s:.0f}' for s in starts)}; target <= 500)")
    print(f"page gzipped: {size / 1024:.0f} KiB (target <= 1024)")
    print(f"processor, idle in the menus: {shown(median_share(idle))} of a core "
          f"(of {', '.join(f'{s[0] * 100:.1f}' for s in idle)}; target <= 2)")
    print(f"processor, world running: {shown(median_share(running))} of a core "
          f"(of {', '.join(f'{s[0] * 100:.1f}' for s in running)}; target <= 10); {generation}")
    print(f"full speed, 1024 x 1024: median {statistics.median(rates):.0f} generations a second "
          f"(of {', '.join(f'{r:.0f}' for r in rates)})")
    if "--floors" in sys.argv:
        for name, share in floors().items():
            print(f"processor, a page with {name}: {shown(share)} of a core")


if __name__ == "__main__":
    main()
