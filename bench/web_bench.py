"""Browser benchmarks of the web page, printed: the search's move trials per second in the
browser (as the page runs it, and without the waits that give the browser its turn, which is
what a Web Worker would run) against the native build on the same search, and the processor
time the page takes while it waits for a key. Needs the release and the web build.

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


def idle_share(driver, server, seconds=10):
    """The share of one core the browser takes while the board waits for the user's move."""
    driver.get(server.url())
    time.sleep(2)
    from selenium.webdriver.common.action_chains import ActionChains
    ActionChains(driver).send_keys(" ").perform()
    time.sleep(2)
    pid = driver.service.process.pid
    start_cpu, start = processor_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (processor_seconds(pid) - start_cpu) / (time.monotonic() - start)


def blank_share(driver, seconds=10):
    driver.get("about:blank")
    time.sleep(2)
    pid = driver.service.process.pid
    start_cpu, start = processor_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (processor_seconds(pid) - start_cpu) / (time.monotonic() - start)


def main():
    print("load:", open("/proc/loadavg").read().strip())
    native_trials, native_rate = native_search()
    print("native:          %d trials, %.0f trials/s" % (native_trials, native_rate))
    search_server = ps.PageServer(SEARCH_FOLDER)
    page_server = ps.PageServer()
    try:
        # A fresh browser for the idle figures: one that has just searched keeps busy a while.
        driver = ps.start_browser(count_frames=False)
        try:
            print("idle, blank page:       %.1f %% of one core" % (100 * blank_share(driver)))
            shares = [idle_share(driver, page_server) for _ in range(2)]
            print("idle, waiting for move: %.1f %% of one core (best of two)" % (100 * min(shares)))
        finally:
            driver.quit()
        driver = ps.start_browser(count_frames=False)
        try:
            for name, label in [("varn3-search-page", "browser (page)"),
                                ("varn3-search-plain", "browser (plain)")]:
                trials, rate = browser_search(driver, search_server, name)
                print("%-16s %d trials, %.0f trials/s, %.2f of native%s" % (
                    label + ":", trials, rate, rate / native_rate,
                    "" if trials == native_trials else " (NOT the native trial count)"))
        finally:
            driver.quit()
    finally:
        search_server.stop()
        page_server.stop()
    sizes = {name: os.path.getsize(os.path.join(ps.PAGE, name)) for name in os.listdir(ps.PAGE)}
    print("page files: %s; %d bytes in all" % (
        ", ".join("%s %d" % item for item in sorted(sizes.items())), sum(sizes.values())))


if __name__ == "__main__":
    main()
