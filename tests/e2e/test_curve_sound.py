"""The curves as sound in the real program: F2 plays the drawn curve, read here from the samples on
their way to the sound device (SDL's disk audio driver writes them to a file, 32-bit floats at the
program's rate of 22050 a second). Before the key is pressed nothing of the sound is started, so
there is no file; after it, the device plays the curve of 2^(x-1), rising in pitch, and is closed
once the sound has played out. Without a sound card, F2 plays nothing and says nothing: pressed 200
times with stderr a pipe that no one reads, the program still ends at Escape."""

import array
import os
import tempfile
import time
import unittest

from tests.e2e import layout
from tests.e2e import pitch_track
from tests.e2e import xsession

RATE = 22050


def settled_size(path, timeout):
    """The file's size once it has stopped growing for half a second (the device closed)."""
    last, since = -1, time.monotonic()

    def settled():
        nonlocal last, since
        size = os.path.getsize(path) if os.path.exists(path) else -1
        if size != last:
            last, since = size, time.monotonic()
            return None
        return size if size > 0 and time.monotonic() - since > 0.5 else None
    return xsession.wait_until(settled, timeout, "the sound to play out")


class CurveSoundTest(unittest.TestCase):
    def test_f2_plays_the_drawn_curve_rising_and_only_once_pressed(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        samples_file = os.path.join(scratch.name, "samples.raw")
        server = xsession.XServer()
        self.addCleanup(server.close)
        env = dict(server.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=samples_file)
        program = xsession.Program(server, [xsession.PROGRAM], env=env)
        self.addCleanup(program.kill)
        draw_first_curve(program, server)
        self.assertFalse(os.path.exists(samples_file), "the sound device was opened before the key")

        server.key("F2")
        size = settled_size(samples_file, timeout=20)
        samples = array.array("f")
        with open(samples_file, "rb") as played:
            samples.frombytes(played.read(size - size % 4))
        tones = pitch_track.tones(samples, RATE)
        self.assertEqual(len(tones), 1, f"one curve, one tone: {tones}")
        track = pitch_track.pitches(samples, RATE, *tones[0])
        heard = [round(p) for p in track if p is not None]
        print(f"\n2^(x-1) played for {(tones[0][1] - tones[0][0]) / RATE:.2f} s, pitch by 40 ms (Hz): {heard}")
        self.assertTrue(pitch_track.rises(track), f"the pitch does not rise: {heard}")


def draw_first_curve(program, server):
    for box, text in (("a1", "2"), ("b1", "1")):
        program.click(*layout.centre(box))
        program.after(lambda: server.type(text))
    program.after(lambda: program.click(*layout.centre("button1")))


class NoSoundCardTest(unittest.TestCase):
    def test_f2_without_a_sound_card_is_silent_and_never_blocks(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        # ALSA asked for a card that no machine has: no sound card, whatever this machine holds.
        env = dict(server.env, SDL_AUDIODRIVER="alsa", ALSA_CARD="grafexp-no-such-card")
        program = xsession.Program(server, [xsession.PROGRAM], env=env)
        self.addCleanup(program.kill)
        draw_first_curve(program, server)
        for _ in range(200):
            server.key("F2")
        server.key("Escape")
        self.assertEqual(program.wait_exit(20), 0)
        self.assertEqual(program.stderr, "")


if __name__ == "__main__":
    xsession.main()
