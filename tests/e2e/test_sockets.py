"""The Linux program sends nothing anywhere: traced with strace through a session (typing, a click
that draws a curve, Escape), it opens no socket but Unix ones, and connects to none but its X
display's, the desktop's session bus where the desktop has one, and an accessibility bus where one
is named (AT_SPI_BUS_ADDRESS, the X root window's AT_SPI_BUS) or the session bus gives one. It binds
and listens nowhere, and with no session bus it starts none of its own.
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from tests.e2e import layout
from tests.e2e import xsession
from tests.e2e.message_bus import MessageBus

TRACED_CALLS = "socket,connect,bind,listen,sendto,execve"
# strace starts each line with the process's id, padded with spaces to a common width.
SOCKET = re.compile(r"^\d+\s+socket\((AF_\w+),")
CONNECT = re.compile(r'^\d+\s+connect\(\d+, \{sa_family=(AF_\w+)(?:, sun_path=(@?)"([^"]*)")?')
BIND_OR_LISTEN = re.compile(r"^\d+\s+(bind|listen)\(")
STARTED = re.compile(r"^\d+\s+execve\(")


def socket_path(address):
    """The socket of a D-Bus address (unix:path=… or unix:abstract=…, the first one it lists) as
    strace shows it, an abstract one with a leading @."""
    match = re.search(r"unix:(path|abstract)=([^,;]+)", address or "")
    if not match:
        return None
    return ("@" if match.group(1) == "abstract" else "") + match.group(2)


class SocketsTest(unittest.TestCase):
    def setUp(self):
        self.server = xsession.XServer()
        self.addCleanup(self.server.close)
        self.trace_folder = tempfile.mkdtemp(prefix="grafexp-strace-")
        self.addCleanup(shutil.rmtree, self.trace_folder, ignore_errors=True)

    def bus(self):
        bus = MessageBus()
        self.addCleanup(bus.close)
        return bus

    def traced_session(self, environment):
        """Runs the program under strace through a short session; the trace's lines."""
        trace = os.path.join(self.trace_folder, "trace")
        command = ["strace", "-f", "-qq", "-e", f"trace={TRACED_CALLS}", "-e", "signal=none", "-o", trace,
                   xsession.PROGRAM]
        program = xsession.Program(self.server, command, env=environment)
        self.addCleanup(program.kill)
        program.focus()
        program.click(*layout.centre("a1"))
        self.server.type("2")
        program.click(*layout.centre("b1"))
        self.server.type("1")
        program.after(lambda: program.click(*layout.centre("button1")))
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(30), 0)
        self.assertEqual(program.stderr, "")
        with open(trace, encoding="utf-8") as lines:
            return lines.read().splitlines()

    def display_socket(self):
        return "@/tmp/.X11-unix/X" + self.server.display.lstrip(":")

    def root_window_bus(self):
        found = re.search(r'"([^"]*)"', self.server.run("xprop", "-root", "AT_SPI_BUS", check=False))
        return socket_path(found.group(1)) if found else None

    def accessibility_bus_of(self, session_bus):
        """The accessibility bus that the session bus gives, if its launcher is running (asked
        without starting it)."""
        environment = dict(self.server.env, DBUS_SESSION_BUS_ADDRESS=session_bus.address)
        owned = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                                "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                               env=environment, capture_output=True, text=True).stdout
        if "boolean true" not in owned:
            return None
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=environment, capture_output=True, text=True).stdout
        found = re.search(r'string "([^"]*)"', reply)
        return socket_path(found.group(1)) if found else None

    def assertConnectsOnlyTo(self, lines, allowed):
        families = {match.group(1) for line in lines if (match := SOCKET.match(line))}
        connections = [(match.group(1), match.group(2) + (match.group(3) or ""))
                       for line in lines if (match := CONNECT.match(line))]
        unread = [line for line in lines if re.search(r"\b(socket|connect)\(", line)
                  and not (SOCKET.match(line) or CONNECT.match(line))]
        self.assertEqual(unread, [], "trace lines this test cannot read")
        print("sockets opened:", sorted(families))
        print("connections:", *sorted(set(connections)), sep="\n  ")
        self.assertEqual(families - {"AF_UNIX"}, set(), "a socket of another kind than a Unix one")
        self.assertEqual([line for line in lines if BIND_OR_LISTEN.match(line)], [], "a socket bound or listening")
        self.assertIn(("AF_UNIX", self.display_socket()), connections, "the trace misses the display's connection")
        self.assertEqual({path for _, path in connections} - set(allowed), set(),
                         "a connection to a socket other than the display's and the buses'")

    def test_with_the_desktops_session_bus(self):
        session_bus = self.bus()
        lines = self.traced_session(dict(self.server.env, DBUS_SESSION_BUS_ADDRESS=session_bus.address))
        self.assertConnectsOnlyTo(lines, [self.display_socket(), socket_path(session_bus.address),
                                          self.root_window_bus(), self.accessibility_bus_of(session_bus)])

    def test_with_an_accessibility_bus_named(self):
        session_bus, accessibility_bus, root_bus = self.bus(), self.bus(), self.bus()
        self.server.run("xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", root_bus.address)
        lines = self.traced_session(dict(self.server.env, DBUS_SESSION_BUS_ADDRESS=session_bus.address,
                                         AT_SPI_BUS_ADDRESS=accessibility_bus.address))
        self.assertConnectsOnlyTo(lines, [self.display_socket(), socket_path(session_bus.address),
                                          socket_path(accessibility_bus.address), socket_path(root_bus.address),
                                          self.accessibility_bus_of(session_bus)])

    def test_with_no_session_bus_it_starts_none(self):
        environment = dict(self.server.env)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "AT_SPI_BUS_ADDRESS"):
            environment.pop(name, None)
        lines = self.traced_session(environment)
        self.assertConnectsOnlyTo(lines, [self.display_socket()])
        started = [line for line in lines if STARTED.match(line)]
        self.assertEqual(len(started), 1, f"the program started another: {started}")


if __name__ == "__main__":
    xsession.main()
