"""A real screen reader listening in a private desktop session: Orca, speaking through
speech-dispatcher and espeak-ng, on an XServer with a window manager and an AccessibilitySession.

Everything is the test's own: a home folder holding speech-dispatcher's configuration (Spanish,
espeak-ng, its sound sent to ALSA's file device writing to /dev/null, as a machine without a sound
card needs: without a device the speech server blocks Orca on its second utterance) and Orca's
preferences folder. Orca's debug file is the oracle of what the pupil hears: every string it hands
to the speech server is logged there as "SPEECH OUTPUT: '...'", and `spoken()` reads them in order.
Everything started here is stopped with the session, by its process group.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from tests.e2e import accessibility_session
from tests.e2e import xsession

SYSTEM_PYTHON = "/usr/bin/python3"  # the Python that Debian's GObject bindings are for

SPEECHD_CONFIG = """\
AudioOutputMethod "alsa"
DefaultModule espeak-ng
DefaultLanguage "es"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
Timeout 30
"""

# Every sound goes to a file device that writes to /dev/null: no sound card is needed.
ASOUNDRC = """\
pcm.!default {
  type file
  slave.pcm "null"
  file "/dev/null"
  format "raw"
}
"""

# Orca opens its debug file with Python's default buffering, which writes it out in blocks of 8 KB:
# the test reads each step as it is spoken, so the file is made to write out every line.
CUSTOMIZATIONS = """\
from orca import debug
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)
"""

# An utterance may span lines (a panel of several sentences); Orca ends its log line with the voice
# it speaks in, a dictionary or "voice=NAME", or with nothing after the closing quote.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\[?\{[^\n]*\}\]?| voice=\w+)?$", re.MULTILINE | re.DOTALL)


class ScreenReader:
    """Orca in `session` (an accessibility_session.AccessibilitySession), with its speech server."""

    def __init__(self, server, session):
        self.process = self.speech = self.window_manager = None
        self.home = tempfile.mkdtemp(prefix="grafexp-orca-")
        try:
            self._start(server, session)
        except BaseException:
            self.close()
            raise

    def _start(self, server, session):
        config = os.path.join(self.home, ".config", "speech-dispatcher")
        os.makedirs(config)
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONFIG)
        with open(os.path.join(self.home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write(ASOUNDRC)
        self.preferences = os.path.join(self.home, "orca")
        os.makedirs(self.preferences)
        with open(os.path.join(self.preferences, "orca-customizations.py"), "w") as customizations:
            customizations.write(CUSTOMIZATIONS)
        self.log_path = os.path.join(self.home, "orca-debug.out")
        self.env = dict(session.env, HOME=self.home, LANG="es_AR.UTF-8", LANGUAGE="es", LC_ALL="es_AR.UTF-8",
                        AT_SPI_BUS_ADDRESS=session.bus_address)
        self.window_manager = xsession.WindowManager(server)
        session.set_switch("ScreenReaderEnabled", True)
        # Started here rather than by Orca's client library, which would start it as a daemon of its own.
        self.speech = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--log-dir", self.home], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        socket = os.path.join(session.runtime, "speech-dispatcher", "speechd.sock")
        xsession.wait_until(lambda: os.path.exists(socket), 20, "the speech server to listen")
        # Never with --replace, which kills every other Orca of the user: tests run side by side.
        self.process = subprocess.Popen(
            ["orca", "-u", self.preferences, "--debug-file", self.log_path], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        # Orca is listening once it has said that it is on. It ends at once, with status 1, where
        # another Orca of the same user runs (it looks for one by name): say so rather than wait.
        self.position = 0
        xsession.wait_until(self._spoken_while_running, 60, "Orca to start speaking")
        self.mark()

    def _log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        """Starts a new step: `spoken()` then gives what was said after this point only."""
        self.position = len(self._log())

    def _spoken_while_running(self):
        if self.process.poll() is not None:
            raise AssertionError(f"Orca ended at start with status {self.process.returncode}: is another Orca "
                                 "of this user running? (pgrep -u $(id -u) -x orca)")
        return self.spoken()

    def spoken(self):
        """What Orca sent to speech since the last mark, one utterance a string, in order."""
        return [" ".join(said.split()) for said in SPOKEN.findall(self._log()[self.position:])]

    def wait_quiet(self, first=3.0, settle=0.8, timeout=15):
        """What was said since the mark: once Orca has begun to speak (or has said nothing for
        `first` seconds), and has then said nothing new for `settle` seconds."""
        start = time.monotonic()
        deadline = start + timeout
        last, quiet_since = len(self._log()), time.monotonic()
        while time.monotonic() < deadline:
            size = len(self._log())
            if size != last:
                last, quiet_since = size, time.monotonic()
            elif time.monotonic() - quiet_since >= settle and (self.spoken() or time.monotonic() - start >= first):
                break
            time.sleep(0.05)
        return self.spoken()

    def wait_for(self, wanted, timeout=15, what="the screen reader to say it"):
        """What was said since the mark, once `wanted(said)` holds of it."""
        return xsession.wait_until(lambda: (lambda said: said if wanted(said) else None)(self.spoken()),
                                   timeout, what)

    def close(self):
        for process in (self.process, self.speech):
            if process is None:
                continue
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=5)
            except ProcessLookupError:
                pass
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if self.window_manager:
            self.window_manager.stop()
        shutil.rmtree(self.home, ignore_errors=True)


def listen(test):
    """An X server, its accessibility session and Orca listening in it, for `test`, stopped with it:
    (server, session, reader)."""
    server = xsession.XServer()
    test.addCleanup(server.close)
    session = accessibility_session.AccessibilitySession(server)
    test.addCleanup(session.close)
    reader = ScreenReader(server, session)
    test.addCleanup(reader.close)
    return server, session, reader


# The lesson a blind pupil does alone, and what they must hear at each step: (the key pressed, what
# must be said, a check of everything said at that step). The panel's sentences and the notice come
# in words, formulas and intervals read as a teacher reads them.
PANEL_SENTENCES = [
    "La función tiene asíntota horizontal en y igual a 0.",
    "La función no tiene ceros.",
    "La función es creciente.",
    "La gráfica de la función g de x igual a a elevado a x menos b es un dezplazamiento horizontal de 1 unidades "
    "hacia la derecha de f de x igual a a elevado a x",
]
NOTICE_WORDS = "Recuerde que debe introducir un valor de a perteneciente al intervalo abierto en 0 y cerrado en 15."


def echoed(character):
    return lambda said: character in said


def named(name):
    return lambda said: any(name in utterance for utterance in said)


def panel_once_in_order(said):
    heard = " ".join(said)
    places = [heard.find(sentence) for sentence in PANEL_SENTENCES]
    return all(place >= 0 and heard.count(sentence) == 1 for place, sentence in zip(places, PANEL_SENTENCES)) \
        and places == sorted(places)


LESSON = [
    ("2", "the typed digit echoed", echoed("2")),
    ("Tab", "the b box named", named("Fila 1, desplazamiento b")),
    ("1", "the typed digit echoed", echoed("1")),
    ("Tab", "the button named", named("Fila 1: dibujar o borrar la curva roja")),
    ("space", "the panel's sentences, once and in order", panel_once_in_order),
    ("Tab", "row 2's a box named", named("Fila 2, base a")),
    ("Tab", "row 2's b box named", named("Fila 2, desplazamiento b")),
    ("Tab", "row 2's button named", named("Fila 2: dibujar o borrar la curva verde")),
    ("Tab", "row 3's a box named", named("Fila 3, base a")),
    ("0", "the typed digit echoed", echoed("0")),
    ("Tab", "row 3's b box named", named("Fila 3, desplazamiento b")),
    ("2", "the typed digit echoed", echoed("2")),
    ("Tab", "row 3's button named", named("Fila 3: dibujar o borrar la curva magenta")),
    ("space", "the notice spoken", named(NOTICE_WORDS)),
]

# Orca's words for what a pupil must never hear: an alert with nothing in it, and notation read as
# punctuation.
EMPTY = {"alerta", "en blanco"}


def check_words(test, said):
    """What no step may say: an empty alert, a formula's signs."""
    test.assertFalse([utterance for utterance in said if utterance.strip(" .") in EMPTY], said)
    test.assertFalse([utterance for utterance in said if "^" in utterance or "(x)" in utterance], said)


def hear_the_lesson(test, reader, press, step_timeout=10):
    """Does the lesson with `press(key)`, checking at each step (a subtest each) what Orca said;
    returns the transcript, [(key, said)]."""
    transcript = []
    for key, what, heard in LESSON:
        reader.mark()
        press(key)
        with test.subTest(step=len(transcript) + 1, key=key, wanted=what):
            try:
                reader.wait_for(heard, step_timeout, what)
            finally:
                said = reader.wait_quiet(first=0, settle=0.5)
                transcript.append((key, said))
            test.assertTrue(heard(said), said)
            check_words(test, said)
    return transcript
