#!/usr/bin/python3
"""Zelkor's page (build/web) in headless Chromium, driven through chromedriver.

  web_tests.py scripts WEB_DIR TESTS_DIR       every script of TESTS_DIR/scripts, with its expects
  web_tests.py person WEB_DIR TESTS_DIR ZELKOR  taps, keys and the input panel as a person would;
                                                the canvas equals the native screenshot
  web_tests.py offline WEB_DIR TESTS_DIR        the page opens again with the server stopped

The files are served on 127.0.0.1 only, on a free port, for the test's run; TESTS_DIR is served
under /tests/. Exit code 77 (skipped) when Chromium, chromedriver, Selenium or the web build is
missing; in CI (ZELKOR_CI=1), where they are installed, that is a failure (exit code 1) instead.
"""
import base64
import contextlib
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading

SKIP = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT_SECONDS = 30


def skip(why):
    if os.environ.get("ZELKOR_CI") == "1":
        print("FAILED: " + why + "; CI (ZELKOR_CI=1) must run this test, not skip it")
        sys.exit(1)
    print("SKIPPED: " + why)
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("python3-selenium is not installed (tools/install-deps.sh installs it)")


class Files(http.server.SimpleHTTPRequestHandler):
    """The web folder at /, the tests folder at /tests/."""

    def __init__(self, *args, web_dir, tests_dir, **kwargs):
        self.web_dir, self.tests_dir = web_dir, tests_dir
        super().__init__(*args, directory=web_dir, **kwargs)

    def translate_path(self, path):
        if path.startswith("/tests/"):
            relative = path[len("/tests/"):].split("?")[0]
            return os.path.join(self.tests_dir, *relative.split("/"))
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    def __init__(self, web_dir, tests_dir):
        handler = functools.partial(Files, web_dir=web_dir, tests_dir=tests_dir)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def browser(profile):
    for needed in (CHROMIUM, CHROMEDRIVER):
        if not os.access(needed, os.X_OK):
            skip(needed + " is not installed (tools/install-deps.sh installs it)")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=800,600",
                     "--force-device-scale-factor=1", "--user-data-dir=" + profile):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


@contextlib.contextmanager
def session(web_dir, served_dir):
    """A browser on a fresh profile and the page's files served (served_dir under /tests/),
    both ended on the way out; skipped (exit code 77) when web_dir holds no web build."""
    if not os.path.exists(os.path.join(web_dir, "zelkor.wasm")):
        skip(web_dir + " holds no web build (make web builds it)")
    server = Server(web_dir, served_dir)
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            yield driver, server
        finally:
            driver.quit()
            server.stop()


def wait_for(driver, expression, seconds=WAIT_SECONDS):
    WebDriverWait(driver, seconds).until(lambda d: d.execute_script("return " + expression))


def header(text, name):
    match = re.search(r"^# %s: (.+)$" % name, text, re.M)
    return match.group(1) if match else None


def run_scripts(driver, server, tests_dir):
    """Each script as `zelkor --script` runs it: exit code, standard output and error."""
    failures = []
    scripts = sorted(os.path.relpath(os.path.join(root, name), tests_dir)
                     for root, _, names in os.walk(os.path.join(tests_dir, "scripts"))
                     for name in names if name.endswith(".script"))
    for script in scripts:
        path = os.path.join(tests_dir, script)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        args = (header(text, "args") or "").split()
        query = "script=/tests/" + script + ("&keep-going" if "--keep-going" in args else "")
        driver.get(server.url + "index.html?" + query)
        wait_for(driver, "window.zelkor && window.zelkor.exitCode !== null")
        got = driver.execute_script(
            "return [zelkor.exitCode, zelkor.stdout, zelkor.stderr, "
            "document.getElementById('script-output').textContent]")
        code, out, err, shown = got
        problems = []
        expected = int(header(text, "exit") or 0)
        if code != expected:
            problems.append("exit code %d, expected %d" % (code, expected))
        for stream, value in (("stdout", out), ("stderr", err)):
            if os.path.exists(path + "." + stream):
                with open(path + "." + stream, encoding="utf-8") as f:
                    if f.read() != value:
                        problems.append(stream + " differs")
        if not shown.endswith("exit %d\n" % code):
            problems.append("the page does not end with \"exit %d\"" % code)
        print(("FAIL " if problems else "ok   ") + script + ("" if not problems else
              ": " + "; ".join(problems) + "\n" + out + err))
        if problems:
            failures.append(script)
    print("%d scripts, %d failed" % (len(scripts), len(failures)))
    return not failures


# The person's steps: screen points of the catalogue and of the Power Calculator (240 x 320).
POWER_ROW, SELECT_KEY = (70, 52), (180, 306)
VOLTS_FIELD, AMPS_FIELD, FACTOR_FIELD = (60, 70), (60, 96), (60, 120)
PANEL_KEY_2 = (30, 224)
# The same steps for the native script driver, whose screenshot the canvas must equal.
NATIVE_STEPS = """select 1
softkey right
tap 1144
type 230
tap 1145
type 2
tap 1146
type 1
screenshot {png}
"""


def tap(driver, canvas, point):
    box = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", canvas)
    x = (point[0] + 0.5) * box[0] / 240 - box[0] / 2
    y = (point[1] + 0.5) * box[1] / 320 - box[1] / 2
    ActionChains(driver).move_to_element_with_offset(canvas, x, y).click().perform()
    driver.execute_script("return 0")  # lets the page carry the tap out


def frame_pixels(driver, x=0, y=0, width=None, height=None):
    """The RGBA pixels of the frame the canvas shows, as the program drew them, in the rectangle
    (device pixels; the whole frame by default), as a list."""
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1], f = zelkor.frame;"
        "zelkor.pixels(arguments[0], arguments[1], arguments[2] === null ? f.width : arguments[2],"
        "              arguments[3] === null ? f.height : arguments[3]).then(done);",
        x, y, width, height)


def canvas_pixels(driver):
    size = driver.execute_script("return [zelkor.frame.width, zelkor.frame.height];")
    return size + [frame_pixels(driver)]


def png_pixels(driver, png_path):
    with open(png_path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    return driver.execute_async_script(
        "const done = arguments[1]; const image = new Image();"
        "image.onload = () => { const c = document.createElement('canvas');"
        " c.width = image.width; c.height = image.height; const g = c.getContext('2d');"
        " g.drawImage(image, 0, 0);"
        " done([c.width, c.height, Array.from(g.getImageData(0, 0, c.width, c.height).data)]); };"
        "image.src = 'data:image/png;base64,' + arguments[0];", data)


def person(driver, server, zelkor):
    driver.get(server.url + "index.html?scale=1")  # the native screenshot's scale
    wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    canvas = driver.find_element("id", "screen")
    tap(driver, canvas, POWER_ROW)
    tap(driver, canvas, SELECT_KEY)
    wait_for(driver, "document.getElementById('mirror-title').textContent === 'Power Calculator'")
    tap(driver, canvas, VOLTS_FIELD)
    ActionChains(driver).send_keys("230").perform()
    tap(driver, canvas, AMPS_FIELD)
    tap(driver, canvas, PANEL_KEY_2)
    tap(driver, canvas, FACTOR_FIELD)
    ActionChains(driver).send_keys("1").perform()
    wait_for(driver, "document.getElementById('mirror-results').textContent"
                     " === 'E 460.000000 Watts'")
    ok = True
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "power.png")
        subprocess.run([zelkor, "--script", "-"], input=NATIVE_STEPS.format(png=png), text=True,
                       check=True, timeout=60)
        wait_for(driver, "true")
        web, native = canvas_pixels(driver), png_pixels(driver, png)
        if web[:2] != native[:2]:
            print("FAIL the canvas is %dx%d, the screenshot %dx%d" % tuple(web[:2] + native[:2]))
            ok = False
        else:
            differing = sum(1 for i in range(0, len(web[2]), 4)
                            if web[2][i:i + 3] != native[2][i:i + 3])
            print("pixels that differ from the native screenshot: %d" % differing)
            ok = differing == 0
    print("ok   the Power Calculator computed E = 460.000000 from taps, keys and the input panel")
    return ok and keyboard(driver, canvas)


def keyboard(driver, canvas):
    """The window's keys in the page: "." through the menu's "Decimal Point", Esc as the Back
    key, F1 as the left soft key, and Down and Enter choosing in the catalogue."""
    results = "document.getElementById('mirror-results').textContent"
    title = "document.getElementById('mirror-title').textContent"
    tap(driver, canvas, VOLTS_FIELD)
    ActionChains(driver).send_keys(".5").perform()
    wait_for(driver, results + " === 'E 461.000000 Watts'")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    wait_for(driver, results + " === 'E 460.000000 Watts'")
    ActionChains(driver).send_keys(Keys.F1).perform()
    wait_for(driver, title + " === 'Zelkor'")
    ActionChains(driver).send_keys(Keys.ARROW_DOWN, Keys.ENTER).perform()
    wait_for(driver, title + " === 'Current Calculator'")
    print("ok   the keyboard: the point, Esc, F1, Down and Enter as in the window")
    return True


def offline(driver, server):
    driver.get(server.url + "index.html")
    wait_for(driver, "navigator.serviceWorker && navigator.serviceWorker.controller !== null "
                     "|| (location.reload(), false)", 60)
    driver.get(server.url + "index.html")
    wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    server.stop()
    driver.get(server.url + "index.html")
    wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    print("ok   the page opened again with the server stopped")
    return True


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("scripts", "person", "offline"):
        print(__doc__)
        return 2
    mode, web_dir, tests_dir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    with session(web_dir, os.path.abspath(tests_dir)) as (driver, server):
        if mode == "scripts":
            ok = run_scripts(driver, server, os.path.abspath(tests_dir))
        elif mode == "person":
            ok = person(driver, server, sys.argv[4])
        else:
            ok = offline(driver, server)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
