#!/usr/bin/python3
"""The page on a phone-sized screen, in headless Chromium with a phone's viewport emulated
(390 x 844 CSS pixels, 3 device pixels each, touch): the canvas fills the viewport's width and
height, the handheld's screen is as tall as that holds, the soft keys sit at the bottom of the
glass and answer taps there; turned to landscape the 240 x 320 screen fits in a pillar box, and
turned back the tall screen returns.

  phone_screen_tests.py WEB_DIR TESTS_DIR

Exit code 77 (skipped) as web_tests.py's.
"""
import os
import sys

import web_tests
from web_tests import ActionChains, wait_for

PORTRAIT = (390, 844)
LANDSCAPE = (844, 390)
RATIO = 3
TITLE = "document.getElementById('mirror-title').textContent"
FRAMES = "zelkor.framesShown"


def emulate(driver, size):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": size[0], "height": size[1], "deviceScaleFactor": RATIO, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def shown(driver):
    """The canvas's box in CSS pixels, and the screen it shows in handheld pixels."""
    return driver.execute_script(
        "const c = document.getElementById('screen'), r = c.getBoundingClientRect();"
        "return {left: r.left, top: r.top, width: r.width, height: r.height,"
        " rows: zelkor.frame.height * 240 / zelkor.frame.width,"
        " viewport: [innerWidth, innerHeight]};")


def pixel(driver, x, y):
    """The colour of handheld pixel (x, y) in the canvas, [r, g, b]."""
    scale = driver.execute_script("return zelkor.frame.width / 240;")
    return web_tests.frame_pixels(driver, x * scale, y * scale, 1, 1)[:3]


def tap_at(driver, x, y):
    """A tap at CSS point (x, y) of the viewport."""
    body = driver.find_element("tag name", "body")
    box = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", body)
    ActionChains(driver).move_to_element_with_offset(
        body, x - box[0] / 2, y - box[1] / 2).click().perform()
    driver.execute_script("return 0")


def settled(driver, rows):
    wait_for(driver, "zelkor.frame.height * 240 / zelkor.frame.width === %d" % rows)


def check(ok, what, failures):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def portrait(driver, failures, when):
    box = shown(driver)
    one = 1 / RATIO  # a device pixel, in CSS pixels
    fills = (abs(box["left"]) <= one and abs(box["top"]) <= one
             and abs(box["width"] - PORTRAIT[0]) <= one and abs(box["height"] - PORTRAIT[1]) <= one)
    check(fills, "%s: the canvas fills the 390 x 844 viewport (%.2f, %.2f, %.2f x %.2f)"
          % (when, box["left"], box["top"], box["width"], box["height"]), failures)
    rows = round(PORTRAIT[1] * 240 / PORTRAIT[0])
    check(box["rows"] == rows, "%s: the screen is 240 x %d (%s)" % (when, rows, box["rows"]),
          failures)
    # The menu bar's blue band along the last 26 rows; right above it the form's white, or the
    # input panel's light grey.
    bar = [pixel(driver, 4, y) for y in range(rows - 24, rows)]
    above = pixel(driver, 4, rows - 30)
    check(all(b > r + 40 for r, _, b in bar) and min(above) > 190,
          "%s: the menu bar is the screen's bottom (%s .. %s, above it %s)"
          % (when, bar[0], bar[-1], above), failures)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    web_dir = os.path.abspath(sys.argv[1])
    failures = []
    with web_tests.session(web_dir, os.path.abspath(sys.argv[2])) as (driver, server):
        emulate(driver, PORTRAIT)
        driver.get(server.url + "index.html")
        wait_for(driver, "window.zelkor && %s > 0" % FRAMES)
        portrait(driver, failures, "portrait")
        # A row, then "Select" on the right soft key, tapped at the bottom of the glass.
        tap_at(driver, 120, 90)
        tap_at(driver, 300, PORTRAIT[1] - 8)
        wait_for(driver, TITLE + " !== 'Zelkor'")
        portrait(driver, failures, "a calculator")
        tap_at(driver, 60, PORTRAIT[1] - 8)  # "Close"
        wait_for(driver, TITLE + " === 'Zelkor'")
        check(True, "Select and Close answer taps at the bottom of the glass", failures)

        emulate(driver, LANDSCAPE)
        settled(driver, 320)
        box = shown(driver)
        check(abs(box["height"] - LANDSCAPE[1]) <= 1 and abs(box["width"] - box["height"]
                                                           * 240 / 320) <= 1
              and abs(box["left"] + box["width"] / 2 - LANDSCAPE[0] / 2) <= 1,
              "landscape: the 240 x 320 screen in a pillar box (%.1f x %.1f at %.1f)"
              % (box["width"], box["height"], box["left"]), failures)

        emulate(driver, PORTRAIT)
        settled(driver, round(PORTRAIT[1] * 240 / PORTRAIT[0]))
        wait_for(driver, "true")
        portrait(driver, failures, "turned back to portrait")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
