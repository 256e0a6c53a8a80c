"""The page's benchmarks, in headless Chromium (run on demand):

    LIFEBENCH_WEB_TESTS=1 scripts/web.sh
    /usr/bin/python3 bench/web_bench.py build-web

- start: from navigation to the menus drawn (the first picture on the
  canvas), served from this machine, the median of 5 loads;
- size: everything the page loads, each file gzipped (-9);
- processor: all of Chromium's processes, 5 s idle in the menus and 5 s
  with a seeded world running at the default speed, as a share of one core.

Targets: start <= 500 ms, size <= 1 MB, idle <= 2 %, running <= 10 %."""

import gzip
import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

SEED_AND_RUN = ("[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] "
                "[ENTER] wait:5 [/] [R]")


def cpu_share(browser, seconds=5.0):
    time.sleep(1.0)
    before, start = browser.cpu_seconds(), time.time()
    time.sleep(seconds)
    return (browser.cpu_seconds() - before) / (time.time() - start)


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    site = os.path.join(web, "site")
    server = Server(web)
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
        browser = Browser()
        try:
            browser.open(f"{server.url}/site/?clock=1000")
            idle = cpu_share(browser)
            browser.open(f"{server.url}/site/?" + urllib.parse.urlencode({"clock": 1000, "keys": SEED_AND_RUN}))
            running = cpu_share(browser)
            generation = browser.evaluate("document.title")
        finally:
            browser.close()
    finally:
        server.close()
    print(f"start to menus drawn: median {statistics.median(starts):.0f} ms "
          f"(of {', '.join(f'{s:.0f}' for s in starts)}; target <= 500)")
    print(f"page gzipped: {size / 1024:.0f} KiB (target <= 1024)")
    print(f"processor, idle in the menus: {idle * 100:.1f} % of a core (target <= 2)")
    print(f"processor, world running: {running * 100:.1f} % of a core (target <= 10); {generation}")


if __name__ == "__main__":
    main()
