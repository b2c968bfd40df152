"""The exe read through MSAA from another process, by the MSAA client of tests/msaa (run under Wine
beside the program): the client objects of the dialog's child windows, the dialog's tree as
AccessibleChildren walks it, and the WinEvents of the program's process."""

import subprocess
import threading
from dataclasses import dataclass

ROLE_ALERT, ROLE_DIALOG, ROLE_GRAPHIC, ROLE_GROUPING = 8, 18, 40, 20
ROLE_STATICTEXT, ROLE_TEXT, ROLE_PUSHBUTTON = 41, 42, 43
STATE_FOCUSED = 0x4
EVENT_SYSTEM_ALERT, EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE = 0x0002, 0x8005, 0x800E
EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019


@dataclass
class Window:
    class_name: str
    id: int
    role: int
    name: str
    value: str


@dataclass
class Node:
    depth: int
    role: int
    name: str
    value: str
    description: str
    state: int
    location: tuple  # left, top, width, height on the screen


@dataclass
class Event:
    event: int
    class_name: str
    object_id: int
    child_id: int
    role: int
    name: str
    value: str
    description: str


def read_tree(client, env):
    """([Window], [Node]) as the client reads them now."""
    result = subprocess.run(["wine", client, "tree"], env=env, capture_output=True, text=True,
                            encoding="utf-8", timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"the MSAA client failed: {result.stderr[-2000:]}")
    windows, nodes = [], []
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "window":
            windows.append(Window(fields[1], int(fields[2]), int(fields[3]), fields[4], fields[5]))
        elif fields[0] == "node":
            nodes.append(Node(int(fields[1]), int(fields[2]), fields[3], fields[4], fields[5], int(fields[6]),
                              tuple(int(v) for v in fields[7].split())))
    return windows, nodes


def press(client, env, name):
    """The default action of the control named `name`, through its client object."""
    result = subprocess.run(["wine", client, "press", name], env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"the MSAA client could not press {name!r}: {result.stderr[-2000:]}")


class EventListener:
    """The client's WinEvent hook on the program's process, out of context, for `seconds`."""

    def __init__(self, client, env, seconds):
        self.process = subprocess.Popen(["wine", client, "events", str(seconds)], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        self.lines = []
        listening = threading.Event()

        def read():
            for line in self.process.stdout:
                if line.startswith("listening"):
                    listening.set()
                self.lines.append(line.rstrip("\n"))
            listening.set()
        self.reader = threading.Thread(target=read, daemon=True)
        self.reader.start()
        if not listening.wait(120):
            raise AssertionError("the MSAA client's WinEvent hook did not start")

    def events(self, timeout=120):
        """Every event seen, once the client has ended (with the program's window, or its time)."""
        self.process.wait(timeout=timeout)
        self.reader.join(10)
        seen = []
        for line in self.lines:
            fields = line.split("\t")
            if fields[0] == "event":
                seen.append(Event(int(fields[1], 16), fields[2], int(fields[3]), int(fields[4]), int(fields[5]),
                                  fields[6], fields[7], fields[8]))
        return seen

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
