// The program's own thread: this part of zelkor.js runs when the page starts zelkor.js as a
// dedicated worker (web/index.html), so that the program's start-up, its painting and its
// keystrokes never hold up the page's thread, which stays free for the person's taps and for the
// browser (a phone's slower processor feels a long task as a page that does not answer). The
// program draws straight into the page's canvas (handed over as an OffscreenCanvas) and waits for
// the page's events here; what the page shows besides the canvas (the tab's title, its history,
// the accessibility tree, a script's output) goes to the page as messages.
//
// The page sends {start: {canvas, screen, script, keepGoing}} once (canvas: none for a script
// run), then {events: [...]} (a batch, each time this thread has said it wants some) and
// {pixels: [x, y, w, h]} (the frame's pixels, for tests and tools). This thread sends {want:
// {waits, at}} when the program waits with no event left, {frame: {width, height, at}} after
// each frame drawn, {mirror}, {form: {title, forms}}, {restarting}, {copy}, {print: {stream,
// line}}, {finished} and {pixels} (the answer).
"use strict";

(() => {
  if (typeof WorkerGlobalScope === "undefined" || !(self instanceof WorkerGlobalScope)) return;

  let canvas = null;   // the page's canvas, drawn into from here
  let context = null;
  let image = null;    // the frame shown, over the program's memory (present)
  let wake = null;

  // The page's time line, in milliseconds (this thread's clock starts later than the page's).
  function pageNow() {
    return performance.timeOrigin + performance.now();
  }

  const zk = {
    events: [],  // the page's events given to this thread and not yet taken by the program
    screen: { scale: 1, height: 320 },
    script: null,
    keepGoing: false,
    waits: 0,
    // Resolves when an event is given, or after timeoutMs when that is above 0. The page gives
    // events only when asked, so that those the program has not taken wait on the page's side,
    // where their number is bounded.
    nextEvent(timeoutMs) {
      if (zk.events.length > 0) return Promise.resolve();
      zk.waits += 1;
      postMessage({ want: { waits: zk.waits, at: pageNow() } });
      return new Promise((resolve) => {
        wake = resolve;
        if (timeoutMs > 0) {
          setTimeout(() => {
            if (wake !== resolve) return;
            wake = null;
            resolve();
          }, timeoutMs);
        }
      });
    },
    // The frame is width x height RGBA pixels at `address` in the program's memory, of which the
    // rectangle (x, y, w, h) changed since the frame before: only that is put into the canvas.
    // One ImageData over the program's memory serves every frame (until the memory grows, or the
    // frame moves or changes size).
    present(buffer, address, width, height, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;  // clears the canvas: all of it is put again
        canvas.height = height;
        x = 0, y = 0, w = width, h = height;
      }
      if (image === null || image.data.buffer !== buffer || image.data.byteOffset !== address ||
          image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(buffer, address, width * height * 4),
                              width, height);
      }
      if (context === null) context = canvas.getContext("2d", { alpha: false });
      if (w > 0 && h > 0) context.putImageData(image, 0, 0, x, y, w, h);
      postMessage({ frame: { width, height, at: pageNow() } });
    },
    mirror(json) { postMessage({ mirror: json }); },
    form(title, forms) { postMessage({ form: { title, forms } }); },
    restarting(code) { postMessage({ restarting: code }); },
    copy(text) { postMessage({ copy: text }); },
    finished(code) { postMessage({ finished: code }); },
  };

  function take(events) {
    zk.events.push(...events);
    if (wake && zk.events.length > 0) {
      const resolve = wake;
      wake = null;
      resolve();
    }
  }

  // The frame's pixels in the rectangle, as the program drew them into the canvas.
  function pixels([x, y, w, h]) {
    const data = context ? Array.from(context.getImageData(x, y, w, h).data) : [];
    postMessage({ pixels: data });
  }

  function print(stream) {
    return (line) => postMessage({ print: { stream, line } });
  }

  function fail(error) {
    print("stderr")("zelkor: the program could not be loaded (" + error.message + ")");
    zk.finished(2);
  }

  function fetchModule() {
    return fetch("zelkor.wasm").then((response) => {
      if (!response.ok) throw new Error("zelkor.wasm: HTTP " + response.status);
      return response;
    });
  }

  // The module, compiled while it downloads from the moment this thread starts (a server that
  // does not say application/wasm gets it compiled once downloaded). Its bytes never pass through
  // the page's thread.
  const compiled = WebAssembly.compileStreaming(fetchModule())
      .catch(() => fetchModule().then((response) => response.arrayBuffer())
                                .then((bytes) => WebAssembly.compile(bytes)));
  compiled.catch(fail);

  function start({ canvas: pageCanvas, screen, script, keepGoing }) {
    canvas = pageCanvas;
    zk.screen = screen;
    zk.script = script;
    zk.keepGoing = keepGoing;
    // A canvas whose context was lost (a phone's browser may drop it in the background) comes
    // back blank: the whole frame is put again, since frames only put what changed.
    if (canvas) {
      canvas.addEventListener("contextrestored", () => {
        if (context !== null && image !== null && image.data.length > 0)
          context.putImageData(image, 0, 0);
      });
    }
    ZelkorModule({
      zk,
      instantiateWasm(imports, receiveInstance) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)
                                    .then((instance) => receiveInstance(instance, module)));
        return {};  // the exports come later, through receiveInstance
      },
      print: print("stdout"),
      printErr: print("stderr"),
    });
  }

  onmessage = ({ data }) => {
    if (data.events) take(data.events);
    else if (data.pixels) pixels(data.pixels);
    else if (data.start) start(data.start);
  };
})();
