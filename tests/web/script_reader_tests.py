#!/usr/bin/python3
"""The page reads a script's bytes as `zelkor --script` does: every case of CASES (the table that
tests/driver/script_reader_test.cpp runs natively) must give its exit code and standard error in
the page too.

  script_reader_tests.py WEB_DIR CASES

Exit code 77 (skipped) when Chromium, chromedriver, Selenium or the web build is missing.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_tests  # noqa: E402  (its server and browser)


def decoded(text):
    """A field's text with \\n, \\\\ and \\xHH written out as the bytes they stand for."""
    raw, out, i = text.encode(), bytearray(), 0
    while i < len(raw):
        if raw[i:i + 1] != b"\\" or i + 1 == len(raw):
            out += raw[i:i + 1]
            i += 1
        elif raw[i + 1:i + 2] == b"n":
            out += b"\n"
            i += 2
        elif raw[i + 1:i + 2] == b"x" and i + 3 < len(raw):
            out.append(int(raw[i + 2:i + 4], 16))
            i += 4
        else:
            out += raw[i + 1:i + 2]
            i += 2
    return bytes(out)


def read_cases(path):
    cases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or ": " not in line:
                continue
            field, value = line.split(": ", 1)
            if field == "case":
                cases.append({"name": value})
            elif field == "exit":
                cases[-1]["exit"] = int(value)
            elif field in ("script", "stderr"):
                cases[-1][field] = decoded(value)
    return cases


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    web_dir, cases_path = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not os.path.exists(os.path.join(web_dir, "zelkor.wasm")):
        web_tests.skip(web_dir + " holds no web build (make web builds it)")
    cases = read_cases(cases_path)
    failures = []
    with tempfile.TemporaryDirectory() as scripts, tempfile.TemporaryDirectory() as profile:
        for case in cases:
            with open(os.path.join(scripts, case["name"] + ".script"), "wb") as f:
                f.write(case["script"])
        server = web_tests.Server(web_dir, scripts)
        driver = web_tests.browser(profile)
        try:
            for case in cases:
                driver.get(server.url + "index.html?script=/tests/" + case["name"] + ".script")
                web_tests.wait_for(driver, "window.zelkor && window.zelkor.exitCode !== null")
                code, err = driver.execute_script("return [zelkor.exitCode, zelkor.stderr]")
                problems = []
                if code != case["exit"]:
                    problems.append("exit code %d, expected %d" % (code, case["exit"]))
                if err.encode() != case["stderr"]:
                    problems.append("standard error %r, expected %r" % (err, case["stderr"]))
                print(("FAIL " if problems else "ok   ") + case["name"] +
                      ("" if not problems else ": " + "; ".join(problems)))
                if problems:
                    failures.append(case["name"])
        finally:
            driver.quit()
            server.stop()
    print("%d cases, %d failed" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
