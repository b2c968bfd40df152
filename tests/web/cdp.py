"""A small client of Chromium's DevTools protocol, for driving the web page in tests and scripts.

It starts Debian's Chromium headless with the protocol on a pipe (file descriptors 3 and 4,
messages of JSON separated by NUL bytes), in a fresh profile, with the network cut off, and gives
one page: navigate, evaluate JavaScript (promises awaited), mouse, touch, keys by virtual-key code,
typed text, the clipboard and screenshots. Closing it ends Chromium and every process it started
and removes the profile. Python's standard library only. See tests/web/README.md for the API.
"""

import base64
import fcntl
import json
import os
import subprocess
import tempfile
import threading

from tests.support_session import keys
from tests.web.browser_session import BrowserSession, BrowserError, JsError  # noqa: F401 (the driver's errors)

CHROMIUM = os.environ.get("GRAFEXP_CHROMIUM", "chromium")

# Nothing that Chromium does of its own accord reaches the network; names other than the local
# machine's do not even resolve.
LAUNCH_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--metrics-recording-only",
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost",
]

# Modifier bits of Input.dispatchKeyEvent and Input.dispatchMouseEvent.
ALT, CONTROL, META, SHIFT = 1, 2, 4, 8


def _moved_above(descriptor, lowest):
    """The descriptor moved to a number not below `lowest`."""
    moved = fcntl.fcntl(descriptor, fcntl.F_DUPFD, lowest)
    os.close(descriptor)
    return moved


def key_description(key):
    """(code, virtual-key code, text) of a key given by its DOM name or as one character."""
    found = keys.BY_DOM_KEY.get(key.lower() if len(key) == 1 else key)
    if found:
        return found.dom_code, found.virtual_key, key if len(key) == 1 else found.text
    raise ValueError(f"no virtual-key code known for {key!r}")


class Browser(BrowserSession):
    """One headless Chromium with one page. Use it as a context manager, or call close()."""

    engine = "chromium"

    def __init__(self, device_pixel_ratio=1, width=800, height=600, offline=True, timeout=30, headless=True,
                 extra_flags=(), start_url="about:blank"):
        """`start_url` is the page the tab opens with: a page opened so, as by a double-click on its
        file, has the keyboard, where one navigated to later leaves it in the address bar."""
        super().__init__(timeout)
        self._start_url = start_url
        self._flags = [flag for flag in LAUNCH_FLAGS if headless or flag != "--headless"] + list(extra_flags)
        self._profile = tempfile.mkdtemp(prefix="grafexp-chromium-")
        self.device_pixel_ratio = device_pixel_ratio
        try:
            self._start()
            self.session = self._open_page()
            self.send("Page.enable")
            self.send("Runtime.enable")
            self.send("Network.enable")
            self.set_device_metrics(width, height, device_pixel_ratio)
            self.set_offline(offline)
        except BaseException:
            self.close()
            raise

    # --- the process and the pipe ---

    def _start(self):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # Chromium's ends are moved to 10 and above, clear of 3 and 4 where they are to go.
        to_browser_read, from_browser_write = (_moved_above(fd, 10) for fd in (to_browser_read, from_browser_write))
        flags = self._flags + [f"--user-data-dir={self._profile}", "--remote-debugging-pipe",
                               f"--force-device-scale-factor={self.device_pixel_ratio}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        # The shell places the pipe's ends at 3 and 4, where Chromium looks for them, then becomes
        # Chromium; its own session makes every process Chromium starts one group to end.
        script = f'exec 3<&{to_browser_read} 4>&{from_browser_write} {to_browser_read}<&- {from_browser_write}>&- "$@"'
        self._process = subprocess.Popen(
            ["/bin/bash", "-c", script, "bash", CHROMIUM, *flags, "about:blank"],
            pass_fds=(to_browser_read, from_browser_write),
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            start_new_session=True,
        )
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                with self._lock:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append(message)
                    self._lock.notify_all()
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def _open_page(self):
        target = self.send("Target.createTarget", {"url": self._start_url}, session=None)["targetId"]
        return self.send("Target.attachToTarget", {"targetId": target, "flatten": True}, session=None)["sessionId"]

    def send(self, method, params=None, session="page", timeout=None):
        """Sends one command and returns its result; to the page unless session is None (the browser)."""
        number = self._command_number()
        message = {"id": number, "method": method, "params": params or {}}
        if session == "page":
            session = self.session
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        try:
            while data:
                data = data[os.write(self._to_browser, data):]
        except OSError as error:
            raise BrowserError(f"{method}: the browser has gone ({error})") from None
        answer = self._answer(number, method, timeout)
        if "error" in answer:
            raise BrowserError(f"{method}: {answer['error'].get('message')} {answer['error'].get('data', '')}".strip())
        return answer.get("result", {})

    def wait_event(self, method, mark=0, timeout=None):
        """The first event named `method` of the page after `mark`; its params."""
        return self._wait_event(method, mark, timeout, lambda event: event.get("sessionId") == self.session)

    def events(self, method, mark=0):
        """The params of every event named `method` of the page after `mark`, so far."""
        with self._lock:
            return [event.get("params", {}) for event in self._events[mark:]
                    if event.get("method") == method and event.get("sessionId") == self.session]

    def script_errors(self, mark=0):
        """The texts of the page's uncaught script errors after `mark`."""
        return [event["exceptionDetails"].get("text") for event in self.events("Runtime.exceptionThrown", mark)]

    _CLOSE_COMMAND = "Browser.close"

    def _connected(self):
        return hasattr(self, "_to_browser")

    def _disconnect(self):
        for descriptor in ("_to_browser", "_from_browser"):
            if hasattr(self, descriptor):
                try:
                    os.close(getattr(self, descriptor))
                except OSError:
                    pass
                delattr(self, descriptor)

    # --- the page ---

    def set_device_metrics(self, width, height, device_pixel_ratio):
        """The viewport's size in CSS pixels and its device pixel ratio. The ratio the browser was
        started with is the screen's own, laid out and painted in device pixels as on a real
        device; another is emulated, which Chromium paints by scaling a picture laid out at the
        first, so it is not pixel-exact at a fractional ratio."""
        emulated = 0 if device_pixel_ratio == self.device_pixel_ratio else device_pixel_ratio
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": emulated, "mobile": False})

    def set_offline(self, offline):
        self.send("Network.emulateNetworkConditions",
                  {"offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def navigate(self, url, wait_load=True):
        """Opens `url` (file:// or http://localhost) and waits for its load event."""
        mark = self.event_mark()
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise BrowserError(f"cannot open {url}: {result['errorText']}")
        if wait_load:
            self.wait_event("Page.loadEventFired", mark)

    def evaluate(self, expression, await_promise=True):
        """The value of a JavaScript expression in the page (a promise is awaited); JsError if it throws."""
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": await_promise,
                                                "returnByValue": True, "userGesture": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise JsError(details.get("exception", {}).get("description") or details.get("text"))
        return result["result"].get("value")

    # --- input ---

    def mouse(self, kind, x, y, buttons=0, modifiers=0, button="left", click_count=1):
        """One mouse event: kind is "mousePressed", "mouseReleased" or "mouseMoved"; CSS pixels;
        button "left" or "right"."""
        params = {"type": kind, "x": x, "y": y, "modifiers": modifiers, "buttons": buttons}
        if kind != "mouseMoved":
            params.update(button=button, clickCount=click_count)
        self.send("Input.dispatchMouseEvent", params)

    def wheel(self, x, y, delta_x, delta_y):
        """The mouse wheel turned with the pointer at CSS pixel (x, y), by the deltas in CSS pixels."""
        self.send("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": delta_x,
                                               "deltaY": delta_y})

    def click(self, x, y, modifiers=0):
        self.mouse("mouseMoved", x, y, modifiers=modifiers)
        self.mouse("mousePressed", x, y, buttons=1, modifiers=modifiers)
        self.mouse("mouseReleased", x, y, modifiers=modifiers)

    def touch(self, kind, points):
        """One touch event: kind is "touchStart", "touchMove", "touchEnd" or "touchCancel"; points
        are (x, y) pairs in CSS pixels (none for the end)."""
        touch_points = [{"x": x, "y": y, "id": number} for number, (x, y) in enumerate(points)]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def bring_to_front(self):
        """Makes the page the browser's shown tab (a hidden one runs no animation frames)."""
        self.send("Page.bringToFront")

    def enable_touch(self, enabled=True):
        """Makes the page see a touch screen (maxTouchPoints, touch events), as on a tablet."""
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": enabled, "maxTouchPoints": 5})

    def key(self, kind, key, modifiers=0, commands=None):
        """One key event, "keyDown" or "keyUp", of a key by DOM name ("Tab", "Escape", "a", "7")."""
        code, virtual_key, text = key_description(key)
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": virtual_key,
                  "nativeVirtualKeyCode": virtual_key, "modifiers": modifiers}
        if kind == "keyDown" and text and not modifiers & (CONTROL | ALT | META):
            params.update(text=text, unmodifiedText=text)
        elif kind == "keyDown":
            params["type"] = "rawKeyDown"
        if commands:
            params["commands"] = commands
        self.send("Input.dispatchKeyEvent", params)

    def press(self, key, modifiers=0, commands=None):
        """A key pressed and released, with the modifiers held."""
        self.key("keyDown", key, modifiers, commands)
        self.key("keyUp", key, modifiers)
        self.after_two_frames()

    def insert_text(self, text):
        """Text as an input method or an on-screen keyboard commits it (any Unicode), once the page
        has placed its focus (after_two_frames)."""
        self.after_two_frames()
        self.send("Input.insertText", {"text": text})

    def set_composition(self, text):
        """An input method's text while it is still composing (shown, not yet committed)."""
        self.send("Input.imeSetComposition", {"text": text, "selectionStart": len(text), "selectionEnd": len(text)})

    # --- the clipboard ---

    def grant_clipboard(self):
        """Lets the page read and write the clipboard without asking."""
        self.send("Browser.grantPermissions",
                  {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]}, session=None)

    def set_clipboard(self, text):
        """Puts text on the clipboard, as another program would."""
        self.grant_clipboard()
        self.evaluate(f"navigator.clipboard.writeText({json.dumps(text)})")

    def clipboard(self):
        self.grant_clipboard()
        return self.evaluate("navigator.clipboard.readText()")

    def paste(self):
        """Ctrl+V, with the browser's paste command, so the page gets a real paste event."""
        self.press("v", CONTROL, commands=["paste"])

    def copy(self):
        self.press("c", CONTROL, commands=["copy"])

    def cut(self):
        self.press("x", CONTROL, commands=["cut"])

    # --- pictures ---

    def screenshot(self, path=None, clip=None):
        """The page as PNG bytes at the device pixel ratio (written to `path` when given); `clip` is
        (x, y, width, height) in CSS pixels."""
        params = {"format": "png"}
        if clip:
            x, y, width, height = clip
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        data = base64.b64decode(self.send("Page.captureScreenshot", params)["data"])
        if path:
            with open(path, "wb") as file:
                file.write(data)
        return data
