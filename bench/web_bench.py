"""Browser benchmarks of the web page in Chromium and Firefox, printed: the processor share the
browser (all its processes) takes on the page's title screen and while it waits for a move; the
search's move trials per second in the browser (in a Web Worker with the browser backend, as the
page runs it, and plain on the page's thread without the backend) against the native build on
the same search, each a run of searches for at least 5 s, native and browser runs alternating,
the best of three; the frames the browser renders and the clock's ticks while the page's
computer searches, and how soon Esc stops it; the time the page takes to keep the copy of a long
game in progress, as after every move; the size of the page's files. Needs the release and the
web build.

    /usr/bin/python3 bench/web_bench.py [chromium|firefox]
"""

import json
import math
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import page_session as ps  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

NATIVE_BENCH = os.path.join(ps.ROOT, "build", "release", "bench", "varn_bench")
SEARCH_FOLDER = os.path.join(ps.ROOT, "build", "web", "bench")


RUN_SECONDS = 5
ROUNDS = 3


def browser_search(browser, server, name):
    """Trials of one search and trials per second over a run."""
    browser.open(server.url("%s.html?seconds=%d" % (name, RUN_SECONDS)))
    pattern = re.compile(r"search trials (\d+) per_s (\d+)")

    def result():
        found = pattern.search(browser.script("return document.title"))
        return found and (int(found.group(1)), int(found.group(2)))

    found = ps.wait_for(result, 300, 0.5)
    if not found:
        sys.exit("%s gave no result" % name)
    return found


def native_search():
    """Trials of one search and trials per second over a run of searches."""
    def run(repetitions):
        output = subprocess.run(
            [NATIVE_BENCH, "--benchmark_filter=SearchTrials<.*Full>/position:0/depth:46/",
             "--benchmark_repetitions=%d" % repetitions, "--benchmark_format=json"],
            check=True, capture_output=True, text=True).stdout
        runs = [run for run in json.loads(output)["benchmarks"] if run["run_type"] == "iteration"]
        seconds = sum(run["real_time"] for run in runs) / 1000
        return round(runs[0]["trials"]), sum(run["trials"] for run in runs) / seconds, seconds

    _, _, seconds = run(1)
    return run(max(1, math.ceil(RUN_SECONDS / seconds)))[:2]


def processor_seconds(root_pid):
    """User and system time of a process and all its descendants."""
    children, times = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        pid = int(entry)
        children.setdefault(int(fields[1]), []).append(pid)
        times[pid] = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    total, pending = 0.0, [root_pid]
    while pending:
        pid = pending.pop()
        total += times.get(pid, 0)
        pending.extend(children.get(pid, []))
    return total


def share_of_core(browser, url, keys="", seconds=10):
    """The share of one core the browser takes on a page, after the keys, over some seconds."""
    browser.open(url)
    time.sleep(2)
    if keys:
        browser.keys(keys)
        time.sleep(2)
    pid = browser.processes()
    start_cpu, start = processor_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (processor_seconds(pid) - start_cpu) / (time.monotonic() - start)


def search_in_the_page(name, server, seconds=6):
    """While the page's computer searches at level 6 (no time limit): the frames the browser
    renders and the computer's clock ticks per second; then how long Esc takes to end the
    search with the computer's move on the board."""
    browser = ps.start_browser(name)
    try:
        browser.open(server.url())
        time.sleep(2)
        # The title's key, level 6, e2-e4 and the book's reply, h2-h4.
        for keys in [" ", (Keys.ESCAPE, "l", "6"), (Keys.ENTER, Keys.ARROW_UP, Keys.ARROW_UP,
                                                    Keys.ENTER), ps.H2_H4_FROM_E4]:
            browser.keys(*keys)
            time.sleep(2)
        before = ps.read_canvas(browser)
        frames, clock, ticks = browser.script("return varnFrames"), None, 0
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            shown = ps.COMPUTER_CLOCK.rows(ps.read_canvas(browser))
            ticks += clock is not None and shown != clock
            clock = shown
            time.sleep(0.1)
        elapsed = time.monotonic() - start
        frames = (browser.script("return varnFrames") - frames) / elapsed
        browser.keys(Keys.ESCAPE)
        pressed = time.monotonic()
        moved = ps.wait_for(
            lambda: ps.differing_pixels(before, ps.read_canvas(browser), ps.BLACK_HALF), 10, 0.02)
        stop = time.monotonic() - pressed if moved else None
        return frames, ticks / elapsed, stop
    finally:
        browser.quit()


# The copy of a game in progress of 300 moves, as the page keeps it after each move.
LONG_GAME = "".join('[%s "%s"]\n' % tag for tag in [
    ("Event", "VARN 3 game"), ("Site", "?"), ("Date", "2027.01.01"), ("Round", "-"),
    ("White", "Player"), ("Black", "VARN 3"), ("Result", "*"), ("Level", "1")]) + "\n" + "\n".join(
    " ".join("%d. Nf3 Nf6 %d. Ng1 Ng8" % (move, move + 1) for move in range(row, row + 6, 2))
    for row in range(1, 301, 6)) + " *\n\n"


def save_time(name, server, saves=100):
    """The time the page takes to keep the long game's copy: the mean of saves one after the
    other, each awaited as a save after a move is."""
    browser = ps.start_browser(name, count_frames=False)
    try:
        browser.open(server.url())
        ps.wait_for(lambda: browser.script("""const link = document.getElementById(
            'save-games'); return !!link && !link.hidden"""), 30)
        return browser.script("""
            const start = performance.now();
            for (let i = 0; i < %d; ++i) await VarnGames.keepCurrent(%s);
            return (performance.now() - start) / %d;""" % (saves, json.dumps(LONG_GAME), saves))
    finally:
        browser.quit()


def idle_shares(name, page_server):
    # A fresh browser for the idle figures: one that has just searched keeps busy a while.
    browser = ps.start_browser(name, count_frames=False)
    try:
        for label, url, keys in [("a blank page", "about:blank", ""),
                                 ("the title screen", page_server.url(), ""),
                                 ("waiting for a move", page_server.url(), " ")]:
            share = min(share_of_core(browser, url, keys) for _ in range(3))
            print("%s, %-19s %4.1f %% of one core (best of three)" % (
                name, label + ":", 100 * share))
    finally:
        browser.quit()


def search_speeds(names, search_server):
    """Native and browser runs in turn, round after round: each one's best."""
    variants = [("varn3-search-worker", "worker"), ("varn3-search-plain", "plain")]
    browsers = {name: ps.start_browser(name, count_frames=False) for name in names}
    best, trials = {}, {}
    try:
        for _ in range(ROUNDS):
            trials["native"], rate = native_search()
            best["native"] = max(best.get("native", 0), rate)
            for name in names:
                for page, variant in variants:
                    trials[name, variant], rate = browser_search(
                        browsers[name], search_server, page)
                    best[name, variant] = max(best.get((name, variant), 0), rate)
    finally:
        for browser in browsers.values():
            browser.quit()
    print("native:                %d trials, %.0f trials/s (best of %d runs of %d s)" % (
        trials["native"], best["native"], ROUNDS, RUN_SECONDS))
    for name in names:
        for _, variant in variants:
            print("%-22s %d trials, %.0f trials/s, %.2f of native%s" % (
                "%s (%s):" % (name, variant), trials[name, variant], best[name, variant],
                best[name, variant] / best["native"],
                "" if trials[name, variant] == trials["native"] else
                " (NOT the native trial count)"))


def main():
    names = sys.argv[1:] or list(ps.BROWSERS)
    print("load:", open("/proc/loadavg").read().strip())
    search_server = ps.PageServer(SEARCH_FOLDER, isolating=True)
    page_server = ps.PageServer()
    try:
        for name in names:
            idle_shares(name, page_server)
        search_speeds(names, search_server)
        for name in names:
            frames, ticks, stop = search_in_the_page(name, page_server)
            print("%s, while the page searches: %.0f frames/s, the computer's clock ticks %.2f"
                  " times/s; Esc shows the computer's move %s" % (
                      name, frames, ticks, "after %.2f s" % stop if stop is not None else "NEVER"))
        for name in names:
            print("%s, keeping the copy of a 300-move game in progress (%d bytes): %.2f ms a save,"
                  " on the page's thread (mean of 100)" % (
                      name, len(LONG_GAME), save_time(name, page_server)))
    finally:
        search_server.stop()
        page_server.stop()
    sizes = {name: os.path.getsize(os.path.join(ps.PAGE, name)) for name in os.listdir(ps.PAGE)}
    print("page files: %s; %d bytes in all" % (
        ", ".join("%s %d" % item for item in sorted(sizes.items())), sum(sizes.values())))


if __name__ == "__main__":
    main()
