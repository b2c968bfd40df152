"""The page under test and the person's input to it, shared by the page's suites: the page in a fresh
headless browser of the engine chosen (Page: its frame and a pixel), with the actions of a session
(the session language, tests/support_session/) played on it by the session player of
page_session.py, as the session tests play them; the native headless host's frame after the same
session (native_frame); a few actions by the dialog's controls and the keys' names (click, tap,
type_into, key, chord, actions); and the comparison of both frames after each step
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
from tests.support_session import session_language
from tests.web import engines, page_session

ENGINE = "chromium"  # the browser engine, from --engine
PAGE_DIR = None  # the web build's page folder, from --page-dir
HEADLESS_SESSION = None  # the native tool that plays a session, from --headless-session


def actions(*lines):
    """The actions of session lines, e.g. actions("type-key 7", "keydown Tab shift")."""
    return session_language.parse("\n".join(lines))


def click_at(x, y):
    return actions(f"move {x} {y}", f"down {x} {y}", f"up {x} {y}")


def click(name):
    return click_at(*layout.centre(name))


def tap(name):
    """A finger's tap on the middle of a control (the native program gets it as a click)."""
    return actions("tap {} {}".format(*layout.centre(name)))


def type_into(name, text):
    return click(name) + [("text", text)]


def key(name, *modifiers):
    """The key of that name pressed and released with the modifiers held."""
    held = " ".join(modifiers)
    return actions(f"keydown {name} {held}", f"keyup {name} {held}")


def chord(modifier, name):
    """A key pressed while Shift or Control (`modifier`: shift or control) is held."""
    modifier_key = modifier.capitalize()
    return actions(f"keydown {modifier_key} {modifier}") + key(name, modifier) + actions(f"keyup {modifier_key}")


def native_frame(session, *options):
    """The native program's last frame after the actions of `session`, as the page's readFrame
    bytes; `options` go to web_headless_session after its frame file (--high-contrast, --sound)."""
    with tempfile.TemporaryDirectory() as scratch:
        frame_file = Path(scratch) / "frame"
        subprocess.run([HEADLESS_SESSION, str(frame_file), *options], input=session_language.write(session),
                       text=True, encoding="utf-8", errors="surrogateescape", check=True, timeout=120)
        return frame_file.read_bytes()


def page_url():
    """The single file, grafexp.html."""
    return (Path(PAGE_DIR) / "grafexp.html").as_uri()


class Page:
    """The page at its first frame, in a fresh headless browser of the engine under test (or in
    `browser`, started as the test needs it), and the session player that gives it a person's
    input in frame pixels, on an 800 x 600 window at the browser's own pixel ratio."""

    def __init__(self, url=None, device_pixel_ratio=1, offline=True, browser=None):
        self.browser = browser or engines.driver(ENGINE).Browser(device_pixel_ratio=device_pixel_ratio, offline=offline)
        self.player = page_session.PLAYERS[ENGINE](self.browser, url or page_url())
        self.player.load()

    def close(self):
        self.browser.close()

    def play(self, session):
        for action in session:
            self.player.play(action)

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
    """Plays each named step's actions on the page and checks that the page then shows the native
    frame after all the actions so far, byte for byte; returns the frames shown."""
    played = []
    frames = []
    for name, session in steps:
        page.play(session)
        played += session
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
