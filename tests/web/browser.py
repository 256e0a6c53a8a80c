"""Headless Chromium driven over the DevTools protocol, for the page's tests,
benchmarks and screenshots: a static server on 127.0.0.1 for the built page,
the browser, and what the tests ask of a page (evaluate, keys, the mouse and
touch, the clipboard, the canvas's pixels, screenshots, downloads). Needs Debian's chromium and
python3-websocket (run with /usr/bin/python3)."""

import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

CHROMIUM = os.environ.get("LIFEBENCH_CHROMIUM", "/usr/bin/chromium")
WIDTH, ROWS = 720, 350


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Server:
    """Serves `root` on 127.0.0.1 at a free port, in a thread."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_port}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with a fresh profile and one page."""

    def __init__(self, width=1200, height=700):
        self.profile = tempfile.mkdtemp(prefix="lifebench-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads)
        args = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                f"--window-size={width},{height}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while port is None and time.time() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            self.process.kill()
            raise RuntimeError("chromium did not start")
        threading.Thread(target=self._drain, daemon=True).start()
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True, timeout=60)
        self.next_id = 0
        self.events = []
        self.dialogs = []  # the page's dialogs (beforeunload, ...), each accepted at once
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def emulate_phone(self, width, height, scale=3):
        """A phone's screen from now on: `width` x `height` CSS pixels, `scale` device
        pixels to one, touch (held upright when taller than wide)."""
        upright = height > width
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True,
                   "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                                         "angle": 0 if upright else 90}})

    def tap(self, x, y, hold=0.05):
        """A finger down at page point (x, y) (CSS pixels), lifted after `hold` seconds."""
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(hold)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def _drain(self):
        """Reads what Chromium says on standard error until it ends, so it never blocks."""
        with self.process.stderr:
            self.process.stderr.read()

    def send(self, method, params=None):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if message.get("method") == "Page.javascriptDialogOpening":
                # A dialog blocks the page until answered: answered at once
                # (its answer comes back under an id nobody waits for).
                self.dialogs.append(message["params"])
                self.next_id += 1
                self.ws.send(json.dumps({"id": self.next_id, "method": "Page.handleJavaScriptDialog",
                                         "params": {"accept": True}}))
            self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression[:60]}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=15.0):
        """Waits until `expression` is true in the page; answers whether it became so."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return True
            except RuntimeError:
                pass
            time.sleep(0.05)
        return False

    def open(self, url, ready="document.body && document.body.dataset.state === 'running'"):
        # The page open now must not pass for the next one.
        self.evaluate("document.body && (document.body.dataset.state = 'leaving')")
        self.send("Page.navigate", {"url": url})
        if not self.wait_for(ready, 30):
            raise RuntimeError(f"{url} did not start: {self.evaluate('document.body.innerText')!r}")

    def reload(self):
        self.evaluate("document.body.dataset.state = 'reloading'")
        self.send("Page.reload", {"ignoreCache": True})
        if not self.wait_for("document.body.dataset.state === 'running'", 30):
            raise RuntimeError("the page did not start again")

    def key(self, code, key, modifiers=0, vk=0, location=0, kind=("keyDown", "keyUp")):
        """One key pressed and released. `modifiers`: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift."""
        for t in kind:
            self.send("Input.dispatchKeyEvent", {"type": t, "code": code, "key": key, "modifiers": modifiers,
                                                 "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
                                                 "location": location})

    def canvas_point(self, x, y):
        """The page point (CSS pixels) at the middle of canvas pixel (x, y)."""
        left, top, scale = self.evaluate("""(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return [r.left, r.top, r.width / 720]; })()""")
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def mouse(self, kind, x, y, button="none", buttons=0, modifiers=0):
        """One mouse event at page point (x, y): kind mousePressed, mouseMoved or
        mouseReleased; `buttons` the buttons held (1 left, 2 right); `modifiers` as key()."""
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button, "buttons": buttons,
                                               "clickCount": 1 if kind != "mouseMoved" else 0,
                                               "modifiers": modifiers})

    def drag(self, points, button="left", modifiers=0):
        """A press at the first canvas pixel of `points`, moves through the others
        with the button held, and the release at the last."""
        held = {"left": 1, "right": 2, "middle": 4}[button]
        page = [self.canvas_point(x, y) for x, y in points]
        self.mouse("mouseMoved", *page[0], modifiers=modifiers)
        self.mouse("mousePressed", *page[0], button, held, modifiers)
        for p in page[1:]:
            self.mouse("mouseMoved", *p, button, held, modifiers)
        self.mouse("mouseReleased", *page[-1], button, 0, modifiers)

    def touch(self, points):
        """One finger down at the first canvas pixel of `points`, moved through the
        others, and lifted."""
        page = [self.canvas_point(x, y) for x, y in points]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": page[0][0], "y": page[0][1]}]})
        for x, y in page[1:]:
            self.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def allow_clipboard(self, origin):
        """Lets pages of `origin` read and write the clipboard (the browser's own,
        which headless Chromium keeps in memory) without asking."""
        self.send("Browser.grantPermissions", {"origin": origin,
                                               "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def set_clipboard(self, text):
        """Puts `text` on the browser's clipboard (allow_clipboard first)."""
        self.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})", await_promise=True)

    def clipboard(self):
        """The browser's clipboard text (allow_clipboard first)."""
        return self.evaluate("navigator.clipboard.readText()", await_promise=True)

    def canvas(self):
        """The canvas as 350 rows of 720 characters, '1' lit and '0' dark."""
        bits = self.evaluate("""(() => {
            const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 720, 350).data;
            const out = new Array(720 * 350);
            for (let i = 0, j = 0; i < d.length; i += 4, ++j) out[j] = d[i] > 127 ? '1' : '0';
            return out.join('');
        })()""")
        return [bits[y * WIDTH:(y + 1) * WIDTH] for y in range(ROWS)]

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def wait_download(self, suffix, timeout=15.0):
        """The path of the first finished download whose name ends with `suffix`."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for name in sorted(os.listdir(self.downloads)):
                if name.endswith(suffix):
                    return os.path.join(self.downloads, name)
            time.sleep(0.1)
        return None

    def child_pids(self):
        """Chromium's processes: the browser and everything it started."""
        pids, todo = [], [self.process.pid]
        while todo:
            pid = todo.pop()
            pids.append(pid)
            # Any thread may have started a child (the network service
            # comes from one other than the main thread).
            try:
                threads = os.listdir(f"/proc/{pid}/task")
            except OSError:
                continue
            for tid in threads:
                try:
                    with open(f"/proc/{pid}/task/{tid}/children") as f:
                        todo.extend(int(p) for p in f.read().split())
                except OSError:
                    pass
        return pids

    def cpu_by_process(self):
        """Processor time (user and system) used so far by each of Chromium's
        processes: {pid: (kind, seconds)}, kind its --type= (renderer,
        gpu-process, utility, zygote) or "browser"."""
        used = {}
        for pid in self.child_pids():
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{pid}/cmdline") as f:
                    args = f.read().replace("\0", " ").split()
            except OSError:
                continue
            kind = next((a[len("--type="):] for a in args if a.startswith("--type=")), "browser")
            used[pid] = (kind, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"))
        return used

    def cpu_seconds(self):
        """Processor time (user and system) used so far by all of Chromium's processes."""
        return sum(seconds for _, seconds in self.cpu_by_process().values())

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


def read_png(path):
    """A PNG (8-bit RGB/RGBA/grey, or 1-bit grey) as rows of '1' (lit) and '0'."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour = header[8], header[9]
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    bpp = max(1, channels * depth // 8)
    stride = (width * channels * depth + 7) // 8
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        if depth == 1:
            rows.append("".join("1" if line[x // 8] & (0x80 >> (x % 8)) else "0" for x in range(width)))
        else:
            rows.append("".join("1" if line[x * channels * depth // 8] > 127 else "0" for x in range(width)))
    return rows
