// The page's input as the host's events. The pointer (mouse, pen or finger: a tap is a click)
// comes in frame pixels, a mouse's presses counted for double clicks as the system counts them, and
// the mouse's right button too (it opens an entry box's menu); keys come as virtual-key codes with their
// modifiers; typed text comes from a hidden text input, through the browser's own text path, so
// that accents, dead keys, input methods and on-screen keyboards type what they show. While an entry
// box has the focus the text input holds that box's text and selection (showEntry), so that a
// screen reader finds the box there with what it holds; what is typed is what the browser put in
// place of that selection. The
// clipboard's keys are left to the browser, whose copy, cut and paste events carry the system
// clipboard; they reach the program as the keys Ctrl+C, Ctrl+X and Ctrl+V.
"use strict";

const VK = { BACK: 0x08, TAB: 0x09, RETURN: 0x0d, SHIFT: 0x10, CONTROL: 0x11, MENU: 0x12, ESCAPE: 0x1b,
             SPACE: 0x20, END: 0x23, HOME: 0x24, LEFT: 0x25, UP: 0x26, RIGHT: 0x27, DOWN: 0x28,
             INSERT: 0x2d, DELETE: 0x2e, APPS: 0x5d, F4: 0x73, F10: 0x79 };
const NAMED_KEYS = {
  Tab: VK.TAB, Enter: VK.RETURN, Escape: VK.ESCAPE, " ": VK.SPACE, Backspace: VK.BACK, Delete: VK.DELETE,
  Home: VK.HOME, End: VK.END, ArrowLeft: VK.LEFT, ArrowRight: VK.RIGHT, ArrowUp: VK.UP, ArrowDown: VK.DOWN,
  Insert: VK.INSERT, ContextMenu: VK.APPS, F4: VK.F4, F10: VK.F10, Shift: VK.SHIFT, Control: VK.CONTROL, Alt: VK.MENU, AltGraph: VK.MENU,
};

// Letters and digits follow the keyboard layout (the key's character), as virtual keys do; on a
// layout without Latin letters the key's position decides.
function virtualKeyOf(event) {
  if (event.key in NAMED_KEYS) return NAMED_KEYS[event.key];
  if (/^[a-zA-Z0-9]$/.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
  const position = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code || "");
  return position ? (position[1] || position[2]).charCodeAt(0) : 0;
}

function modifierFlags(event) {
  return (event.shiftKey ? WIRE_FLAG.shift : 0) | (event.ctrlKey ? WIRE_FLAG.control : 0) |
         (event.altKey ? WIRE_FLAG.alt : 0);
}

// Whether the key would type a character: one character, without Control alone or the command key
// (Control with Alt is AltGr on many layouts, and types '@' or '€').
function typesText(event) {
  return [...event.key].length === 1 && !(event.ctrlKey && !event.altKey) && !event.metaKey;
}

// Ctrl+C, Ctrl+X, Ctrl+V (the command key on a Mac), Ctrl+Insert, Shift+Insert and Shift+Delete.
// With Shift held too the browsers paste (as plain text) but neither copy nor cut (Firefox turns
// the text's direction instead), where the system's box copies and cuts all the same: Ctrl+Shift+C
// and Ctrl+Shift+X are the program's own keys, and it puts its text on the clipboard itself.
function isClipboardKey(event, virtualKey) {
  const command = event.ctrlKey || event.metaKey;
  if (command && !event.altKey && virtualKey === 0x56) return true;
  if (command && !event.altKey && !event.shiftKey && (virtualKey === 0x43 || virtualKey === 0x58)) return true;
  if (virtualKey === VK.INSERT) return event.ctrlKey !== event.shiftKey;
  return virtualKey === VK.DELETE && event.shiftKey && !command;
}

// A press is the second of a double click when it comes within the system's double-click time of the
// last press of the same button and within its double-click rectangle (4 x 4 pixels) around it.
const DOUBLE_CLICK_MS = 500;
const DOUBLE_CLICK_REACH = 2;

class PressCounter {
  constructor() { this.last = null; }

  forget() { this.last = null; }

  count(point, right, now) {
    const last = this.last;
    const again = last && last.right === right && now - last.time <= DOUBLE_CLICK_MS &&
                  Math.abs(point.x - last.x) <= DOUBLE_CLICK_REACH && Math.abs(point.y - last.y) <= DOUBLE_CLICK_REACH;
    this.last = { x: point.x, y: point.y, right, time: now, clicks: again ? last.clicks + 1 : 1 };
    return this.last.clicks;
  }
}

// Control characters never come as text: the keys that make them come as keys.
function printable(text) { return text.replace(/[\u0000-\u001f\u007f]/g, ""); }

class PageInput {
  // `deliver(...events)` hands events to the program and `running()` tells whether there is one
  // (else the page's keys are the page's own); `frameSize()` gives the frame's width and height;
  // `afterGesture(touch)` runs once a click or a tap has been delivered (an on-screen keyboard may
  // only be brought up then). `screen` holds the canvas, the text input and whatever else stands
  // for the dialog on the page.
  constructor(screen, canvas, typing, deliver, running, frameSize, afterGesture) {
    this.screen = screen;
    this.canvas = canvas;
    this.typing = typing;
    this.deliver = deliver;
    this.running = running;
    this.frameSize = frameSize;
    this.afterGesture = afterGesture;
    this.heldKeys = new Set();
    this.pointerId = null;
    this.pointerRight = false;
    this.presses = new PressCounter();
    this.lastPoint = null;
    this.clipboard = "";
    this.copying = false;
    this.pasting = false;
    this.entry = { text: "", start: 0, end: 0, backward: false };
    this.composing = false;
    this.composed = ""; // what of the composition the box shows
    this.compositionTaken = false; // ended by the page: the browser's end is not news
    this.active = true;
    this.inactiveWithWindow = false;
    this.selectingTouch = null;

    canvas.addEventListener("pointerdown", (event) => this.onPointerDown(event));
    canvas.addEventListener("pointermove", (event) => this.onPointerMove(event));
    canvas.addEventListener("pointerup", (event) => this.onPointerUp(event, false));
    canvas.addEventListener("pointercancel", (event) => this.onPointerUp(event, true));
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("keydown", (event) => this.onKeyDown(event));
    window.addEventListener("keyup", (event) => this.onKeyUp(event));
    window.addEventListener("blur", () => {
      this.releaseHeldKeys();
      this.setActive(false, true);
    });
    window.addEventListener("focus", () => { if (this.inactiveWithWindow) this.setActive(true); });
    // A press beside the dialog also breaks a double click: the next press on it is a first one.
    document.addEventListener("pointerdown", (event) => {
      if (screen.contains(event.target)) return;
      this.presses.forget();
      this.setActive(false);
    }, true);
    document.addEventListener("focusin", (event) => this.setActive(screen.contains(event.target)), true);
    canvas.addEventListener("touchstart", (event) => this.onTouchStart(event), { passive: true });
    canvas.addEventListener("touchmove", (event) => this.onTouchMove(event), { passive: false });
    typing.addEventListener("beforeinput", (event) => this.onBeforeInput(event));
    typing.addEventListener("input", (event) => { if (!event.isComposing) this.takeTyped(); });
    typing.addEventListener("compositionstart", () => this.onCompositionStart());
    typing.addEventListener("compositionupdate", (event) => this.showComposed(printable(event.data || "")));
    typing.addEventListener("compositionend", (event) => this.onCompositionEnd(event));
    document.addEventListener("copy", (event) => this.onCopy(event, 0x43));
    document.addEventListener("cut", (event) => this.onCopy(event, 0x58));
    document.addEventListener("paste", (event) => this.onPaste(event));
  }

  // The dialog is active, as a desktop window, while it has the page's keyboard: a press beside
  // it, a focus elsewhere on the page or another window deactivate it (its caret goes, the keys
  // are the page's); a press on it, a focus back in it or the window back activate it.
  setActive(active, withWindow = false) {
    if (active === this.active) return;
    this.active = active;
    this.inactiveWithWindow = !active && withWindow;
    if (!active) this.releaseHeldKeys();
    this.deliver({ kind: active ? WIRE_KIND.Activated : WIRE_KIND.Deactivated });
  }

  // A finger on the box being typed in selects, as a mouse does; others scroll and zoom the page.
  onTouchStart(event) {
    const touch = event.touches.length === 1 ? event.touches[0] : null;
    const box = document.activeElement === this.typing ? this.typing.getBoundingClientRect() : null;
    const inBox = touch && box && touch.clientX >= box.left && touch.clientX < box.right &&
                  touch.clientY >= box.top && touch.clientY < box.bottom;
    this.selectingTouch = inBox ? touch.identifier : null;
  }

  onTouchMove(event) {
    if (event.touches.length === 1 && event.touches[0].identifier === this.selectingTouch && event.cancelable) {
      event.preventDefault();
    }
  }

  framePoint(event) {
    const box = this.canvas.getBoundingClientRect();
    const [width, height] = this.frameSize();
    return { x: Math.floor(((event.clientX - box.left) * width) / box.width),
             y: Math.floor(((event.clientY - box.top) * height) / box.height) };
  }

  // A pointer that moved before it pressed (a finger always does) first moves there, as a mouse would.
  moveTo(point, buttonDown) {
    if (this.lastPoint && this.lastPoint.x === point.x && this.lastPoint.y === point.y) return [];
    this.lastPoint = point;
    return [{ kind: WIRE_KIND.MouseMove, x: point.x, y: point.y, flags: buttonDown ? WIRE_FLAG.buttonDown : 0 }];
  }

  onPointerDown(event) {
    const right = event.pointerType === "mouse" && event.button === 2;
    if (!event.isPrimary || (event.pointerType === "mouse" && event.button !== 0 && !right)) return;
    // The page's own default (focus, text selection, a touch's emulated mouse) would only get in the way.
    event.preventDefault();
    // Where the press is, before the dialog becomes active; and the press is under way from then
    // on, so that nothing scrolls the page under it to show the focused control (see
    // accessibility.js), or the release would fall elsewhere.
    const point = this.framePoint(event);
    this.pointerId = event.pointerId;
    this.pointerRight = right;
    this.setActive(true);
    this.endComposition();
    this.canvas.setPointerCapture(event.pointerId);
    // A finger's taps stay single clicks: a storm of taps on one place is not a double click.
    const clicks = event.pointerType === "mouse" ? this.presses.count(point, right, event.timeStamp) : 1;
    this.deliver(...this.moveTo(point, false),
                 { kind: WIRE_KIND.MouseDown, x: point.x, y: point.y, clicks,
                   flags: right ? WIRE_FLAG.rightButton : WIRE_FLAG.buttonDown });
  }

  onPointerMove(event) {
    if (!event.isPrimary || (this.pointerId === null && event.pointerType !== "mouse")) return;
    this.deliver(...this.moveTo(this.framePoint(event), this.pointerId !== null && !this.pointerRight));
  }

  onPointerUp(event, cancelled) {
    if (event.pointerId !== this.pointerId) return;
    this.pointerId = null;
    // A cancelled touch is released away from everything, so that it clicks nothing.
    const point = cancelled ? { x: -1, y: -1 } : this.framePoint(event);
    const right = this.pointerRight;
    this.deliver(...this.moveTo(point, !right),
                 { kind: WIRE_KIND.MouseUp, x: point.x, y: point.y, flags: right ? WIRE_FLAG.rightButton : 0 });
    if (!cancelled) this.afterGesture(event.pointerType !== "mouse");
  }

  onKeyDown(event) {
    if (!this.running() || !this.active) return;
    if (event.isComposing || event.keyCode === 229) return; // the input method has it
    const virtualKey = virtualKeyOf(event);
    if (isClipboardKey(event, virtualKey) || virtualKey === 0) return;
    // A key that types goes on to the text input; a shortcut with Control or the command key goes
    // on to the browser too (Ctrl+R reloads, Ctrl+P prints), as on any page. Every other key is the
    // program's alone: Tab must not leave the canvas, nor Backspace go back a page.
    // Ctrl+A is the program's own, as in the system's entry box: the browser's select-all would
    // select the text input's text behind the program's back (under an open menu too); so are
    // Ctrl+Shift+C and Ctrl+Shift+X (see isClipboardKey).
    const typing = typesText(event) && document.activeElement === this.typing;
    const shortcut = (event.ctrlKey || event.metaKey) && !event.altKey && /^[0-9A-Z]$/.test(String.fromCharCode(virtualKey));
    const programs = shortcut && (virtualKey === 0x41 || (event.shiftKey && (virtualKey === 0x43 || virtualKey === 0x58)));
    if ((!typing && !shortcut) || programs) event.preventDefault();
    this.heldKeys.add(virtualKey);
    this.deliver({ kind: WIRE_KIND.KeyDown, key: virtualKey,
                   flags: modifierFlags(event) | (event.repeat ? WIRE_FLAG.repeat : 0) });
  }

  onKeyUp(event) {
    const virtualKey = virtualKeyOf(event);
    if (!this.heldKeys.delete(virtualKey)) return;
    this.deliver({ kind: WIRE_KIND.KeyUp, key: virtualKey, flags: modifierFlags(event) });
  }

  // A key of the page's own making, pressed and released (an erasure, a clipboard chord's key): the
  // program takes the modifiers' state from every key, so it carries those the person holds, and
  // Control when `control`, or it would let go of a Shift still held.
  madeUpKey(virtualKey, control = this.heldKeys.has(VK.CONTROL)) {
    const flags = (this.heldKeys.has(VK.SHIFT) ? WIRE_FLAG.shift : 0) | (control ? WIRE_FLAG.control : 0) |
                  (this.heldKeys.has(VK.MENU) ? WIRE_FLAG.alt : 0);
    return [{ kind: WIRE_KIND.KeyDown, key: virtualKey, flags }, { kind: WIRE_KIND.KeyUp, key: virtualKey, flags }];
  }

  // Keys held when the page loses the keyboard would otherwise stay held for the program.
  releaseHeldKeys() {
    const released = [...this.heldKeys].map((key) => ({ kind: WIRE_KIND.KeyUp, key }));
    this.heldKeys.clear();
    this.deliver(...released);
  }

  // The text input takes typed and composed text only. An on-screen keyboard may erase without a
  // key event of its own; the input's own undo, line breaks and drops are not the program's.
  onBeforeInput(event) {
    if (/^insert(Text|CompositionText|ReplacementText)$/.test(event.inputType)) return;
    event.preventDefault();
    const erasing = { deleteContentBackward: VK.BACK, deleteContentForward: VK.DELETE }[event.inputType];
    if (erasing) this.deliver(...this.madeUpKey(erasing));
  }

  // The text input stands for the entry box named `name`: it is named so, and shows the box's text
  // with its selection from `anchor` to `caret`. With no name (no entry box has the focus) it is
  // empty and hidden from screen readers. Its text is left as it is while a composition is under
  // way, which owns it until it ends.
  showEntry(name, text, anchor, caret) {
    if (name) {
      this.typing.setAttribute("aria-label", name);
      this.typing.removeAttribute("aria-hidden");
    } else {
      this.typing.removeAttribute("aria-label");
      this.typing.setAttribute("aria-hidden", "true");
    }
    this.entry = { text, start: Math.min(anchor, caret), end: Math.max(anchor, caret), backward: caret < anchor };
    if (!this.composing) this.restoreEntry();
  }

  restoreEntry() {
    const { text, start, end, backward } = this.entry;
    if (this.typing.value !== text) this.typing.value = text;
    if (this.typing.selectionStart !== start || this.typing.selectionEnd !== end) {
      this.typing.setSelectionRange(start, end, backward ? "backward" : "forward");
    }
  }

  // What the browser put into the text input in place of the box's selection: the input's text
  // without what it kept of the box's text before and after that selection.
  typedText() {
    const value = this.typing.value;
    const { text, start, end } = this.entry;
    let before = 0;
    while (before < start && before < value.length && value[before] === text[before]) before++;
    let after = 0;
    while (after < text.length - end && after < value.length - before &&
           value[value.length - 1 - after] === text[text.length - 1 - after]) after++;
    return value.slice(before, value.length - after);
  }

  // A composition (an input method's, a dead key's, a keyboard's word) shows in the box as it goes:
  // its text is typed there and what it takes back erased again.
  onCompositionStart() {
    this.composing = true;
    this.composed = "";
    this.compositionTaken = false;
  }

  showComposed(text) {
    if (!this.composing) return;
    const before = [...this.composed];
    const after = [...text];
    let kept = 0;
    while (kept < before.length && kept < after.length && before[kept] === after[kept]) kept++;
    const erase = [];
    for (let i = kept; i < before.length; i++) erase.push(...this.madeUpKey(VK.BACK));
    this.composed = text;
    this.deliver(...erase, ...textEvents(after.slice(kept).join("")));
  }

  onCompositionEnd(event) {
    if (!this.compositionTaken) this.showComposed(printable(event.data || ""));
    this.composing = false;
    this.composed = "";
    this.compositionTaken = false;
    this.restoreEntry();
  }

  // Before a press, which may move the focus: the composition so far stays in its box, and ends.
  endComposition() {
    if (!this.composing) return;
    this.compositionTaken = true;
    this.composing = false;
    this.composed = "";
    this.typing.blur();
    this.restoreEntry();
  }

  takeTyped() {
    const text = printable(this.typedText());
    this.restoreEntry();
    if (text) this.deliver(...textEvents(text));
  }

  // The program's clipboard keys, with Control held for the while unless it already is.
  clipboardKeys(virtualKey) {
    const keys = this.madeUpKey(virtualKey, true);
    if (this.heldKeys.has(VK.CONTROL)) return keys;
    const [control, controlUp] = this.madeUpKey(VK.CONTROL, true);
    return [control, ...keys, { ...controlUp, flags: controlUp.flags & ~WIRE_FLAG.control }];
  }

  // Copy and cut: the program copies its selection while the event is handled, and that text is
  // what goes to the system clipboard. Without a selection the clipboard is left as it is.
  onCopy(event, virtualKey) {
    if (!this.running() || !this.active) return;
    this.copying = true;
    this.copied = null;
    try {
      this.deliver(...this.clipboardKeys(virtualKey));
    } finally {
      this.copying = false;
    }
    event.preventDefault();
    if (this.copied !== null) event.clipboardData.setData("text/plain", this.copied);
  }

  onPaste(event) {
    if (!this.running() || !this.active) return;
    event.preventDefault();
    this.clipboard = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    this.pasting = true;
    try {
      this.deliver(...this.clipboardKeys(0x56));
    } finally {
      this.pasting = false;
    }
  }

  // The text to paste: Ctrl+V's paste event carries it; for the menu's Pegar (a click or a key, which
  // lets a page read it) the system clipboard's, as a promise, else the last paste's or copy's.
  clipboardText() {
    const gesture = !navigator.userActivation || navigator.userActivation.isActive;
    if (this.pasting || !gesture || !navigator.clipboard || !navigator.clipboard.readText) return this.clipboard;
    return navigator.clipboard.readText().then((text) => {
      this.clipboard = text;
      return text;
    }, () => this.clipboard);
  }

  // Pegar is never greyed while the system clipboard may hold text.
  clipboardMayHaveText() {
    return Boolean(navigator.clipboard && navigator.clipboard.readText) || this.clipboard !== "";
  }

  setClipboardText(text) {
    this.clipboard = text;
    if (this.copying) {
      this.copied = text;
    } else if (navigator.clipboard) {
      // A copy that came from elsewhere than the browser's copy event (a menu of the program's own).
      navigator.clipboard.writeText(text).catch(() => {});
    }
  }
}
