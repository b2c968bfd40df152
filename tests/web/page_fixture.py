"""The page under test and the person's input to it, shared by the page's suites: the page in a fresh
headless browser of the engine chosen (Page: its frame, a pixel, an event played on it in frame
pixels), the same events as the native headless host replays them (native_frame), the events
themselves (click, tap, type_into, key, chord) and the comparison of both frames after each step
(assert_same_frames). A suite script calls main(), which takes --page-dir, --headless-session and
--engine and runs the suites named.
"""

import argparse
import base64
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from tests.e2e import layout
from tests.support_session import keys
from tests.web import engines

ENGINE = "chromium"  # the browser engine, from --engine
PAGE_DIR = None  # the web build's page folder, from --page-dir
HEADLESS_SESSION = None  # the native tool that plays a session, from --headless-session

VK_BACK, VK_TAB, VK_SHIFT, VK_CONTROL, VK_ESCAPE, VK_HOME = 0x08, 0x09, 0x10, 0x11, 0x1B, 0x24
# The drivers' bits of the modifiers.
MODIFIER_BITS = {"control": 2, "shift": 8}


def click_at(x, y):
    return [("move", x, y), ("down", x, y), ("up", x, y)]


def click(name):
    return click_at(*layout.centre(name))


def tap(name):
    """A finger's tap on the middle of a control (the native program gets it as a click)."""
    return ("tap", *layout.centre(name))


def type_into(name, text):
    return click(name) + [("text", text)]


def key(virtual_key, *modifiers):
    """A key pressed and released (that types nothing)."""
    return [("keydown", virtual_key, *modifiers), ("keyup", virtual_key, *modifiers)]


def chord(modifier_key, modifier, virtual_key):
    """A key pressed while Shift or Control is held."""
    return ([("keydown", modifier_key, modifier)] + key(virtual_key, modifier) + [("keyup", modifier_key)])


def native_lines(event):
    """The event as web_headless_session reads it: a typing key is its key and its text, a composed
    character its text alone."""
    kind = event[0]
    if kind == "typekey":
        return [f"keydown {ord(event[1])}", f"text {event[1]}", f"keyup {ord(event[1])}"]
    if kind in ("text", "compose", "clipboard"):
        return [f"{'clipboard' if kind == 'clipboard' else 'text'} {event[-1]}"]
    return [" ".join(str(part) for part in event)]


def native_frame(events):
    """The native program's last frame after `events`, as the page's readFrame bytes."""
    lines = [line for event in events for line in native_lines(event)]
    with tempfile.TemporaryDirectory() as scratch:
        frame_file = Path(scratch) / "frame"
        subprocess.run([HEADLESS_SESSION, str(frame_file)], input="\n".join(lines) + "\n", text=True, check=True,
                       timeout=60)
        return frame_file.read_bytes()


class Page:
    """The page in a fresh headless Chromium, and the person's input to it in frame pixels."""

    def __init__(self, url, device_pixel_ratio=1, offline=True):
        self.browser = engines.driver(ENGINE).Browser(device_pixel_ratio=device_pixel_ratio, offline=offline)
        self.browser.navigate(url)
        self.browser.wait_for("window.grafexp && window.grafexp.frameCount > 0")
        box = self.browser.evaluate(
            "(() => { const r = document.getElementById('frame').getBoundingClientRect();"
            " return [r.left, r.top, r.width / grafexp.width, r.height / grafexp.height]; })()")
        self.left, self.top, self.x_scale, self.y_scale = box

    def close(self):
        self.browser.close()

    def play(self, event):
        kind = event[0]
        if kind in ("move", "down", "up", "right-down", "right-up"):
            x = self.left + (event[1] + 0.5) * self.x_scale
            y = self.top + (event[2] + 0.5) * self.y_scale
            right = kind.startswith("right-")
            kind = {"move": "mouseMoved", "down": "mousePressed", "up": "mouseReleased"}[kind.removeprefix("right-")]
            pressed = kind == "mousePressed"
            self.browser.mouse(kind, x, y, buttons=(2 if right else 1) if pressed else 0,
                               button="right" if right else "left", click_count=event[3] if len(event) > 3 else 1)
        elif kind == "text":
            self.browser.insert_text(event[1])
        elif kind == "compose":
            # What a dead key or an input method does: a character shown while composed, then the result.
            for composing in event[1]:
                self.browser.set_composition(composing)
            self.browser.insert_text(event[2])
        elif kind == "clipboard":
            self.browser.set_clipboard(event[1])
        elif kind == "tap":
            self.browser.tap(self.left + (event[1] + 0.5) * self.x_scale, self.top + (event[2] + 0.5) * self.y_scale)
        elif kind == "composing":
            self.browser.set_composition(event[1])
        elif kind in ("keydown", "keyup"):
            modifiers = sum(MODIFIER_BITS[modifier] for modifier in event[2:])
            self.browser.key("keyDown" if kind == "keydown" else "keyUp", keys.BY_CODE[event[1]].dom_key, modifiers)
        elif kind == "typekey":
            self.browser.press(event[1])
        else:
            raise ValueError(event)

    def frame(self):
        return base64.b64decode(self.browser.evaluate("grafexp.readFrame()"))

    def pixel(self, frame, x, y):
        width = self.browser.evaluate("grafexp.width")
        offset = (y * width + x) * 4
        return frame[offset + 2], frame[offset + 1], frame[offset]


def first_difference(expected, actual, width):
    for offset in range(0, min(len(expected), len(actual)), 4):
        if expected[offset:offset + 4] != actual[offset:offset + 4]:
            pixel = offset // 4
            return f"first at ({pixel % width}, {pixel // width})"
    return f"sizes {len(expected)} and {len(actual)}"


def assert_same_frames(test, page, steps):
    """Plays each named step's events on the page and checks that the page then shows the native
    frame after all the events so far, byte for byte; returns the frames shown."""
    played = []
    frames = []
    for name, events in steps:
        for event in events:
            page.play(event)
        played += events
        shown = page.frame()
        expected = native_frame(played)
        test.assertEqual(len(shown), 281 * 479 * 4, name)
        test.assertTrue(shown == expected, f"{name}: the page's frame differs from the native one, "
                        + first_difference(expected, shown, 281))
        frames.append(shown)
    return frames


def parse_arguments():
    """Sets the page's folder, the native session tool and the engine from the command line, and
    returns the arguments left for unittest."""
    global ENGINE, PAGE_DIR, HEADLESS_SESSION
    ENGINE = engines.take_engine_argument(sys.argv)
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--headless-session", required=True)
    known, rest = parser.parse_known_args()
    PAGE_DIR = os.path.abspath(known.page_dir)
    HEADLESS_SESSION = os.path.abspath(known.headless_session)
    return rest


def main():
    rest = parse_arguments()
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
