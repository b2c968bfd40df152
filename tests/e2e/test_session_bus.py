"""The program and the session's message bus: started in an X session with no bus (no
DBUS_SESSION_BUS_ADDRESS, or an empty one), with its home as it is, unset, missing or read-only, it
starts no process at all (no dbus-launch, no dbus-daemon) and leaves nothing running when it ends;
given a session's bus, it uses that one and still starts nothing. An address that would start a bus
(autolaunch:) starts nothing either, and a bus that takes connections and never answers is no bus:
the window shows as it does without one. Each start is traced with strace over the program's whole
process tree: every process made shows in the trace, run or not."""

import os
import re
import shutil
import signal
import socket
import tempfile
import unittest

from tests.e2e import xsession
from tests.e2e.message_bus import MessageBus

# A home that no one may write to, root included: /proc takes no new folders.
READ_ONLY_HOME = "/proc"
TRACED = "trace=execve,fork,vfork,clone,clone3"


def traced_start(server, env, trace_file):
    """The program started under strace, its window shown, then ended with Escape."""
    command = ["strace", "-f", "-qq", "-e", TRACED, "-o", trace_file, xsession.PROGRAM]
    program = xsession.Program(server, command, env=env)
    server.key("Escape")
    return program, program.wait_exit(10)


def processes_in(trace_file):
    """The ids of every process and thread in a trace, and the programs that were executed."""
    ids, executed = set(), []
    with open(trace_file) as trace:
        for line in trace:
            ids.add(int(line.split()[0]))
            executed += re.findall(r'execve\("([^"]*)"', line)
    return ids, executed


def end_what_is_left(trace_file):
    """Kills whatever a failing start left running, so that one failure does not outlive its test."""
    if os.path.exists(trace_file):
        for process_id in processes_in(trace_file)[0]:
            if alive(process_id):
                os.kill(process_id, signal.SIGKILL)


def alive(process_id):
    try:
        os.kill(process_id, 0)
    except ProcessLookupError:
        return False
    return True


def session_without_bus(session, bus, home):
    """The environment `session` with the bus `bus` ("unset" or "empty") and the home `home` (None
    to leave it as it is, "" to unset it)."""
    env = {key: value for key, value in session.items() if key != "DBUS_SESSION_BUS_ADDRESS"}
    if bus == "empty":
        env["DBUS_SESSION_BUS_ADDRESS"] = ""
    if home == "":
        env.pop("HOME", None)
    elif home is not None:
        env["HOME"] = home
    return env


class SessionBusTest(unittest.TestCase):
    def test_no_bus_whatever_the_home_starts_nothing(self):
        homes = {"as it is": None, "unset": "", "missing": "/nonexistent/home", "read-only": READ_ONLY_HOME}
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for bus in ("unset", "empty"):
            for home_name, home in homes.items():
                with self.subTest(bus=bus, home=home_name), xsession.XServer() as server:
                    trace_file = os.path.join(folder, f"trace-{bus}-{len(os.listdir(folder))}")
                    self.addCleanup(end_what_is_left, trace_file)
                    env = session_without_bus(server.env, bus, home)
                    program, code = traced_start(server, env, trace_file)
                    self.addCleanup(program.kill)
                    ids, executed = processes_in(trace_file)
                    self.assertEqual(code, 0, program.stderr)
                    self.assertEqual(program.stderr, "")
                    self.assertEqual(executed, [xsession.PROGRAM])
                    self.assertEqual([i for i in ids if alive(i)], [])

    def test_an_address_that_starts_a_bus_or_a_silent_bus_is_none(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(silent.close)
        silent.bind(os.path.join(folder, "silent-bus"))
        silent.listen(16)
        addresses = {"autolaunch": "autolaunch:", "silent": "unix:path=" + os.path.join(folder, "silent-bus")}
        for name, address in addresses.items():
            with self.subTest(address=name), xsession.XServer() as server:
                trace_file = os.path.join(folder, f"trace-{name}")
                self.addCleanup(end_what_is_left, trace_file)
                env = dict(server.env, DBUS_SESSION_BUS_ADDRESS=address)
                program, code = traced_start(server, env, trace_file)
                self.addCleanup(program.kill)
                ids, executed = processes_in(trace_file)
                self.assertEqual(code, 0, program.stderr)
                self.assertEqual(executed, [xsession.PROGRAM])
                self.assertEqual([i for i in ids if alive(i)], [])

    def test_a_session_bus_is_used_as_it_is(self):
        bus = MessageBus()
        self.addCleanup(bus.close)
        address = bus.address
        with xsession.XServer() as server, tempfile.TemporaryDirectory() as folder:
            trace_file = os.path.join(folder, "trace")
            env = dict(server.env, DBUS_SESSION_BUS_ADDRESS=address)
            command = ["strace", "-f", "-qq", "-e", "trace=execve,connect", "-o", trace_file, xsession.PROGRAM]
            program = xsession.Program(server, command, env=env)
            self.addCleanup(program.kill)
            server.key("Escape")
            self.assertEqual(program.wait_exit(10), 0)
            with open(trace_file) as trace:
                text = trace.read()
            socket = address.split("=", 1)[1].split(",")[0]
            self.assertIn(socket, text)
            self.assertEqual(re.findall(r'execve\("([^"]*)"', text), [xsession.PROGRAM])


if __name__ == "__main__":
    xsession.main()
