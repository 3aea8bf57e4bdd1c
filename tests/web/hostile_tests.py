#!/usr/bin/python3
"""Zelkor's page (build/web) under hostile conditions, in headless Chromium.

  hostile_tests.py all WEB_DIR TESTS_DIR      every test below, each in a browser of its own
  hostile_tests.py update WEB_DIR TESTS_DIR   an update whose fetch fails leaves the build before
                                               whole offline; a complete one is taken whole
  hostile_tests.py paste WEB_DIR TESTS_DIR    long pastes and unpaired surrogates reach the field
  hostile_tests.py queue WEB_DIR TESTS_DIR    input storms, while the program runs and after its
                                               end, leave a bounded queue
  hostile_tests.py run WEB_DIR TESTS_DIR      a long script leaves the page answering; long
                                               output is added to, never rewritten
  hostile_tests.py fetch WEB_DIR TESTS_DIR    stalled, broken, missing and empty scripts end with
                                               a reason and "exit 2"
  hostile_tests.py older WEB_DIR TESTS_DIR    a browser that cannot draw from a worker is told
                                               what the page needs
  hostile_tests.py unloadable WEB_DIR TESTS_DIR  a module the server will not give is said so

The page is served by web_tests.py's file server, with what each test changes: files replaced by
the bytes of another build, answers that fail, stall or break off, or no answers at all (the
connection closed unanswered, as when offline). Exit code 77 (skipped) as web_tests.py.
"""
import hashlib
import http.server
import json
import os
import re
import socket
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_tests as page  # noqa: E402  (skips when Selenium is missing)

from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# How long a page that holds may take to answer; a blocked tab never answers.
ANSWER_SECONDS = 30
# Script text served by the test itself, under this folder.
SCRIPTS = "/hostile/"


class State:
    """What the server does besides serving the web folder."""

    def __init__(self):
        self.files = {}       # path: bytes served in place of the file
        self.failing = set()  # paths answered with 500
        self.down = False     # every connection closed unanswered
        self.requests = []    # paths asked for, in order
        self.released = threading.Event()  # ends stalled answers when the test is over


class Hostile(page.Files):
    def do_GET(self):
        state = self.server.state
        path = self.path.split("?")[0]
        if path.endswith("/"):
            path += "index.html"
        state.requests.append(path)
        if state.down:
            self.close_connection = True
            return
        if path in state.failing:
            self.send_error(500)
        elif path == SCRIPTS + "stall.script":
            state.released.wait(120)
            self.close_connection = True
        elif path == SCRIPTS + "broken.script":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"select 0\n")
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif path in state.files:
            body = state.files[path]
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        else:
            super().do_GET()


class Server(page.Server):
    def __init__(self, web_dir, tests_dir):
        super().__init__(web_dir, tests_dir)
        self.state = State()
        self.web_dir = web_dir
        self.httpd.state = self.state
        self.httpd.RequestHandlerClass = lambda *args, **kwargs: Hostile(
            *args, web_dir=web_dir, tests_dir=tests_dir, **kwargs)

    def stop(self):
        self.state.released.set()
        super().stop()


# Run in every page before its own scripts: uncaught errors, what the program copies, and any
# removal from the script's output are recorded for the tests.
WATCH = """
window.uncaught = [];
window.addEventListener("error", (e) => uncaught.push(String(e.message)));
window.addEventListener("unhandledrejection", (e) => uncaught.push(String(e.reason)));
window.copied = [];
Object.defineProperty(navigator, "clipboard", {
  value: { writeText: (text) => { copied.push(text); return Promise.resolve(); } } });
window.outputRemovals = 0;
document.addEventListener("DOMContentLoaded", () => {
  new MutationObserver((changes) => {
    for (const change of changes) outputRemovals += change.removedNodes.length;
  }).observe(document.getElementById("script-output"), { childList: true });
});
"""


def open_browser(profile):
    driver = page.browser(profile)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    driver.set_page_load_timeout(ANSWER_SECONDS)
    driver.set_script_timeout(ANSWER_SECONDS)
    return driver


def report(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    return ok


def answers(driver, expression):
    """The expression's value, or None when the page does not answer in time."""
    try:
        return driver.execute_script("return " + expression)
    except TimeoutException:
        return None


# --- 1. Updates ----------------------------------------------------------------------------------

MARK = b"zelkor-test-build-B"


def wasm_custom_section(name, payload):
    """A custom section (ignored by the engine): the way a build's module can differ harmlessly."""
    def leb(n):
        out = b""
        while True:
            byte, n = n & 0x7F, n >> 7
            out += bytes([byte | (0x80 if n else 0)])
            if not n:
                return out
    content = leb(len(name)) + name + payload
    return b"\x00" + leb(len(content)) + content


def second_build(web_dir):
    """Build B: build A's files, each marked, and a service worker naming B with B's hashes."""
    def read(name):
        with open(os.path.join(web_dir, name), "rb") as f:
            return f.read()
    files = {
        "index.html": read("index.html") + b"<!-- " + MARK + b" -->\n",
        "zelkor-page.js": read("zelkor-page.js") + b"// " + MARK + b"\n",
        "zelkor.js": read("zelkor.js") + b"\n// " + MARK + b"\n",
        "zelkor.wasm": read("zelkor.wasm") + wasm_custom_section(b"zelkor-test", MARK),
    }
    worker = read("sw.js").decode()
    table = re.search(r"const HASHES = (\{.*?\});", worker, re.S)
    if table:
        hashes = {name: hashlib.sha256(files[name] if name in files else read(name)).hexdigest()
                  for name in json.loads(table.group(1))}
        worker = worker.replace(table.group(1), json.dumps(hashes))
        worker = re.sub(r'const BUILD = "[^"]*"', 'const BUILD = "test-b"', worker)
    files["sw.js"] = (worker + "// " + MARK.decode() + "\n").encode()
    return {"/" + name: body for name, body in files.items()}


# Which build each marked file the page gets comes from: "A" or "B".
BUILDS_SEEN = """
const done = arguments[0];
Promise.all(["index.html", "zelkor-page.js", "zelkor.js", "zelkor.wasm"].map(
    (name) => fetch(name).then((r) => r.arrayBuffer()).then((bytes) => {
      const text = new TextDecoder("latin1").decode(bytes);
      return name + ":" + (text.includes("%s") ? "B" : "A");
    }))).then(done, (error) => done(["failed: " + error]));
""" % MARK.decode()

# Asks for the service worker's update and waits until a new worker is installed or has failed;
# gives its state then ("installed", "redundant" when it failed, "none" when there was none).
UPDATE = """
const done = arguments[0];
navigator.serviceWorker.getRegistration().then(async (registration) => {
  try { await registration.update(); } catch (error) {}
  const worker = registration.installing || registration.waiting;
  if (worker) await new Promise((settled) => {
    const check = () => { if (worker.state !== "installing") settled(); };
    worker.addEventListener("statechange", check);
    check();
  });
  done(worker ? worker.state : "none");
});
"""


def visit(driver, server):
    """A visit of the page after every tab of it has closed."""
    driver.get("about:blank")
    driver.get(server.url + "index.html")
    page.wait_for(driver, "window.zelkor && zelkor.framesShown > 0")


def update(driver, server):
    state = server.state
    driver.get(server.url + "index.html")
    page.wait_for(driver, "navigator.serviceWorker && navigator.serviceWorker.controller !== null "
                          "|| (location.reload(), false)", 60)
    visit(driver, server)

    state.files = second_build(server.web_dir)
    state.failing = {"/zelkor.js"}
    visit(driver, server)
    worker = driver.execute_async_script(UPDATE)
    state.down = True
    visit(driver, server)
    seen = driver.execute_async_script(BUILDS_SEEN)
    ok = report(all(s.endswith(":A") for s in seen) and worker in ("redundant", "none"),
                "an update whose zelkor.js failed (its worker: %s) left build A whole offline: %s"
                % (worker, " ".join(seen)))

    state.down, state.failing = False, set()
    visit(driver, server)
    driver.execute_async_script(UPDATE)
    state.down = True
    # The new worker takes over once no page uses the build before, a moment after the tab has
    # left: until then the visits still get build A, whole.
    deadline = time.monotonic() + ANSWER_SECONDS
    while True:
        visit(driver, server)
        seen = driver.execute_async_script(BUILDS_SEEN)
        if not all(s.endswith(":A") for s in seen) or time.monotonic() > deadline:
            break
        driver.get("about:blank")
        time.sleep(0.5)
    return report(all(s.endswith(":B") for s in seen),
                  "the complete update to build B was taken whole: " + " ".join(seen)) and ok


# --- 2. Pastes -----------------------------------------------------------------------------------

# (what is pasted, as a JavaScript expression; what the field then holds)
PASTES = [
    ('"7".repeat(1000)', "7" * 1000),
    ('"12345".repeat(7000)', ("12345" * 7000)[:30000]),  # the field keeps 30,000 characters
    ('"\\ud800" + "123"', "\ufffd123"),                  # unpaired surrogates, each on its own
    ('"1" + "\\udc00" + "23"', "1\ufffd23"),
    ('"4\\ud83d\\ude00" + "5"', "4\U0001F6005"),         # a pair is one character
]


def ctrl(driver, key):
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()


def paste(driver, server):
    driver.get(server.url + "index.html?scale=1")
    page.wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    canvas = driver.find_element("id", "screen")
    page.tap(driver, canvas, page.POWER_ROW)
    page.tap(driver, canvas, page.SELECT_KEY)
    page.wait_for(driver, "document.getElementById('mirror-title').textContent === "
                          "'Power Calculator'")
    page.tap(driver, canvas, page.VOLTS_FIELD)
    ok = True
    for pasted, expected in PASTES:
        ctrl(driver, "a")
        driver.execute_script(
            "const data = new DataTransfer(); data.setData('text/plain', %s);"
            "document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data }));"
            % pasted)
        copies = driver.execute_script("return copied.length")
        ctrl(driver, "c")  # nothing selected: the whole field is copied
        page.wait_for(driver, "copied.length > %d" % copies)
        held = driver.execute_script("return copied[copied.length - 1]")
        ok = report(held == expected, "pasting %s: the field holds %d characters%s" % (
            pasted, len(held), "" if held == expected else ", starting " + ascii(held[:12]))) and ok
    return ok


# --- 3. The queue --------------------------------------------------------------------------------

STORM = 5000
QUEUE_BOUND = 1000  # far above what the program lets wait, far below the storm


def storm(driver):
    """A storm of presses beside the screen (which the program ignores) in one turn of the page,
    while the program cannot take any; gives the queue's length after it."""
    return driver.execute_script("""
const canvas = document.getElementById("screen");
const box = canvas.getBoundingClientRect();
for (let i = 0; i < %d; ++i)
  canvas.dispatchEvent(new PointerEvent("pointerdown", {
    button: 0, bubbles: true, cancelable: true,
    clientX: box.left - 10, clientY: box.top + box.height / 2 }));
return zelkor.events.length;""" % STORM)


def queue(driver, server):
    driver.get(server.url + "index.html")
    page.wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    running = storm(driver)
    ok = report(running <= QUEUE_BOUND,
                "%d presses while the program runs leave %d queued" % (STORM, running))
    page.wait_for(driver, "zelkor.events.length === 0")
    ActionChains(driver).send_keys(Keys.F1).perform()  # the catalogue's Close
    # The page starts the program again at its end; either way the program has ended.
    page.wait_for(driver, "zelkor.exitCode !== null || zelkor.restarts > 0")
    ended = storm(driver)
    return report(ended <= QUEUE_BOUND, "%d presses after the program's end leave %d queued"
                  % (STORM, ended)) and ok


# --- 4. Long script runs -------------------------------------------------------------------------

def run(driver, server):
    state = server.state
    state.files[SCRIPTS + "spin.script"] = (
        b"select 8\nsoftkey right\nprint 1162\nspin 1162 next 2147483647\n")
    lines = 100000
    state.files[SCRIPTS + "prints.script"] = b"select 8\nsoftkey right\n" + b"print 1162\n" * lines

    ok = True
    try:
        driver.get(server.url + "index.html?script=" + SCRIPTS + "spin.script")
        page.wait_for(driver, "zelkor.stdout !== ''")
        # The page answers, again and again, while the run goes on.
        probes = []
        for _ in range(3):
            time.sleep(1)
            probes.append(answers(driver, "zelkor.exitCode === null && document.readyState"))
        ok = report(probes == ["complete"] * 3,
                    "the page answers during a 2^31-step spin: %s" % probes)
    except TimeoutException:
        ok = report(False, "the page did not answer during a 2^31-step spin")

    try:
        driver.get(server.url + "index.html?script=" + SCRIPTS + "prints.script")
        page.wait_for(driver, "zelkor.exitCode !== null", 120)
        code, out, shown, removals = driver.execute_script(
            "return [zelkor.exitCode, zelkor.stdout, "
            "document.getElementById('script-output').textContent, outputRemovals]")
        whole = code == 0 and out == '1162 "30"\n' * lines and shown == out + "exit 0\n"
        return report(whole and removals == 0,
                      "%d print lines shown whole (exit %d), the output added to and never "
                      "rewritten (%d removals)" % (lines, code, removals)) and ok
    except TimeoutException:
        return report(False, "%d print lines did not end in time" % lines)


# --- 5. Script fetches ---------------------------------------------------------------------------

# (the address's script parameter, what standard error then says)
FETCHES = [
    (SCRIPTS + "stall.script", 'cannot open the script "%sstall.script": the server did not answer' % SCRIPTS),
    (SCRIPTS + "broken.script", 'cannot open the script "%sbroken.script": the connection'
     % SCRIPTS),
    ("/tests/no/such.script", 'cannot open the script "/tests/no/such.script": the server '
     'answered 404'),
    ("", "no script named"),
]


def fetch(driver, server):
    ok = True
    for script, said in FETCHES:
        driver.get(server.url + "index.html?script=" + script)
        try:
            page.wait_for(driver, "zelkor.exitCode !== null", 60)
        except TimeoutException:
            ok = report(False, "?script=%s: no end after 60 s" % script)
            continue
        code, err, shown, uncaught = driver.execute_script(
            "return [zelkor.exitCode, zelkor.stderr, "
            "document.getElementById('script-output').textContent, uncaught]")
        good = code == 2 and said in err and shown.endswith("exit 2\n") and not uncaught
        ok = report(good, "?script=%s: exit %s, %s%s" % (
            script, code, ascii(err.strip()), " uncaught: %s" % uncaught if uncaught else "")) and ok
    return ok


# --- 6. An older browser ------------------------------------------------------------------------

def older(driver, server):
    """A browser whose canvas cannot be drawn into from a worker gets a line saying what the page
    needs, in place of a screen that never shows."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "delete HTMLCanvasElement.prototype.transferControlToOffscreen;"})
    driver.get(server.url + "index.html")
    page.wait_for(driver, "document.getElementById('message') !== null")
    said, canvases, uncaught = driver.execute_script(
        "return [document.getElementById('message').textContent,"
        " document.getElementsByTagName('canvas').length, uncaught]")
    return report("OffscreenCanvas" in said and "Safari 16.4" in said and canvases == 0
                  and not uncaught, "without OffscreenCanvas: %r, %d canvas, uncaught %s"
                  % (said, canvases, uncaught))


def unloadable(driver, server):
    """A module the server will not give is said in place of the screen, and a script run ends
    with the reason and "exit 2"."""
    server.state.failing.add("/zelkor.wasm")
    driver.get(server.url + "index.html")
    page.wait_for(driver, "document.getElementById('message') !== null")
    said = driver.execute_script("return document.getElementById('message').textContent")
    ok = report(said == "zelkor: the program could not be loaded (zelkor.wasm: HTTP 500)",
                "a module answered with 500: %r" % said)
    driver.get(server.url + "index.html?script=/tests/scripts/power/current.script")
    page.wait_for(driver, "zelkor.exitCode !== null")
    code, err = driver.execute_script("return [zelkor.exitCode, zelkor.stderr]")
    return report(code == 2 and "could not be loaded" in err,
                  "the same in a script run: exit %s, %r" % (code, err)) and ok


TESTS = {"update": update, "paste": paste, "queue": queue, "run": run, "fetch": fetch,
         "older": older, "unloadable": unloadable}


def run_test(name, web_dir, tests_dir):
    """One test, with a server and a browser profile of its own (a service worker and its caches
    stay with the profile)."""
    server = Server(web_dir, tests_dir)
    with tempfile.TemporaryDirectory() as profile:
        driver = open_browser(profile)
        try:
            return TESTS[name](driver, server)
        finally:
            driver.quit()
            server.stop()


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in list(TESTS) + ["all"]:
        print(__doc__)
        return 2
    mode, web_dir, tests_dir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    if not os.path.exists(os.path.join(web_dir, "zelkor.wasm")):
        page.skip(web_dir + " holds no web build (make web builds it)")
    names = list(TESTS) if mode == "all" else [mode]
    failed = [name for name in names if not run_test(name, web_dir, os.path.abspath(tests_dir))]
    print("%d tests, %d failed%s" % (len(names), len(failed), ": " + " ".join(failed)
                                     if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
