"""Sessions (the session language, tests/support_session/) played by the native headless host and
by the page in one browser engine, the frames compared after every step.

SessionCasesTest replays every case kept in tests/session/cases/: the shortest sessions that showed
a fault the storms or the fuzzer found, and a few that hold the language's paths together.

DifferentialStormTest runs a short differential storm (differential_storm.py): three seeds of 300
steps each. A difference fails the test with the session shrunk, and saves it to the build's
storm-cases folder for tests/session/cases/.

Usage: test_sessions.py --page-dir <the web build's web/> --headless-session <web_headless_session>
       [--engine chromium|firefox] [suite]
"""

import sys
import unittest
from pathlib import Path

from tests.support_session import session_language
from tests.web import differential_storm, page_fixture, page_session

HERE = Path(__file__).resolve().parent

CASES = HERE.parent / "session" / "cases"
PAGE_URL = None
HEADLESS_SESSION = None
ENGINE = "chromium"
SAVE = None


class SessionCasesTest(unittest.TestCase):
    def test_every_kept_case_shows_the_native_frame_after_every_step(self):
        cases = sorted(CASES.glob("*.session"))
        self.assertTrue(cases, f"no case in {CASES}")
        with page_session.player(ENGINE, PAGE_URL) as player:
            for case in cases:
                with self.subTest(case.name):
                    actions = page_session.read(case)
                    self.assertIsNone(session_language.replay_problem(actions))
                    native = differential_storm.native_run(HEADLESS_SESSION, actions)
                    found = differential_storm.first_difference(player, actions, native)
                    self.assertIsNone(found, found and f"step {found.step + 1}: {found.detail}")


class DifferentialStormTest(unittest.TestCase):
    def test_three_seeded_sessions_give_the_native_frames(self):
        differed = differential_storm.storm(ENGINE, PAGE_URL, HEADLESS_SESSION, [1, 2, 3], 300, 1, SAVE, True)
        self.assertEqual(differed, 0, "see the shrunk sessions above")


def main():
    global PAGE_URL, HEADLESS_SESSION, ENGINE, SAVE
    rest = page_fixture.parse_arguments()
    ENGINE, HEADLESS_SESSION = page_fixture.ENGINE, page_fixture.HEADLESS_SESSION
    PAGE_URL = page_fixture.page_url()
    SAVE = str(Path(HEADLESS_SESSION).parent / "storm-cases")
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
