"""The built web page in a real browser, headless Chromium (through Selenium) or Firefox (through
WebDriver BiDi), served from 127.0.0.1 on a free port."""

import asyncio
import base64
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.parse
import zlib

import websockets
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE = os.path.join(ROOT, "build", "web", "page")
WIDTH, HEIGHT = 640, 480
BROWSERS = ("chromium", "firefox")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SiteHandler(QuietHandler):
    """A site with the page's folder at `mount`, other answers at their paths in `routes`
    ((status, headers, body)), and, if `isolating`, the headers that let a page share memory with
    its workers."""

    folder, mount, routes, isolating = PAGE, "/", {}, False

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path not in self.routes:
            super().do_GET()
            return
        status, headers, body = self.routes[path]
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def translate_path(self, path):
        path = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
        if not path.startswith(self.mount):
            return os.path.join(self.folder, "no such file")
        return os.path.join(self.folder, path[len(self.mount):])

    def end_headers(self):
        if self.isolating:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


class PageServer:
    """Serves the page's folder at `mount` until stopped, on a free port or on `port` (a server
    started again for the same site)."""

    def __init__(self, folder=PAGE, isolating=False, mount="/", routes=None, port=0):
        self.mount = mount
        handler = type("Handler", (SiteHandler,), {
            "folder": folder, "mount": mount, "routes": routes or {}, "isolating": isolating})
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        """An address in the page's folder."""
        return self.site_url(self.mount + path)

    def site_url(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def as_script(body):
    """A function body (with `return`, `await` allowed) as an expression giving its value as
    JSON, which both browsers hand back alike."""
    return "(async () => JSON.stringify(await (async () => {%s})()) ?? 'null')()" % body


class Chromium:
    """Headless Chromium through chromedriver, its DevTools protocol where WebDriver has no
    command."""

    name = "chromium"

    def __init__(self, touch=False, width=1400, height=1000):
        self.downloads = tempfile.mkdtemp(prefix="varn-downloads-")
        options = webdriver.ChromeOptions()
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads, "download.prompt_for_download": False})
        options.add_argument("--headless=new")
        options.add_argument("--window-size=%d,%d" % (width, height))
        options.add_argument("--autoplay-policy=no-user-gesture-required")
        # Containers give /dev/shm little room.
        options.add_argument("--disable-dev-shm-usage")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        if touch:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                        {"enabled": True, "maxTouchPoints": 5})

    def preload(self, source):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        """As F5 does: the browser's reload, not the page's."""
        self.driver.execute_cdp_cmd("Page.reload", {})

    def new_tab(self, close=True):
        """Goes on in a new tab, closing the one before unless not `close`; gives the one
        before."""
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        if close:
            self.close_tab(old)
        return old

    def switch_tab(self, tab):
        """Goes on in `tab`, giving the tab before."""
        old = self.driver.current_window_handle
        self.driver.switch_to.window(tab)
        return old

    def close_tab(self, tab):
        current = self.switch_tab(tab)
        self.driver.close()
        if current != tab:
            self.driver.switch_to.window(current)

    def script(self, body):
        result = self.driver.execute_cdp_cmd("Runtime.evaluate", {
            "expression": as_script(body), "awaitPromise": True, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"])
        return json.loads(result["result"]["value"])

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def alt_enter(self):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(
            Keys.ALT).perform()

    def click(self, selector):
        self.driver.find_element(By.CSS_SELECTOR, selector).click()

    def viewport(self, width, height, ratio=1):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def screenshot(self, x, y, width, height):
        """A box of the viewport (CSS pixels) in device pixels, as PNG."""
        return base64.b64decode(self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": width, "height": height,
                                      "scale": 1}})["data"])

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def processes(self):
        """The browser's processes: the driver's descendants."""
        return self.driver.service.process.pid

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.downloads, ignore_errors=True)


class Firefox:
    """Headless Firefox, which speaks WebDriver BiDi itself, driven over its websocket."""

    name = "firefox"
    PREFERENCES = {
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.aboutwelcome.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "media.autoplay.default": 0,
        "media.autoplay.block-webaudio": False,
        "full-screen-api.allow-trusted-requests-only": False,
        "full-screen-api.warning.timeout": 0,
        # The benchmark's search runs on the page's thread for seconds.
        "dom.max_script_run_time": 0,
    }

    def __init__(self, touch=False, width=1400, height=1000):
        assert not touch, "no touch screen in Firefox"
        self.profile = tempfile.mkdtemp(prefix="varn-firefox-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        preferences = dict(self.PREFERENCES, **{
            "browser.download.dir": self.downloads, "browser.download.folderList": 2,
            "browser.download.useDownloadDir": True,
            "browser.download.always_ask_before_handling_new_types": False})
        with open(os.path.join(self.profile, "user.js"), "w", encoding="ascii") as file:
            for name, value in preferences.items():
                file.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = free_port()
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--remote-debugging-port=%d" % port,
             "--profile", self.profile, "--no-remote", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.loop = asyncio.new_event_loop()
        threading.Thread(target=self.loop.run_forever, daemon=True).start()
        self.pending, self.log, self.next_id = {}, [], 0
        self.run(self.connect("ws://127.0.0.1:%d/session" % port))
        self.command("session.new", {"capabilities": {}})
        self.command("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        self.viewport(width, height)

    def run(self, coroutine, timeout=60):
        return asyncio.run_coroutine_threadsafe(coroutine, self.loop).result(timeout)

    async def connect(self, url):
        end = time.monotonic() + 60
        while True:
            try:
                self.socket = await websockets.connect(url, max_size=None)
                break
            except OSError:
                if time.monotonic() > end:
                    raise
                await asyncio.sleep(0.2)
        self.loop.create_task(self.receive())

    async def receive(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message:
                self.pending.pop(message["id"]).set_result(message)
            elif message.get("method") == "log.entryAdded":
                self.log.append(message["params"])

    async def send(self, method, params):
        self.next_id += 1
        answer = self.loop.create_future()
        self.pending[self.next_id] = answer
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params}))
        return await answer

    def command(self, method, params):
        message = self.run(self.send(method, params))
        if message.get("type") == "error":
            raise RuntimeError("%s: %s %s" % (method, message["error"], message["message"]))
        return message["result"]

    def preload(self, source):
        self.command("script.addPreloadScript",
                     {"functionDeclaration": "() => {%s}" % source})

    def open(self, url):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def reload(self):
        self.command("browsingContext.reload", {"context": self.context, "wait": "none"})

    def new_tab(self, close=True):
        old = self.context
        self.context = self.command("browsingContext.create", {"type": "tab"})["context"]
        if close:
            self.close_tab(old)
        return old

    def switch_tab(self, tab):
        old, self.context = self.context, tab
        self.command("browsingContext.activate", {"context": tab})
        return old

    def close_tab(self, tab):
        self.command("browsingContext.close", {"context": tab})

    def script(self, body):
        # A script that meets the page replacing itself can fail inside the browser's remote
        # agent (an "unknown error", not the script's exception): it runs again in the new page.
        for attempt in range(3):
            try:
                result = self.command("script.evaluate", {
                    "expression": as_script(body), "target": {"context": self.context},
                    "awaitPromise": True})
                break
            except RuntimeError as error:
                if attempt == 2 or "unknown error" not in str(error):
                    raise
                time.sleep(0.2)
        if result["type"] == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return json.loads(result["result"]["value"])

    def actions(self, source, actions):
        self.command("input.performActions", {"context": self.context, "actions": [
            dict(source, actions=actions)]})

    def keys(self, *keys):
        presses = []
        for key in keys:
            for letter in key:
                presses += [{"type": "keyDown", "value": letter},
                            {"type": "keyUp", "value": letter}]
        self.actions({"type": "key", "id": "keyboard"}, presses)

    def alt_enter(self):
        self.actions({"type": "key", "id": "keyboard"}, [
            {"type": "keyDown", "value": Keys.ALT}, {"type": "keyDown", "value": Keys.ENTER},
            {"type": "keyUp", "value": Keys.ENTER}, {"type": "keyUp", "value": Keys.ALT}])

    def click(self, selector):
        x, y = self.script("""const element = document.querySelector(%s);
            element.scrollIntoView({block: 'nearest'});
            const box = element.getBoundingClientRect();
            return [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];"""
                           % json.dumps(selector))
        self.actions({"type": "pointer", "id": "mouse"}, [
            {"type": "pointerMove", "x": x, "y": y}, {"type": "pointerDown", "button": 0},
            {"type": "pointerUp", "button": 0}])

    def viewport(self, width, height, ratio=1):
        self.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": ratio})

    def screenshot(self, x, y, width, height):
        return base64.b64decode(self.command("browsingContext.captureScreenshot", {
            "context": self.context,
            "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})["data"])

    def errors(self):
        return [entry.get("text") for entry in self.log if entry.get("level") == "error"]

    def processes(self):
        return self.process.pid

    def quit(self):
        try:
            self.command("browser.close", {})
        except (RuntimeError, websockets.ConnectionClosed):
            pass
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.loop.call_soon_threadsafe(self.loop.stop)
        shutil.rmtree(self.profile, ignore_errors=True)


# Counts the frames the browser gets to render (which keeps it rendering).
COUNT_FRAMES = """
    window.varnFrames = 0;
    const frame = () => { ++window.varnFrames; requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
"""


def start_browser(name="chromium", touch=False, width=1400, height=1000, count_frames=True):
    browser = {"chromium": Chromium, "firefox": Firefox}[name](touch, width, height)
    if count_frames:
        browser.preload(COUNT_FRAMES)
    return browser


def downloaded(browser, name, timeout=20):
    """The content of the file `name` once the browser has downloaded it, then removed; None
    when none comes."""
    path = os.path.join(browser.downloads, name)

    def whole():
        # The browser writes a download under another name, then renames it.
        return os.path.exists(path) and len(os.listdir(browser.downloads)) == 1

    if not wait_for(whole, timeout):
        return None
    with open(path, encoding="utf-8") as file:
        content = file.read()
    os.remove(path)
    return content


def png_rows(data):
    """A PNG of 8-bit RGB or RGBA as rows of RGB bytes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, packed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunk = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            packed += chunk
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    step = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(packed), width * step, [], bytearray(width * step)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        previous = line
        rows.append(bytes(line) if step == 3 else
                    bytes(b for i in range(0, stride, 4) for b in line[i:i + 3]))
    return rows


def png_file(width, height, rgb):
    """A PNG of one colour."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


READ_CANVAS = """
const canvas = document.getElementById('screen');
if (!canvas || canvas.hidden) return null;
const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
const rgb = new Uint8Array(data.length / 4 * 3);
for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {
  rgb[j] = data[i]; rgb[j + 1] = data[i + 1]; rgb[j + 2] = data[i + 2];
}
let text = '';
for (let i = 0; i < rgb.length; i += 0x8000)
  text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
return btoa(text);
"""


def read_canvas(browser):
    """The canvas as RGB bytes, row by row; None while it is hidden."""
    text = browser.script(READ_CANVAS)
    return None if text is None else base64.b64decode(text)


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    assert magic == b"P6" and size == b"%d %d" % (WIDTH, HEIGHT) and depth == b"255"
    return pixels


class Area:
    """A rectangle of the screen, right and bottom excluded."""

    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    def rows(self, rgb):
        return [rgb[(y * WIDTH + self.left) * 3:(y * WIDTH + self.right) * 3]
                for y in range(self.top, self.bottom)]


WHOLE = Area(0, 0, WIDTH, HEIGHT)
# Parts of the screen (squares are 55 pixels from (3, 3); the boxes at the right hold the clocks).
WHITE_HALF = Area(3, 223, 443, 443)  # ranks 1 to 4
BLACK_HALF = Area(3, 3, 443, 223)  # ranks 5 to 8
MESSAGES = Area(443, 93, 640, 358)  # between the two boxes
COMPUTER_CLOCK = Area(477, 66, 634, 82)

# h2-h4 with the cursor on e4: a move in no book line, so the computer searches for its reply.
H2_H4_FROM_E4 = (Keys.ARROW_RIGHT,) * 3 + (Keys.ARROW_DOWN,) * 2 + (
    Keys.ENTER, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ENTER)


def differing_pixels(a, b, area=WHOLE):
    count = 0
    for row_a, row_b in zip(area.rows(a), area.rows(b)):
        if row_a != row_b:
            count += sum(row_a[i:i + 3] != row_b[i:i + 3] for i in range(0, len(row_a), 3))
    return count


def wait_for(condition, timeout, interval=0.1):
    """The condition's first true value, or its last value after the timeout."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(interval)
