// The page's accessibility tree of the open form: a DOM node per control the program describes
// (platform/display/web/accessible_form.cpp), with its role, name, value and unit, kept visually
// hidden beside the canvas. A screen reader reads and operates the form through it: what the
// nodes are asked to do goes back to the program as the same input a person's taps and keys give,
// and the program's text and focus come back into the nodes. Only what changed is touched.
"use strict";

window.zelkorA11y = (() => {
  // The tree's actions, as accessible_form.h numbers them; KEY and TEXT as web_display.cpp does.
  const KEY = 2, TEXT = 3;
  const TAP_CONTROL = 20, SPIN = 21, CHOOSE_ROW = 22, SOFT_KEY = 23, MENU_ITEM = 24;

  const tree = document.getElementById("mirror");
  const heading = document.getElementById("mirror-title");
  const formPart = document.getElementById("mirror-form");
  const menuPart = document.getElementById("mirror-menu");
  const keysPart = document.getElementById("mirror-keys");
  const announcer = document.getElementById("mirror-results");

  let queue = () => undefined;
  // A screen reader is taken to be in use once focus reaches a node, or a node is activated,
  // without the page's doing: only then does the tree's focus follow the program's (a sighted
  // person keeps the canvas focused) and do text boxes ask for the numeric keyboard.
  let readerInUse = false;
  let movingFocus = false;

  let shape = "";          // the title, identifiers and roles the form part was built for
  let nodes = [];          // [{ element, control }] in the form's order
  let shownResults = new Map();  // a result's identifier -> the text last seen
  let programFocus = null; // the node of the control the program has focused
  let softKeys = "", menu = "";

  function noticeReader() {
    if (readerInUse) return;
    readerInUse = true;
    for (const input of formPart.querySelectorAll("input:not([readonly])"))
      input.inputMode = "decimal";
  }

  // --- Building the nodes -------------------------------------------------------------------

  function textBox(control) {
    const input = document.createElement("input");
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    if (control.role === "output") input.readOnly = true;
    else input.inputMode = readerInUse ? "decimal" : "none";
    // A screen reader's own keyboard (a phone's) types through beforeinput, without keys.
    input.addEventListener("beforeinput", (event) => {
      event.preventDefault();
      if (input.readOnly) return;
      if (event.inputType === "insertText" && event.data) queue(TEXT, { text: event.data });
      else if (event.inputType === "deleteContentBackward") queue(KEY, { a: 0, text: "Backspace" });
    });
    return input;
  }

  // A spin button rather than a combo box: the selector is stepped, one entry at a time, never
  // opened as a list, and readers say a spin button's entry and offer its increment and
  // decrement; a combo box would announce a pop-up list that never appears.
  function spinButton(control) {
    const spin = document.createElement("div");
    spin.setAttribute("role", "spinbutton");
    spin.tabIndex = 0;
    spin.addEventListener("keydown", (event) => {
      const step = { ArrowUp: 1, ArrowRight: 1, ArrowDown: 0, ArrowLeft: 0 }[event.key];
      if (step === undefined) return;
      event.preventDefault();
      event.stopPropagation();  // the spin path, not the program's arrow keys
      queue(SPIN, { a: control.id, b: step });
    });
    return spin;
  }

  function listBox(control) {
    const list = document.createElement("div");
    list.setAttribute("role", "listbox");
    list.tabIndex = 0;
    if (!control.name) list.setAttribute("aria-labelledby", "mirror-title");
    control.entries.forEach((entry, row) => {
      const option = document.createElement("div");
      option.setAttribute("role", "option");
      option.id = "mirror-row-" + row;
      option.textContent = entry;
      // Activating a row opens its calculator, as choosing it and "Select" do.
      option.addEventListener("click", () => {
        noticeReader();
        queue(CHOOSE_ROW, { a: row });
        queue(SOFT_KEY, { a: 1 });
      });
      list.append(option);
    });
    return list;
  }

  function button(text, action) {
    const element = document.createElement("button");
    element.type = "button";
    element.textContent = text;
    element.addEventListener("click", () => {
      noticeReader();
      action();
    });
    return element;
  }

  function nodeFor(control) {
    switch (control.role) {
      case "textbox": case "output": return textBox(control);
      case "spinbutton": return spinButton(control);
      case "listbox": return listBox(control);
      case "button": return button("", () => queue(TAP_CONTROL, { a: control.id }));
      default: return document.createElement("p");
    }
  }

  function build(controls) {
    nodes = controls.map((control) => {
      const element = nodeFor(control);
      element.dataset.id = control.id;
      return { element, control: null };
    });
    formPart.replaceChildren(...nodes.map((node) => node.element));
  }

  // --- Bringing the nodes up to date ----------------------------------------------------------

  function setAttribute(element, name, value) {
    if (value === null) {
      if (element.hasAttribute(name)) element.removeAttribute(name);
    } else if (element.getAttribute(name) !== value) {
      element.setAttribute(name, value);
    }
  }

  // A name or a unit changes with the form's mode (Ohm's law relabels its fields).
  function rename(element, control, before) {
    if (before.name !== control.name) {
      if (control.role === "text" || control.role === "button") element.textContent = control.name;
      else if (control.role !== "listbox" || control.name)
        setAttribute(element, "aria-label", control.name || null);
    }
    if (before.unit !== control.unit)
      setAttribute(element, "aria-description", control.unit || null);
  }

  function update(node, control) {
    const element = node.element;
    const before = node.control || {};
    node.control = control;
    rename(element, control, before);
    if (control.role === "textbox" || control.role === "output") {
      if (element.value !== control.text) element.value = control.text;
      if (control.role === "textbox" && document.activeElement === element &&
          (element.selectionStart !== control.selStart || element.selectionEnd !== control.selEnd))
        element.setSelectionRange(control.selStart, control.selEnd);
    } else if (control.role === "spinbutton") {
      if (before.text !== control.text || before.selection !== control.selection ||
          (before.entries || []).length !== control.entries.length) {
        setAttribute(element, "aria-valuetext", control.text);
        setAttribute(element, "aria-valuenow", String(Math.max(control.selection, 0)));
        setAttribute(element, "aria-valuemin", "0");
        setAttribute(element, "aria-valuemax", String(Math.max(control.entries.length - 1, 0)));
      }
    } else if (control.role === "listbox" && before.selection !== control.selection) {
      for (const option of element.children)
        setAttribute(option, "aria-selected", option.id === "mirror-row-" + control.selection
                                              ? "true" : "false");
      setAttribute(element, "aria-activedescendant",
                   control.selection >= 0 ? "mirror-row-" + control.selection : null);
    }
    if (before.enabled !== control.enabled)
      setAttribute(element, "aria-disabled", control.enabled ? null : "true");
  }

  // A result that changed is said once: its name, its text and its unit.
  function announce(controls, fresh) {
    const said = [];
    for (const control of controls) {
      if (control.role !== "output") continue;
      const before = shownResults.get(control.id);
      shownResults.set(control.id, control.text);
      if (!fresh && control.text !== "" && control.text !== before)
        said.push([control.name, control.text, control.unit].filter(Boolean).join(" "));
    }
    if (said.length > 0) announcer.textContent = said.join(", ");
  }

  function follow(focused) {
    if (focused === programFocus) return;
    programFocus = focused;
    if (!focused || !readerInUse || document.activeElement === focused.element) return;
    movingFocus = true;
    focused.element.focus({ preventScroll: true });
    movingFocus = false;
  }

  // The soft keys and the open pop-up's items, as buttons; rebuilt only when their texts change.
  function showKeys(keys, items) {
    const keyShape = JSON.stringify(keys);
    if (keyShape !== softKeys) {
      softKeys = keyShape;
      keysPart.replaceChildren(...keys.map((key, index) => {
        const element = button(key.text, () => queue(SOFT_KEY, { a: index }));
        if (!key.enabled) element.setAttribute("aria-disabled", "true");
        if (key.opensPopup) element.setAttribute("aria-haspopup", "menu");
        return element;
      }));
    }
    const itemShape = JSON.stringify(items);
    if (itemShape !== menu) {
      menu = itemShape;
      menuPart.replaceChildren(...items.map((item) => button(item, () => queue(MENU_ITEM,
                                                                               { text: item }))));
      for (const key of keysPart.querySelectorAll("[aria-haspopup]"))
        key.setAttribute("aria-expanded", items.length > 0 ? "true" : "false");
    }
  }

  function show(form) {
    if (heading.textContent !== form.title) heading.textContent = form.title;
    const formShape = form.title + "\n" + JSON.stringify(form.controls.map(
        (control) => [control.id, control.role]));
    const fresh = formShape !== shape;
    if (fresh) {
      shape = formShape;
      programFocus = null;
      shownResults = new Map();
      build(form.controls);
    }
    let focused = null;
    form.controls.forEach((control, i) => {
      update(nodes[i], control);
      if (control.focused) focused = nodes[i];
    });
    announce(form.controls, fresh);
    showKeys(form.softKeys, form.menu);
    follow(focused);
  }

  // --- From the tree to the program -----------------------------------------------------------

  // Focus reaching a text box or a spin button without the page's doing focuses its control.
  tree.addEventListener("focusin", (event) => {
    if (movingFocus) return;
    noticeReader();
    const node = nodes.find((n) => n.element === event.target);
    if (!node || node === programFocus || !node.control) return;
    if (node.control.role === "textbox" || node.control.role === "spinbutton") {
      programFocus = node;
      queue(TAP_CONTROL, { a: node.control.id });
    }
  });

  // Enter and Space push a focused button themselves (the page's keys would take them to the
  // program otherwise).
  tree.addEventListener("keydown", (event) => {
    if (event.target.tagName === "BUTTON" && (event.key === "Enter" || event.key === " "))
      event.stopPropagation();
  });

  return {
    show,
    connect(queueEvent) { queue = queueEvent; },
  };
})();
