"""The page heard through a real screen reader, as a blind pupil hears it: Orca with its speech
server (tests/e2e/screen_reader.py) reading Chromium or Firefox ESR, each showing its window in a
private X session with a window manager, the page opened as by a double-click on its file and used
from the keyboard alone (xdotool, as the pupil's keys). At load Orca says the dialog and its
focused box and no alert; each typed digit is echoed, each box and button named on Tab, the
panel's sentences said once and in order, the notice said, formulas in words.
"""

import argparse
import os
import sys
import unittest
from pathlib import Path

from tests.e2e import screen_reader
from tests.web import engines

PAGE_DIR = None
ENGINE = "chromium"
CAPTION = "Grafiquemos funciones de la forma:"
# Chromium's own interface in the page's language, so that it offers no translation (an alert of its own).
CHROMIUM_FLAGS = ["--force-renderer-accessibility", "--lang=es", "--disable-features=Translate"]


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server, self.session, self.reader = screen_reader.listen(self)
        saved = dict(os.environ)
        os.environ.update(self.reader.env, DISPLAY=self.server.display)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(saved)))
        flags = {"extra_flags": CHROMIUM_FLAGS} if ENGINE == "chromium" else {}
        self.browser = engines.driver(ENGINE).Browser(
            headless=False, start_url=(Path(PAGE_DIR) / "grafexp.html").as_uri(), **flags)
        self.addCleanup(self.browser.close)

    def test_the_lesson_is_heard_right_at_every_step(self):
        said = self.reader.wait_for(screen_reader.named("Fila 1, base a"), 30, "the focused box named at load")
        self.browser.wait_for("window.grafexp && window.grafexp.frameCount > 0")
        said = self.reader.wait_quiet(first=0)
        with self.subTest(step="load"):
            self.assertTrue(screen_reader.named(CAPTION)(said), said)
            # Nothing of the dialog but itself, its row and its box: no alert (of its own: the
            # browser may offer a translation in one), no notice, no panel.
            page_alerts = [utterance for utterance in said if utterance.strip(" .") == "alerta" or "Recuerde" in utterance
                           or "Propiedades" in utterance or "La función" in utterance]
            self.assertFalse(page_alerts, said)
            screen_reader.check_words(self, said)
        screen_reader.hear_the_lesson(self, self.reader, self.server.key)


def main():
    global PAGE_DIR, ENGINE
    ENGINE = engines.take_engine_argument(sys.argv)
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    args, rest = parser.parse_known_args()
    PAGE_DIR = args.page_dir
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
