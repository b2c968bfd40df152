// The page: starts the program, shows its frames on the canvas at a whole scale factor, says in
// Spanish when the program has ended and starts it again on request.
//
// For tests, window.grafexp tells how the page stands (see tests/web/README.md):
//   frameCount     frames shown since the page loaded (0 until the first one)
//   firstFrameMs   performance.now() when the first frame was shown, or null
//   width, height  the frame's size in pixels (0 before the program opens its window)
//   scale          screen pixels per frame pixel, a whole number
//   textInput      whether the focus is in an entry box (the page's text input is then focused)
//   ended          whether the program has ended (the page then offers to start it again)
//   runs           how many times the program has been started
//   readFrame()    the frame on the canvas: width x height 0x00RRGGBB pixels, row after row, each
//                  as 4 little-endian bytes, in base64
//   memoryBytes()  the size of the running program's memory, 0 when none runs
"use strict";

(() => {
  const canvas = document.getElementById("frame");
  const typing = document.getElementById("typing");
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const status = {
    frameCount: 0, firstFrameMs: null, width: 0, height: 0, scale: 1, textInput: false, ended: false, runs: 0,
    readFrame, memoryBytes: () => (run && run.memory ? run.memory.buffer.byteLength : 0),
  };
  window.grafexp = status;
  let run = null;
  let image = null;

  // As the Linux build does on its screen: the frame enlarged by the whole part of the screen's
  // pixels per page pixel, and by less when the window is too small for it.
  function fitCanvas() {
    if (!status.width) return;
    const ratio = window.devicePixelRatio || 1;
    let scale = Math.max(1, Math.floor(ratio));
    while (scale > 1 && (status.width * scale) / ratio > window.innerWidth - 16) scale--;
    status.scale = scale;
    canvas.style.width = `${(status.width * scale) / ratio}px`;
    canvas.style.height = `${(status.height * scale) / ratio}px`;
  }

  function readFrame() {
    const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const bytes = new Uint8Array(rgba.length);
    for (let i = 0; i < rgba.length; i += 4) {
      bytes[i] = rgba[i + 2];
      bytes[i + 1] = rgba[i + 1];
      bytes[i + 2] = rgba[i];
    }
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }

  // The text input lies over the entry box that has the focus, so that a phone scrolls that box into
  // view above its keyboard and an input method shows its candidates beside it.
  function setTextInput(wanted, box) {
    status.textInput = wanted;
    if (wanted) {
      const cssPerPixel = canvas.getBoundingClientRect().width / status.width;
      typing.style.left = `${box.left * cssPerPixel}px`;
      typing.style.top = `${box.top * cssPerPixel}px`;
      typing.style.width = `${(box.right - box.left) * cssPerPixel}px`;
      typing.style.height = `${(box.bottom - box.top) * cssPerPixel}px`;
    }
    if (wanted && document.activeElement !== typing) typing.focus({ preventScroll: true });
    if (!wanted && document.activeElement === typing) typing.blur();
  }

  const input = new PageInput(canvas, typing, (...events) => run && run.deliver(...events),
                              () => run !== null && !status.ended, () => [status.width, status.height], (touch) => {
    // An on-screen keyboard comes up only for a focus given during the tap itself.
    if (touch && status.textInput) {
      typing.blur();
      typing.focus({ preventScroll: true });
    }
  });

  const screen = {
    open(title, width, height) {
      document.title = title;
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      status.width = width;
      status.height = height;
      fitCanvas();
    },
    present(pixels, width, height, stride, changed) {
      const rgba = new Uint32Array(image.data.buffer);
      for (const [left, top, right, bottom] of changed) {
        for (let y = Math.max(0, top); y < Math.min(height, bottom); y++) {
          for (let x = Math.max(0, left), from = y * stride, to = y * width; x < Math.min(width, right); x++) {
            const p = pixels[from + x];
            rgba[to + x] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
          }
        }
        context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
      }
      status.frameCount++;
      if (status.firstFrameMs === null) status.firstFrameMs = performance.now();
      document.getElementById("loading").hidden = true;
    },
    close() { setTextInput(false); },
    textInput: setTextInput,
    clipboardText: () => input.clipboardText(),
    setClipboardText: (text) => input.setClipboardText(text),
    ended(code, error) {
      if (error) console.error(error);
      setTextInput(false);
      status.ended = true;
      document.getElementById("screen").hidden = true;
      document.getElementById("ended").hidden = false;
      document.getElementById("restart").focus();
    },
  };

  function start(module) {
    status.ended = false;
    status.runs++;
    document.getElementById("ended").hidden = true;
    document.getElementById("screen").hidden = false;
    run = new ProgramRun(screen);
    return run.start(module);
  }

  function failed(error) {
    console.error(error);
    document.getElementById("loading").hidden = true;
    document.getElementById("failed").hidden = false;
  }

  // The module inside the page (one file, for file://), else the one beside it.
  async function loadModule() {
    const embedded = document.getElementById("grafexp-module");
    if (!embedded) {
      // Read whole rather than streamed, so that a server that does not know the module's type serves it too.
      const response = await fetch("grafexp.wasm");
      if (!response.ok) throw new Error(`grafexp.wasm: ${response.status} ${response.statusText}`);
      return WebAssembly.compile(await response.arrayBuffer());
    }
    const binary = atob(embedded.textContent.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return WebAssembly.compile(bytes);
  }

  // The scale follows the window's size and the screen it is on.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
      fitCanvas();
      watchPixelRatio();
    }, { once: true });
  }
  window.addEventListener("resize", fitCanvas);
  watchPixelRatio();
  // A browser may drop a canvas's pixels (a page long in the background); the last frame is kept.
  canvas.addEventListener("contextrestored", () => image && context.putImageData(image, 0, 0));
  loadModule().then((module) => {
    document.getElementById("restart").addEventListener("click", () => start(module).catch(failed));
    return start(module);
  }).catch(failed);
})();
