"""The program heard through a real screen reader, as a blind pupil hears it: Orca with its speech
server in a private session with a window manager (screen_reader.py), its debug file read as the
record of what it said at each step of the lesson. The window and its focused box are announced at
start and whenever the window gets the keyboard back; each typed digit is echoed, each box and
button named on Tab, the panel's sentences said once and in order, the notice said, formulas in
words; Orca's own commands reach it through the keys the program passes on, and do not reach the
dialog.
"""

import subprocess
import unittest

from tests.e2e import screen_reader
from tests.e2e import xsession

CAPTION = xsession.Program.TITLE
OTHER_WINDOW = ("import gi; gi.require_version('Gtk', '3.0'); from gi.repository import Gtk; "
                "window = Gtk.Window(title='Otra ventana'); window.show_all(); Gtk.main()")


class LinuxWindowTest(unittest.TestCase):
    def setUp(self):
        self.server, self.session, self.reader = screen_reader.listen(self)
        self.program = xsession.Program(self.server, [xsession.PROGRAM], env=self.session.env)
        self.addCleanup(self.program.kill)

    def hear_start(self):
        said = self.reader.wait_for(screen_reader.named("Fila 1, base a"), 15, "the first box named")
        self.assertTrue(screen_reader.named(CAPTION)(said), said)
        return said

    def test_the_lesson_is_heard_right_at_every_step(self):
        start = self.hear_start()
        with self.subTest(step="start"):
            screen_reader.check_words(self, start)
        transcript = screen_reader.hear_the_lesson(self, self.reader, self.server.key)
        self.assertEqual(len(transcript), len(screen_reader.LESSON))

    def test_the_window_and_its_box_are_announced_when_it_gets_the_keyboard_back(self):
        self.hear_start()
        # Another window that the screen reader reads (a GTK one) takes the keyboard, then gives it back.
        other = subprocess.Popen([screen_reader.SYSTEM_PYTHON, "-c", OTHER_WINDOW], env=self.reader.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (other.kill(), other.wait()))
        self.server.xdotool("windowactivate", "--sync", self.server.find_window("Otra ventana", 20))
        self.reader.wait_quiet(first=1)
        self.reader.mark()
        self.server.xdotool("windowactivate", "--sync", self.program.window)
        said = self.reader.wait_for(screen_reader.named("Fila 1, base a"), 15, "the box announced again")
        self.assertTrue(screen_reader.named(CAPTION)(said), said)

    def test_the_screen_readers_own_commands_reach_it_and_not_the_dialog(self):
        self.hear_start()
        before = self.program.wait_for_stable_frame()
        self.reader.mark()
        # Where am I (the keypad's Enter in Orca's desktop layout): Orca says where the focus is.
        self.server.key("KP_Enter")
        self.reader.wait_for(screen_reader.named("Fila 1, base a"), 15, "where the focus is")
        # Learn mode (Orca's key and H), left with Escape: Orca takes all three keys. Had the dialog
        # seen them, "h" would be in the box, and Escape would have ended the program.
        self.reader.mark()
        self.server.key("Insert+h")
        self.reader.wait_quiet(first=5)
        self.assertTrue(self.reader.spoken(), "learn mode said nothing")
        self.server.key("Escape")
        self.reader.wait_quiet(first=3)
        self.assertIsNone(self.program.process.poll(), "Escape reached the dialog")
        self.assertIsNone(before.differences(self.program.wait_for_stable_frame()))

if __name__ == "__main__":
    xsession.main()
