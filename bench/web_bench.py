"""Browser benchmarks of the web page, printed: the processor share the page takes on its title
screen and while it waits for a move; the search's move trials per second in the browser (in a
Web Worker with the browser backend, as the page runs it, and plain on the page's thread without
the backend) against the native build on the same search; the frames the browser renders
and the clock's ticks while the page's computer searches, and how soon Esc stops it; the size
of the page's files. Needs the release and the web build.

    /usr/bin/python3 bench/web_bench.py
"""

import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import page_session as ps  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

NATIVE_BENCH = os.path.join(ps.ROOT, "build", "release", "bench", "varn_bench")
SEARCH_FOLDER = os.path.join(ps.ROOT, "build", "web", "bench")


def browser_search(driver, server, name):
    driver.get(server.url(name + ".html"))
    pattern = re.compile(r"search trials (\d+) per_s (\d+)")

    def result():
        for entry in driver.get_log("browser"):
            found = pattern.search(entry["message"])
            if found:
                return int(found.group(1)), int(found.group(2))
        return None

    found = ps.wait_for(result, 300, 0.5)
    if not found:
        sys.exit("%s gave no result" % name)
    return found


def native_search():
    """The native build's trials and best trials per second over three runs."""
    output = subprocess.run(
        [NATIVE_BENCH, "--benchmark_filter=SearchTrials<.*Full>/position:0/depth:46/",
         "--benchmark_repetitions=3", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = [run for run in json.loads(output)["benchmarks"] if run["run_type"] == "iteration"]
    return round(runs[0]["trials"]), max(run["trials_per_s"] for run in runs)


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


def share_of_core(driver, url, keys="", seconds=10):
    """The share of one core the browser takes on a page, after the keys, over some seconds."""
    driver.get(url)
    time.sleep(2)
    if keys:
        ActionChains(driver).send_keys(keys).perform()
        time.sleep(2)
    pid = driver.service.process.pid
    start_cpu, start = processor_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (processor_seconds(pid) - start_cpu) / (time.monotonic() - start)


def search_in_the_page(server, seconds=6):
    """While the page's computer searches at level 6 (no time limit): the frames the browser
    renders and the computer's clock ticks per second; then how long Esc takes to end the
    search with the computer's move on the board."""
    driver = ps.start_browser()
    try:
        driver.get(server.url())
        time.sleep(2)
        # The title's key, level 6, e2-e4 and the book's reply, h2-h4.
        for keys in [" ", (Keys.ESCAPE, "l", "6"), (Keys.ENTER, Keys.ARROW_UP, Keys.ARROW_UP,
                                                    Keys.ENTER), ps.H2_H4_FROM_E4]:
            ActionChains(driver).send_keys(*keys).perform()
            time.sleep(2)
        before = ps.read_canvas(driver)
        frames, clock, ticks = driver.execute_script("return varnFrames"), None, 0
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            shown = ps.COMPUTER_CLOCK.rows(ps.read_canvas(driver))
            ticks += clock is not None and shown != clock
            clock = shown
            time.sleep(0.1)
        elapsed = time.monotonic() - start
        frames = (driver.execute_script("return varnFrames") - frames) / elapsed
        ActionChains(driver).send_keys(Keys.ESCAPE).perform()
        pressed = time.monotonic()
        moved = ps.wait_for(
            lambda: ps.differing_pixels(before, ps.read_canvas(driver), ps.BLACK_HALF), 10, 0.02)
        stop = time.monotonic() - pressed if moved else None
        return frames, ticks / elapsed, stop
    finally:
        driver.quit()


def main():
    print("load:", open("/proc/loadavg").read().strip())
    native_trials, native_rate = native_search()
    print("native:          %d trials, %.0f trials/s" % (native_trials, native_rate))
    search_server = ps.PageServer(SEARCH_FOLDER, isolating=True)
    page_server = ps.PageServer()
    try:
        # A fresh browser for the idle figures: one that has just searched keeps busy a while.
        driver = ps.start_browser(count_frames=False)
        try:
            for label, url, keys in [("a blank page", "about:blank", ""),
                                     ("the title screen", page_server.url(), ""),
                                     ("waiting for a move", page_server.url(), " ")]:
                share = min(share_of_core(driver, url, keys) for _ in range(2))
                print("%-19s %4.1f %% of one core (best of two)" % (label + ":", 100 * share))
        finally:
            driver.quit()
        driver = ps.start_browser(count_frames=False)
        try:
            for name, label in [("varn3-search-worker", "browser (worker)"),
                                ("varn3-search-plain", "browser (plain)")]:
                trials, rate = browser_search(driver, search_server, name)
                print("%-16s %d trials, %.0f trials/s, %.2f of native%s" % (
                    label + ":", trials, rate, rate / native_rate,
                    "" if trials == native_trials else " (NOT the native trial count)"))
        finally:
            driver.quit()
        frames, ticks, stop = search_in_the_page(page_server)
        print("while the page searches: %.0f frames/s, the computer's clock ticks %.2f times/s;"
              " Esc shows the computer's move %s" % (
                  frames, ticks, "after %.2f s" % stop if stop is not None else "NEVER"))
    finally:
        search_server.stop()
        page_server.stop()
    sizes = {name: os.path.getsize(os.path.join(ps.PAGE, name)) for name in os.listdir(ps.PAGE)}
    print("page files: %s; %d bytes in all" % (
        ", ".join("%s %d" % item for item in sorted(sizes.items())), sum(sizes.values())))


if __name__ == "__main__":
    main()
