#!/usr/bin/python3
"""The web build's budgets, measured (make web-budgets): the folder's size, plain and compressed
(gzip -9, as a static host would serve it); in headless Chromium on this machine's processor, the
time from navigation to the first frame on a first visit and on repeat visits (the service
worker's copy), and the longest task of the start, in a desktop window and at a phone's size; the
time one keystroke takes in the page, from the key event to the frame that shows it, and to the
end of all the page's work for it (the frame shown and the accessible mirror brought up to date,
the program waiting for the next event); and, when LIGHTHOUSE names Lighthouse's command (the
Makefile installs it under build/lighthouse), Lighthouse's mobile profile on the folder served
compressed. Prints the figures; asserts nothing.

  [LIGHTHOUSE=PATH] web_budgets.py WEB_DIR [ROUNDS [SCALE]]

SCALE (1 to 4) loads index.html?scale=SCALE; without it the page picks its own scale (2 in the
800 x 600 window of the browser tests).
"""
import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import web_tests  # noqa: E402  (the server and the browser of the browser tests)

# Types one digit into the focused field and gives the milliseconds until its frame is shown and
# until the program waits again, all its work for the key done.
KEYSTROKE = """
const done = arguments[0];
const shown = zelkor.framesShown, waits = zelkor.waits;
const start = performance.now();
window.dispatchEvent(new KeyboardEvent('keydown', {key: '5', bubbles: true}));
const check = () => zelkor.framesShown > shown && zelkor.waits > waits
    ? done([zelkor.lastFrameAt - start, zelkor.lastWaitAt - start]) : setTimeout(check, 0);
check();
"""

FIRST_FRAME = """
const frame = performance.getEntriesByName('zelkor-first-frame')[0];
return frame ? frame.startTime : null;
"""

# Run in every page before its own scripts: keeps the page's long tasks (over 50 ms).
WATCH_LONG_TASKS = """
window.zelkorLongTasks = [];
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) zelkorLongTasks.push(task.duration);
}).observe({type: 'longtask'});
"""
LONGEST_TASK = "return Math.max(0, ...window.zelkorLongTasks);"
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}

# Lighthouse's figures: (audit, label, unit divisor, unit).
LIGHTHOUSE_AUDITS = (
    ("first-contentful-paint", "first contentful paint", 1000, "s"),
    ("speed-index", "speed index", 1000, "s"),
    ("largest-contentful-paint", "largest contentful paint", 1000, "s"),
    ("max-potential-fid", "max potential first input delay", 1, "ms"),
    ("total-blocking-time", "total blocking time", 1, "ms"),
    ("cumulative-layout-shift", "cumulative layout shift", 1, ""),
    ("mainthread-work-breakdown", "main-thread work", 1000, "s"),
    ("total-byte-weight", "bytes transferred", 2**20, "MiB"),
)


def folder_sizes(web_dir):
    plain = compressed = 0
    for name in sorted(os.listdir(web_dir)):
        with open(os.path.join(web_dir, name), "rb") as f:
            data = f.read()
        plain += len(data)
        compressed += len(gzip.compress(data, 9))
    return plain, compressed


class Compressed(http.server.SimpleHTTPRequestHandler):
    """The folder as a static host serves it compressed: each file gzip-compressed (level 9, done
    once) for a client that accepts it, with its type and no-cache."""

    cache = {}

    def do_GET(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().do_GET()
        if path not in self.cache:
            with open(path, "rb") as f:
                self.cache[path] = gzip.compress(f.read(), 9)
        body = self.cache[path]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def lighthouse(command, web_dir, runs=2):
    """Lighthouse's mobile profile (a slow 4G network and a 4x slower processor, simulated) on
    the folder served compressed, `runs` times; then the page's first frame under the same
    profile applied for real (devtools throttling), which a simulation cannot give."""
    handler = functools.partial(Compressed, directory=web_dir)
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html" % httpd.server_address[1]
    env = dict(os.environ, CHROME_PATH=web_tests.CHROMIUM)
    flags = "--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run"
    reports = []
    try:
        with tempfile.TemporaryDirectory() as folder:
            for run in range(runs + 1):
                out = os.path.join(folder, "report-%d.json" % run)
                throttling = ["--throttling-method=devtools"] if run == runs else []
                subprocess.run([command, url, "--only-categories=performance", "--output=json",
                                "--output-path=" + out, "--quiet", flags] + throttling,
                               env=env, check=True, timeout=300)
                with open(out, encoding="utf-8") as f:
                    reports.append(json.load(f))
    finally:
        httpd.shutdown()
        httpd.server_close()
    for key, label, divisor, unit in LIGHTHOUSE_AUDITS:
        digits = 0 if unit == "ms" else 3 if not unit else 2
        values = ", ".join(("%.*f %s" % (digits, report["audits"][key]["numericValue"] / divisor,
                                         unit)).strip()
                           if "numericValue" in report["audits"][key] else "none found"
                           for report in reports[:runs])
        print("lighthouse, mobile: %s: %s" % (label, values))
    element = reports[0]["audits"].get("largest-contentful-paint-element", {})
    items = element.get("details", {}).get("items", [])
    node = items[0]["items"][0]["node"]["snippet"] if items and items[0].get("items") else "none"
    print("lighthouse, mobile: largest contentful paint element: %s" % node)
    print("lighthouse: this machine's benchmark index (its speed, for reading the figures): %s"
          % ", ".join(str(report["environment"]["benchmarkIndex"]) for report in reports))
    marks = reports[runs]["audits"]["user-timings"].get("details", {}).get("items", [])
    first = [mark["startTime"] for mark in marks if mark["name"] == "zelkor-first-frame"]
    print("lighthouse, mobile, applied throttling: navigation to first frame: %s"
          % ("%.0f ms" % first[0] if first else "not found"))


def starts(driver, url, name, loads, scale):
    """Loads the page `loads` times (each address new, named `name` and a number); gives the
    navigation to the first frame and the longest task of the start, of each load."""
    firsts, longest = [], []
    for load in range(loads):
        driver.get(url + "index.html?no-cache=%s%d%s" % (name, load, scale))
        web_tests.wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
        firsts.append(driver.execute_script(FIRST_FRAME))
        web_tests.wait_for(driver, "zelkor.waits > 0")
        longest.append(driver.execute_script(LONGEST_TASK))
    return firsts, longest


def main():
    web_dir = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    scale = "&scale=%d" % int(sys.argv[3]) if len(sys.argv) > 3 else ""
    plain, compressed = folder_sizes(web_dir)
    print("folder: %.2f MiB, %.2f MiB compressed (budget 2 MiB, 1 MiB)"
          % (plain / 2**20, compressed / 2**20))
    server = web_tests.Server(web_dir, web_dir)
    with tempfile.TemporaryDirectory() as profile:
        driver = web_tests.browser(profile)
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": WATCH_LONG_TASKS})
            frames, finished = [], []
            # The first visit, then repeat visits.
            firsts, longest = starts(driver, server.url, "", rounds + 1, scale)
            # The same start at a phone's size, where the first frame is 720 x 1557 pixels.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
            phone_firsts, phone_longest = starts(driver, server.url, "phone-", rounds, "")
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            driver.get(server.url + "index.html?no-cache=after-phone%s" % scale)
            web_tests.wait_for(driver, "window.zelkor && zelkor.waits > 0")
            canvas = driver.find_element("id", "screen")
            shown_scale = driver.execute_script("return zelkor.frame.width / 240")
            web_tests.tap(driver, canvas, web_tests.POWER_ROW)
            web_tests.tap(driver, canvas, web_tests.SELECT_KEY)
            web_tests.wait_for(driver, "document.getElementById('mirror-title').textContent"
                                       " === 'Power Calculator'")
            web_tests.tap(driver, canvas, web_tests.VOLTS_FIELD)
            for _ in range(rounds * 10):
                frame, work = driver.execute_async_script(KEYSTROKE)
                frames.append(frame)
                finished.append(work)
        finally:
            driver.quit()
            server.stop()
    repeats = firsts[1:]
    print("navigation to first frame: first visit %.1f ms; repeat visits (service worker) median"
          " %.1f ms, worst %.1f ms over %d loads (budget 300 ms)"
          % (firsts[0], statistics.median(repeats), max(repeats), len(repeats)))
    print("longest task of the start: first visit %.1f ms; repeat visits worst %.1f ms"
          " (budget 50 ms; 0: none over 50 ms)" % (longest[0], max(longest[1:])))
    print("at a phone's size (390 x 844 CSS px, 3 device pixels each): first frame median %.1f ms;"
          " longest task of the start, worst over %d loads: %.1f ms (budget 50 ms)"
          % (statistics.median(phone_firsts), len(phone_longest), max(phone_longest)))
    for what, times in (("its frame", frames), ("all its work (frame and mirror)", finished)):
        print("one keystroke to %s: median %.2f ms, worst %.2f ms over %d keys at scale %d"
              " (budget 1 ms)" % (what, statistics.median(times), max(times), len(times),
                                  shown_scale))
    if os.environ.get("LIGHTHOUSE"):
        lighthouse(os.environ["LIGHTHOUSE"], web_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
