"""Prints, as JSON, the page's dialog as a screen reader on Linux reads it over AT-SPI (pyatspi, as
Orca does): every node under the dialog named by argv[1], in order, as [depth, role, name, text,
focused]. Run with the system's Python, whose pyatspi talks to the session's accessibility bus.
"""

import json
import sys

import pyatspi


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def rows(node, depth=0):
    # A node that goes away while it is read (the page changes as the bridge answers) is passed over.
    try:
        row = [depth, node.getRoleName(), node.name, text_of(node), node.getState().contains(pyatspi.STATE_FOCUSED)]
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except Exception:  # noqa: BLE001 - the bindings raise GLib errors of several kinds
        return
    yield row
    for child in children:
        if child is not None:
            yield from rows(child, depth + 1)


def find_dialog(node, caption):
    try:
        if node.getRole() == pyatspi.ROLE_DIALOG and node.name == caption:
            return node
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except Exception:  # noqa: BLE001 - as in rows()
        return None
    for child in children:
        found = child is not None and find_dialog(child, caption)
        if found:
            return found
    return None


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        dialog = find_dialog(desktop.getChildAtIndex(index), sys.argv[1])
        if dialog:
            print(json.dumps(list(rows(dialog)), ensure_ascii=False))
            return
    print("[]")


if __name__ == "__main__":
    main()
