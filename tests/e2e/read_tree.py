"""Prints, as JSON, the accessible tree of the application "grafexp" of process `pid` as a screen
reader started now finds it on the accessibility bus of its environment: each object below the
window's frame as [role, name, text]. Waits up to `timeout` seconds for the application; exits with
status 1 where it is not found. A reader of its own process, since pyatspi keeps the first bus it
reaches for the whole process.

Usage: read_tree.py PID TIMEOUT"""

import json
import sys
import time

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        found = desktop.getChildAtIndex(index)
        if found is not None and found.name == "grafexp" and found.get_process_id() == pid:
            return found
    return None


def described(accessible):
    text = ""
    if "Text" in pyatspi.listInterfaces(accessible):
        reading = accessible.queryText()
        text = reading.getText(0, reading.characterCount)
    entry = [[accessible.getRoleName(), accessible.name, text]]
    for index in range(accessible.childCount):
        entry += described(accessible.getChildAtIndex(index))
    return entry


def main():
    pid, timeout = int(sys.argv[1]), float(sys.argv[2])
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = application(pid)
        if found is not None:
            print(json.dumps(described(found.getChildAtIndex(0))))
            return 0
        time.sleep(0.2)
    return 1


if __name__ == "__main__":
    sys.exit(main())
