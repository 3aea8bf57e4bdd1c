#!/usr/bin/python3
"""The web build's budgets, measured (make web-budgets): the folder's size, plain and compressed
(gzip -9, as a static host would serve it), the time from navigation to the first frame in
headless Chromium, and the time one keystroke takes in the page, from the key event to the frame
that shows it, and to the end of all the page's work for it (the frame shown and the accessible
mirror brought up to date, the program waiting for the next event). Prints the figures; asserts
nothing.

  web_budgets.py WEB_DIR [ROUNDS [SCALE]]

SCALE (1 to 4) loads index.html?scale=SCALE; without it the page picks its own scale (2 in the
800 x 600 window of the browser tests).
"""
import gzip
import os
import statistics
import sys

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


def folder_sizes(web_dir):
    plain = compressed = 0
    for name in sorted(os.listdir(web_dir)):
        with open(os.path.join(web_dir, name), "rb") as f:
            data = f.read()
        plain += len(data)
        compressed += len(gzip.compress(data, 9))
    return plain, compressed


def main():
    web_dir = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    scale = "&scale=%d" % int(sys.argv[3]) if len(sys.argv) > 3 else ""
    plain, compressed = folder_sizes(web_dir)
    print("folder: %.2f MiB, %.2f MiB compressed (budget 2 MiB, 1 MiB)"
          % (plain / 2**20, compressed / 2**20))
    server = web_tests.Server(web_dir, web_dir)
    import tempfile
    with tempfile.TemporaryDirectory() as profile:
        driver = web_tests.browser(profile)
        try:
            firsts, frames, finished = [], [], []
            for _ in range(rounds):
                driver.get(server.url + "index.html?no-cache=%d%s" % (len(firsts), scale))
                web_tests.wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
                firsts.append(driver.execute_script(FIRST_FRAME))
            canvas = driver.find_element("id", "screen")
            shown_scale = driver.execute_script("return arguments[0].width / 240", canvas)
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
    print("navigation to first frame: median %.1f ms, worst %.1f ms over %d loads (budget 300 ms)"
          % (statistics.median(firsts), max(firsts), len(firsts)))
    for what, times in (("its frame", frames), ("all its work (frame and mirror)", finished)):
        print("one keystroke to %s: median %.2f ms, worst %.2f ms over %d keys at scale %d"
              " (budget 1 ms)" % (what, statistics.median(times), max(times), len(times),
                                  shown_scale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
