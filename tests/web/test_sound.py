"""The curves as sound in the page: F2, pressed as a person presses it (wherever the page's focus
is), has the program play its curves, and the browser renders the sound (an OfflineAudioContext) as
the same samples that the native program makes for the same session: 2^(x-1) rising in pitch, then
(1/2)^x falling. Without a curve the sound is the short plain tone. The page carries the key's
announcement for screen readers.

Usage: test_sound.py --page-dir <the web build's web/> --headless-session <web_headless_session>
"""

import array
import base64
import tempfile
import unittest
from pathlib import Path

from tests.e2e import pitch_track
from tests.web import page_fixture
from tests.web.page_fixture import click, key, type_into

RATE = 22050


def native_sound(session):
    """The samples that the native program plays last after `session` and F2."""
    with tempfile.TemporaryDirectory() as scratch:
        sound_file = Path(scratch) / "sound"
        page_fixture.native_frame(session + key("F2"), "--sound", str(sound_file))
        return floats(sound_file.read_bytes())


def floats(data):
    samples = array.array("f")
    samples.frombytes(data)
    return samples


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.page = page_fixture.Page()
        self.addCleanup(self.page.close)
        self.browser = self.page.browser

    def played(self, session):
        """Plays `session` and F2 on the page; the sound as the browser renders it."""
        self.page.play(session)
        before = self.browser.evaluate("grafexp.soundsPlayed")
        self.page.play(key("F2"))
        self.assertEqual(self.browser.evaluate("grafexp.soundsPlayed"), before + 1, "F2 played nothing")
        return floats(base64.b64decode(self.browser.evaluate("grafexp.renderSound()")))

    def assert_same_samples(self, page, native):
        self.assertEqual(len(page), len(native), "the page's sound is not as long as the native one")
        largest = max(abs(a - b) for a, b in zip(page, native))
        self.assertLess(largest, 1e-5, "the page's sound differs from the native one")

    def test_the_page_plays_the_native_programs_curves_rising_then_falling(self):
        # The focus is left in row 2's b box, where the page's text input has the keyboard.
        session = (type_into("a1", "2") + type_into("b1", "1") + click("button1") + type_into("a2", "1/2")
                   + type_into("b2", "0") + click("button2") + click("b2"))
        samples = self.played(session)
        self.assert_same_samples(samples, native_sound(session))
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
