"""The web page in real browsers, Chromium and Firefox: the screens pixel for pixel against the
program's own drawing under the scripted backend (varn3-screens), a short game through key events,
the exit notice and the start again, the on-screen keys; the page on any folder of a site, beside
the site's own pages and service worker, after reloads, without a network, after a new build and
after one that fails to install; the manifest's identity; the screen's scale at any device pixel
ratio; the games kept in the browser's storage, across a closed tab and without a network, saved
as games.pgn and cleared, and a page whose storage is refused."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import page_session as ps  # noqa: E402

SCREENS_TOOL = os.environ.get(
    "VARN_SCREENS", os.path.join(ps.ROOT, "build", "release", "tools", "varn3-screens"))

WHITE_HALF, BLACK_HALF, MESSAGES, COMPUTER_CLOCK = (
    ps.WHITE_HALF, ps.BLACK_HALF, ps.MESSAGES, ps.COMPUTER_CLOCK)
ESC, ENTER = Keys.ESCAPE, Keys.ENTER
UP, DOWN, RIGHT = Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.ARROW_RIGHT


def draw_references(folder):
    subprocess.run([SCREENS_TOOL, folder], check=True, stdout=subprocess.DEVNULL)
    screens = {}
    for name in os.listdir(folder):
        if name.endswith(".ppm"):
            screens[name[:-4]] = ps.read_ppm(os.path.join(folder, name))
    with open(os.path.join(folder, "notice.txt"), encoding="ascii") as file:
        return screens, file.read()


# The volumes the page's tones go to (Firefox reads back no volume an automation sets).
VOLUMES = """
    window.varnVolumes = [];
    const ramp = AudioParam.prototype.linearRampToValueAtTime;
    AudioParam.prototype.linearRampToValueAtTime = function(value, time) {
      varnVolumes.push(Math.round(value * 1000) / 1000);
      return ramp.call(this, value, time);
    };
"""


class PageCase(unittest.TestCase):
    browser = "chromium"
    touch = False
    isolating_server = False

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            cls.screens, cls.notice = draw_references(folder)
        cls.server = cls.serve()
        cls.driver = ps.start_browser(cls.browser, touch=cls.touch)
        cls.driver.preload(VOLUMES)

    @classmethod
    def serve(cls):
        return ps.PageServer(isolating=cls.isolating_server)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def canvas(self):
        return ps.read_canvas(self.driver)

    def press(self, *keys):
        self.driver.keys(*keys)

    def assert_screen(self, name, area=ps.WHOLE, timeout=10):
        reference = self.screens[name]

        def matches():
            canvas = self.canvas()
            return canvas is not None and ps.differing_pixels(canvas, reference, area) == 0

        if not ps.wait_for(matches, timeout):
            canvas = self.canvas()
            count = "no canvas" if canvas is None else ps.differing_pixels(canvas, reference, area)
            self.fail("the page does not show %s: %s pixels differ" % (name, count))

    # The title screen animates at random; its lines and texts are where the program draws them.
    def assert_title_screen(self, timeout=15):
        reference = self.screens["title"]
        drawn = [i for i in range(0, len(reference), 3) if reference[i:i + 3] != b"\0\0\0"]

        def shown():
            canvas = self.canvas()
            if canvas is None:
                return 0
            return sum(canvas[i:i + 3] != b"\0\0\0" for i in drawn) / len(drawn)

        self.assertGreater(ps.wait_for(lambda: shown() > 0.95, timeout) and shown(), 0.95,
                           self.notice_text())
        self.assertNotEqual(ps.differing_pixels(self.canvas(), self.screens["board"]), 0)

    def notice_text(self):
        return self.driver.script("""const notice = document.getElementById('notice');
            return notice.hidden ? null : notice.textContent;""")

    def load(self, url=None):
        self.driver.open(url or self.server.url())
        self.assert_title_screen()

    # The page's service worker, where it serves the page: the program needs the page isolated.
    def isolation(self):
        return self.driver.script("""
            const worker = navigator.serviceWorker.controller;
            return [crossOriginIsolated, worker && worker.scriptURL.split('/').pop()];""")

    def assert_no_errors(self):
        self.assertEqual(self.driver.errors(), [])

    def assert_notice_stays(self, text):
        """A click on the notice of a program that does not run is no key, and throws nothing."""
        self.driver.click("#notice")
        time.sleep(0.5)
        self.assertEqual(self.notice_text(), text)
        self.assert_no_errors()


class GameInThePage(PageCase):
    def test_a_short_game_then_quit_and_start_again(self):
        self.load()
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        self.press(" ")
        self.assert_screen("board")
        self.press(ESC)
        self.assert_screen("menu")
        self.press("x")
        self.assert_screen("closed")

        self.press(ENTER, UP, UP, ENTER)  # e2-e4
        self.assert_screen("moved", WHITE_HALF)
        replied = ps.wait_for(
            lambda: ps.differing_pixels(self.canvas(), self.screens["board"], BLACK_HALF), 5)
        self.assertTrue(replied, "no reply from the book")

        self.press(ENTER, UP, UP, ENTER)  # e4-e6
        self.assert_screen("illegal", MESSAGES)
        self.assertNotEqual(
            ps.differing_pixels(self.screens["moved"], self.screens["illegal"], MESSAGES), 0)
        # The refusal's tone, 181 Hz, sounded and ended through the page's audio: its volume
        # went up, then down to nothing.
        tone = """return VARN.audio && [VARN.audio.oscillator.frequency.value,
                                       varnVolumes.length >= 2 && varnVolumes.at(-2) > 0,
                                       varnVolumes.at(-1)]"""
        ended = ps.wait_for(lambda: self.driver.script(tone) == [181, True, 0], 2)
        self.assertTrue(ended, self.driver.script(tone))

        self.press(ESC, "l")
        self.assert_screen("levels", MESSAGES)
        self.press("6")  # no time limit: the search runs until Esc
        self.assert_screen("level", MESSAGES)

        # h2-h4 is in no book line: the computer searches.
        before = self.canvas()
        self.press(*ps.H2_H4_FROM_E4)
        time.sleep(1)
        frames = self.driver.script("return varnFrames")
        clocks = []
        start = time.monotonic()
        while time.monotonic() - start < 4:
            clocks.append(COMPUTER_CLOCK.rows(self.canvas()))
            time.sleep(0.2)
        seconds = time.monotonic() - start
        frames_after = self.driver.script("return varnFrames")
        ticks = sum(a != b for a, b in zip(clocks, clocks[1:]))
        self.assertGreaterEqual(ticks, 3, "the computer's clock does not tick while it searches")
        self.assertGreaterEqual((frames_after - frames) / seconds, 10,
                                "the page does not repaint while the computer searches")
        self.assertEqual(ps.differing_pixels(before, self.canvas(), BLACK_HALF), 0,
                         "the computer moved without being stopped")

        self.press(ESC)
        moved = ps.wait_for(lambda: ps.differing_pixels(before, self.canvas(), BLACK_HALF), 5)
        self.assertTrue(moved, "Esc did not stop the search")
        time.sleep(1.5)  # the move is flashed before it is made
        still = self.canvas()
        time.sleep(2.5)
        self.assertEqual(COMPUTER_CLOCK.rows(still), COMPUTER_CLOCK.rows(self.canvas()),
                         "the computer's clock runs on after its move")

        self.press(ESC, "q")
        self.assertEqual(ps.wait_for(self.notice_text, 10), self.notice)
        self.assertIsNone(self.canvas())
        self.press(" ")
        self.assert_title_screen()
        self.press(" ")
        self.assert_screen("board")
        self.assert_no_errors()


class PageFromAServerThatIsolates(PageCase):
    isolating_server = True

    def test_the_page_runs_at_once_without_loading_again(self):
        self.driver.open(self.server.url())
        self.driver.script("window.varnFirstDocument = true; return 0")
        self.assert_title_screen()
        self.assertEqual(self.driver.script("return window.varnFirstDocument"), True)
        self.assertTrue(self.isolation()[0])
        self.press(" ")
        self.assert_screen("board")
        self.assert_no_errors()


class Reloads(PageCase):
    # The browser's reload right after the first visit, on the title screen and while the
    # computer thinks, then again.
    def test_every_reload_gives_the_title_screen(self):
        self.load()
        self.driver.reload()
        self.assert_title_screen()
        self.press(" ", ESC, "l", "6")
        self.assert_screen("level", MESSAGES)
        self.press(ENTER, UP, UP, ENTER, *ps.H2_H4_FROM_E4)
        time.sleep(3)
        self.driver.reload()
        self.assert_title_screen()
        self.driver.reload()
        self.assert_title_screen()
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        self.assert_no_errors()


# A site with pages of its own, each with an image from another origin, which isolation would
# block; a redirect in the page's folder.
SITE_PAGE = b"""<!DOCTYPE html><title>site</title><link rel="icon" href="data:,">
<img id="dot" src="%s">"""
REDIRECT = "play"


class PageOnASite(PageCase):
    mount = "/"

    @classmethod
    def serve(cls):
        cls.images = ps.PageServer(routes={"/dot.png": (
            200, {"Content-Type": "image/png"}, ps.png_file(20, 20, (255, 0, 0)))})
        page = SITE_PAGE % cls.images.site_url("/dot.png").encode()
        cls.pages = ["/other.html", cls.mount + "notes.html"]
        routes = {path: (200, {"Content-Type": "text/html"}, page) for path in cls.pages}
        routes[cls.mount + REDIRECT] = (302, {"Location": cls.mount}, b"")
        return ps.PageServer(mount=cls.mount, routes=routes)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.images.stop()

    def test_the_sites_pages_keep_their_images_and_a_redirect_reaches_the_page(self):
        self.load()
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        for path in self.pages:
            self.driver.open(self.server.site_url(path))
            shown = ps.wait_for(lambda: self.driver.script("""
                const dot = document.getElementById('dot');
                return dot.complete && [dot.naturalWidth, crossOriginIsolated];"""), 5)
            self.assertEqual(shown, [20, False], path)
        self.load(self.server.url(REDIRECT))
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        self.assert_no_errors()


class PageInASubFolder(PageOnASite):
    mount = "/games/varn3/"


# A site's own service worker, which answers every request of its scope from the network.
SITE_WORKER = (200, {"Content-Type": "text/javascript"}, b"""
self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', event => event.respondWith(fetch(event.request)));
""")
REGISTERING = b"""<!DOCTYPE html><title>site</title><link rel="icon" href="data:,"><script>
navigator.serviceWorker.register('%s', {scope: '%s'});
</script>"""


class PageBesideTheSitesWorker(PageCase):
    mount = "/games/varn3/"

    @classmethod
    def serve(cls):
        def page(script, scope):
            return (200, {"Content-Type": "text/html"}, REGISTERING % (script, scope))
        return ps.PageServer(mount=cls.mount, routes={
            "/worker.js": SITE_WORKER, "/home.html": page(b"/worker.js", b"/"),
            cls.mount + "worker.js": SITE_WORKER,
            cls.mount + "home.html": page(cls.mount.encode() + b"worker.js", cls.mount.encode())})

    # Each test on a site of its own (an origin), which no worker of another test serves.
    def site_worker(self, home):
        self.server.stop()
        type(self).server = self.serve()
        self.driver.open(self.server.site_url(home))
        self.assertTrue(ps.wait_for(lambda: self.driver.script(
            "return !!navigator.serviceWorker.controller"), 10), "the site's worker")

    def test_the_page_runs_under_the_sites_worker_at_the_root(self):
        self.site_worker("/home.html")
        self.load()
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        self.driver.reload()
        self.assert_title_screen()
        self.driver.open(self.server.site_url("/home.html"))
        self.assertEqual(self.driver.script(
            "return navigator.serviceWorker.controller.scriptURL.split('/').pop()"), "worker.js")
        self.assert_no_errors()

    def test_a_sites_worker_for_the_folder_itself_is_named_with_what_to_do(self):
        self.site_worker(self.mount + "home.html")
        self.driver.open(self.server.url())
        text = ps.wait_for(self.notice_text, 10)
        self.assertIn("site's own service worker (%s)" % self.server.url("worker.js"), text)
        self.assertIn("Cross-Origin-Embedder-Policy: require-corp", text)
        self.assert_notice_stays(text)


class BrowserWithoutServiceWorkers(PageCase):
    # As a private window of Firefox is.
    def test_the_page_says_what_the_site_can_do(self):
        self.driver.preload("delete Navigator.prototype.serviceWorker;")
        self.driver.open(self.server.url())
        text = ps.wait_for(self.notice_text, 10)
        self.assertIn("no service worker", text)
        self.assertNotIn("secure address", text)
        self.assertIn("Cross-Origin-Opener-Policy: same-origin", text)
        self.assert_notice_stays(text)


class PageCopy(PageCase):
    """The page from a copy of its folder, which the test builds again."""
    @classmethod
    def serve(cls):
        cls.folder = tempfile.mkdtemp(prefix="varn-page-")
        shutil.copytree(ps.PAGE, cls.folder, dirs_exist_ok=True)
        return ps.PageServer(cls.folder)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder)

    def rebuild(self):
        """A build with a change: every file the page loads differs, named by a new release."""
        with open(os.path.join(self.folder, "index.html"), encoding="utf-8") as file:
            html = file.read()
        with open(os.path.join(self.folder, "index.html"), "w", encoding="utf-8") as file:
            file.write(html.replace("<body>", '<body><p id="rebuilt">rebuilt</p>'))
        for name in ("page.js", "page.css", "varn3.js"):
            with open(os.path.join(self.folder, name), "a", encoding="utf-8") as file:
                file.write("\n/* rebuilt */\n")
        with open(os.path.join(self.folder, "isolation.js"), encoding="utf-8") as file:
            listed = file.read().split("const files = [", 1)[1].split("]", 1)[0]
        names = ",".join(name.strip(" '") for name in listed.split(","))
        subprocess.run(["cmake", "-DTEMPLATE=" + os.path.join(ps.ROOT, "web", "isolation.js.in"),
                        "-DFOLDER=" + self.folder, "-DNAMES=" + names,
                        "-DOUT=" + os.path.join(self.folder, "isolation.js"),
                        "-P", os.path.join(ps.ROOT, "web", "release.cmake")], check=True)
        return names.split(",")

    def served(self, names):
        """The page's files as the page gets them, by digest; and the page's caches."""
        return self.driver.script("""
            const names = %s, digests = {};
            for (const name of names) {
              const bytes = await (await fetch(name)).arrayBuffer();
              digests[name] = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
                  .map(byte => byte.toString(16).padStart(2, '0')).join('');
            }
            return [digests, await caches.keys()];""" % json.dumps(names))

    def release_cache(self):
        """The cache of the release in the folder."""
        with open(os.path.join(self.folder, "isolation.js"), encoding="utf-8") as file:
            release = file.read().split("const release = '", 1)[1].split("'", 1)[0]
        return "varn3 %s %s" % (self.server.url(), release)


class Offline(PageCopy):
    def test_the_page_plays_without_a_server_then_takes_a_new_build_whole(self):
        self.load()
        port = self.server.port
        self.server.stop()
        self.driver.open("about:blank")
        self.load(self.server.url())
        self.press(" ")
        self.assert_screen("board")
        self.press(ENTER, UP, UP, ENTER)  # e2-e4
        self.assert_screen("moved", WHITE_HALF)

        names = self.rebuild()
        type(self).server = ps.PageServer(self.folder, port=port)
        self.driver.open(self.server.url())
        self.assertTrue(ps.wait_for(lambda: self.driver.script(
            "return !!document.getElementById('rebuilt')"), 30), "the new build is not shown")
        self.assert_title_screen()
        digests, caches = self.served(names)
        for name in names:
            with open(os.path.join(self.folder, name), "rb") as file:
                self.assertEqual(digests[name], hashlib.sha256(file.read()).hexdigest(), name)
        self.assertEqual(caches, [self.release_cache()])
        self.assert_no_errors()


class ReleaseThatFailsToInstall(PageCopy):
    def test_its_files_go_and_the_release_before_plays_on(self):
        self.load()
        kept = self.release_cache()
        self.rebuild()
        os.remove(os.path.join(self.folder, "icon-512.png"))
        # The new release's worker tries to install, and fails on the missing file.
        caches = self.driver.script("""
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update().catch(() => null);
            const worker = registration.installing;
            if (worker && worker.state !== 'redundant')
              await new Promise(done => worker.addEventListener('statechange', () => {
                if (worker.state === 'redundant') done();
              }));
            return [worker && worker.state, await caches.keys()];""")
        self.assertEqual(caches, ["redundant", [kept]])
        self.driver.open("about:blank")
        self.load(self.server.url())
        self.assertFalse(self.driver.script("return !!document.getElementById('rebuilt')"))
        self.assertEqual(self.isolation(), [True, "isolation.js"])
        self.assert_no_errors()


class Manifest(unittest.TestCase):
    def test_the_app_keeps_the_folder_as_its_identity(self):
        with open(os.path.join(ps.PAGE, "manifest.webmanifest"), encoding="utf-8") as file:
            manifest = json.load(file)
        self.assertEqual(manifest.get("id"), manifest["start_url"])


# The games kept, read from the page's storage as the page keeps them.
KEPT = """
// Null before the page made its storage, which this leaves as it was.
const database = await new Promise(resolve => {
  const opening = indexedDB.open('varn3 games ' + new URL('./', location.href).pathname);
  opening.onupgradeneeded = () => opening.transaction.abort();
  opening.onsuccess = () => resolve(opening.result);
  opening.onerror = () => resolve(null);
});
if (!database) return null;
const all = store => new Promise(resolve => {
  database.transaction(store).objectStore(store).getAll().onsuccess = event =>
      resolve(event.target.result);
});
const kept = {finished: await all('finished'), current: await all('current')};
database.close();
return kept;"""

# From the board: 1. f3 e5 (the book's answer) 2. g4 Qh4 mate, which the search finds at once.
F3 = (RIGHT, ENTER, UP, ENTER)
G4_FROM_F3 = (RIGHT, DOWN, ENTER, UP, UP, ENTER)
E2_E4 = (ENTER, UP, UP, ENTER)


def games_in(text):
    """The games of a PGN file: each one's tags and its moves, without numbers and comments."""
    games = []
    for part in re.split(r"\n(?=\[Event )", text.strip()) if text.strip() else []:
        tags = dict(re.findall(r'^\[(\w+) "([^"]*)"\]$', part, re.M))
        moves = re.sub(r"\{[^}]*\}|\d+\.(\.\.)?", " ", part.split("\n\n", 1)[1]).split()
        games.append((tags, moves))
    return games


# The page's notice of games not kept: its text, whether it is under the screen, whether the
# links are hidden; null while hidden.
GAMES_NOTICE = """
const notice = document.getElementById('games-notice');
const screen = document.getElementById('screen').getBoundingClientRect();
const box = notice.getBoundingClientRect();
return notice.hidden ? null : [notice.textContent, box.top >= screen.bottom,
                               document.getElementById('save-games').hidden];"""


class GamesCase(PageCase):
    """Games played in the page, and the file the page saves them in."""

    def kept(self):
        return self.driver.script(KEPT)

    def finished_count(self):
        kept = self.kept()
        return kept and len(kept["finished"])

    def saved(self):
        self.driver.click("#save-games")
        text = ps.downloaded(self.driver, "games.pgn")
        self.assertIsNotNone(text, "no games.pgn saved")
        return text

    # From the title screen; the program then waits for a key.
    def play_to_mate(self):
        self.press(" ")
        self.assert_screen("board")
        self.press(*F3)
        self.assertTrue(ps.wait_for(lambda: ps.differing_pixels(
            self.canvas(), self.screens["board"], BLACK_HALF), 10), "no reply from the book")
        self.press(*G4_FROM_F3)
        self.assertEqual(ps.wait_for(self.finished_count, 20), 1, "the mate is not kept")

    # From the board; until the computer's reply is kept in the copy of the game in progress.
    def play_e4_and_the_reply(self):
        self.press(*E2_E4)
        def replied():
            games = games_in("".join(self.kept()["current"]))
            return games and len(games[0][1]) == 3

        self.assertTrue(ps.wait_for(replied, 20), self.kept())

    def play_two_games_and_close_the_tab(self):
        self.play_to_mate()
        self.press(" ")  # the key after the mate: a new game
        self.assert_screen("board")
        self.play_e4_and_the_reply()
        self.driver.new_tab()

    def assert_both_games(self, text):
        (mate, mate_moves), (left, left_moves) = games_in(text)
        self.assertEqual((mate["Result"], mate_moves), ("0-1", ["f3", "e5", "g4", "Qh4#", "0-1"]))
        self.assertEqual((left["Result"], left_moves[0], left_moves[2:]), ("*", "e4", ["*"]))
        for tags in (mate, left):
            self.assertEqual((tags["Event"], tags["White"], tags["Black"]),
                             ("VARN 3 game", "Player", "VARN 3"))
        with tempfile.NamedTemporaryFile("w", suffix=".pgn") as file:
            file.write(text)
            file.flush()
            read = subprocess.run(["/usr/games/pgn-extract", "-s", "-o/dev/null", file.name],
                                  capture_output=True, text=True)
        self.assertEqual((read.returncode, read.stderr), (0, ""))


class KeptGames(GamesCase):
    """A game to mate and one left in mid-game by a closed tab, kept and saved as one file."""

    def test_two_games_across_a_closed_tab_saved_then_cleared(self):
        self.load()
        self.assertEqual(self.kept(), {"finished": [], "current": []})
        self.play_two_games_and_close_the_tab()
        self.load()
        # The game the closed tab left joins the record as it was.
        self.assertEqual(ps.wait_for(self.finished_count, 10), 2)
        self.assert_both_games(self.saved())
        self.assertIsNone(self.driver.script(GAMES_NOTICE))

        asked = "window.varnAsked = []; window.confirm = question => " \
            "(varnAsked.push(question), %s); return 0"
        self.driver.script(asked % "false")
        self.driver.click("#clear-games")
        self.assertEqual(self.driver.script("return varnAsked.length"), 1)
        self.assert_both_games(self.saved())
        self.driver.script(asked % "true")
        self.driver.click("#clear-games")
        self.assertEqual(ps.wait_for(lambda: self.finished_count() == 0, 10) and self.kept(),
                         {"finished": [], "current": []})
        self.assertEqual(self.saved(), "")
        # The program kept the keyboard: the title screen's key starts the game.
        self.press(" ")
        self.assert_screen("board")
        self.assert_no_errors()


class GamesOfTwoTabs(GamesCase):
    """A tab that starts leaves the game in progress of another tab alone, and takes it once that
    tab is closed."""

    def test_each_tab_keeps_its_own_game(self):
        self.load()
        first = self.driver.new_tab(close=False)
        self.load()
        self.press(" ")
        self.assert_screen("board")
        self.play_e4_and_the_reply()
        second = self.driver.switch_tab(first)
        self.driver.reload()
        self.assert_title_screen()
        self.play_to_mate()
        self.assertEqual(len(self.kept()["current"]), 1, "a living tab's game was taken")
        self.driver.close_tab(second)
        self.assertTrue(ps.wait_for(lambda: self.finished_count() == 2, 10), self.kept())
        self.assertEqual(self.kept()["current"], [])
        self.assert_both_games(self.saved())
        self.assert_no_errors()


class KeptGamesOffline(GamesCase):
    """The same without a network: the page from its service worker's copy."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.url = cls.server.url()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        if cls.server:
            cls.server.stop()

    # The first visit keeps the page; then it loads without its server.
    def load(self, url=None):
        super().load(url)
        if self.server:
            self.server.stop()
            type(self).server = None
            self.driver.open("about:blank")
            super().load(self.url)

    def test_two_games_across_a_closed_tab_without_a_network(self):
        self.load()
        self.assertIsNone(self.server)
        self.play_two_games_and_close_the_tab()
        self.load(self.url)
        self.assertEqual(ps.wait_for(self.finished_count, 10), 2)
        self.assert_both_games(self.saved())


# The ways a browser refuses the page its storage (as private windows have), never answers, or
# fails it later.
REFUSALS = """
const refusal = new URLSearchParams(location.search).get('refusal');
if (refusal === 'thrown') {
  IDBFactory.prototype.open = () => {
    throw new DOMException('The user denied permission to access the database.', 'SecurityError');
  };
} else if (refusal === 'error') {
  IDBFactory.prototype.open = () => {
    const request = {error: new DOMException('A mutation operation was attempted on a database ' +
                                             'that did not allow mutations.', 'InvalidStateError')};
    setTimeout(() => request.onerror(), 0);
    return request;
  };
} else if (refusal === 'silent') {
  IDBFactory.prototype.open = () => ({});
} else if (refusal === 'locks') {
  delete Navigator.prototype.locks;
} else if (refusal === 'full') {
  IDBObjectStore.prototype.put = () => {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
}"""


class StorageRefused(PageCase):
    def test_the_game_plays_and_the_page_says_why_once(self):
        self.driver.preload(REFUSALS)
        for refusal, reason, at_start in [
                ("thrown", "the browser refuses the page its storage (SecurityError), as a "
                 "private window may", True),
                ("error", "the browser refuses the page its storage (InvalidStateError), as a "
                 "private window may", True),
                ("silent", "the browser's storage does not answer", True),
                ("locks", "this browser has no Web Locks, which keep the games of two tabs "
                 "apart", True),
                ("full", "the browser's storage failed (QuotaExceededError)", False)]:
            with self.subTest(refusal):
                said = ["Games played here are not kept: %s." % reason, True, True]
                self.load(self.server.url("?refusal=" + refusal))
                self.assertEqual(self.driver.script(GAMES_NOTICE), said if at_start else None)
                self.press(" ")
                self.assert_screen("board")
                self.press(*E2_E4)
                self.assert_screen("moved", WHITE_HALF)
                self.assertTrue(ps.wait_for(lambda: ps.differing_pixels(
                    self.canvas(), self.screens["board"], BLACK_HALF), 5), "no reply")
                self.assertEqual(ps.wait_for(lambda: self.driver.script(GAMES_NOTICE), 5), said)
                # Once: a game to its end and the program's start again add nothing.
                self.press(ESC, "q")
                self.assertEqual(ps.wait_for(self.notice_text, 10), self.notice)
                self.press(" ")
                self.assert_title_screen()
                self.assertEqual(self.driver.script(GAMES_NOTICE), said)
                self.assert_no_errors()


class OnScreenKeys(PageCase):
    touch = True

    def test_the_keys_play_as_the_keyboard_does(self):
        self.load()
        self.assertTrue(self.driver.script("return !document.getElementById('keys').hidden"))
        for key in (" ", "Escape"):
            self.driver.click('#keys button[data-key="%s"]' % key)
        self.assert_screen("menu")
        self.driver.click('#keys button[data-key="q"]')
        self.assertEqual(ps.wait_for(self.notice_text, 10), self.notice)
        self.driver.click("#notice")
        self.assert_title_screen()
        self.assert_no_errors()


class PageWithoutTouch(PageCase):
    def full_screen(self):
        return self.driver.script(
            "return document.fullscreenElement && document.fullscreenElement.id")

    def test_alt_enter_switches_full_screen_and_gives_the_program_no_key(self):
        self.load()
        self.assertEqual(self.driver.script("return document.activeElement.id"), "screen")
        self.press(" ")
        self.assert_screen("board")
        self.driver.alt_enter()
        self.assertEqual(ps.wait_for(self.full_screen, 5), "stage")
        self.driver.alt_enter()
        self.assertTrue(ps.wait_for(lambda: self.full_screen() is None, 5))
        self.press(ESC)  # the program is still at the move entry: Esc opens the menu
        self.assert_screen("menu")

    def test_the_readme_key_table_below_the_screen(self):
        with open(os.path.join(ps.ROOT, "README.md"), encoding="utf-8") as file:
            keys = file.read().split("\n## Keys\n", 1)[1].split("\n## ", 1)[0]
        rows = [line.strip("|").split("|") for line in keys.splitlines()
                if line.startswith("|") and not line.startswith("|---")]
        self.load()
        shown = self.driver.script("""
            return [...document.querySelectorAll('#help tr')].map(
                row => [...row.children].map(cell => cell.textContent));""")
        self.assertEqual(shown, [[cell.strip() for cell in row] for row in rows])
        self.assertTrue(self.driver.script("""
            const screen = document.getElementById('screen').getBoundingClientRect();
            return document.getElementById('help').getBoundingClientRect().y >= screen.bottom;"""))


LAYOUT = """
const ratio = devicePixelRatio;
const box = element => {
  const r = document.getElementById(element).getBoundingClientRect();
  return [r.left * ratio, r.top * ratio, r.right * ratio, r.bottom * ratio];
};
const stage = document.getElementById('stage');
return {ratio: ratio, screen: box('screen'), button: box('controls'),
        stage: [stage.clientWidth * ratio, stage.clientHeight * ratio]};"""


class ScreenScale(PageCase):
    def layout(self, width, height, ratio):
        self.driver.viewport(width, height, ratio)
        self.load()
        layout = self.driver.script(LAYOUT)
        self.assertEqual(layout["ratio"], ratio)
        return layout

    def assert_clear_of_the_button(self, layout):
        (left, top, right, bottom), button = layout["screen"], layout["button"]
        self.assertTrue(button[0] >= right or button[2] <= left or button[1] >= bottom or
                        button[3] <= top, layout)
        self.assertLessEqual(right, layout["stage"][0] + 0.01, layout)
        self.assertLessEqual(bottom, layout["stage"][1] + 0.01, layout)

    # The screen in device pixels, a whole factor of them at 1280 x 800 CSS pixels, each
    # pixel a sharp block of its colour.
    def test_whole_device_pixels_at_every_ratio(self):
        for ratio, factor in [(1, 1), (1.25, 2), (1.5, 2), (2, 3)]:
            layout = self.layout(1280, 800, ratio)
            left, top, right, bottom = layout["screen"]
            for shown, whole in zip(layout["screen"], [round(left), round(top), round(left) +
                                                       640 * factor, round(top) + 480 * factor]):
                self.assertAlmostEqual(shown, whole, delta=0.05, msg=(ratio, layout))
            self.assert_clear_of_the_button(layout)
            self.press(" ")  # the board, which keeps still
            self.assert_screen("board")
            canvas = self.canvas()
            # A box from the screen's corner, on whole device pixels: a part of the board.
            corner = [int(value / ratio) // 4 * 4 for value in (left, top)]
            shot = ps.png_rows(self.driver.screenshot(corner[0], corner[1], 128, 96))
            x0, y0 = round(left - corner[0] * ratio), round(top - corner[1] * ratio)
            across, down = (128 * ratio - x0) // factor, (96 * ratio - y0) // factor
            for y in range(int(down)):
                row = canvas[y * 640 * 3:(y * 640 + int(across)) * 3]
                wide = b"".join(row[i:i + 3] * factor for i in range(0, len(row), 3))
                for line in range(factor):
                    shown = shot[y0 + y * factor + line][x0 * 3:(x0 + len(wide) // 3) * 3]
                    self.assertEqual(shown, wide, (ratio, y, line))

    # Windows just larger than the screen at a whole scale, and smaller than the screen; the
    # button with the games' links beside it.
    def test_the_full_screen_button_never_covers_the_screen(self):
        for width, height, factor in [(660, 490, 1), (1300, 980, 2), (1400, 1000, 2),
                                      (1800, 1000, 2), (500, 420, None)]:
            layout = self.layout(width, height, 1)
            self.assert_clear_of_the_button(layout)
            self.assertTrue(self.driver.script("""return ['full-screen', 'save-games',
                'clear-games'].every(id => document.getElementById(id).getBoundingClientRect()
                .width > 0);"""))
            left, top, right, bottom = layout["screen"]
            self.assertLessEqual(abs((right - left) * 3 - (bottom - top) * 4), 4)
            if factor:
                self.assertEqual(right - left, 640 * factor, (width, height, layout))


# Again in Firefox, but for the on-screen keys, which need a touch screen, and full screen, which
# headless Firefox refuses.
def in_firefox(*cases):
    for case in cases:
        name = case.__name__ + "InFirefox"
        globals()[name] = type(name, (case,), {"browser": "firefox"})


in_firefox(GameInThePage, PageFromAServerThatIsolates, Reloads, PageOnASite, PageInASubFolder,
           PageBesideTheSitesWorker, BrowserWithoutServiceWorkers, Offline,
           ReleaseThatFailsToInstall, KeptGames, GamesOfTwoTabs, KeptGamesOffline, StorageRefused,
           ScreenScale)


if __name__ == "__main__":
    unittest.main()
