"""The curves as sound in the page: F2, pressed as a person presses it (wherever the page's focus
is), has the program play its curves, and the browser renders the sound (an OfflineAudioContext) as
the same samples that the native program makes for the same session: 2^(x-1) rising in pitch, then
(1/2)^x falling. Without a curve the sound is the short plain tone. The page carries the key's
announcement for screen readers.

Usage: test_sound.py --page-dir <the web build's web/> --headless-session <web_headless_session>
"""

import array
import base64
import subprocess
import tempfile
import unittest
from pathlib import Path

from tests.e2e import pitch_track
from tests.web import page_fixture
from tests.web.page_fixture import click, native_lines, type_into

VK_F2 = 0x71
RATE = 22050


def native_sound(events):
    """The samples that the native program plays last after `events`."""
    lines = [line for event in events for line in native_lines(event)] + [f"keydown {VK_F2}", f"keyup {VK_F2}"]
    with tempfile.TemporaryDirectory() as scratch:
        frame_file, sound_file = Path(scratch) / "frame", Path(scratch) / "sound"
        subprocess.run([page_fixture.HEADLESS_SESSION, str(frame_file), "--sound", str(sound_file)], input="\n".join(lines) + "\n",
                       text=True, check=True, timeout=60)
        return floats(sound_file.read_bytes())


def floats(data):
    samples = array.array("f")
    samples.frombytes(data)
    return samples


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.page = page_fixture.Page((Path(page_fixture.PAGE_DIR) / "grafexp.html").as_uri())
        self.addCleanup(self.page.close)
        self.browser = self.page.browser

    def press_f2(self):
        for phase in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", {"type": phase, "key": "F2", "code": "F2",
                                                         "windowsVirtualKeyCode": VK_F2})

    def played(self, events):
        """Plays `events` and F2 on the page; the sound as the browser renders it."""
        for event in events:
            self.page.play(event)
        before = self.browser.evaluate("grafexp.soundsPlayed")
        self.press_f2()
        self.assertEqual(self.browser.evaluate("grafexp.soundsPlayed"), before + 1, "F2 played nothing")
        return floats(base64.b64decode(self.browser.evaluate("grafexp.renderSound()")))

    def assert_same_samples(self, page, native):
        self.assertEqual(len(page), len(native), "the page's sound is not as long as the native one")
        largest = max(abs(a - b) for a, b in zip(page, native))
        self.assertLess(largest, 1e-5, "the page's sound differs from the native one")

    def test_the_page_plays_the_native_programs_curves_rising_then_falling(self):
        # The focus is left in row 2's b box, where the page's text input has the keyboard.
        events = (type_into("a1", "2") + type_into("b1", "1") + click("button1") + type_into("a2", "1/2")
                  + type_into("b2", "0") + click("button2") + click("b2"))
        samples = self.played(events)
        self.assert_same_samples(samples, native_sound(events))
        tones = pitch_track.tones(samples, RATE)
        self.assertEqual(len(tones), 2, f"two curves, two tones: {tones}")
        rising = pitch_track.pitches(samples, RATE, *tones[0])
        falling = pitch_track.pitches(samples, RATE, *tones[1])
        print(f"\n2^(x-1), by 40 ms (Hz): {[round(p) for p in rising if p]}"
              f"\n(1/2)^x, by 40 ms (Hz): {[round(p) for p in falling if p]}")
        self.assertTrue(pitch_track.rises(rising), "the first curve's pitch does not rise")
        self.assertTrue(pitch_track.rises(list(reversed(falling))), "the second curve's pitch does not fall")

    def test_without_a_curve_f2_gives_the_short_plain_tone(self):
        samples = self.played([])
        self.assert_same_samples(samples, native_sound([]))
        self.assertLess(len(samples), RATE / 2)
        self.assertEqual(len(pitch_track.tones(samples, RATE)), 1)

    def test_the_page_tells_a_screen_reader_of_the_key(self):
        hint = "document.getElementById('dialog-hint').textContent"
        self.browser.wait_for(f"{hint}.startsWith('Pulse F2 para escuchar las curvas')")


if __name__ == "__main__":
    page_fixture.main()
