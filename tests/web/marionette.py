"""A small client of Firefox's Marionette protocol, for running the web page in Firefox ESR in tests.

It starts Debian's firefox-esr headless in a fresh profile with Marionette on a port of the
system's choosing (read back from the profile's MarionetteActivePort), opens a WebDriver session
and gives one page: navigate, and evaluate JavaScript (a promise is awaited). Messages are
`length:json` over TCP: [0, id, command, parameters] out, [1, id, error, result] back. Closing it
ends the session and Firefox and removes the profile. Python's standard library only.
"""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

FIREFOX = os.environ.get("GRAFEXP_FIREFOX", "firefox-esr")

# Besides the preferences Marionette sets for automation: nothing that Firefox does of its own
# accord (updates, studies, reports, remote settings, captive-portal checks) goes anywhere.
PREFERENCES = {
    "marionette.port": 0,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "services.settings.server": "http://localhost:1/",
    "browser.safebrowsing.update.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
}


class MarionetteError(Exception):
    """Firefox answered a command with an error, or a script threw."""


class Firefox:
    """One headless Firefox with one page. Use it as a context manager, or call close()."""

    def __init__(self, timeout=60):
        self.timeout = timeout
        self._profile = tempfile.mkdtemp(prefix="grafexp-firefox-")
        self._next_id = 0
        self._socket = None
        self._buffer = b""
        with open(os.path.join(self._profile, "user.js"), "w", encoding="utf-8") as preferences:
            for name, value in PREFERENCES.items():
                preferences.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self._process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "--no-remote", "--profile", self._profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            self._connect()
            self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}})
        except BaseException:
            self.close()
            raise

    def _connect(self):
        port_file = os.path.join(self._profile, "MarionetteActivePort")
        deadline = time.monotonic() + self.timeout
        while True:
            if self._process.poll() is not None:
                raise MarionetteError(f"Firefox ended with {self._process.returncode} before it listened")
            try:
                with open(port_file, encoding="ascii") as port:
                    self._socket = socket.create_connection(("127.0.0.1", int(port.read().strip())), timeout=self.timeout)
                break
            except (FileNotFoundError, ValueError, ConnectionRefusedError):
                if time.monotonic() > deadline:
                    raise MarionetteError("Firefox's Marionette did not listen in time") from None
                time.sleep(0.1)
        self._receive()  # the greeting: the protocol's version

    def _receive(self):
        while b":" not in self._buffer:
            self._read_more()
        length, _, rest = self._buffer.partition(b":")
        while len(rest) < int(length):
            self._read_more()
            length, _, rest = self._buffer.partition(b":")
        self._buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def _read_more(self):
        chunk = self._socket.recv(65536)
        if not chunk:
            raise MarionetteError("Firefox closed the connection")
        self._buffer += chunk

    def command(self, name, parameters=None):
        """Sends one command and returns its result; MarionetteError with Firefox's message on an error."""
        self._next_id += 1
        message = json.dumps([0, self._next_id, name, parameters or {}]).encode()
        self._socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, answer_id, error, result = self._receive()
            if kind == 1 and answer_id == self._next_id:
                break
        if error:
            raise MarionetteError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    def navigate(self, url):
        """Opens the page and waits for its load event."""
        self.command("WebDriver:Navigate", {"url": url})

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, by JSON; a promise is awaited."""
        return self.command("WebDriver:ExecuteScript", {"script": f"return ({expression});", "args": []})["value"]

    def wait_for(self, expression, timeout=None):
        """Evaluates the expression until it is truthy and returns its value."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise MarionetteError(f"timed out waiting for {expression}")
            time.sleep(0.05)

    def close(self):
        if self._socket is not None:
            try:
                self.command("WebDriver:DeleteSession")
                self.command("Marionette:Quit")
            except (MarionetteError, OSError):
                pass
            self._socket.close()
            self._socket = None
        try:
            self._process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            os.killpg(self._process.pid, signal.SIGKILL)
            self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
