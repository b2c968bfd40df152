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

import os
import shutil
import subprocess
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
