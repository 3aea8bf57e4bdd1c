#!/usr/bin/python3
"""The README's phone pictures: the page as a phone of 390 x 844 CSS pixels shows it (headless
Chromium, one device pixel per CSS pixel so that the pictures stay small), the catalogue and the
Power Calculator with a voltage and a current typed.

  phone_pictures.py WEB_DIR OUT_DIR     writes OUT_DIR/phone-catalogue.png, phone-calculator.png
"""
import base64
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import web_tests  # noqa: E402  (the server and the browser of the browser tests)
from web_tests import ActionChains, wait_for  # noqa: E402

SIZE = (390, 844)
TITLE = "document.getElementById('mirror-title').textContent"


def tap_at(driver, x, y):
    """A tap at handheld pixel (x, y) of the screen the canvas shows."""
    canvas = driver.find_element("id", "screen")
    box = driver.execute_script(
        "const r = arguments[0].getBoundingClientRect();"
        " return [r.width, r.height, zelkor.frame.height * 240 / zelkor.frame.width];", canvas)
    ActionChains(driver).move_to_element_with_offset(
        canvas, (x + 0.5) * box[0] / 240 - box[0] / 2,
        (y + 0.5) * box[1] / box[2] - box[1] / 2).click().perform()
    driver.execute_script("return 0")


def save(driver, path):
    with open(path, "wb") as f:
        f.write(base64.b64decode(driver.get_screenshot_as_base64()))
    print("wrote " + path)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    web_dir, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    server = web_tests.Server(web_dir, web_dir)
    with tempfile.TemporaryDirectory() as profile:
        driver = web_tests.browser(profile)
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": SIZE[0], "height": SIZE[1], "deviceScaleFactor": 1, "mobile": True})
            driver.get(server.url + "index.html")
            wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
            tap_at(driver, 70, 52)  # Power Calculator
            wait_for(driver, "zelkor.framesShown > 1")
            save(driver, os.path.join(out_dir, "phone-catalogue.png"))
            bottom = driver.execute_script(
                "return zelkor.frame.height * 240 / zelkor.frame.width;")
            tap_at(driver, 180, bottom - 13)  # Select
            wait_for(driver, TITLE + " === 'Power Calculator'")
            tap_at(driver, 60, 70)
            ActionChains(driver).send_keys("230").perform()
            tap_at(driver, 60, 96)
            ActionChains(driver).send_keys("2").perform()
            tap_at(driver, 60, 120)
            ActionChains(driver).send_keys("1").perform()
            wait_for(driver, "document.getElementById('mirror-results').textContent"
                             ".startsWith('E 460.000000')")
            save(driver, os.path.join(out_dir, "phone-calculator.png"))
        finally:
            driver.quit()
            server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
