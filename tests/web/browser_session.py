"""What the two browser drivers share (cdp.py for Chromium, bidi.py for Firefox): their errors, the
wait for a command's answer and for an event among those that the driver's reader thread keeps, the
wait for an expression in the page to hold, and the browser's close: asked to end, then its whole
process group ended, its connection let go and its profile removed.

A driver calls BrowserSession.__init__ first, keeps `_answers` (answers by their command's number),
`_events` and `_closed` under `_lock` from its reader thread, sets `_process` and `_profile`, and
has `evaluate(expression)`, `send(method, ...)`, the name of the command that ends the browser
(`_CLOSE_COMMAND`), `_connected()` and `_disconnect()`."""

import os
import shutil
import signal
import subprocess
import threading
import time


class BrowserError(Exception):
    """The browser answered a command with an error, or did not answer in time."""


class JsError(Exception):
    """A script evaluated in the page threw, or its promise was rejected."""


class BrowserSession:
    def __init__(self, timeout):
        self.timeout = timeout
        self._next_id = 0
        self._answers = {}
        self._events = []
        self._lock = threading.Condition()
        self._closed = False
        self._process = None

    def _command_number(self):
        with self._lock:
            self._next_id += 1
            return self._next_id

    def _answer(self, number, method, timeout):
        """The answer to the command numbered `number`, once the reader thread has it."""
        deadline = time.monotonic() + (timeout or self.timeout)
        with self._lock:
            while number not in self._answers:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError(f"{method}: no answer from the browser")
                self._lock.wait(left)
            return self._answers.pop(number)

    def event_mark(self):
        """A mark to pass to wait_event: only events after it count."""
        with self._lock:
            return len(self._events)

    def _wait_event(self, method, mark, timeout, belongs):
        """The params of the first event named `method` after `mark` for which `belongs(event)`."""
        deadline = time.monotonic() + (timeout or self.timeout)
        with self._lock:
            while True:
                for event in self._events[mark:]:
                    if event.get("method") == method and belongs(event):
                        return event.get("params", {})
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError(f"no {method} event")
                self._lock.wait(left)

    def after_two_frames(self):
        """Returns once the page has drawn two frames: after a key the page may hand its focus on
        over two frames (so that a screen reader hears the move), and a person's next input never
        comes sooner."""
        self.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def wait_for(self, expression, timeout=None, interval=0.05):
        """Evaluates `expression` until it is truthy and returns its value; BrowserError on timeout."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"still false after {timeout or self.timeout} s: {expression}")
            time.sleep(interval)

    def close(self):
        """Ends the browser, and with it every process it started, and removes its profile."""
        process = self._process
        if process and process.poll() is None and self._connected():
            try:
                self.send(self._CLOSE_COMMAND, session=None, timeout=5)
            except BrowserError:
                pass
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        if process:
            self._end_group(process.pid)
            process.wait()
        self._disconnect()
        self._process = None
        shutil.rmtree(self._profile, ignore_errors=True)

    @staticmethod
    def _end_group(group):
        """Ends what is left of the browser's process group (its helpers), waiting until none is."""
        deadline = time.monotonic() + 10
        sent = signal.SIGTERM
        while True:
            try:
                os.killpg(group, sent)
            except ProcessLookupError:
                return
            if time.monotonic() > deadline:
                sent = signal.SIGKILL
            time.sleep(0.05)

    def group_alive(self, group):
        """Whether any process of a group is still there (for tests of close)."""
        try:
            os.killpg(group, 0)
            return True
        except ProcessLookupError:
            return False

    @property
    def pid(self):
        return self._process.pid if self._process else None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
