"""A desktop session's accessibility bus, private to one test, as a desktop starts it at login.

An AccessibilitySession runs on an XServer (xsession.py): its own D-Bus session bus (message_bus.py,
with the session configuration, so that at-spi2-core's bus launcher is started on demand), the
launcher's accessibility bus and at-spi2-core's registry on it, with a runtime folder of its own and
GSettings kept in memory, so nothing of the machine's own session is read or written. `enabled`
sets the desktop's accessibility switch (org.a11y.Status IsEnabled). Everything it started is
stopped with it, by its process group.

The test process reads the bus with pyatspi, which is imported only once the session's addresses
are in this process's environment (`reader()`), as a screen reader started in the session would.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from tests.e2e import xsession
from tests.e2e.message_bus import MessageBus


class AccessibilitySession:
    def __init__(self, server, enabled=True):
        self.server = server
        self.runtime = tempfile.mkdtemp(prefix="grafexp-a11y-")
        os.chmod(self.runtime, 0o700)
        self.env = dict(server.env, XDG_RUNTIME_DIR=self.runtime, GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="0")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        try:
            self.session_bus = MessageBus(self.env)
        except AssertionError:
            shutil.rmtree(self.runtime, ignore_errors=True)
            raise
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus.address
        # Starts the launcher, which starts the accessibility bus, and sets the desktop's switch.
        self.bus_address = self.call("org.a11y.Bus.GetAddress").strip("()',\n ")
        self.set_switch("IsEnabled", enabled)

    def call(self, method, *args):
        return subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
             "--method", method, *args], env=self.env, check=True, capture_output=True, text=True,
            timeout=30).stdout

    def restart_bus(self):
        """Ends the accessibility bus's daemon and its registry, as a crash of the desktop's
        accessibility services would, then asks for the bus again, as a screen reader started
        afterwards does: the launcher starts a new bus, whose address is returned."""
        group = subprocess.run(["ps", "-o", "pid=,args=", "-g", str(self.session_bus.process.pid)], capture_output=True,
                               text=True, check=True).stdout
        for line in group.splitlines():
            pid, command = line.split(None, 1)
            if "at-spi2-registryd" in command or ("dbus-daemon" in command and "at-spi2" in command):
                os.kill(int(pid), signal.SIGKILL)
        previous = self.bus_address
        self.bus_address = xsession.wait_until(
            lambda: (lambda address: address if address and address != previous else None)(
                self.call("org.a11y.Bus.GetAddress").strip("()',\n ")),
            20, "a new accessibility bus")
        return self.bus_address

    def read_tree(self, pid, timeout=20):
        """The program's tree as a reader started now reads it (read_tree.py), or None."""
        reading = subprocess.run(
            [sys.executable, os.path.join(os.path.dirname(__file__), "read_tree.py"), str(pid), str(timeout)],
            env=dict(self.env, AT_SPI_BUS_ADDRESS=self.bus_address), capture_output=True, text=True,
            timeout=timeout + 30)
        return json.loads(reading.stdout) if reading.returncode == 0 else None

    def set_switch(self, name, on):
        self.call("org.freedesktop.DBus.Properties.Set", "org.a11y.Status", name, "<true>" if on else "<false>")

    def reader(self):
        """pyatspi, reading this session's bus (imported into this process once, for this session)."""
        os.environ.update(DISPLAY=self.server.display, DBUS_SESSION_BUS_ADDRESS=self.env["DBUS_SESSION_BUS_ADDRESS"],
                          AT_SPI_BUS_ADDRESS=self.bus_address, XDG_RUNTIME_DIR=self.runtime)
        import pyatspi
        return pyatspi

    def close(self):
        self.session_bus.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def find_application(pyatspi, name, timeout=20, process=None):
    """The application called `name` (of the process `process`, when given) on the bus's desktop,
    once it has registered."""
    def search():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None or application.name != name:
                continue
            if process is None or application.get_process_id() == process:
                return application
        return None
    return xsession.wait_until(search, timeout, f"the application {name!r} on the accessibility bus")
