"""The built web page in headless Chromium, served from 127.0.0.1 on a free port."""

import base64
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE = os.path.join(ROOT, "build", "web", "page")
WIDTH, HEIGHT = 640, 480


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class IsolatingHandler(QuietHandler):
    """Sends the headers that let a page share memory with its workers."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


class PageServer:
    """Serves a folder until stopped; the page's own service worker isolates the page where the
    server does not (`isolating`)."""

    def __init__(self, folder=PAGE, isolating=False):
        handler = functools.partial(IsolatingHandler if isolating else QuietHandler,
                                    directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def start_browser(touch=False, width=1400, height=1000, count_frames=True):
    options = webdriver.ChromeOptions()
    options.add_argument("--headless=new")
    options.add_argument("--window-size=%d,%d" % (width, height))
    options.add_argument("--autoplay-policy=no-user-gesture-required")
    # Containers give /dev/shm little room.
    options.add_argument("--disable-dev-shm-usage")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    # Counts the frames the browser gets to render (which keeps it rendering).
    if count_frames:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.varnFrames = 0;
            const frame = () => { ++window.varnFrames; requestAnimationFrame(frame); };
            requestAnimationFrame(frame);
        """})
    return driver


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


def read_canvas(driver):
    """The canvas as RGB bytes, row by row; None while it is hidden."""
    text = driver.execute_script(READ_CANVAS)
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


def console_errors(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
