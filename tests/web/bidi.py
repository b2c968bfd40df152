"""A small client of WebDriver BiDi for Firefox, with the same calls as cdp.py, so that a browser
test runs on either engine by a parameter (see engines.py and tests/web/README.md).

It starts Debian's firefox-esr headless with its remote agent on a local port, in a fresh profile
that reaches nothing beyond this machine (and, offline, not even that), speaks BiDi to it over one
WebSocket, and gives one page: navigate, evaluate JavaScript (promises awaited), mouse, touch,
keys, typed text, the clipboard and screenshots. Closing it ends Firefox and every process it
started and removes the profile. Python's standard library only. BiDi has no input method: an
input method's composition is for the page's own composition events (see page_session.py).
"""

import base64
import json
import math
import os
import re
import select
import socket
import struct
import subprocess
import tempfile
import threading
import time

from tests.support_session import keys
from tests.web.browser_session import BrowserSession, BrowserError, JsError  # noqa: F401 (the driver's errors)

FIREFOX = os.environ.get("GRAFEXP_FIREFOX", "firefox-esr")

# The same modifier bits as cdp.py.
ALT, CONTROL, META, SHIFT = 1, 2, 4, 8
MODIFIER_KEYS = ((CONTROL, "\ue009"), (SHIFT, "\ue008"), (ALT, "\ue00a"), (META, "\ue03d"))

# Firefox's own traffic (updates, telemetry, safe browsing, captive portal checks) is already off
# under its remote agent; every other request goes to a proxy that is not there. Offline, the
# proxy takes localhost too. The asynchronous clipboard reads without its paste button, as a
# test's granted permission does in Chromium, and the page sees a touch screen.
PROFILE_PREFS = {
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.dns.disableIPv6": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "dom.events.testing.asyncClipboard": True,
    "dom.w3c_touch_events.enabled": 1,
    "ui.caretBlinkTime": -1,
}


class WebSocket:
    """The client end of one WebSocket (RFC 6455): text messages, pings answered."""

    def __init__(self, host, port, path):
        self.socket = socket.create_connection((host, port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.socket.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                             f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
                            .encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.socket.recv(4096)
            if not chunk:
                raise BrowserError("the remote agent closed the connection during the handshake")
            answer += chunk
        head, self.pending = answer.split(b"\r\n\r\n", 1)
        if not head.startswith(b"HTTP/1.1 101"):
            raise BrowserError(f"the remote agent refused the WebSocket: {head.splitlines()[0].decode()}")
        self.socket.settimeout(None)
        self.write_lock = threading.Lock()

    def _read_exactly(self, count):
        while len(self.pending) < count:
            chunk = self.socket.recv(1 << 16)
            if not chunk:
                raise EOFError
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", length)
        mask = os.urandom(4)
        masked = bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))
        with self.write_lock:
            self.socket.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self):
        """The next text message; EOFError when the connection is closed."""
        message = b""
        while True:
            first, second = self._read_exactly(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read_exactly(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read_exactly(8))[0]
            payload = self._read_exactly(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise EOFError
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        try:
            self.socket.close()
        except OSError:
            pass


def _pointer_move(x, y):
    """A move to CSS pixel (x, y) of the viewport. Firefox rounds a fractional point to the nearest
    whole CSS pixel; the point's own pixel is the one it lies in, as Chromium takes it."""
    return {"type": "pointerMove", "x": math.floor(x), "y": math.floor(y), "origin": "viewport"}


def _wire_value(value):
    """A BiDi remote value (the result of JSON.stringify in the page, or undefined) as Python's."""
    if value.get("type") == "string":
        return json.loads(value["value"])
    return None


class Browser(BrowserSession):
    """One Firefox with one page, headless unless asked to show its window on $DISPLAY. Use it as a
    context manager, or call close()."""

    engine = "firefox"

    def __init__(self, device_pixel_ratio=1, width=800, height=600, offline=True, timeout=30, prefs=None,
                 headless=True, start_url="about:blank"):
        """`start_url` is the page Firefox opens with, as by a double-click on its file."""
        super().__init__(timeout)
        self._headless = headless
        self._start_url = start_url
        self._profile = tempfile.mkdtemp(prefix="grafexp-firefox-")
        self._socket = None
        self._fingers = {}
        self._held = set()  # the key values held down
        self._pressed_for = {}  # the modifiers pressed along with a key, released with it
        try:
            self.device_pixel_ratio = device_pixel_ratio
            self._write_profile(offline, device_pixel_ratio, prefs or {})
            self._start()
            self.send("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}}, session=None)
            self.send("session.subscribe", {"events": ["browsingContext.load", "log.entryAdded"]}, session=None)
            self.context = self.send("browsingContext.getTree", {}, session=None)["contexts"][0]["context"]
            self.set_device_metrics(width, height, device_pixel_ratio)
        except BaseException:
            self.close()
            raise

    # --- the process and the connection ---

    def _write_profile(self, offline, device_pixel_ratio, extra_prefs):
        # The ratio Firefox starts with is the screen's own, laid out in device pixels as on a real
        # device (the viewport's override of it only scales the picture).
        prefs = dict(PROFILE_PREFS, **{"network.proxy.allow_hijacking_localhost": offline,
                                       "layout.css.devPixelsPerPx": str(device_pixel_ratio)}, **extra_prefs)
        with open(os.path.join(self._profile, "user.js"), "w", encoding="utf-8") as file:
            for name, value in prefs.items():
                file.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")

    def _start(self):
        environment = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1")
        if self._headless:
            environment["MOZ_HEADLESS"] = "1"
            environment.pop("DISPLAY", None)
        headless = ["--headless"] if self._headless else []
        self._process = subprocess.Popen(
            [FIREFOX, *headless, "--no-remote", "--profile", self._profile, "--remote-debugging-port=0",
             self._start_url],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment,
            start_new_session=True)
        # The agent names its port on standard error; the rest of what Firefox says there is drained.
        deadline = time.monotonic() + self.timeout
        line = b""
        address = None
        while address is None:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._process.stderr], [], [], left)[0]:
                raise BrowserError("Firefox did not start its remote agent")
            chunk = os.read(self._process.stderr.fileno(), 4096)
            if not chunk:
                raise BrowserError("Firefox ended before its remote agent started")
            line += chunk
            found = re.search(rb"WebDriver BiDi listening on ws://([0-9.]+):(\d+)", line)
            if found:
                address = (found.group(1).decode(), int(found.group(2)))
        threading.Thread(target=self._drain, args=(self._process.stderr,), daemon=True).start()
        self._socket = WebSocket(address[0], address[1], "/session")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    @staticmethod
    def _drain(stream):
        while stream.read(4096):
            pass

    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.receive())
            except (EOFError, OSError, ValueError):
                break
            with self._lock:
                if message.get("id") is not None:
                    self._answers[message["id"]] = message
                elif message.get("type") == "event":
                    self._events.append(message)
                self._lock.notify_all()
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def send(self, method, params=None, session="page", timeout=None):
        """Sends one BiDi command and returns its result. `session` is accepted for cdp.py's
        callers; a command names its browsing context in its params."""
        number = self._command_number()
        try:
            self._socket.send(json.dumps({"id": number, "method": method, "params": params or {}}))
        except OSError as error:
            raise BrowserError(f"{method}: the browser has gone ({error})") from None
        answer = self._answer(number, method, timeout)
        if answer.get("type") == "error":
            raise BrowserError(f"{method}: {answer.get('error')} {answer.get('message', '')}".strip())
        return answer.get("result", {})

    def wait_event(self, method, mark=0, timeout=None):
        return self._wait_event(method, mark, timeout, lambda event: True)

    def script_errors(self, mark=0):
        """The texts of the page's uncaught script errors after `mark`."""
        with self._lock:
            entries = [event["params"] for event in self._events[mark:] if event.get("method") == "log.entryAdded"]
        return [entry.get("text") for entry in entries if entry.get("type") == "javascript" and entry.get("level") == "error"]

    _CLOSE_COMMAND = "browser.close"

    def _connected(self):
        return self._socket is not None

    def _disconnect(self):
        if self._socket:
            self._socket.close()
            self._socket = None
        if self._process:
            self._process.stderr.close()

    # --- the page ---

    def set_device_metrics(self, width, height, device_pixel_ratio):
        """The viewport's size in CSS pixels and its device pixel ratio; a ratio other than the one
        Firefox started with is an override that scales the picture, as in cdp.py."""
        ratio = None if device_pixel_ratio == self.device_pixel_ratio else device_pixel_ratio
        self.send("browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": ratio})

    def navigate(self, url, wait_load=True):
        """Opens `url` and, unless wait_load is false, waits for its load event."""
        try:
            self.send("browsingContext.navigate", {"context": self.context, "url": url,
                                                   "wait": "complete" if wait_load else "none"})
        except BrowserError as error:
            raise BrowserError(f"cannot open {url}: {error}") from None

    def evaluate(self, expression, await_promise=True):
        """The value of a JavaScript expression in the page (a promise is awaited), by JSON."""
        wrapped = (f"(async () => JSON.stringify(await ({expression})))()" if await_promise
                   else f"JSON.stringify({expression})")
        result = self.send("script.evaluate", {"expression": wrapped, "target": {"context": self.context},
                                               "awaitPromise": await_promise, "userActivation": True})
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise JsError(details.get("text") or json.dumps(details.get("exception")))
        return _wire_value(result["result"])

    # --- input ---

    def _perform(self, *sources):
        self.send("input.performActions", {"context": self.context, "actions": [s for s in sources if s["actions"]]})

    @staticmethod
    def _modifier_keys(modifiers, kind):
        return [{"type": kind, "value": value} for bit, value in MODIFIER_KEYS if modifiers & bit]

    def _with_modifiers(self, modifiers, pointer):
        """Pointer actions with the modifier keys held around them, tick by tick."""
        down = self._modifier_keys(modifiers, "keyDown")
        up = self._modifier_keys(modifiers, "keyUp")
        pause = [{"type": "pause"}]
        keys = {"type": "key", "id": "keyboard", "actions": down + pause * len(pointer["actions"]) + up}
        pointer = dict(pointer, actions=pause * len(down) + pointer["actions"] + pause * len(up))
        self._perform(keys, pointer)

    def mouse(self, kind, x, y, buttons=0, modifiers=0, button="left", click_count=1):
        """One mouse event, as cdp.py's: "mousePressed", "mouseReleased" or "mouseMoved", CSS pixels.
        Firefox counts the clicks of a double click itself, from their timing."""
        number = 2 if button == "right" else 0
        actions = [_pointer_move(x, y)]
        if kind == "mousePressed":
            actions.append({"type": "pointerDown", "button": number})
        elif kind == "mouseReleased":
            actions.append({"type": "pointerUp", "button": number})
        self._with_modifiers(modifiers, {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                         "actions": actions})

    def wheel(self, x, y, delta_x, delta_y):
        """As cdp.py's: the wheel turned at CSS pixel (x, y), by the deltas in CSS pixels."""
        self._perform({"type": "wheel", "id": "wheel", "actions": [
            {"type": "scroll", "x": math.floor(x), "y": math.floor(y), "deltaX": delta_x, "deltaY": delta_y,
             "origin": "viewport"}]})

    def release_input(self):
        """Lets go of every key and button held: WebDriver's input state outlives a navigation, so
        a page opened after a session that ended with the button down would get no press."""
        self.send("input.releaseActions", {"context": self.context})
        self._held.clear()
        self._pressed_for.clear()
        self._fingers.clear()

    def click(self, x, y, modifiers=0):
        self._with_modifiers(modifiers, {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                         "actions": [_pointer_move(x, y),
                                                     {"type": "pointerDown", "button": 0},
                                                     {"type": "pointerUp", "button": 0}]})

    def touch(self, kind, points):
        """One touch event, as cdp.py's: kind "touchStart", "touchMove", "touchEnd" or "touchCancel";
        points are (x, y) in CSS pixels, one finger each (none for the end: every finger lifts)."""
        sources = []
        if kind in ("touchEnd", "touchCancel"):
            for finger in list(self._fingers):
                sources.append({"type": "pointer", "id": finger, "parameters": {"pointerType": "touch"},
                                "actions": [{"type": "pointerUp", "button": 0}]})
                del self._fingers[finger]
        else:
            for number, (x, y) in enumerate(points):
                finger = f"finger{number}"
                actions = [_pointer_move(x, y)]
                if finger not in self._fingers:
                    actions.append({"type": "pointerDown", "button": 0})
                elif kind == "touchStart":
                    actions = []
                self._fingers[finger] = (x, y)
                sources.append({"type": "pointer", "id": finger, "parameters": {"pointerType": "touch"},
                                "actions": actions})
            # Every finger's actions take the same number of ticks.
            longest = max(len(source["actions"]) for source in sources)
            for source in sources:
                source["actions"] += [{"type": "pause"}] * (longest - len(source["actions"]))
        self._perform(*sources)

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def bring_to_front(self):
        """As cdp.py's: the page becomes the browser's shown tab."""
        self.send("browsingContext.activate", {"context": self.context})

    def enable_touch(self, enabled=True):
        """The page sees a touch screen from the start (a profile preference); nothing to change."""

    def key(self, kind, key, modifiers=0, commands=None):
        """One key event, "keyDown" or "keyUp", of a key by DOM name ("Tab", "Escape", "a", "7"),
        with the modifier keys pressed before it (or released after it). Firefox runs a key's
        editing command (Ctrl+V pastes) itself: `commands` is for cdp.py's callers."""
        value = keys.WEBDRIVER_VALUES.get(key, key)
        if kind == "keyDown":
            # Only the modifiers not already held (a chord's own Shift or Control) are pressed for it.
            pressed = [action for action in self._modifier_keys(modifiers, "keyDown")
                       if action["value"] not in self._held and action["value"] != value]
            self._pressed_for[value] = pressed
            self._held.update(action["value"] for action in pressed + [{"value": value}])
            actions = pressed + [{"type": "keyDown", "value": value}]
        else:
            released = [dict(action, type="keyUp") for action in self._pressed_for.pop(value, [])]
            self._held.difference_update(action["value"] for action in released + [{"value": value}])
            actions = [{"type": "keyUp", "value": value}] + released
        self._perform({"type": "key", "id": "keyboard", "actions": actions})

    def press(self, key, modifiers=0, commands=None):
        self.key("keyDown", key, modifiers, commands)
        self.key("keyUp", key, modifiers)
        self.after_two_frames()

    def insert_text(self, text):
        """Text as an input method or an on-screen keyboard commits it: the browser's own insertText
        editing command in the focused text field, with its beforeinput and input events; once the
        page has placed its focus (after_two_frames)."""
        self.after_two_frames()
        self.evaluate(f"document.execCommand('insertText', false, {json.dumps(text)})")

    # --- the clipboard ---

    def grant_clipboard(self):
        """The profile lets the page read and write the clipboard already."""

    def set_clipboard(self, text):
        self.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")

    def clipboard(self):
        return self.evaluate("navigator.clipboard.readText()")

    def paste(self):
        self.press("v", CONTROL)

    def copy(self):
        self.press("c", CONTROL)

    def cut(self):
        self.press("x", CONTROL)

    # --- pictures ---

    def screenshot(self, path=None, clip=None):
        """The viewport as PNG bytes at the device pixel ratio (written to `path` when given); `clip`
        is (x, y, width, height) in CSS pixels."""
        params = {"context": self.context, "origin": "viewport"}
        if clip:
            x, y, width, height = clip
            params["clip"] = {"type": "box", "x": x, "y": y, "width": width, "height": height}
        data = base64.b64decode(self.send("browsingContext.captureScreenshot", params)["data"])
        if path:
            with open(path, "wb") as file:
                file.write(data)
        return data
