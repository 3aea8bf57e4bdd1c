#!/usr/bin/python3
"""Zelkor's page (build/web) as a phone app, in headless Chromium with a phone's viewport
(390 x 844 CSS px, device scale factor 3) and touch, driven through the DevTools protocol.

  phone_tests.py WEB_DIR TESTS_DIR

The program's end brings the catalogue back; Back closes a calculator, Forward and a reload do no
harm; a finger's drag scrolls the catalogue and a tap still selects; a finger near a spin arrow
steps it; a tap into a field raises the lowered input panel; a refused key shows on the canvas and
goes; the tab's title follows the form. Exit code 77 (skipped) as for web_tests.py.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_tests  # noqa: E402  (the server, the browser and the waits)
from web_tests import ActionChains, Keys, wait_for  # noqa: E402

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
TITLE = "document.title"
FORMS = "zelkor.forms"

# Points of the handheld's screen (240 pixels across), from its top: the catalogue's second row,
# the Power Calculator's volts field (digits only) and, above its first spin selector, a point
# three pixels off its right (next) arrow, on no control.
POWER_ROW = (70, 52)
VOLTS_FIELD = (60, 70)
ABOVE_FIRST_SPIN = (172, 28)
FIRST_SPIN_LIST = 1160
ROW_HEIGHT = 18
# From the screen's bottom: the soft keys, the input panel's button, a row of the panel's keys.
LEFT_KEY, RIGHT_KEY, PANEL_BUTTON = (40, 14), (180, 14), (120, 14)
PANEL_ROW = 96


def phone(driver):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})


def open_page(driver, server):
    driver.get(server.url + "index.html")
    wait_for(driver, "window.zelkor && zelkor.framesShown > 0 && zelkor.forms === 1")


def from_bottom(driver, point):
    """A point given from the screen's bottom, as a point from its top."""
    height = driver.execute_script(
        "return zelkor.frame.height * 240 / zelkor.frame.width;")
    return point[0], round(height) - point[1]


def css_point(driver, point):
    """The page's CSS point at the middle of a pixel of the handheld's screen."""
    return driver.execute_script(
        "const c = document.getElementById('screen'), r = c.getBoundingClientRect();"
        "const height = zelkor.frame.height * 240 / zelkor.frame.width;"
        "return [r.left + (arguments[0] + 0.5) * r.width / 240,"
        "        r.top + (arguments[1] + 0.5) * r.height / height];", point[0], point[1])


def touch(driver, kind, at=None):
    points = [] if at is None else [{"x": at[0], "y": at[1], "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def finger_tap(driver, point):
    at = css_point(driver, point)
    touch(driver, "touchStart", at)
    touch(driver, "touchEnd")


def finger_drag(driver, start, rows):
    """A slow drag from `start` by `rows` catalogue rows (up when negative), held still at its
    end so that it does not fling."""
    x, y = css_point(driver, start)
    _, y_end = css_point(driver, (start[0], start[1] + rows * ROW_HEIGHT))
    touch(driver, "touchStart", (x, y))
    steps = 12
    for i in range(1, steps + 1):
        touch(driver, "touchMove", (x, y + (y_end - y) * i / steps))
        time.sleep(0.02)
    time.sleep(0.15)
    touch(driver, "touchMove", (x, y_end))
    touch(driver, "touchEnd")


def mouse_tap(driver, point):
    canvas = driver.find_element("id", "screen")
    box = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height];",
        canvas)
    at = css_point(driver, point)
    ActionChains(driver).move_to_element_with_offset(
        canvas, at[0] - box[0] - box[2] / 2, at[1] - box[1] - box[3] / 2).click().perform()


# A control's text as the accessibility tree shows it: a field's value, a spin button's entry.
CONTROL_TEXT = ("const e = document.querySelector("
                "'#mirror-form [data-id=\"' + arguments[0] + '\"]');"
                "return e ? e.getAttribute('aria-valuetext') ?? e.value : null;")


def control_text(driver, control):
    return driver.execute_script(CONTROL_TEXT, control)


def pixels(driver, top, bottom):
    """The canvas's pixels of the screen's rows from `top` up to `bottom`, as a list."""
    width = driver.execute_script("return zelkor.frame.width;")
    scale = width // 240
    return web_tests.frame_pixels(driver, 0, top * scale, width, (bottom - top) * scale)


def open_power_calculator(driver):
    finger_tap(driver, POWER_ROW)
    finger_tap(driver, from_bottom(driver, RIGHT_KEY))
    wait_for(driver, TITLE + " === 'Power Calculator \u2014 Zelkor'")


def check(name, run):
    try:
        run()
    except Exception as error:  # a failed wait or a failed check: reported, the next one runs
        print("FAIL %s: %s" % (name, repr(error).splitlines()[0][:300]))
        return False
    print("ok   " + name)
    return True


def program_end(driver, server):
    open_page(driver, server)
    finger_tap(driver, from_bottom(driver, LEFT_KEY))  # Close in the catalogue
    wait_for(driver, "zelkor.restarts === 1 && zelkor.lastEnd === 0 && zelkor.forms === 1")
    wait_for(driver, TITLE + " === 'Zelkor'")
    open_power_calculator(driver)  # the next taps work
    ActionChains(driver).send_keys(Keys.F1).perform()  # F1: Close, twice
    wait_for(driver, FORMS + " === 1")
    ActionChains(driver).send_keys(Keys.F1).perform()
    wait_for(driver, "zelkor.restarts === 2 && zelkor.forms === 1")
    assert driver.execute_script("return zelkor.events.length") == 0


def back_and_forward(driver, server):
    open_page(driver, server)
    open_power_calculator(driver)
    assert driver.execute_script("return history.state.zelkorForms") == 2
    driver.back()
    wait_for(driver, FORMS + " === 1 && " + TITLE + " === 'Zelkor'")
    wait_for(driver, "document.getElementById('mirror-title').textContent === 'Zelkor'")
    driver.forward()  # to the closed calculator's entry: back again, nothing else
    wait_for(driver, "history.state && history.state.zelkorForms === 1")
    time.sleep(0.3)
    assert driver.execute_script("return zelkor.forms") == 1
    assert driver.execute_script("return zelkor.restarts") == 0, "Forward ended the program"
    open_power_calculator(driver)  # closed by its own Close key: its entry goes too
    finger_tap(driver, from_bottom(driver, LEFT_KEY))
    wait_for(driver, FORMS + " === 1 && history.state.zelkorForms === 1")
    open_power_calculator(driver)
    driver.refresh()  # a reload on a calculator's entry opens the catalogue
    open_page(driver, server)
    wait_for(driver, "history.state.zelkorForms === 1 && " + TITLE + " === 'Zelkor'")


def drag_scrolls(driver, server):
    open_page(driver, server)
    start = (POWER_ROW[0], POWER_ROW[1] + 4 * ROW_HEIGHT)  # the sixth row
    for _ in range(3):  # up by four rows, three times: rows 12 and on come into view
        finger_drag(driver, start, -4)
    time.sleep(0.2)
    assert driver.execute_script("return zelkor.forms") == 1, "a drag opened something"
    finger_tap(driver, POWER_ROW)  # the second row in view: row 13
    finger_tap(driver, from_bottom(driver, RIGHT_KEY))
    wait_for(driver, TITLE + " === 'Reactance Calculator \u2014 Zelkor'")


def spin_near_arrow(driver, server):
    open_page(driver, server)
    open_power_calculator(driver)
    before = control_text(driver, FIRST_SPIN_LIST)
    mouse_tap(driver, ABOVE_FIRST_SPIN)  # the stylus: off the arrow, nothing
    time.sleep(0.3)
    assert control_text(driver, FIRST_SPIN_LIST) == before, "the stylus reached past the arrow"
    finger_tap(driver, ABOVE_FIRST_SPIN)
    web_tests.WebDriverWait(driver, web_tests.WAIT_SECONDS).until(
        lambda d: control_text(d, FIRST_SPIN_LIST) != before)


def panel_comes_back(driver, server):
    open_page(driver, server)
    open_power_calculator(driver)
    row = from_bottom(driver, (0, PANEL_ROW))[1]
    raised = pixels(driver, row, row + 4)
    finger_tap(driver, from_bottom(driver, PANEL_BUTTON))
    wait_for(driver, "true")
    time.sleep(0.3)
    lowered = pixels(driver, row, row + 4)
    assert lowered != raised, "the panel did not go down"
    finger_tap(driver, VOLTS_FIELD)
    deadline = time.time() + web_tests.WAIT_SECONDS
    while pixels(driver, row, row + 4) != raised:
        assert time.time() < deadline, "the panel did not come back"
        time.sleep(0.05)


def refused_key(driver, server):
    open_page(driver, server)
    open_power_calculator(driver)
    finger_tap(driver, VOLTS_FIELD)
    y = VOLTS_FIELD[1]
    shown = pixels(driver, y - 2, y + 3)
    ActionChains(driver).send_keys("x").perform()  # the field takes digits only
    seen = []
    deadline = time.time() + 5
    while time.time() < deadline:
        now = pixels(driver, y - 2, y + 3)
        seen.append(now != shown)
        if seen[-1] is False and True in seen:
            break
        time.sleep(0.02)
    assert True in seen, "the canvas never showed the refused key"
    assert seen[-1] is False, "the field stayed inverted"
    assert control_text(driver, 1144) == ""


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    web_dir, tests_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    checks = [
        ("Close in the catalogue and F1 bring the catalogue back; the next taps work",
         program_end),
        ("Back closes the calculator; Forward and a reload do no harm", back_and_forward),
        ("a finger's drag scrolls the catalogue; a tap then opens a row that was out of sight",
         drag_scrolls),
        ("a finger near a spin arrow steps it; the mouse there does not", spin_near_arrow),
        ("a finger's tap into a field raises the lowered input panel", panel_comes_back),
        ("a refused key inverts the field on the canvas, then it is restored", refused_key),
    ]
    ok = True
    with web_tests.session(web_dir, tests_dir) as (driver, server):
        phone(driver)
        for name, run in checks:
            ok = check(name, lambda: run(driver, server)) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
