"""A D-Bus message bus private to one test: a dbus-daemon of its own (the session bus's configuration
by default, so that services such as at-spi2-core's bus launcher are started on demand), listening
in a folder of its own. Closing it ends the daemon with every process it started (its own process
group) and removes the folder, so nothing of the machine's own session is used or left behind."""

import os
import shutil
import signal
import subprocess
import tempfile


class MessageBus:
    def __init__(self, env=None, kind="session"):
        """A bus started with the environment `env` (this process's when None); `address` is
        where it listens, as DBUS_SESSION_BUS_ADDRESS names a bus."""
        self.folder = tempfile.mkdtemp(prefix="grafexp-bus-")
        self.process = subprocess.Popen(
            ["dbus-daemon", f"--{kind}", "--nofork", "--nopidfile", "--print-address=1",
             f"--address=unix:dir={self.folder}"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            self.close()
            raise AssertionError("the message bus did not start")

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process.stdout.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
