// The graph's curves as sound in the page: F2 plays each drawn curve from left to right, its height
// as pitch. The program makes the samples itself (the same as the Linux build's) and hands them
// over through its play_sound import; this plays them. Nothing of the browser's audio is made
// before the first F2, which is also the key press that a browser asks for before it lets a page
// make a sound. The dialog's accessible description tells a screen reader of the key.
"use strict";

const CURVE_SOUND_KEY = { key: "F2", virtualKey: 0x71 };

class CurveSound {
  // `deliver(...events)` hands events to the program, and `running()` tells whether there is one.
  constructor(deliver, running) {
    this.deliver = deliver;
    this.running = running;
    this.context = null;
    this.source = null;
    this.last = null;
    this.played = 0;
    // Caught before the page's other key handlers, so that the key goes to the program once, as
    // the sound key, wherever the page's focus is.
    window.addEventListener("keydown", (event) => this.onKey(event, WIRE_KIND.KeyDown), true);
    window.addEventListener("keyup", (event) => this.onKey(event, WIRE_KIND.KeyUp), true);
  }

  onKey(event, kind) {
    if (event.key !== CURVE_SOUND_KEY.key || !this.running()) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat) return;
    this.deliver({ kind, key: CURVE_SOUND_KEY.virtualKey, flags: modifierFlags(event) });
  }

  // Plays the samples in place of what is playing; `samples` is read here and not kept.
  play(samples, rate) {
    if (!window.AudioContext) return;
    this.context = this.context || new AudioContext();
    if (this.context.state === "suspended") this.context.resume().catch(() => {});
    if (this.source) this.source.stop();
    const buffer = this.context.createBuffer(1, Math.max(1, samples.length), rate);
    buffer.copyToChannel(samples, 0);
    this.source = this.context.createBufferSource();
    this.source.buffer = buffer;
    this.source.connect(this.context.destination);
    this.source.start();
    this.last = buffer;
    this.played++;
  }

  // For tests: the last sound as the browser renders it (an OfflineAudioContext at its rate, the
  // same graph of one buffer source into the output), as base64 of 32-bit little-endian floats.
  async render() {
    if (!this.last) return null;
    const offline = new OfflineAudioContext(1, this.last.length, this.last.sampleRate);
    const source = offline.createBufferSource();
    source.buffer = this.last;
    source.connect(offline.destination);
    source.start();
    const rendered = (await offline.startRendering()).getChannelData(0);
    const bytes = new Uint8Array(rendered.buffer, rendered.byteOffset, rendered.byteLength);
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }
}
