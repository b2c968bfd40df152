"""A session (the session language, tests/support_session/) replayed into the page as a person
would give it, in Chromium or Firefox ESR (`with page_session.player(engine, url) as player:`, or
a player of the engine's around a browser of the test's own), on a window of the size and the
pixel ratio that the test asks for, and what the page then shows: the frame's hash (the FNV-1a of
web_headless_session's step file), whether the program ended, the page's script errors, the size of
the module's memory and, where the engine tells, its DOM nodes and event listeners. Every page
test gives the page its input so (page_fixture.py).

ChromiumPlayer drives headless Chromium through the DevTools protocol (tests/web/cdp.py) with the
browser's own input: mouse events stamped on a clock of the player's own (so that the page counts a
double click exactly where the session says one), raw key events, text and compositions through the
input-method calls. A paste with given text is that text put on the system clipboard and a paste
event carrying it, as the system's clipboard would hand it over; losing and regaining the keyboard
is the window's blur and focus. A tap is the browser's touch (the page sees a touch screen as well
as the mouse), the wheel the browser's wheel where the pointer last was; a screen reader's focus and
press are the focus and click of the dialog's element drawn there, its selection the text input's.

FirefoxPlayer drives headless Firefox ESR through WebDriver BiDi (tests/web/bidi.py) with the
browser's own pointer and finger (at the whole CSS pixel nearest the frame pixel's middle, as
WebDriver points at whole ones), modifier and named keys, presses placed in real time so that Firefox counts a
double click where the session says one, and the browser's insertText for text. What WebDriver
cannot say without the key's own typing (a letter, a digit, Space, an F key pressed alone) comes as
the page's key event, but for Control's clipboard chords, which are WebDriver's keys so that Firefox
runs its copy, cut and paste for them as for a keyboard's; an input method's composition comes as
the page's composition events around the committed text, as Firefox gives them. A paste is the clipboard's text set and Ctrl+V pressed,
as Firefox hands a script's paste event no data; WebDriver's held keys and buttons are let go when
the keyboard goes elsewhere and before each new page, as its input state outlives both.

While the dialog does not have the keyboard (after blur, or a press beside it, until a press on it
or focus after blur), what the person types goes to whatever has the keyboard instead, so the
players send no keys, text or clipboard chords to the page then, as the native host gets none.
"""

import contextlib
import json
import math
import time
from pathlib import Path

from tests.support_session import keys, session_language
from tests.web import engines

# Installed into the page once it has loaded: the frame's hash, read from the canvas as readFrame
# reads it (each frame pixel's top-left screen pixel), and the script errors since, once the
# program has taken every event given it.
PROBE_SCRIPT = """(() => {
  window.__sessionErrors = [];
  addEventListener('error', (e) => __sessionErrors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => __sessionErrors.push(String(e.reason)));
  window.__sessionProbe = () => {
    const canvas = document.getElementById('frame');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const scale = grafexp.scale;
    let hash = 0x811c9dc5;
    for (let y = 0; y < grafexp.height; y++) {
      for (let x = 0; x < grafexp.width; x++) {
        const i = (y * scale * canvas.width + x * scale) * 4;
        hash = Math.imul(hash ^ rgba[i + 2], 16777619);
        hash = Math.imul(hash ^ rgba[i + 1], 16777619);
        hash = Math.imul(hash ^ rgba[i], 16777619);
        hash = Math.imul(hash, 16777619);
      }
    }
    return { hash: (hash >>> 0).toString(16).padStart(8, '0'), ended: grafexp.ended, errors: __sessionErrors.slice(),
             memory: grafexp.memoryBytes(), nodes: document.getElementsByTagName('*').length };
  };
  // Once the program waits for the next event again: a paste from the box's menu reads the system
  // clipboard first, and the events that come meanwhile wait for it.
  window.__sessionSettled = () => new Promise((done) => {
    const since = performance.now();
    const check = () => (grafexp.idle || grafexp.ended || performance.now() - since > 5000 ? done(__sessionProbe())
                                                                                          : setTimeout(check, 1));
    check();
  });
  return true;
})()"""

CLIPBOARD_EVENT = """((kind, text) => {
  const data = new DataTransfer();
  if (text !== null) data.setData('text/plain', text);
  (document.activeElement || document.body).dispatchEvent(
    new ClipboardEvent(kind, { clipboardData: data, bubbles: true, cancelable: true }));
})"""

# Where the canvas is in the viewport and how large a frame pixel is there, with the viewport's
# size; after a change of the window or the ratio, once the page has laid itself out again.
# The canvas's place and scale, and the part of the viewport that shows the page: without the
# scroll bars, which a person's press would take for themselves.
PLACE = """(() => {
  const r = document.getElementById('frame').getBoundingClientRect();
  const root = document.documentElement;
  return [r.left, r.top, r.width / grafexp.width, r.height / grafexp.height, root.clientWidth, root.clientHeight];
})()"""


def once_still(expression, frames):
    """A promise of `expression`'s value once it has stayed the same for `frames` animation frames
    running, or as it is after a second."""
    return f"""new Promise((done) => {{
  let last = null, still = 0;
  const since = performance.now();
  const check = () => {{
    const now = JSON.stringify({expression});
    still = now === last ? still + 1 : 0;
    last = now;
    if (still >= {frames} || performance.now() - since > 1000) done(JSON.parse(now)); else requestAnimationFrame(check);
  }};
  requestAnimationFrame(check);
}})"""


# The placement once the page has fitted the canvas to a new size or zoom, which takes it a few
# frames (its observers fit and place the canvas after each round of observations).
GEOMETRY = once_still(PLACE, 3)

# A point of the viewport beside the dialog's part of the page, nearest to where `x`, `y` (CSS
# pixels) aims: the session says only that the press is beside the dialog, and the page's own
# margins may be too narrow, or scrolled away, for the frame's coordinates to reach one.
BESIDE = """((x, y) => {
  const box = document.getElementById('screen').getBoundingClientRect();
  const shownWidth = document.documentElement.clientWidth, shownHeight = document.documentElement.clientHeight;
  const inside = (px, py) => px >= 0 && py >= 0 && px < shownWidth && py < shownHeight;
  const clampX = Math.min(Math.max(x, 1), shownWidth - 2), clampY = Math.min(Math.max(y, 1), shownHeight - 2);
  const candidates = [[box.left - 6, clampY], [box.right + 6, clampY], [clampX, box.bottom + 6], [clampX, box.top - 6]];
  const screen = document.getElementById('screen');
  const found = candidates.find(([px, py]) => inside(px, py) && !screen.contains(document.elementFromPoint(px, py)));
  return found ? found.map(Math.floor) : null;
})"""

MODIFIER_BITS = {"alt": 1, "control": 2, "shift": 8}
MODIFIER_NAMES = {0x10: "shift", 0x11: "control", 0x12: "alt"}
WINDOW = (800, 600)


KEYBOARD_WORDS = ("keydown", "keyup", "type-key", "text", "compose-start", "compose", "compose-end", "paste", "copy",
                  "cut", "ax-select")

# The element that a screen reader finds where frame pixel (x, y) is drawn: the smallest of the
# dialog's elements there that takes the focus, the first in reading order of equal ones (boxes of
# two rows overlap by a few pixels); the text input where it stands in for a box.
AIMED = """((x, y) => {
  const r = document.getElementById('frame').getBoundingClientRect();
  const px = r.left + (x + 0.5) * r.width / grafexp.width, py = r.top + (y + 0.5) * r.height / grafexp.height;
  const typing = document.getElementById('typing');
  let aimed = null, least = Infinity;
  for (const element of document.querySelectorAll('#dialog [role=button], #dialog input')) {
    const target = !element.hidden ? element : element.previousElementSibling === typing ? typing : null;
    const b = target ? target.getBoundingClientRect() : null;
    if (b && px >= b.left && px < b.right && py >= b.top && py < b.bottom && b.width * b.height < least) {
      aimed = target;
      least = b.width * b.height;
    }
  }
  return aimed;
})"""

# Once the page has stopped scrolling (a wheel's scroll may be smooth).
SCROLLED = once_still("[scrollX, scrollY]", 4)

# A screen reader's selection in the text input, as the box's own; the page hears of it at the
# next turn of its loop.
SELECT = """((anchor, caret) => new Promise((done) => {
  document.getElementById('typing').setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret),
                                                      anchor > caret ? 'backward' : 'forward');
  setTimeout(() => done(true), 0);
}))"""


class Keyboard:
    """Whether the dialog has the keyboard, as the session's actions leave it."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.active, self.with_window, self.buttons = True, False, set()
        self.pressed_beside = False  # the button held went down beside the dialog
        self.window_back = False  # the last screen reader's focus brought the window back
        self.beside = False  # the last pointer action was beside the dialog, not on it

    def takes(self, action):
        """Notes the action; whether it reaches the page."""
        word = action[0]
        if word == "tap":
            inside = 0 <= action[1] < self.width and 0 <= action[2] < self.height
            self.beside = not inside
            self.active = inside
            self.with_window = self.with_window and not inside
            return True
        if word == "ax-focus":
            # A screen reader's focus brings back the window that lost the keyboard, too.
            self.window_back = self.with_window
            self.active, self.with_window = True, False
            return True
        if word in session_language.POINTER_WORDS:
            inside = 0 <= action[1] < self.width and 0 <= action[2] < self.height
            if word in ("down", "right-down"):
                self.pressed_beside = not inside and not self.buttons
            self.beside = not inside and (self.pressed_beside or not self.buttons)
            if word in ("down", "right-down"):
                self.active = inside or bool(self.buttons)
                self.with_window = self.with_window and not inside
                self.buttons.add(word)
            elif word in ("up", "right-up"):
                self.buttons.discard("down" if word == "up" else "right-down")
                self.pressed_beside = False
            return True
        if word == "blur":
            self.with_window = self.with_window or self.active
            self.active = False
        elif word == "focus":
            self.active = self.active or self.with_window
            self.with_window = False
        return self.active or word not in KEYBOARD_WORDS


class ChromiumPlayer:
    engine = "chromium"

    def __init__(self, browser, url, size=WINDOW):
        self.browser = browser
        self.url = url
        self.window = size

    def load(self):
        """A fresh page at the first frame, on a window of the player's size (in CSS pixels) at the
        pixel ratio that the browser was started with, the screen's own."""
        self.size, self.ratio = self.window, self.browser.device_pixel_ratio
        self.browser.set_device_metrics(*self.size, self.ratio)
        self.browser.enable_touch()  # a laptop with a touch screen: the mouse and a finger
        self.browser.bring_to_front()  # a browser's key to another tab may have left this one behind
        self.browser.navigate(self.url)
        self.browser.wait_for("window.grafexp && grafexp.frameCount > 0")
        self.browser.evaluate(PROBE_SCRIPT)
        self.geometry = self.browser.evaluate(GEOMETRY)
        self.keyboard = Keyboard(*self.browser.evaluate("[grafexp.width, grafexp.height]"))
        # Seconds since 1970, as the DevTools protocol stamps input; it takes no stamp from the past.
        self.clock = time.time()
        self.pointer_buttons = 0
        self.held_modifiers = set()  # Shift and Alt, as the session's last key left them held
        self.pointer_point = (self.size[0] / 2, self.size[1] / 2)  # where the pointer last was, in CSS pixels

    def css(self, x, y):
        """Where frame pixel (x, y) is in the viewport, the page scrolled first to bring it into
        view, as a person scrolls to what is below the fold; a point outside the frame with no
        button held is a press beside the dialog, anywhere beside it. The canvas is found again
        first: the page may have scrolled since (to keep the focused control in view)."""
        self.geometry = self.browser.evaluate(PLACE)
        point = self.viewport_point(x, y)
        if self.keyboard.beside:
            beside = self.browser.evaluate(f"{BESIDE}({point[0]}, {point[1]})")
            if beside:
                return tuple(beside)
        width, height = self.geometry[4:]
        if not (0 <= point[0] < width and 0 <= point[1] < height):
            self.browser.evaluate(f"window.scrollBy({point[0] - width // 2:.0f}, {point[1] - height // 2:.0f})")
            self.geometry = self.browser.evaluate(GEOMETRY)
            point = self.viewport_point(x, y)
        self.pointer_point = point
        return point

    def viewport_point(self, x, y):
        left, top, x_scale, y_scale = self.geometry[:4]
        return left + (x + 0.5) * x_scale, top + (y + 0.5) * y_scale

    def mouse(self, kind, x, y, button="left", clicks=1):
        css_x, css_y = self.css(x, y)
        params = {"type": kind, "x": css_x, "y": css_y, "buttons": self.pointer_buttons, "timestamp": self.clock}
        if kind != "mouseMoved":
            params.update(button=button, clickCount=clicks)
        self.browser.send("Input.dispatchMouseEvent", params)

    def move(self, x, y):
        self.clock += 0.01
        self.mouse("mouseMoved", x, y)

    def press(self, x, y, right, clicks):
        # A double click's later press comes quickly after the one before; any other, long after.
        self.clock += 0.1 if clicks > 1 else 2.0
        self.pointer_buttons = 2 if right else 1
        self.mouse("mousePressed", x, y, "right" if right else "left", clicks)

    def release(self, x, y, right):
        self.clock += 0.01
        self.pointer_buttons = 0
        self.mouse("mouseReleased", x, y, "right" if right else "left")

    def key(self, kind, code, modifiers):
        pressed = keys.BY_CODE[code]
        key, dom_code = pressed.dom_key, pressed.dom_code
        if len(key) == 1 and key.isalpha() and "shift" in modifiers:
            key = key.upper()
        params = {"type": "rawKeyDown" if kind == "keydown" else "keyUp", "key": key, "code": dom_code,
                  "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code,
                  "modifiers": sum(MODIFIER_BITS.get(m, 0) for m in modifiers),
                  "autoRepeat": "repeat" in modifiers}
        self.browser.send("Input.dispatchKeyEvent", params)

    def clipboard_chord(self, word):
        """Ctrl+C or Ctrl+X with the modifiers the session holds, and the browser's editing command
        that Chromium binds to the chord: with Shift or Alt held too it binds none."""
        held = self.held_modifiers
        bits = MODIFIER_BITS["control"] | sum(MODIFIER_BITS[m] for m in held)
        self.browser.press("c" if word == "copy" else "x", bits, commands=None if held else [word])

    def metrics(self):
        self.browser.set_device_metrics(*self.size, self.ratio)
        self.geometry = self.browser.evaluate(GEOMETRY)

    def play(self, action):
        if not self.keyboard.takes(action):
            return
        if not self.keyboard.active:
            self.held_modifiers = set()
        word = action[0]
        if word in ("keydown", "keyup"):
            self.held_modifiers = set(action[2]) & {"shift", "alt"}
        if word in ("move", "move-held"):
            self.move(action[1], action[2])
        elif word in ("down", "right-down"):
            self.press(action[1], action[2], word == "right-down", action[3])
        elif word in ("up", "right-up"):
            self.release(action[1], action[2], word == "right-up")
        elif word in ("keydown", "keyup"):
            self.key(word, action[1], action[2])
            if word == "keyup":
                # After a key the page may hand its focus on over two frames, so that a screen
                # reader hears it move; a person's next input never comes sooner.
                self.browser.after_two_frames()
        elif word == "type-key":
            # The key down with its text, then up: the browser types it as a keyboard's.
            self.browser.press(action[1])
        elif word in ("text", "compose-end"):
            self.browser.insert_text(action[1])
        elif word == "compose":
            self.browser.set_composition(action[1])
        elif word == "paste":
            # The text is on the system clipboard from then on, as the menu's Pegar finds it.
            self.browser.set_clipboard(action[1])
            self.browser.evaluate(f"{CLIPBOARD_EVENT}('paste', {json.dumps(action[1])})")
        elif word in ("copy", "cut"):
            self.clipboard_chord(word)
        elif word == "tap":
            self.browser.touch("touchStart", [self.css(action[1], action[2])])
            self.browser.touch("touchEnd", [])
        elif word == "wheel":
            # Where the pointer was, in the window as it is now (it may have been made smaller since).
            width, height = self.browser.evaluate(PLACE)[4:]
            x, y = (min(max(value, 0), most - 1) for value, most in zip(self.pointer_point, (width, height)))
            self.browser.wheel(x, y, action[1], action[2])
            self.browser.evaluate(SCROLLED)
        elif word in ("ax-focus", "ax-press"):
            if word == "ax-focus" and self.keyboard.window_back:
                self.browser.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
            self.browser.evaluate(f"(() => {{ const aimed = {AIMED}({action[1]}, {action[2]}); "
                                  f"if (aimed) aimed.{'focus' if word == 'ax-focus' else 'click'}(); return true; }})()")
        elif word == "ax-select":
            self.browser.evaluate(f"{SELECT}({action[1]}, {action[2]})")
        elif word == "clipboard":
            self.browser.set_clipboard(action[1])
        elif word in ("blur", "focus"):
            self.browser.evaluate(f"window.dispatchEvent(new FocusEvent('{word}'))")
        elif word == "zoom":
            self.ratio = action[1]
            self.metrics()
        elif word == "resize":
            self.size = (action[1], action[2])
            self.metrics()
        # compose-start shows nothing until the first compose; the window's own events (minimise,
        # restore, expose, the close box) have no counterpart in a page.

    def probe(self, counters=False):
        """What the page shows now: hash, ended, errors, memory, nodes (and listeners when asked
        and the engine tells)."""
        state = self.browser.evaluate("__sessionSettled()")
        if counters:
            # The renderer's count includes what no one holds any more until it is collected.
            self.browser.send("HeapProfiler.collectGarbage")
            state["listeners"] = self.browser.send("Memory.getDOMCounters")["jsEventListeners"]
        return state


KEY_EVENT = """((kind, key, code, shift, control, alt, repeat) => {
  (document.activeElement || document.body).dispatchEvent(new KeyboardEvent(kind, {
    key, code, shiftKey: shift, ctrlKey: control, altKey: alt, repeat, bubbles: true, cancelable: true }));
})"""

# A composition in the focused text input, as Firefox's events give one: its start, each text it
# shows, and its end with the text committed.
COMPOSITION = """((kind, text) => {
  const typing = document.getElementById('typing');
  if (document.activeElement === typing) typing.dispatchEvent(new CompositionEvent(kind, { data: text }));
})"""

# A screen reader's focus on an element. A headless Firefox window never has the system's focus,
# so Firefox moves the page's focus without its focus events: the one a person's window would get
# is given here. The page brings the focused control into view itself; Firefox's own scroll to an
# element that the page then hides (an entry box's, which the text input stands in for) left the
# page scrolling back there after every later scroll of the player's.
FOCUS_IN_FIREFOX = """((aimed) => {
  if (!aimed) return false;
  let heard = false;
  const hear = () => { heard = true; };
  document.addEventListener('focusin', hear, { capture: true, once: true });
  const before = document.activeElement;
  aimed.focus({ preventScroll: true });
  document.removeEventListener('focusin', hear, { capture: true });
  if (!heard && before !== aimed && document.activeElement === aimed) {
    aimed.dispatchEvent(new FocusEvent('focusin', { bubbles: true, relatedTarget: before }));
  }
  return true;
})"""

DOUBLE_CLICK_SECONDS = 0.5


def whole_pixel_inside(start, size):
    """The whole CSS coordinate nearest the middle of the span from `start`, `size` long, among
    those inside it; the first one from `start` when none is."""
    first, last = math.ceil(start - 1e-6), math.ceil(start + size - 1e-6) - 1
    middle = start + size / 2
    return min(range(first, last + 1), key=lambda point: abs(point - middle)) if last >= first else first


class FirefoxPlayer(ChromiumPlayer):
    engine = "firefox"

    def load(self):
        self.browser.release_input()
        self.pressed_modifiers = set()  # the modifier keys WebDriver holds for the session
        super().load()
        self.last_press = None  # (x, y, right, monotonic time)

    def press(self, x, y, right, clicks):
        # A first press where the last one was must come after the double-click time.
        last = self.last_press
        reach = session_language.DOUBLE_CLICK_REACH
        if clicks == 1 and last and last[2] == right and abs(last[0] - x) <= reach and abs(last[1] - y) <= reach:
            time.sleep(max(0.0, last[3] + DOUBLE_CLICK_SECONDS + 0.1 - time.monotonic()))
        self.browser.mouse("mousePressed", *self.css(x, y), button="right" if right else "left")
        # Timed once WebDriver has dispatched the press: on a busy machine that may be long after it
        # was asked for, and the page counts from when the press reached it.
        self.last_press = (x, y, right, time.monotonic())

    def release(self, x, y, right):
        self.browser.mouse("mouseReleased", *self.css(x, y), button="right" if right else "left")

    def viewport_point(self, x, y):
        # WebDriver points at whole CSS pixels: of those inside the frame pixel's square, the one
        # nearest its middle (one on its edge may be taken for the pixel before, as Firefox lays
        # the canvas out in sixtieths of a pixel); the first one past it when none is inside.
        left, top, x_scale, y_scale = self.geometry[:4]
        return whole_pixel_inside(left + x * x_scale, x_scale), whole_pixel_inside(top + y * y_scale, y_scale)

    def move(self, x, y):
        self.browser.mouse("mouseMoved", *self.css(x, y))

    def key(self, kind, code, modifiers):
        pressed = keys.BY_CODE[code]
        key, dom_code = pressed.dom_key, pressed.dom_code
        name = MODIFIER_NAMES.get(code)
        if name:
            (self.pressed_modifiers.add if kind == "keydown" else self.pressed_modifiers.discard)(name)
        # A modifier the person pressed while the keyboard was elsewhere is held, but WebDriver would
        # press it for the chord, a Shift the page then sees go down and up: such a key comes as the
        # page's key event, with the modifiers as the session says.
        held_elsewhere = {m for m in modifiers if m in MODIFIER_BITS} - self.pressed_modifiers - {name}
        clipboard_chord = code in (ord("C"), ord("V"), ord("X")) and "control" in modifiers and "alt" not in modifiers
        if (pressed.webdriver or clipboard_chord) and not held_elsewhere:
            bits = sum(MODIFIER_BITS.get(m, 0) for m in modifiers if m != "repeat")
            self.browser.key("keyDown" if kind == "keydown" else "keyUp", key, bits)
            return
        if len(key) == 1 and key.isalpha() and "shift" in modifiers:
            key = key.upper()
        flags = [json.dumps(m in modifiers) for m in ("shift", "control", "alt", "repeat")]
        self.browser.evaluate(f"{KEY_EVENT}({json.dumps(kind)}, {json.dumps(key)}, {json.dumps(dom_code)}, "
                              f"{', '.join(flags)})")

    def play(self, action):
        had_keyboard = self.keyboard.active
        self.play_in_firefox(action)
        # The keys held when the keyboard went are let go elsewhere; WebDriver must know it.
        if had_keyboard and not self.keyboard.active:
            self.browser.release_input()
            self.pressed_modifiers = set()

    def play_in_firefox(self, action):
        word = action[0]
        if word == "ax-focus":
            self.keyboard.takes(action)
            if self.keyboard.window_back:
                self.browser.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
            self.browser.evaluate(f"{FOCUS_IN_FIREFOX}({AIMED}({action[1]}, {action[2]}))")
            return
        if word in ("compose-start", "compose", "compose-end", "paste"):
            if not self.keyboard.takes(action):
                return
            if word == "paste":
                # Firefox hands a script's paste event no data: the text goes on the clipboard first.
                self.browser.set_clipboard(action[1])
                self.browser.paste()
                return
            kind = {"compose-start": "compositionstart", "compose": "compositionupdate", "compose-end": "compositionend"}[word]
            text = action[1] if len(action) > 1 else ""
            self.browser.evaluate(f"{COMPOSITION}({json.dumps(kind)}, {json.dumps(text)})")
        else:
            super().play(action)

    def probe(self, counters=False):
        return self.browser.evaluate("__sessionSettled()")


PLAYERS = {"chromium": ChromiumPlayer, "firefox": FirefoxPlayer}


@contextlib.contextmanager
def player(engine, url, device_pixel_ratio=1, size=WINDOW):
    """A player of sessions in `engine` (chromium or firefox), on a fresh headless browser started
    at the pixel ratio, with a window of `size` CSS pixels."""
    browser = engines.driver(engine).Browser(device_pixel_ratio=device_pixel_ratio, width=size[0], height=size[1])
    with browser:
        yield PLAYERS[engine](browser, url, size)


def read(path):
    return session_language.parse(Path(path).read_text(encoding="utf-8"))
