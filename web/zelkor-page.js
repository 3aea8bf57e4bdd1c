// The page around the program: it starts the program on a thread of its own (zelkor.js as a
// dedicated worker, web/zelkor-worker.js), hands it the canvas to draw into, and hands it
// pointer, keys, pastes, the screen's scale and height and the browser's Back as events
// (platform/display/web/web_display.cpp); it hands the form's description to its accessibility
// tree (zelkor-a11y.js), keeps the tab's title and a history entry for each form open over the
// catalogue, and in script mode (index.html?script=PATH[&keep-going]) prints what the script
// driver prints, then "exit N". A finger is told from a mouse or a pen: its taps go to the control
// nearest to them, and its drags scroll lists.
"use strict";

(() => {
  const SCREEN_WIDTH = 240, SCREEN_HEIGHT = 320, MAX_SCREEN_HEIGHT = 960, MAX_SCALE = 4;
  const BAR_HEIGHT = 26;  // the navigation bar's and the menu bar's
  const DOUBLE_TAP_MS = 500, DOUBLE_TAP_DISTANCE = 4;
  // Events waiting for the program, at most: past that (a storm of input while the program is
  // busy, or any input after it has ended and takes no more) new events are dropped, so that the
  // queue never grows without bound.
  const MAX_QUEUED_EVENTS = 256;
  // How long the script named in the address may take to arrive.
  const SCRIPT_WAIT_SECONDS = 20;
  // A finger that moves further than this (CSS pixels) drags rather than taps.
  const DRAG_SLOP = 10;
  // A fling: the speed (screen pixels a millisecond) a drag must end with to go on, measured over
  // its last FLING_RECENT_MS; how fast it slows down (its speed falls by e every FLING_DECAY_MS)
  // and when it stops.
  const FLING_MIN_SPEED = 0.3, FLING_RECENT_MS = 100, FLING_DECAY_MS = 325;
  const FLING_STOP_SPEED = 0.02;
  // Event kinds, as web_display.cpp numbers them.
  const TAP = 1, KEY = 2, TEXT = 3, WHEEL = 4, SCALE = 5, PASTE = 6, SECOND_TAP = 7;
  const FINGER_TAP = 8, FINGER_SECOND_TAP = 9, FINGER_DRAG_BEGINS = 10, FINGER_DRAG = 11;
  const BACK = 12;

  const canvas = document.getElementById("screen");
  const output = document.getElementById("script-output");
  const parameters = new URLSearchParams(window.location.search);
  const scriptRun = parameters.has("script");
  const program = window.zelkorProgram;  // the program's thread, started by index.html
  let programWants = false;   // it waits for events and has none
  const pixelsAsked = [];     // the answers the program's thread owes (pixels)

  // What the page knows of the program, as its thread reports it; read by the tests and tools.
  const zk = {
    events: [],   // events the program's thread has not yet been given
    screen: { scale: 1, height: SCREEN_HEIGHT },  // as the page wants it (rescale)
    frame: { width: SCREEN_WIDTH, height: SCREEN_HEIGHT },  // the frame last drawn, its pixels
    stdout: "",
    stderr: "",
    exitCode: null,
    framesShown: 0,
    lastFrameAt: 0,
    waits: 0,     // how often the program has waited for an event, all its work done
    lastWaitAt: 0,
    restarts: 0,  // how often the program has ended and started again
    lastEnd: null,  // and the exit code it last ended with
    forms: 0,     // how many forms are open one over the other (1: the catalogue)
    // The frame's RGBA pixels in the rectangle, as the program drew them (a promise).
    pixels(x, y, w, h) {
      return new Promise((resolve) => {
        pixelsAsked.push(resolve);
        program.postMessage({ pixels: [x, y, w, h] });
      });
    },
  };
  window.zelkor = zk;

  // The program's thread's reports.
  const reports = {
    want({ waits, at }) {
      zk.waits = waits;
      zk.lastWaitAt = at - performance.timeOrigin;
      programWants = true;
      giveEvents();
    },
    frame({ width, height, at }) {
      if (width !== zk.frame.width || height !== zk.frame.height) {
        zk.frame = { width, height };
        fitCanvas();
      }
      zk.framesShown += 1;
      zk.lastFrameAt = at - performance.timeOrigin;
      if (zk.framesShown === 1) firstFrameShown();
    },
    mirror(json) { zelkorA11y.show(JSON.parse(json)); },
    form({ title, forms }) {
      if (document.title !== title) document.title = title;
      zk.forms = forms;
      followForms();
    },
    restarting(code) {
      zk.restarts += 1;
      zk.lastEnd = code;
    },
    copy(text) {
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => undefined);
    },
    print({ stream, line }) { print(stream)(line); },
    finished(code) {
      zk.exitCode = code;
      if (scriptRun) write("exit " + code + "\n");
      else if (zk.framesShown === 0) showMessage(zk.stderr.trim());  // it could not start
      showOutput();
    },
    pixels(data) { pixelsAsked.shift()(data); },
  };

  function giveEvents() {
    if (!programWants || zk.events.length === 0) return;
    programWants = false;
    program.postMessage({ events: zk.events });
    zk.events = [];
  }

  // Gives whether the event was queued (not when the queue is full).
  function queue(kind, fields) {
    if (zk.events.length >= MAX_QUEUED_EVENTS) return false;
    zk.events.push(Object.assign({ kind }, fields));
    giveEvents();
    return true;
  }

  zelkorA11y.connect(queue);

  // --- The screen's size ------------------------------------------------------------------------
  // The screen fills the viewport. A viewport taller than the handheld's screen in proportion (a
  // portrait phone) gets a screen as tall as its height holds at the scale that fills its width,
  // as a taller handheld of the same width has: the shell keeps the menu bar at its bottom, and
  // the canvas takes the viewport's exact size (stretched by less than a pixel). Elsewhere (a
  // landscape phone, a desktop browser) the 240 x 320 screen fits whole, in a pillar box.
  // It is drawn at the device's own resolution: the program draws at a whole number of device
  // pixels per handheld pixel, the smallest that is at least the size shown, so that the browser
  // only ever shrinks it a little (or shows it one to one), never blows up a blurred picture.
  // Past the largest scale the program draws, the picture is enlarged without smoothing.
  // index.html?scale=N fixes the scale (N device pixels per pixel, 1 to 4) and the 240 x 320
  // screen.

  const fixedScale = Number(parameters.get("scale"));

  // The screen's height in handheld pixels, its size shown in device pixels per handheld pixel,
  // and whether it fills the viewport exactly.
  function screenLayout() {
    const ratio = window.devicePixelRatio || 1;
    if (fixedScale >= 1 && fixedScale <= MAX_SCALE)
      return { height: SCREEN_HEIGHT, fit: Math.floor(fixedScale), fills: false };
    const width = window.innerWidth, height = window.innerHeight;
    const rows = Math.round(height * SCREEN_WIDTH / width);
    const fills = rows >= SCREEN_HEIGHT && rows <= MAX_SCREEN_HEIGHT;
    const screenHeight = fills ? rows : SCREEN_HEIGHT;
    const fit = Math.max(1, Math.min(width * ratio / SCREEN_WIDTH,
                                     height * ratio / screenHeight));
    return { height: screenHeight, fit, fills };
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const layout = screenLayout();
    canvas.style.width = (layout.fills ? window.innerWidth : SCREEN_WIDTH * layout.fit / ratio) +
                         "px";
    canvas.style.height = (layout.fills ? window.innerHeight : layout.height * layout.fit / ratio) +
                          "px";
    canvas.style.imageRendering = layout.fit > zk.frame.width / SCREEN_WIDTH ? "pixelated" : "auto";
    canvas.style.setProperty("--bar", BAR_HEIGHT * parseFloat(canvas.style.height) / layout.height +
                                      "px");
    canvas.style.visibility = "visible";
  }

  function rescale() {
    const layout = screenLayout();
    const scale = Math.min(MAX_SCALE, Math.ceil(layout.fit - 1e-6));
    if ((scale !== zk.screen.scale || layout.height !== zk.screen.height) &&
        queue(SCALE, { a: scale, b: layout.height }))
      zk.screen = { scale, height: layout.height };
    fitCanvas();
  }

  // --- Pointer, keys, clipboard ---------------------------------------------------------------

  // The point in handheld pixels, on the frame the canvas shows.
  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    const rows = zk.frame.height * SCREEN_WIDTH / zk.frame.width;
    return {
      x: Math.floor((event.clientX - box.left) * SCREEN_WIDTH / box.width),
      y: Math.floor((event.clientY - box.top) * rows / box.height),
    };
  }

  // Whether a press at `at` is the second of a double press.
  let lastTap = null;
  function secondTap(at, time) {
    const second = lastTap && time - lastTap.time < DOUBLE_TAP_MS &&
                   Math.abs(at.x - lastTap.x) <= DOUBLE_TAP_DISTANCE &&
                   Math.abs(at.y - lastTap.y) <= DOUBLE_TAP_DISTANCE;
    lastTap = second ? null : { x: at.x, y: at.y, time };
    return second;
  }

  // A mouse or a pen is the handheld's stylus: it taps where it presses.
  function stylusDown(event) {
    const at = screenPoint(event);
    queue(secondTap(at, event.timeStamp) ? SECOND_TAP : TAP, { a: at.x, b: at.y });
  }

  // A finger taps when it lifts without having moved; once it has moved, it drags: the list under
  // where it went down follows it, and a quick drag goes on a little after it lifts (a fling).
  let finger = null;  // the finger down: its pointer, where it went down, its moves
  let fling = 0;      // the animation frame of a fling going on

  function fingerDown(event) {
    cancelAnimationFrame(fling);
    canvas.setPointerCapture(event.pointerId);
    finger = { id: event.pointerId, at: screenPoint(event), x: event.clientX, y: event.clientY,
               dragging: false, moved: 0, samples: [] };
  }

  function screenPixels(cssPixels) {
    return cssPixels * SCREEN_WIDTH / canvas.getBoundingClientRect().width;
  }

  // The drag as far as it has gone: a queued step of the same drag not yet taken is replaced,
  // so that a quick finger never piles steps up.
  function queueDrag(drag) {
    const moved = Math.round(drag.moved);
    const last = zk.events[zk.events.length - 1];
    if (last && last.kind === FINGER_DRAG) {
      last.c = moved;
      return;
    }
    queue(FINGER_DRAG, { a: drag.at.x, b: drag.at.y, c: moved });
  }

  function fingerMove(event) {
    if (!finger || event.pointerId !== finger.id) return;
    const dx = event.clientX - finger.x, dy = event.clientY - finger.y;
    if (!finger.dragging) {
      if (Math.hypot(dx, dy) < DRAG_SLOP) return;
      finger.dragging = true;
      queue(FINGER_DRAG_BEGINS, { a: finger.at.x, b: finger.at.y, c: 0 });
    }
    finger.moved = screenPixels(dy);
    finger.samples.push({ time: event.timeStamp, moved: finger.moved });
    if (finger.samples.length > 8) finger.samples.shift();
    queueDrag(finger);
  }

  function fingerUp(event) {
    if (!finger || event.pointerId !== finger.id) return;
    const lifted = finger;
    finger = null;
    if (event.type === "pointercancel") return;
    if (!lifted.dragging) {
      const at = lifted.at;
      queue(secondTap(at, event.timeStamp) ? FINGER_SECOND_TAP : FINGER_TAP, { a: at.x, b: at.y });
      return;
    }
    // The speed of the last moves, unless the finger rested before it lifted.
    const recent = lifted.samples.filter((s) => event.timeStamp - s.time <= FLING_RECENT_MS);
    if (recent.length < 2) return;
    const first = recent[0], last = recent[recent.length - 1];
    const speed = last.time > first.time ? (last.moved - first.moved) / (last.time - first.time) : 0;
    if (Math.abs(speed) >= FLING_MIN_SPEED) flingOn(lifted, speed);
  }

  function flingOn(drag, speed) {
    let then = performance.now();
    const step = (now) => {
      const elapsed = Math.max(0, now - then);
      then = now;
      drag.moved += speed * elapsed;
      speed *= Math.exp(-elapsed / FLING_DECAY_MS);
      queueDrag(drag);
      if (Math.abs(speed) >= FLING_STOP_SPEED) fling = requestAnimationFrame(step);
    };
    fling = requestAnimationFrame(step);
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    if (event.pointerType === "touch") fingerDown(event);
    else stylusDown(event);
  });
  canvas.addEventListener("pointermove", fingerMove);
  canvas.addEventListener("pointerup", fingerUp);
  canvas.addEventListener("pointercancel", fingerUp);

  canvas.addEventListener("wheel", (event) => {
    event.preventDefault();
    const at = screenPoint(event);
    queue(WHEEL, { a: at.x, b: at.y, c: Math.sign(event.deltaY) });
  }, { passive: false });

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.metaKey ? 8 : 0);
  }

  window.addEventListener("keydown", (event) => {
    if (scriptRun || event.isComposing) return;
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (plain && [...event.key].length === 1) {  // a character: typed into the focused field
      event.preventDefault();
      queue(TEXT, { text: event.key });
      return;
    }
    // Ctrl+V (and Shift+Insert) is left to the browser, whose paste event brings the text.
    const lower = event.key.toLowerCase();
    if ((event.ctrlKey && lower === "v") || (event.shiftKey && event.key === "Insert")) return;
    if (event.ctrlKey && ["c", "a", "q", "insert"].indexOf(lower) < 0) return;
    event.preventDefault();
    queue(KEY, { a: modifiers(event), text: event.key });
  });

  document.addEventListener("paste", (event) => {
    if (scriptRun) return;
    event.preventDefault();
    queue(PASTE, { text: event.clipboardData ? event.clipboardData.getData("text/plain") : "" });
  });

  // --- Back and Forward ------------------------------------------------------------------------
  // Each form open over the catalogue has a history entry of its own, so that the browser's Back
  // (a phone's back gesture) closes it. The entry's state says how many forms were open; the page
  // keeps the entries in step with the forms: an entry more when a form opens, one back when it
  // closes by itself. A Back to an entry of fewer forms than shown closes the top form; a Forward
  // to the entry of a form already closed goes back again.

  let goingBack = false;  // the page itself went back: the popstate it causes is not the user's

  function entryForms() {
    return (history.state && history.state.zelkorForms) || 1;
  }

  function followForms() {
    if (goingBack || zk.forms < 1) return;
    if (zk.forms > entryForms()) {
      history.pushState({ zelkorForms: zk.forms }, "");
    } else if (zk.forms < entryForms()) {
      goingBack = true;
      history.back();
    }
  }

  window.addEventListener("popstate", () => {
    if (scriptRun) return;
    if (goingBack) {
      goingBack = false;
      followForms();
    } else if (zk.forms > entryForms()) {
      queue(BACK, {});
    } else {
      followForms();
    }
  });

  // --- Starting ---------------------------------------------------------------------------------

  // What the first frame does not need waits for it: the service worker, whose install fetches
  // every file again, would compete with the program's own download on a first visit.
  function firstFrameShown() {
    performance.mark("zelkor-first-frame");
    if (!scriptRun && "serviceWorker" in navigator)
      navigator.serviceWorker.register("sw.js").catch(() => undefined);
  }

  // What the run prints gathers here and joins the page once a frame (and at the end), each
  // batch a text node after the last: the output takes time in proportion to its length.
  let unshown = [];
  function showOutput() {
    if (unshown.length === 0) return;
    output.append(unshown.join(""));
    unshown = [];
  }

  function write(text) {
    if (unshown.length === 0) requestAnimationFrame(showOutput);
    unshown.push(text);
  }

  function print(stream) {
    return (line) => {
      zk[stream] += line + "\n";
      write(line + "\n");
    };
  }

  // The program's thread (zelkor.js, started by index.html as the page begins, which loads the
  // module itself) is given the canvas (drawn into from there) and the screen the page wants, or
  // the script to run.
  function start(script) {
    if (script === null && !canvas.transferControlToOffscreen) {
      program.terminate();
      showMessage("Zelkor needs a browser that draws from a worker thread (OffscreenCanvas):" +
                  " Chrome or Edge 91, Firefox 105, Safari 16.4 or later.");
      return;
    }
    const offscreen = script === null ? canvas.transferControlToOffscreen() : null;
    program.onmessage = ({ data }) => {
      for (const name in data) reports[name](data[name]);
    };
    // The program stopped on an error of its own thread (it does not go on after one).
    program.onerror = (event) => print("stderr")("zelkor: " + event.message);
    program.postMessage({ start: { canvas: offscreen, screen: zk.screen, script,
                                   keepGoing: parameters.has("keep-going") } },
                        offscreen ? [offscreen] : []);
  }

  // A line in place of the screen, for a browser the page cannot run in.
  function showMessage(text) {
    const message = document.createElement("p");
    message.id = "message";
    message.textContent = text;
    canvas.replaceWith(message);
  }

  // A script that cannot be run: the reason, and exit code 2, as `zelkor --script` gives them.
  function refuseScript(reason) {
    print("stderr")("zelkor: " + reason);
    reports.finished(2);
  }

  // The bytes at `url`, as they are (the program reads them as --script reads a file); throws
  // with the reason when they cannot be had in time (the wait covers the whole answer: a server
  // that stalls halfway is given up on too).
  async function fetchScript(url) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), SCRIPT_WAIT_SECONDS * 1000);
    let response;
    try {
      response = await fetch(url, { cache: "no-store", signal: abort.signal });
      if (response.ok) return new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      throw new Error(abort.signal.aborted
                          ? "the server did not answer within " + SCRIPT_WAIT_SECONDS + " seconds"
                          : "the connection failed");
    } finally {
      clearTimeout(timer);
    }
    throw new Error("the server answered " + response.status);
  }

  // The script named in the address, fetched from this page's own origin only.
  async function runScript(parameters) {
    const name = parameters.get("script");
    if (name.trim() === "") {
      refuseScript("no script named (index.html?script=PATH runs the script at PATH)");
      return;
    }
    const url = new URL(name, window.location.href);
    if (url.origin !== window.location.origin) {
      refuseScript("the script must come from this page's own site");
      return;
    }
    let bytes;
    try {
      bytes = await fetchScript(url);
    } catch (error) {
      refuseScript("cannot open the script \"" + name + "\": " + error.message);
      return;
    }
    start(bytes);
  }

  if (scriptRun) {
    canvas.hidden = true;
    runScript(parameters);
  } else {
    // The program always starts at the catalogue, also on a reload of a calculator's entry.
    history.replaceState({ zelkorForms: 1 }, "");
    rescale();
    window.addEventListener("resize", rescale);
    canvas.focus({ preventScroll: true });
    start(null);
  }
})();
