// The dialog for screen readers: the module's accessible tree (platform/user/accessible_tree.h) as
// elements laid over the canvas where the controls are drawn, unseen, and never touching a pixel of
// it. One element a control, in the tree's reading order: the graph as an image described by the
// curves it shows, the reminder notice as an alert, the instructions as a paragraph, each row's
// button and its two entry boxes in a group, the properties panel as a polite live region. What is
// read out is in the words a synthesiser says right, which the module gives beside each text
// ("g de x igual a a elevado a x menos b" for "g(x)=a^(x−b)"). The alert is made when the notice
// is drawn, with its text, as screen readers announce an alert that appears; the panel is one
// text, so that it is read once, in its order, when it changes. The dialog is inside an
// application, so that a screen reader hands every key to it (and never takes a digit for a
// command of its own) in whatever mode it reads the page. The
// dialog's focus moves the page's to the control's element (the hidden text input stands in for an
// entry box, in the box's place), and a screen reader's focus or activation on an element moves the
// dialog's focus there or presses the button, through the module's own handling. F8 leaves the
// dialog for the rest of the page; the dialog's description says so.
"use strict";

const ACCESSIBLE_ACTION = { focus: 0, press: 1, setText: 2, select: 3 };
const LEAVE_KEY = "F8";
const KEYBOARD_HINT = "Tab y Mayús+Tab recorren las casillas y los botones; la barra espaciadora pulsa el botón " +
                      "que tiene el foco. F8 lleva el foco al resto de la página, y Mayús+Tab lo devuelve al " +
                      "programa.";

class PageAccessibility {
  // `screen` holds the canvas and the text input; `input` is the page's PageInput; `deliver(event)`
  // hands the module an event; `frameWidth()` gives the frame's width in pixels.
  constructor(screen, canvas, typing, input, deliver, frameWidth) {
    this.screen = screen;
    this.canvas = canvas;
    this.typing = typing;
    this.typingHome = typing.nextSibling;
    this.input = input;
    this.deliver = deliver;
    this.frameWidth = frameWidth;
    canvas.setAttribute("aria-hidden", "true");
    this.application = document.createElement("div");
    this.application.setAttribute("role", "application");
    this.application.setAttribute("aria-roledescription", "programa");
    this.root = document.createElement("div");
    this.root.id = "dialog";
    this.root.setAttribute("role", "dialog");
    // The dialog's caption, as the page's heading.
    this.heading = this.element("h1", "dialog-caption");
    this.root.setAttribute("aria-labelledby", this.heading.id);
    this.hint = this.element("p", "dialog-hint");
    this.root.setAttribute("aria-describedby", this.hint.id);
    // The panel's live region is there from the start, so that what comes into it later is announced.
    this.status = this.element("div", "properties");
    this.status.setAttribute("role", "status");
    this.status.setAttribute("aria-atomic", "true");
    this.panelText = this.element("p");
    this.application.append(this.root);
    screen.insertBefore(this.application, typing);
    this.reset();
    this.focusing = false;
    this.refocusPending = false;
    this.refocusTarget = null;
    this.movedByKey = false;
    document.addEventListener("pointerdown", () => { this.movedByKey = false; }, true);
    this.root.addEventListener("focusin", (event) => this.onFocusIn(event));
    this.root.addEventListener("click", (event) => this.onClick(event));
    window.addEventListener("keydown", (event) => this.onKeyDown(event), true);
    canvas.addEventListener("pointerup", () => this.followDialogFocus(true));
    document.addEventListener("selectionchange", () => this.onSelectionChange());
    // The canvas's size follows the zoom and the window; the focused control stays in view. Laid out
    // after the round of resize observations, not inside it: the elements' new sizes may take the
    // page's scroll bars away, which resizes the page inside the round, and the browser reports
    // the notifications it can then no longer deliver as an error.
    new ResizeObserver(() => requestAnimationFrame(() => {
      this.layout();
      this.bringIntoView();
    })).observe(canvas);
    window.addEventListener("resize", () => requestAnimationFrame(() => this.bringIntoView()));
  }

  element(tag, id) {
    const element = document.createElement(tag);
    if (id) element.id = id;
    return element;
  }

  // A new run of the program: nothing known of its tree yet.
  reset() {
    this.nodes = new Map();
    this.order = [];
    this.elements = new Map();
    this.focused = 0;
    this.seenFocused = 0;
    this.typingStandsFor = null;
    this.placeTyping(null);
    this.root.replaceChildren(this.heading, this.hint);
    this.status.replaceChildren();
    this.panelText.textContent = "";
    this.hint.textContent = KEYBOARD_HINT;
  }

  // Whether the page's keys are the program's: not while the page's focus is elsewhere on the page.
  hasKeyboard() {
    const active = document.activeElement;
    return !active || active === document.body || this.screen.contains(active);
  }

  // What the module says changed: {version, focused, order?, nodes}.
  update(json) {
    const change = JSON.parse(json);
    for (const node of change.nodes) this.nodes.set(node.id, node);
    if (change.order) {
      this.order = change.order;
      for (const id of [...this.nodes.keys()]) if (!change.order.includes(id)) this.nodes.delete(id);
      this.rebuild();
    } else {
      for (const node of change.nodes) this.refresh(node);
      if (change.nodes.some((node) => node.role === "line")) this.refreshPanel();
    }
    this.focused = change.focused;
    this.layout(change.order ? null : change.nodes.map((node) => node.id));
    this.followDialogFocus(false);
  }

  // The elements again, in the tree's order, each under its parent's. An element already in its
  // place is not moved, so that a live region does not read out again what it already said.
  rebuild() {
    this.screen.insertBefore(this.typing, this.typingHome);
    const kept = new Map();
    const children = new Map([[this.root, [this.heading, this.hint]]]);
    const containers = new Map();
    let hasProperties = false;
    for (const id of this.order) {
      const node = this.nodes.get(id);
      const element = this.elements.get(id) || this.create(node);
      if (!element) continue;
      kept.set(id, element);
      this.refresh(node, element);
      if (node.role === "dialog") {
        containers.set(id, this.root);
        continue;
      }
      hasProperties ||= node.role === "properties";
      if (node.role === "line") continue;  // read as one with the panel's other lines
      const container = containers.get(node.parent) || this.root;
      children.get(container).push(element);
      if (node.role === "row") {
        containers.set(id, element);
        children.set(element, []);
      }
      if (node.role === "properties") children.set(element, [this.panelText]);
    }
    // The panel's live region stays in the page, saying nothing, while no panel is drawn.
    if (!hasProperties) {
      this.panelText.textContent = "";
      children.get(this.root).push(this.status);
      children.set(this.status, [this.panelText]);
    }
    for (const [container, wanted] of children) {
      wanted.forEach((element, index) => {
        if (container.children[index] !== element) container.insertBefore(element, container.children[index] || null);
      });
      for (const extra of [...container.children].slice(wanted.length)) extra.remove();
    }
    this.elements = kept;
    this.refreshPanel();
    this.placeTyping(this.focusedEntry());
  }

  // The panel's sentences as one text, in their order, set only when it changes.
  refreshPanel() {
    const lines = this.order.map((id) => this.nodes.get(id)).filter((node) => node && node.role === "line");
    const text = lines.map((line) => line.spoken).join(" ");
    if (this.panelText.textContent !== text) this.panelText.textContent = text;
  }

  create(node) {
    switch (node.role) {
      case "dialog": return this.root;
      case "graph": {
        const graph = this.element("div");
        graph.setAttribute("role", "img");
        return graph;
      }
      case "notice": {
        // Made with its text, before it is placed in the page.
        const alert = this.element("div", "notice");
        alert.setAttribute("role", "alert");
        alert.textContent = node.spoken;
        return alert;
      }
      case "properties": return this.status;
      case "instructions": return this.element("p");
      case "line": return null;
      case "row": {
        const row = this.element("div");
        row.setAttribute("role", "group");
        return row;
      }
      case "button": {
        const button = this.element("div");
        button.setAttribute("role", "button");
        button.tabIndex = 0;
        return button;
      }
      case "entry": {
        const box = this.element("input");
        box.type = "text";
        box.autocomplete = "off";
        box.spellcheck = false;
        // A screen reader that sets the value itself types it over the box's text.
        box.addEventListener("beforeinput", (event) => {
          event.preventDefault();
          if (event.inputType === "insertReplacementText" || event.inputType === "insertText") {
            this.act(ACCESSIBLE_ACTION.setText, node.id, { text: event.data || "" });
          }
        });
        return box;
      }
      default: return this.element("div");
    }
  }

  // Brings the element of `node` up to date with it.
  refresh(node, element = this.elements.get(node.id)) {
    if (!element) return;
    element.dataset.node = node.id;
    switch (node.role) {
      case "dialog":
        this.heading.textContent = node.name;
        this.hint.textContent = node.description ? `${node.description} ${KEYBOARD_HINT}` : KEYBOARD_HINT;
        break;
      case "graph":
        element.setAttribute("aria-label", `${node.name}. ${node.description}`);
        break;
      case "notice":
      case "instructions":
        if (element.textContent !== node.spoken) element.textContent = node.spoken;
        break;
      case "properties":
        element.setAttribute("aria-label", node.name);
        break;
      case "row":
        element.setAttribute("aria-label", node.description ? `${node.name}: ${node.description}` : node.name);
        break;
      case "button":
        element.setAttribute("aria-label", node.name);
        break;
      case "entry":
        element.setAttribute("aria-label", node.name);
        if (element.value !== node.value) element.value = node.value;
        if (node.focused) this.input.showEntry(node.name, node.value, node.anchor, node.caret);
        break;
    }
  }

  focusedEntry() {
    const node = this.nodes.get(this.focused);
    return node && node.role === "entry" ? node : null;
  }

  // The text input stands in the entry box's place while the box has the focus, and the box's own
  // element is left out, so that a screen reader finds the box once, with the focus.
  placeTyping(entry) {
    const box = entry && this.elements.get(entry.id);
    const toAnotherBox = this.typingStandsFor && box && this.typingStandsFor !== box &&
                         document.activeElement === this.typing;
    if (this.typingStandsFor && this.typingStandsFor !== box) this.typingStandsFor.hidden = false;
    this.typingStandsFor = box || null;
    if (!box) {
      this.input.showEntry("", "", 0, 0);
      if (this.typing.parentNode !== this.screen) this.screen.insertBefore(this.typing, this.typingHome);
      return;
    }
    if (box.previousSibling !== this.typing) box.parentNode.insertBefore(this.typing, box);
    if (!box.hidden) box.hidden = true;
    this.input.showEntry(entry.name, entry.value, entry.anchor, entry.caret);
    if (toAnotherBox) this.handFocusTo(this.typing);
  }

  // The page's focus goes from the text input to another control by way of no control at all: the
  // text input that moves to another box keeps the page's focus, and a button focused the moment
  // the text input lets it go is taken by some screen readers for the focus they already know, so
  // neither would be heard. After a key (Tab, as a screen reader's user moves), the focus is let
  // go and given to `target` once the browser has told the screen reader (two frames later); a key
  // pressed meanwhile gives it at once, so that what it types reaches the box. After a tap or a
  // click it goes at once: a phone's on-screen keyboard stays up only for a focus that never left.
  handFocusTo(target) {
    if (!this.movedByKey) {
      this.focusing = true;
      target.focus({ preventScroll: true });
      this.focusing = false;
      return;
    }
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    this.refocusTarget = target;
    this.refocusPending = true;
    requestAnimationFrame(() => requestAnimationFrame(() => this.takeBackFocus()));
  }

  takeBackFocus() {
    if (!this.refocusPending) return;
    this.refocusPending = false;
    const target = this.refocusTarget;
    const stillWanted = target === this.typing ? this.typingStandsFor !== null : target === this.elements.get(this.focused);
    if (!stillWanted || document.activeElement === target) return;
    this.focusing = true;
    target.focus({ preventScroll: true });
    this.focusing = false;
  }

  // The elements' corner is the canvas's, which the page shifts by a fraction of a pixel so that it
  // starts on a whole device pixel: else each element, and the text input, would lie that much
  // beside its control, where a screen reader's touch finds it. The page calls it each time it
  // places the canvas, the one place that shift is set.
  placeOverCanvas() {
    this.root.style.left = this.canvas.style.left;
    this.root.style.top = this.canvas.style.top;
  }

  // Each element over the place where its control is drawn, in CSS pixels of the canvas's box (a
  // group places nothing itself, so every element is placed from the dialog's corner, as the text
  // input is).
  // Only the nodes of `ids` are placed again when they are given.
  layout(ids = null) {
    const width = this.frameWidth();
    if (!width) return;
    const scale = this.canvas.getBoundingClientRect().width / width;
    this.root.style.width = `${this.canvas.offsetWidth}px`;
    this.root.style.height = `${this.canvas.offsetHeight}px`;
    for (const id of ids || this.elements.keys()) {
      const element = this.elements.get(id);
      const node = this.nodes.get(id);
      if (!element || !node || element === this.root || node.role === "row") continue;
      const [left, top, right, bottom] = node.bounds;
      // The panel's region places nothing itself: its one text lies where the panel is drawn.
      Object.assign((node.role === "properties" ? this.panelText : element).style, { left: `${left * scale}px`, top: `${top * scale}px`,
                                     width: `${(right - left) * scale}px`, height: `${(bottom - top) * scale}px` });
    }
  }

  // The page's focus follows the dialog's: to the focused control's element (the text input for an
  // entry box, which the page focuses itself), when the dialog's focus moved or the canvas was used.
  followDialogFocus(always) {
    const fromTyping = document.activeElement === this.typing || (this.refocusPending && this.refocusTarget === this.typing);
    const moved = this.focused !== this.seenFocused;
    this.seenFocused = this.focused;
    this.placeTyping(this.focusedEntry());
    if (!moved && !always) return;
    const element = this.elements.get(this.focused);
    if (element && !this.focusedEntry() && document.activeElement !== element && fromTyping) {
      this.handFocusTo(element);
    } else if (element && !this.focusedEntry() && document.activeElement !== element) {
      this.focusing = true;
      element.focus({ preventScroll: true });
      this.focusing = false;
    } else if (!element && document.activeElement !== this.typing && this.root.contains(document.activeElement)) {
      // The dialog's focus went where no element stands for it: the element it left does not keep
      // the page's, or a screen reader would still be told of it, and could not move there.
      document.activeElement.blur();
    }
    this.bringIntoView();
  }

  // Scrolls the page as little as it takes to show the focused control, whatever the zoom.
  // Not while a press is under way (it is brought into view at the release): the page would move
  // under the finger or the mouse, and a tap would end where it never was, as a drag.
  bringIntoView() {
    const node = this.nodes.get(this.focused);
    const width = this.frameWidth();
    if (!node || !width || !this.hasKeyboard() || this.input.pointerId !== null) return;
    const box = this.canvas.getBoundingClientRect();
    const scale = box.width / width;
    const margin = 8;
    const view = window.visualViewport;
    const viewLeft = view ? view.offsetLeft : 0;
    const viewTop = view ? view.offsetTop : 0;
    const viewWidth = view ? view.width : document.documentElement.clientWidth;
    const viewHeight = view ? view.height : document.documentElement.clientHeight;
    const shift = (start, end, from, size) => {
      if (end - start + 2 * margin > size || start - margin < from) return start - margin - from;
      return end + margin > from + size ? end + margin - (from + size) : 0;
    };
    const dx = shift(box.left + node.bounds[0] * scale, box.left + node.bounds[2] * scale, viewLeft, viewWidth);
    const dy = shift(box.top + node.bounds[1] * scale, box.top + node.bounds[3] * scale, viewTop, viewHeight);
    if (dx || dy) window.scrollBy(dx, dy);
  }

  act(action, id, { text = "", anchor = 0, caret = 0 } = {}) {
    let bytes = 0;
    let fitting = "";
    for (const character of text) {
      bytes += new TextEncoder().encode(character).length;
      if (bytes > WIRE.textCapacity) break;
      fitting += character;
    }
    this.deliver({ kind: WIRE_KIND.Accessible, key: action, x: id, y: anchor, clicks: caret, text: fitting });
  }

  onFocusIn(event) {
    if (this.focusing) return;
    const id = Number(event.target.dataset && event.target.dataset.node);
    const node = this.nodes.get(id);
    if (node && node.focusable && id !== this.focused) this.act(ACCESSIBLE_ACTION.focus, id);
  }

  onClick(event) {
    const id = Number(event.target.dataset && event.target.dataset.node);
    const node = this.nodes.get(id);
    if (node && node.role === "button") this.act(ACCESSIBLE_ACTION.press, id);
  }

  onKeyDown(event) {
    this.takeBackFocus();
    this.movedByKey = true;
    if (event.key !== LEAVE_KEY || event.ctrlKey || event.altKey || event.metaKey || !this.hasKeyboard()) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const after = [...document.querySelectorAll("summary, button, a[href], [tabindex='0']")]
      .find((element) => !this.screen.contains(element) && element.offsetParent !== null &&
                         (this.screen.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING));
    if (after) after.focus();
  }

  // A screen reader that moves the caret or the selection in the text input moves the box's.
  onSelectionChange() {
    const entry = this.focusedEntry();
    if (!entry || document.activeElement !== this.typing || this.input.composing) return;
    const { selectionStart, selectionEnd, selectionDirection } = this.typing;
    const start = Math.min(entry.anchor, entry.caret);
    const end = Math.max(entry.anchor, entry.caret);
    if (selectionStart === start && selectionEnd === end) return;
    const backward = selectionDirection === "backward";
    this.act(ACCESSIBLE_ACTION.select, entry.id,
             { anchor: backward ? selectionEnd : selectionStart, caret: backward ? selectionStart : selectionEnd });
  }
}
