"""The web page in a real browser: the screens pixel for pixel against the program's own drawing
under the scripted backend (varn3-screens), a short game through key events, the exit notice and
the start again, and the on-screen keys."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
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


class PageCase(unittest.TestCase):
    touch = False
    isolating_server = False

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            cls.screens, cls.notice = draw_references(folder)
        cls.server = ps.PageServer(isolating=cls.isolating_server)
        cls.driver = ps.start_browser(touch=cls.touch)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def canvas(self):
        return ps.read_canvas(self.driver)

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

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
    def assert_title_screen(self):
        reference = self.screens["title"]
        drawn = [i for i in range(0, len(reference), 3) if reference[i:i + 3] != b"\0\0\0"]

        def shown():
            canvas = self.canvas()
            if canvas is None:
                return 0
            return sum(canvas[i:i + 3] != b"\0\0\0" for i in drawn) / len(drawn)

        self.assertGreater(ps.wait_for(lambda: shown() > 0.95, 10) and shown(), 0.95)
        self.assertNotEqual(ps.differing_pixels(self.canvas(), self.screens["board"]), 0)

    def notice_text(self):
        element = self.driver.find_element(By.ID, "notice")
        return element.get_attribute("textContent") if element.is_displayed() else None

    def load(self):
        self.driver.get(self.server.url())
        self.assert_title_screen()

    # The page's service worker, where it serves the page: the program needs the page isolated.
    def isolation(self):
        return self.driver.execute_script("""
            const worker = navigator.serviceWorker.controller;
            return [crossOriginIsolated, worker && worker.scriptURL.split('/').pop()];""")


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
        # The refusal's tone, 181 Hz, sounded and ended through the page's audio.
        tone = "return VARN.audio && [VARN.audio.oscillator.frequency.value, VARN.audio.gain.gain.value]"
        ended = ps.wait_for(lambda: self.driver.execute_script(tone) == [181, 0], 2)
        self.assertTrue(ended, self.driver.execute_script(tone))

        self.press(ESC, "l")
        self.assert_screen("levels", MESSAGES)
        self.press("6")  # no time limit: the search runs until Esc
        self.assert_screen("level", MESSAGES)

        # h2-h4 is in no book line: the computer searches.
        before = self.canvas()
        self.press(*ps.H2_H4_FROM_E4)
        time.sleep(1)
        frames = self.driver.execute_script("return varnFrames")
        clocks = []
        start = time.monotonic()
        while time.monotonic() - start < 4:
            clocks.append(COMPUTER_CLOCK.rows(self.canvas()))
            time.sleep(0.2)
        seconds = time.monotonic() - start
        frames_after = self.driver.execute_script("return varnFrames")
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
        self.assertEqual(ps.console_errors(self.driver), [])


class PageFromAServerThatIsolates(PageCase):
    isolating_server = True

    def test_the_page_runs_without_its_service_worker(self):
        self.load()
        self.assertEqual(self.isolation(), [True, None])
        self.press(" ")
        self.assert_screen("board")
        self.assertEqual(ps.console_errors(self.driver), [])


class OnScreenKeys(PageCase):
    touch = True

    def tap(self, key):
        self.driver.find_element(By.CSS_SELECTOR, '#keys button[data-key="%s"]' % key).click()

    def test_the_keys_play_as_the_keyboard_does(self):
        self.load()
        self.assertTrue(self.driver.find_element(By.ID, "keys").is_displayed())
        self.tap(" ")
        self.assert_screen("board")
        self.tap("Escape")
        self.assert_screen("menu")
        self.tap("q")
        self.assertEqual(ps.wait_for(self.notice_text, 10), self.notice)
        self.driver.find_element(By.ID, "notice").click()
        self.assert_title_screen()
        self.assertEqual(ps.console_errors(self.driver), [])


class PageWithoutTouch(PageCase):
    def full_screen(self):
        return self.driver.execute_script(
            "return document.fullscreenElement && document.fullscreenElement.id")

    def test_alt_enter_switches_full_screen_and_gives_the_program_no_key(self):
        self.load()
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "screen")
        self.press(" ")
        self.assert_screen("board")
        def alt_enter():
            ActionChains(self.driver).key_down(Keys.ALT).send_keys(ENTER).key_up(Keys.ALT).perform()

        alt_enter()
        self.assertEqual(ps.wait_for(self.full_screen, 5), "stage")
        alt_enter()
        self.assertTrue(ps.wait_for(lambda: self.full_screen() is None, 5))
        self.press(ESC)  # the program is still at the move entry: Esc opens the menu
        self.assert_screen("menu")

    def test_the_readme_key_table_below_the_screen(self):
        with open(os.path.join(ps.ROOT, "README.md"), encoding="utf-8") as file:
            keys = file.read().split("\n## Keys\n", 1)[1].split("\n## ", 1)[0]
        rows = [line.strip("|").split("|") for line in keys.splitlines()
                if line.startswith("|") and not line.startswith("|---")]
        self.load()
        shown = self.driver.execute_script("""
            return [...document.querySelectorAll('#help tr')].map(
                row => [...row.children].map(cell => cell.textContent));""")
        self.assertEqual(shown, [[cell.strip() for cell in row] for row in rows])
        screen, table = [self.driver.find_element(By.ID, name).rect for name in ("screen", "help")]
        self.assertGreaterEqual(table["y"], screen["y"] + screen["height"])

    def test_no_on_screen_keys_and_a_whole_scale_that_fits(self):
        self.load()
        self.assertFalse(self.driver.find_element(By.ID, "keys").is_displayed())
        for width, height in [(1400, 1100), (900, 700), (500, 420)]:
            self.driver.set_window_size(width, height)
            time.sleep(0.3)
            shown, room = self.driver.execute_script("""
                const canvas = document.getElementById('screen');
                const stage = document.getElementById('stage');
                return [[canvas.clientWidth, canvas.clientHeight],
                        [stage.clientWidth, stage.clientHeight]];""")
            self.assertLessEqual(shown[0], room[0])
            self.assertLessEqual(shown[1], room[1])
            self.assertLessEqual(abs(shown[0] * 3 - shown[1] * 4), 4)
            if room[0] >= 640 and room[1] >= 480:
                self.assertEqual(shown[0] % 640, 0, (width, height))
                self.assertGreater(shown[0] + 640, min(room[0], room[1] * 4 // 3))


if __name__ == "__main__":
    unittest.main()
