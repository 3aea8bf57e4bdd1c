#!/usr/bin/python3
"""The page's accessibility tree (web/zelkor-a11y.js) as Chromium reports it to a screen reader,
read and operated through the DevTools protocol's accessibility domain alone (no canvas points):

  a11y_tests.py WEB_DIR TESTS_DIR ZELKOR

- the table: the catalogue and each of the twenty forms, as it opens, has exactly the roles and
  names written in FORMS below (what a screen-reader user hears);
- two walks of a screen-reader user: Ohm's law from the catalogue (step the mode, type two values,
  read the result, close), and the resistance network across a page change; the results equal
  what the script driver (ZELKOR --script) prints for the same input;
- focus: a move of the program's focus moves the tree's, and the other way round; the open
  menu's items are buttons of the tree.

Exit code 77 (skipped) when Chromium, chromedriver, Selenium or the web build is missing.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_tests  # noqa: E402  (the server, the browser and the waits of the browser tests)
from web_tests import ActionChains, Keys, wait_for  # noqa: E402

# What a person hears on each form as it opens: the heading, then every named node in order
# (role and name; an output is a read-only text box), then the soft keys.
ROLES = ("heading", "textbox", "spinbutton", "listbox", "button")
CATALOGUE = ["heading Zelkor", "listbox Zelkor", "button Close", "button Select"]
# Row by row: the form's title and what is heard on it.
FORM_TABLE = [
    ("Ohm's Law", [
        "heading Ohm's Law", "spinbutton Mode", "textbox V", "spinbutton V unit",
        "spinbutton Quantity", "textbox I", "spinbutton I unit", "output E", "spinbutton E unit",
        "button Close", "button Menu",
    ]),
    ("Power Calculator", [
        "heading Power Calculator", "spinbutton Mode", "textbox V", "spinbutton V unit",
        "textbox I", "spinbutton I unit", "textbox PF", "output E", "spinbutton E unit",
        "button Close", "button Menu",
    ]),
    ("Current Calculator", [
        "heading Current Calculator", "spinbutton Mode", "textbox E", "spinbutton E unit",
        "textbox V", "spinbutton V unit", "textbox PF", "output I", "spinbutton I unit",
        "button Close", "button Menu",
    ]),
    ("Horse Power Calculator", [
        "heading Horse Power Calculator", "spinbutton Mode", "textbox V", "spinbutton V unit",
        "textbox I", "spinbutton I unit", "textbox Ef", "textbox PF", "output HP", "button Close",
        "button Menu",
    ]),
    ("HP Current Calculator", [
        "heading HP Current Calculator", "spinbutton Mode", "textbox V", "spinbutton V unit",
        "textbox HP", "textbox Ef", "textbox PF", "output I", "spinbutton I unit", "button Close",
        "button Menu",
    ]),
    ("HP Efficiency Calculator", [
        "heading HP Efficiency Calculator", "spinbutton Mode", "textbox V", "spinbutton V unit",
        "textbox I", "spinbutton I unit", "textbox HP", "textbox PF", "output Eff", "button Close",
        "button Menu",
    ]),
    ("Power Factor Calculator", [
        "heading Power Factor Calculator", "spinbutton Mode", "textbox E", "spinbutton E unit",
        "textbox V", "spinbutton V unit", "textbox I", "spinbutton I unit", "output Pf",
        "button Close", "button Menu",
    ]),
    ("Light Calculator", [
        "heading Light Calculator", "spinbutton Mode", "textbox LF", "textbox SA", "output LI",
        "button Close", "button Menu",
    ]),
    ("Energy Cost Calculator", [
        "heading Energy Cost Calculator", "textbox No. Of Watts", "spinbutton No. Of Watts unit",
        "textbox Hours / Day", "spinbutton Cost /", "textbox Cost / Watts", "output Cost / Day",
        "output Cost / Week", "output Cost / Month", "output Cost / Year",
        "spinbutton Cost / Month unit", "button Close", "button Menu",
    ]),
    ("Resistance Energy Storage", [
        "heading Resistance Energy Storage", "textbox R", "spinbutton R unit", "textbox I",
        "spinbutton I unit", "textbox Time", "output Energy", "button Close", "button Menu",
    ]),
    ("Inductance Energy Storage ", [
        "heading Inductance Energy Storage", "textbox L", "spinbutton L unit", "textbox I",
        "spinbutton I unit", "output Energy", "button Close", "button Menu",
    ]),
    ("Capacitance Energy Storage", [
        "heading Capacitance Energy Storage", "textbox C", "spinbutton C unit", "textbox V",
        "spinbutton V unit", "output Energy", "button Close", "button Menu",
    ]),
    ("Star - Delta", [
        "heading Star - Delta", "spinbutton Mode", "textbox Ran", "textbox Rbn", "textbox Rcn",
        "output Rab", "output Rbc", "output Rac", "button Close", "button Menu",
    ]),
    ("Reactance Calculator", [
        "heading Reactance Calculator", "spinbutton Mode", "textbox F", "spinbutton F unit",
        "textbox L", "spinbutton L unit", "output Xl", "spinbutton Xl unit", "button Close",
        "button Menu",
    ]),
    ("Resonant Frequency", [
        "heading Resonant Frequency", "textbox L", "spinbutton L unit", "textbox C",
        "spinbutton C unit", "output F", "spinbutton F unit", "button Close", "button Menu",
    ]),
    ("Inductor Sizing", [
        "heading Inductor Sizing", "textbox N", "textbox Per", "textbox A", "textbox l", "output L",
        "spinbutton L unit", "button Close", "button Menu",
    ]),
    ("Capacitor Sizing", [
        "heading Capacitor Sizing", "textbox e", "textbox A", "textbox d", "output C",
        "spinbutton C unit", "button Close", "button Menu",
    ]),
    ("Resistnace Calculator", [
        "heading Resistnace Calculator", "spinbutton Mode", "textbox R1", "spinbutton R1 unit",
        "textbox R2", "spinbutton R2 unit", "textbox R3", "spinbutton R3 unit", "textbox R4",
        "spinbutton R4 unit", "output R", "spinbutton R unit", "button 1", "button 5", "button 9",
        "button 13", "button 17", "button 21", "button Close", "button Menu",
    ]),
    ("Capacitance Calculator", [
        "heading Capacitance Calculator", "spinbutton Mode", "textbox C1", "spinbutton C1 unit",
        "textbox C2", "spinbutton C2 unit", "textbox C3", "spinbutton C3 unit", "textbox C4",
        "spinbutton C4 unit", "output C", "spinbutton C unit", "button 1", "button 5", "button 9",
        "button 13", "button 17", "button 21", "button Close", "button Menu",
    ]),
    ("Inductance Calculator", [
        "heading Inductance Calculator", "spinbutton Mode", "textbox L1", "spinbutton L1 unit",
        "textbox L2", "spinbutton L2 unit", "textbox L3", "spinbutton L3 unit", "textbox L4",
        "spinbutton L4 unit", "output L", "spinbutton L unit", "button 1", "button 5", "button 9",
        "button 13", "button 17", "button 21", "button Close", "button Menu",
    ]),
]


def ax_nodes(driver):
    """The tree's nodes Chromium reports, in order: (role, name, node) for the roles above."""
    tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    heard = []
    for node in tree:
        if node.get("ignored"):
            continue
        role = node.get("role", {}).get("value")
        if role in ROLES:
            heard.append((role, node.get("name", {}).get("value", ""), node))
    return heard


def heard(driver):
    lines = []
    for role, name, node in ax_nodes(driver):
        if role == "textbox" and readonly(node):
            role = "output"
        lines.append("%s %s" % (role, name))
    return lines


def readonly(node):
    return any(p["name"] == "readonly" and p["value"]["value"] for p in node.get("properties", []))


def ax_property(node, name):
    for p in node.get("properties", []):
        if p["name"] == name:
            return p["value"].get("value")
    return None


def find(driver, role, name):
    """The tree's node of that role and name (exactly one)."""
    found = [node for r, n, node in ax_nodes(driver) if r == role and n == name]
    if len(found) != 1:
        raise AssertionError("%d %s nodes named %r in %s" % (len(found), role, name, heard(driver)))
    return found[0]


def call(driver, node, function):
    """Runs `function` (JavaScript, `this` the node's DOM element) as an assistive tool would act
    on the node: resolved from the accessibility tree's node, not from the page's ids."""
    obj = driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": node["backendDOMNodeId"]})
    return driver.execute_cdp_cmd("Runtime.callFunctionOn", {
        "objectId": obj["object"]["objectId"], "functionDeclaration": function,
        "returnByValue": True}).get("result", {}).get("value")


def activate(driver, role, name):
    call(driver, find(driver, role, name), "function() { this.click(); }")


def focus(driver, role, name):
    call(driver, find(driver, role, name), "function() { this.focus(); }")


def value(driver, role, name):
    node = find(driver, role, name)
    return node.get("value", {}).get("value", "")


def entry(driver, name):
    """The entry a spin button reads: its aria-valuetext (Chromium's DevTools tree gives the
    spin button's value as its index and leaves its valuetext empty)."""
    return call(driver, find(driver, "spinbutton", name),
                "function() { return this.getAttribute('aria-valuetext'); }")


def wait_heard(driver, what, check, seconds=web_tests.WAIT_SECONDS):
    """Waits until check(driver) holds; fails with what the tree says otherwise."""
    try:
        web_tests.WebDriverWait(driver, seconds).until(lambda d: check(d))
    except Exception:
        raise AssertionError("waiting for %s; the tree reads %s" % (what, heard(driver)))


def wait_heading(driver, title):
    title = title.strip()  # the tree's names are trimmed
    wait_heard(driver, "the heading " + title,
               lambda d: any(r == "heading" and n == title for r, n, _ in ax_nodes(d)))


def said(driver):
    return driver.execute_script("return document.getElementById('mirror-results').textContent")


def open_page(driver, server):
    driver.get(server.url + "index.html")
    wait_for(driver, "window.zelkor && zelkor.framesShown > 0")
    wait_heading(driver, "Zelkor")


def open_row(driver, row_text, title):
    node = [n for n in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            if n.get("role", {}).get("value") == "option"
            and n.get("name", {}).get("value") == row_text]
    assert len(node) == 1, "the catalogue has no row %r" % row_text
    call(driver, node[0], "function() { this.click(); }")
    wait_heading(driver, title)


def type_keys(driver, text):
    ActionChains(driver).send_keys(text).perform()


def script_prints(zelkor, steps):
    """What the script driver prints for the steps."""
    run = subprocess.run([zelkor, "--script", "-"], input=steps, text=True, capture_output=True,
                         timeout=60, check=True)
    return run.stdout


# --- The table -------------------------------------------------------------------------------

CATALOGUE_ROWS = [
    "Ohm's Law Calculator", "Power Calculator", "Current Calculator", "HorsePower",
    "HP Current Calculator", "HP Efficiency Calculator", "PowerFactor", "Light Calculator",
    "Energy Cost Calculator", "R Energy Storage", "L Energy Storage", "C Energy Storage",
    "Star - Delta", "Reactance Calculator", "Resonant Frequency", "Inductor Sizing",
    "Capacitor Sizing", "Resistance Calculator", "Capacitance Calculator", "Inductance Calculator ",
]


def table(driver, server):
    failures = 0
    open_page(driver, server)
    got = heard(driver)
    options = [n.get("name", {}).get("value") for n in
               driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
               if n.get("role", {}).get("value") == "option"]
    if got != CATALOGUE or options != [row.strip() for row in CATALOGUE_ROWS]:
        print("FAIL the catalogue reads %s with rows %s" % (got, options))
        failures += 1
    for row, (title, expected) in enumerate(FORM_TABLE):
        open_row(driver, CATALOGUE_ROWS[row].strip(), title)
        got = heard(driver)
        if got != expected:
            print("FAIL row %d %s:\n  heard    %s\n  expected %s" % (row, title, got, expected))
            failures += 1
        activate(driver, "button", "Close")
        wait_heading(driver, "Zelkor")
    print(("ok   " if not failures else "FAIL ") +
          "the catalogue and the twenty forms read as the table says (%d differ)" % failures)
    return failures == 0


# --- The walks -------------------------------------------------------------------------------

def ohms_law_walk(driver, server, zelkor):
    open_page(driver, server)
    open_row(driver, "Ohm's Law Calculator", "Ohm's Law")
    focus(driver, "spinbutton", "Mode")
    before = entry(driver, "Mode")
    type_keys(driver, Keys.ARROW_UP)
    wait_heard(driver, "the mode to step",
               lambda d: entry(d, "Mode") != before)
    fields = [n for r, n, node in ax_nodes(driver) if r == "textbox" and not readonly(node)]
    result = [n for r, n, node in ax_nodes(driver) if r == "textbox" and readonly(node)]
    assert len(fields) == 2 and len(result) == 1, heard(driver)
    for name, digits in zip(fields, ("3", "7")):
        focus(driver, "textbox", name)
        type_keys(driver, digits)
        wait_heard(driver, name + " to read " + digits,
                   lambda d, name=name, digits=digits: value(d, "textbox", name) == digits)
    expected = script_prints(zelkor, "select 0\nsoftkey right\nspin 1150 next\ntap 1144\ntype 3\n"
                                     "tap 1145\ntype 7\nprint 1146\n").split('"')[1]
    wait_heard(driver, "the result " + expected,
               lambda d: value(d, "textbox", result[0]) == expected)
    unit = entry(driver, result[0] + " unit")
    announced = " ".join((result[0], expected, unit))
    if said(driver) != announced:
        raise AssertionError("announced %r, expected %r" % (said(driver), announced))
    mode = entry(driver, "Mode")
    activate(driver, "button", "Close")
    wait_heading(driver, "Zelkor")
    print("ok   Ohm's law through the tree: mode %r to %r, %s = 3, %s = 7, announced %r" %
          (before, mode, fields[0], fields[1], announced))
    return True


def network_walk(driver, server, zelkor):
    open_page(driver, server)
    open_row(driver, "Resistance Calculator", "Resistnace Calculator")
    for name, digits in (("R1", "10"), ("R2", "20")):
        focus(driver, "textbox", name)
        type_keys(driver, digits)
        wait_heard(driver, name + " to read " + digits,
                   lambda d, name=name, digits=digits: value(d, "textbox", name) == digits)
    activate(driver, "button", "5")
    wait_heard(driver, "page 2's fields", lambda d: any(r == "textbox" and n == "R5"
                                                        for r, n, _ in ax_nodes(d)))
    focus(driver, "textbox", "R6")
    type_keys(driver, "30")
    total = [n for r, n, node in ax_nodes(driver) if r == "textbox" and readonly(node)]
    assert len(total) == 1, heard(driver)
    expected = script_prints(zelkor, "select 17\nsoftkey right\ntap 1144\ntype 10\ntap 1145\n"
                                     "type 20\ntap 1149\ntap 1145\ntype 30\nprint 1148\n"
                             ).split('"')[1]
    wait_heard(driver, "the total " + expected,
               lambda d: value(d, "textbox", total[0]) == expected)
    activate(driver, "button", "Close")
    wait_heading(driver, "Zelkor")
    print("ok   the resistance network through the tree across a page change: %s = %s"
          % (total[0], expected))
    return True


# --- Focus -----------------------------------------------------------------------------------

def focused_name(driver):
    for role, name, node in ax_nodes(driver):
        if ax_property(node, "focused"):
            return role + " " + name
    return None


def focus_both_ways(driver, server):
    open_page(driver, server)
    open_row(driver, "Power Calculator", "Power Calculator")
    # The tree to the program: focusing the text box I makes the program's field I take the keys.
    focus(driver, "textbox", "I")
    type_keys(driver, "4")
    wait_heard(driver, "I to read 4", lambda d: value(d, "textbox", "I") == "4")
    if value(driver, "textbox", "V") != "":
        raise AssertionError("the key went to V")
    # The menu's items are buttons of the tree while the menu is open.
    activate(driver, "button", "Menu")
    wait_heard(driver, "the menu's items", lambda d: any(r == "button" and n == "Decimal Point"
                                                         for r, n, _ in ax_nodes(d)))
    activate(driver, "button", "Decimal Point")
    wait_heard(driver, "I to read 4.", lambda d: value(d, "textbox", "I") == "4.")
    focus(driver, "textbox", "I")
    # The program to the tree: its Tab and a tap on the screen's field each move the tree's focus.
    type_keys(driver, Keys.TAB)
    wait_heard(driver, "the focus to leave I", lambda d: focused_name(d) not in (None,
                                                                                  "textbox I"))
    after_tab = focused_name(driver)
    canvas = driver.find_element("id", "screen")
    web_tests.tap(driver, canvas, web_tests.VOLTS_FIELD)
    wait_heard(driver, "the focus on V", lambda d: focused_name(d) == "textbox V")
    print("ok   focus follows both ways (Tab from I reached %r, a tap on V focused it); the"
          " menu's Decimal Point pressed through the tree"
          % after_tab)
    return True


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    web_dir, tests_dir, zelkor = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    ok = True
    with web_tests.session(web_dir, os.path.abspath(tests_dir)) as (driver, server):
        for test in (lambda: table(driver, server),
                     lambda: ohms_law_walk(driver, server, zelkor),
                     lambda: network_walk(driver, server, zelkor),
                     lambda: focus_both_ways(driver, server)):
            try:
                ok = test() and ok
            except AssertionError as error:
                print("FAIL %s" % error)
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
