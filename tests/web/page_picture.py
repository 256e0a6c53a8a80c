"""A screenshot of the page in headless Chromium, as a person sees it:

    /usr/bin/python3 tests/web/page_picture.py BUILD-WEB OUT.png [KEYS] [--drop FILE] [--size WxH]

KEYS is the page's keys= (a key script); --drop chooses FILE with the
page's button first. Used for docs/web.png (scripts/make-readme-pictures.sh)."""

import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402


def main():
    args = sys.argv[1:]
    drop = None
    if "--drop" in args:
        i = args.index("--drop")
        drop = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    size = (1440, 760)
    if "--size" in args:
        i = args.index("--size")
        size = tuple(int(n) for n in args[i + 1].split("x"))
        del args[i:i + 2]
    web, out = args[0], args[1]
    keys = args[2] if len(args) > 2 else None
    server = Server(os.path.abspath(web))
    browser = Browser(*size)
    try:
        if drop:
            browser.open(f"{server.url}/site/?clock=1000")
            chooser = browser.send("Runtime.evaluate", {"expression": "document.getElementById('chooser')"})
            browser.send("DOM.enable")
            browser.send("DOM.setFileInputFiles", {"files": [drop], "objectId": chooser["result"]["objectId"]})
            browser.wait_for(f"document.getElementById('files').innerText.includes({os.path.basename(drop)!r})")
        query = {"clock": 1000}
        if keys:
            query["keys"] = keys
        browser.open(f"{server.url}/site/?{urllib.parse.urlencode(query)}")
        time.sleep(2.0)
        browser.screenshot(out)
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
