// One run of the program: an instance of the module, the calls it makes into the page (the host
// imports) and the way its wait for the next event is turned inside out with Asyncify.
//
// The module waits in one import, host.wait_event. When the page has no event for it, the import
// starts an unwind: the module's call stack is saved into the buffer the module handed over and
// _start returns to the page, which goes back to the browser. When an event comes, the page starts
// a rewind and calls _start again; the module's code runs straight back down to the same import,
// which now stops the rewind and returns the event. Events that come while the module runs (the
// page's own handlers may fire inside a call) wait in the queue for the next wait_event.
"use strict";

// The record of platform/host/browser/browser_imports.h: six 32-bit fields, then the UTF-8 text.
const WIRE = { kind: 0, x: 4, y: 8, key: 12, flags: 16, clicks: 20, textLength: 24, text: 28, textCapacity: 256 };
const WIRE_KIND = { MouseDown: 1, MouseUp: 2, MouseMove: 3, KeyDown: 4, KeyUp: 5, Text: 6, Accessible: 7, Deactivated: 8, Activated: 9, Contrast: 10 };
const WIRE_FLAG = { buttonDown: 1, repeat: 2, shift: 4, control: 8, alt: 16, rightButton: 32, highContrast: 64 };

// `screen` is what the module draws on and asks of the page:
//   open(title, width, height), present(pixels, width, height, stride, changed) with pixels a
//   Uint32Array of 0x00RRGGBB and changed an array of [left, top, right, bottom] rectangles, close(), textInput(wanted, box) with the entry box's frame rectangle,
//   clipboardText() (a string, or a promise of one while the system clipboard is read),
//   clipboardMayHaveText(), setClipboardText(text), playSound(samples, rate) with samples a
//   Float32Array that is valid only during the call, accessibleTree(json) with what changed in the dialog's
//   accessible tree (platform/main/browser/browser_accessible.h), contrast() with the page's
//   high-contrast preference ({ high, foreground, background }, web/contrast.js);
//   ended(exitCode, error) when the run is over.
class ProgramRun {
  constructor(screen) {
    this.screen = screen;
    this.queue = [];
    this.state = "starting"; // "running", "unwinding", "waiting", "reading", "rewinding", "ended"
    this.unwoundFor = null; // what the module waits for once unwound: "event" or "clipboard"
    this.unwindBuffer = 0;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  async start(module) {
    const imports = { wasi_snapshot_preview1: createWasi(() => this.memory), host: this.hostImports() };
    this.instance = await WebAssembly.instantiate(module, imports);
    this.exports = this.instance.exports;
    this.memory = this.exports.memory;
    this.state = "running";
    this.run();
  }

  // Queues host events (objects with the WIRE fields by name) and lets a waiting module take them.
  deliver(...events) {
    if (this.state === "ended") return;
    this.queue.push(...events);
    if (this.state !== "waiting") return;
    this.exports.asyncify_start_rewind(this.unwindBuffer);
    this.state = "rewinding";
    this.run();
  }

  // Runs _start from the top, or down to where it waits when rewinding, until it waits or ends.
  run() {
    try {
      this.exports._start();
    } catch (error) {
      this.finish(error instanceof ProgramExit ? error.code : 1, error instanceof ProgramExit ? null : error);
      return;
    }
    if (this.state === "unwinding") {
      this.exports.asyncify_stop_unwind();
      this.state = this.unwoundFor === "clipboard" ? "reading" : "waiting";
    } else {
      this.finish(0, null);
    }
  }

  finish(code, error) {
    this.state = "ended";
    this.queue = [];
    this.screen.ended(code, error);
  }

  bytes(pointer, length) { return new Uint8Array(this.memory.buffer, pointer, length); }
  text(pointer, length) { return this.decoder.decode(this.bytes(pointer, length)); }

  hostImports() {
    return {
      wait_event: (eventPointer, unwindBuffer, unwindSize) => {
        if (this.state === "rewinding") {
          this.exports.asyncify_stop_rewind();
          this.state = "running";
        }
        const event = this.queue.shift();
        if (event) {
          this.writeEvent(eventPointer, event);
          return;
        }
        this.unwind(unwindBuffer, unwindSize, "event");
      },
      open: (title, titleLength, width, height) => this.screen.open(this.text(title, titleLength), width, height),
      present: (pixels, width, height, stride, changed, changedCount) => {
        const corners = new Int32Array(this.memory.buffer, changed, changedCount * 4);
        const rectangles = [];
        for (let i = 0; i < changedCount; i++) rectangles.push(corners.subarray(i * 4, i * 4 + 4));
        const frame = new Uint32Array(this.memory.buffer, pixels, stride * (height - 1) + width);
        this.screen.present(frame, width, height, stride, rectangles);
      },
      close: () => this.screen.close(),
      contrast: (pair) => {
        const preference = this.screen.contrast();
        new Uint32Array(this.memory.buffer, pair, 2).set([preference.foreground, preference.background]);
        return preference.high ? 1 : 0;
      },
      text_input: (wanted, left, top, right, bottom) => this.screen.textInput(wanted !== 0, { left, top, right, bottom }),
      // A promise of the system clipboard's text: the module waits unwound (events queue meanwhile).
      clipboard_length: (unwindBuffer, unwindSize) => {
        if (this.state === "rewinding") {
          this.exports.asyncify_stop_rewind();
          this.state = "running";
          return this.clipboardBytes.length;
        }
        const text = this.screen.clipboardText();
        if (typeof text === "string") {
          this.clipboardBytes = this.encoder.encode(text);
          return this.clipboardBytes.length;
        }
        text.then((read) => {
          if (this.state !== "reading") return;
          this.clipboardBytes = this.encoder.encode(read);
          this.exports.asyncify_start_rewind(this.unwindBuffer);
          this.state = "rewinding";
          this.run();
        });
        this.unwind(unwindBuffer, unwindSize, "clipboard");
        return 0;
      },
      clipboard_may_have_text: () => (this.screen.clipboardMayHaveText() ? 1 : 0),
      clipboard_read: (buffer, capacity) => {
        this.bytes(buffer, capacity).set(this.clipboardBytes.subarray(0, capacity));
      },
      clipboard_write: (text, length) => this.screen.setClipboardText(this.text(text, length)),
      play_sound: (samples, count, rate) => this.screen.playSound(new Float32Array(this.memory.buffer, samples, count), rate),
      accessible_tree: (json, length) => this.screen.accessibleTree(this.text(json, length)),
    };
  }

  // Starts saving the module's stack into the buffer it handed over; _start then returns.
  unwind(buffer, size, waitingFor) {
    const header = new Int32Array(this.memory.buffer, buffer, 2);
    header[0] = buffer + 8; // where the saved stack starts
    header[1] = buffer + size; // and where it must end
    this.unwindBuffer = buffer;
    this.unwoundFor = waitingFor;
    this.exports.asyncify_start_unwind(buffer);
    this.state = "unwinding";
  }

  writeEvent(pointer, event) {
    const fields = new Int32Array(this.memory.buffer, pointer, WIRE.text / 4);
    fields[WIRE.kind / 4] = event.kind;
    fields[WIRE.x / 4] = event.x | 0;
    fields[WIRE.y / 4] = event.y | 0;
    fields[WIRE.key / 4] = event.key | 0;
    fields[WIRE.flags / 4] = event.flags | 0;
    fields[WIRE.clicks / 4] = event.clicks | 0;
    const text = event.text ? this.encoder.encode(event.text) : new Uint8Array(0);
    fields[WIRE.textLength / 4] = text.length;
    this.bytes(pointer + WIRE.text, text.length).set(text);
  }
}

// Typed text as Text events of at most WIRE.textCapacity bytes of UTF-8, split between characters.
function textEvents(text) {
  const events = [];
  const encoder = new TextEncoder();
  let piece = "";
  let pieceBytes = 0;
  for (const character of text) {
    const size = encoder.encode(character).length;
    if (pieceBytes + size > WIRE.textCapacity) {
      events.push({ kind: WIRE_KIND.Text, text: piece });
      piece = "";
      pieceBytes = 0;
    }
    piece += character;
    pieceBytes += size;
  }
  if (piece) events.push({ kind: WIRE_KIND.Text, text: piece });
  return events;
}
