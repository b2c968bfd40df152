// The page: starts the program, shows its frames on the canvas at a whole scale factor and its
// controls to screen readers (accessibility.js), plays the sound of its curves on F2, says in
// Spanish when the program has ended and starts it again on request.
//
// For tests, window.grafexp tells how the page stands (see tests/web/README.md):
//   frameCount     frames shown since the page loaded (0 until the first one)
//   firstFrameMs   performance.now() when the first frame was shown, or null
//   startMs        performance.now() when the page's script began, the module's bytes were ready
//                  (decoded from the page's base64, still gzipped, or fetched) and compiled (in the
//                  single file, unpacked and compiled as one stream): {script, bytes, compiled}
//   width, height  the frame's size in pixels (0 before the program opens its window)
//   scale          device pixels per frame pixel, a whole number (see chooseScale)
//   textInput      whether the focus is in an entry box (the page's text input is then focused)
//   soundsPlayed   how many sounds of the curves (F2) the program has played
//   renderSound()  a promise of the last of them as the browser renders it, in base64 of 32-bit
//                  little-endian float samples (web/sound.js), or of null before the first
//   ended          whether the program has ended (the page then offers to start it again)
//   runs           how many times the program has been started
//   idle           whether the program waits for the person (not for the system clipboard: a paste
//                  from a box's menu waits for the browser to read it)
//   readFrame()    the frame on the canvas: width x height 0x00RRGGBB pixels, row after row, each
//                  as 4 little-endian bytes, in base64
//   memoryBytes()  the size of the running program's memory, 0 when none runs
"use strict";

(() => {
  const canvas = document.getElementById("frame");
  const typing = document.getElementById("typing");
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  // The frame as drawn; the canvas shows it enlarged in its own pixels, so no browser scales it.
  const frameCanvas = document.createElement("canvas");
  const frameContext = frameCanvas.getContext("2d", { alpha: false });
  const status = {
    frameCount: 0, firstFrameMs: null, startMs: { script: performance.now(), bytes: null, compiled: null },
    width: 0, height: 0, scale: 1, textInput: false, ended: false, runs: 0, readFrame,
    get soundsPlayed() { return sound.played; }, renderSound: () => sound.render(),
    memoryBytes: () => (run && run.memory ? run.memory.buffer.byteLength : 0),
  };
  window.grafexp = status;
  // The module is unpacked and compiled while the rest of the page is set up.
  const moduleLoaded = loadModule();
  let run = null;
  Object.defineProperty(status, "idle", { get: () => run !== null && run.state === "waiting" });
  let image = null;
  // Where the canvas sits and how large it is, in device pixels, as the layout last placed it.
  const placed = { ratio: 0, shiftX: 0, shiftY: 0, widthFix: 0, heightFix: 0 };

  // The most device pixels per frame pixel that fit the window, and never fewer than the ratio
  // rounded up (a page zoomed to 125 % shows the dialog at least that much larger).
  function chooseScale(ratio, roomWidth, roomHeight, width, height) {
    const least = Math.max(1, Math.ceil(ratio - 1e-6));
    const fitting = Math.floor(Math.min((roomWidth * ratio) / width, (roomHeight * ratio) / height) + 1e-6);
    return Math.max(least, fitting);
  }

  // How thick the page's scroll bars are, in CSS pixels (none where they only show over the page).
  function scrollBarThickness() {
    const probe = document.createElement("div");
    probe.style.cssText = "position: absolute; top: -200px; width: 100px; height: 100px; overflow: scroll";
    document.body.appendChild(probe);
    const thickness = probe.offsetWidth - probe.clientWidth;
    probe.remove();
    return thickness;
  }

  // The room is the window's less its scroll bars, whether or not they show now: a size that
  // fitted only without them would grow them (the text below the dialog), no longer fit, shrink,
  // lose them and grow again, for ever.
  function fitCanvas() {
    if (!status.width) return;
    const ratio = window.devicePixelRatio || 1;
    const margin = 2 * 9; // the page's padding and the canvas's outline, on both sides
    const bars = scrollBarThickness();
    const scale = chooseScale(ratio, window.innerWidth - bars - margin, window.innerHeight - bars - margin,
                              status.width, status.height);
    if (ratio !== placed.ratio) Object.assign(placed, { ratio, shiftX: 0, shiftY: 0, widthFix: 0, heightFix: 0 });
    if (scale !== status.scale || canvas.width !== status.width * scale) {
      status.scale = scale;
      canvas.width = status.width * scale;
      canvas.height = status.height * scale;
      showFrame([[0, 0, status.width, status.height]]);
    }
    placeCanvas();
  }

  // The canvas's pixels are the screen's when it starts on a whole device pixel and covers exactly
  // its size in device pixels: its CSS size and offset are set so, then corrected by the layout's.
  function placeCanvas() {
    const ratio = placed.ratio;
    canvas.style.width = `${(canvas.width + placed.widthFix) / ratio}px`;
    canvas.style.height = `${(canvas.height + placed.heightFix) / ratio}px`;
    canvas.style.left = `${placed.shiftX / ratio}px`;
    canvas.style.top = `${placed.shiftY / ratio}px`;
    const box = canvas.getBoundingClientRect();
    const x = (box.left + window.scrollX) * ratio;
    const y = (box.top + window.scrollY) * ratio;
    placed.shiftX += Math.round(x) - x;
    placed.shiftY += Math.round(y) - y;
    canvas.style.left = `${placed.shiftX / ratio}px`;
    canvas.style.top = `${placed.shiftY / ratio}px`;
    if (access) access.placeOverCanvas();
  }

  // The browser's own count of the device pixels that the canvas covers, where it gives one.
  function checkDeviceSize(entries) {
    const size = entries[0].devicePixelContentBoxSize && entries[0].devicePixelContentBoxSize[0];
    if (!size || placed.ratio !== (window.devicePixelRatio || 1)) return;
    const wrongWidth = canvas.width - size.inlineSize;
    const wrongHeight = canvas.height - size.blockSize;
    // A layout that cannot be brought to the exact size (a pinch-zoomed page) is left as it is.
    if ((!wrongWidth && !wrongHeight) || Math.abs(placed.widthFix + wrongWidth) > 2 ||
        Math.abs(placed.heightFix + wrongHeight) > 2) return;
    placed.widthFix += wrongWidth;
    placed.heightFix += wrongHeight;
    // Placed again after this round of observations, not inside it: resizing what is observed from
    // its own callback leaves the browser notifications it cannot deliver, which it reports as an
    // error.
    requestAnimationFrame(placeCanvas);
  }

  // Copies the changed rectangles of the frame onto the canvas, each frame pixel a square of
  // scale x scale device pixels.
  function showFrame(changed) {
    const scale = status.scale;
    context.imageSmoothingEnabled = false;
    for (const [left, top, right, bottom] of changed) {
      const width = right - left;
      const height = bottom - top;
      context.drawImage(frameCanvas, left, top, width, height, left * scale, top * scale, width * scale, height * scale);
    }
  }

  // One pixel of each scale x scale square of the canvas: the frame as the canvas shows it.
  function readFrame() {
    const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const bytes = new Uint8Array(status.width * status.height * 4);
    for (let y = 0, i = 0; y < status.height; y++) {
      for (let x = 0; x < status.width; x++, i += 4) {
        const from = (y * status.scale * canvas.width + x * status.scale) * 4;
        bytes[i] = rgba[from + 2];
        bytes[i + 1] = rgba[from + 1];
        bytes[i + 2] = rgba[from];
      }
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
    // Not while the text input lets the focus go for a screen reader to hear it move to another
    // box (accessibility.js), which gives it back itself.
    if (wanted && document.activeElement !== typing && !access.refocusPending) typing.focus({ preventScroll: true });
    if (!wanted && document.activeElement === typing) typing.blur();
  }

  let access = null;
  const input = new PageInput(document.getElementById("screen"), canvas, typing, (...events) => run && run.deliver(...events),
                              () => run !== null && !status.ended && access.hasKeyboard(),
                              () => [status.width, status.height], (touch) => {
    // An on-screen keyboard comes up only for a focus given during the tap itself.
    if (touch && status.textInput) {
      typing.blur();
      typing.focus({ preventScroll: true });
    }
  });

  const sound = new CurveSound((...events) => run && run.deliver(...events), () => run !== null && !status.ended);
  access = new PageAccessibility(document.getElementById("screen"), canvas, typing, input,
                                 (event) => run && run.deliver(event), () => status.width);

  const contrast = new PageContrast((preference) => run && run.deliver(contrastEvent(preference)));

  const screen = {
    contrast: () => contrast.preference(),
    open(title, width, height) {
      document.title = title;
      frameCanvas.width = width;
      frameCanvas.height = height;
      image = frameContext.createImageData(width, height);
      status.width = width;
      status.height = height;
      status.scale = 0;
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
        frameContext.putImageData(image, 0, 0, left, top, right - left, bottom - top);
      }
      showFrame(changed);
      status.frameCount++;
      if (status.firstFrameMs === null) status.firstFrameMs = performance.now();
      document.getElementById("loading").hidden = true;
    },
    close() { setTextInput(false); },
    textInput: setTextInput,
    clipboardText: () => input.clipboardText(),
    clipboardMayHaveText: () => input.clipboardMayHaveText(),
    setClipboardText: (text) => input.setClipboardText(text),
    playSound: (samples, rate) => sound.play(samples, rate),
    accessibleTree: (json) => access.update(json),
    ended(code, error) {
      if (error) console.error(error);
      setTextInput(false);
      status.ended = true;
      document.getElementById("screen").hidden = true;
      document.getElementById("ended").hidden = false;
      document.getElementById("restart").focus();
    },
  };

  function contrastEvent(preference) {
    return { kind: WIRE_KIND.Contrast, flags: preference.high ? WIRE_FLAG.highContrast : 0,
             x: preference.foreground, y: preference.background };
  }

  function start(module) {
    status.ended = false;
    status.runs++;
    document.getElementById("ended").hidden = true;
    document.getElementById("screen").hidden = false;
    access.reset();
    run = new ProgramRun(screen);
    return run.start(module);
  }

  // The folder version opened as a file cannot fetch its module (browsers keep a file from
  // reading its neighbours): the page then says which file to open instead. A module that the
  // server did not give as it should is said in words of its own (module_file.js).
  function failed(error) {
    console.error(error);
    const fromFile = location.protocol === "file:" && !document.getElementById("grafexp-module");
    document.getElementById("loading").hidden = true;
    // Nothing runs: the words take the canvas's place rather than stand below an empty one.
    document.getElementById("screen").hidden = true;
    if (!fromFile && error instanceof ModuleFileProblem) {
      document.getElementById("module-problem").textContent = error.problem;
      document.getElementById("module-advice").textContent = error.advice;
      document.getElementById("module-failed").hidden = false;
      return;
    }
    document.getElementById(fromFile ? "needs-server" : "failed").hidden = false;
  }

  // The module inside the page (one file, for file://), else the one beside it, of the page's build.
  // Both travel gzipped, at less than half the module's size; the single file's is compiled
  // as the browser's own decompressor unpacks it (module_file.js), the folder's once it is checked.
  async function loadModule() {
    const embedded = document.getElementById("grafexp-module");
    if (embedded) {
      const packed = base64Bytes(embedded.textContent.trim());
      status.startMs.bytes = performance.now();
      const unpacked = new Response(gunzipped(packed), { headers: { "Content-Type": "application/wasm" } });
      const module = await WebAssembly.compileStreaming(unpacked);
      status.startMs.compiled = performance.now();
      return module;
    }
    const bytes = await fetchModuleFile(JSON.parse(document.getElementById("grafexp-module-file").textContent));
    status.startMs.bytes = performance.now();
    const module = await WebAssembly.compile(bytes);
    status.startMs.compiled = performance.now();
    return module;
  }

  function base64Bytes(text) {
    // The browser's own decoder takes under 1 ms, a loop over the characters 6 to 14.
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The scale follows the window's size, the page's zoom and the screen it is on.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
      fitCanvas();
      watchPixelRatio();
    }, { once: true });
  }
  window.addEventListener("resize", fitCanvas);
  // The page's own layout moves the canvas too: a scroll bar that comes or goes, a line of text
  // hidden below it. Fitted after the round of observations, as checkDeviceSize places it.
  new ResizeObserver(() => requestAnimationFrame(fitCanvas)).observe(document.documentElement);
  watchPixelRatio();
  // A browser may drop a canvas's pixels (a page long in the background); the last frame is kept.
  canvas.addEventListener("contextrestored", () => image && showFrame([[0, 0, status.width, status.height]]));
  new ResizeObserver(checkDeviceSize).observe(canvas, { box: "device-pixel-content-box" });
  moduleLoaded.then((module) => {
    document.getElementById("restart").addEventListener("click", () => start(module).catch(failed));
    return start(module);
  }).catch(failed);
})();
