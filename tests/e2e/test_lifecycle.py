"""The program's window as the desktop sees it, and every way of ending the program: its title,
size and place; Escape, the window manager's close request and Alt+F4 each end it with exit code 0
at once; without a display it says why in one line and fails."""

import os
import subprocess
import time
import unittest

from tests.e2e import xsession

CLIENT_WIDTH, CLIENT_HEIGHT = 281, 479
# A person expects the window gone at once; the limit is generous so that a loaded machine passes.
EXIT_LIMIT_SECONDS = 5


class WindowTest(unittest.TestCase):
    def test_title_size_and_place(self):
        with xsession.XServer() as server:
            program = xsession.Program(server, [xsession.PROGRAM])
            self.addCleanup(program.kill)
            self.assertEqual(server.xdotool("getwindowname", program.window).strip(), xsession.Program.TITLE)
            self.assertEqual((program.x, program.y, program.width, program.height),
                             (0, 0, CLIENT_WIDTH, CLIENT_HEIGHT))


class EndingTest(unittest.TestCase):
    def close_request(self, server, program):
        tool = xsession.TOOLS["send_close_request"]
        subprocess.run([tool, program.window], env=server.env, check=True)

    def test_each_way_of_closing_ends_with_exit_code_0(self):
        ways = {
            "Escape": lambda server, program: server.key("Escape"),
            "the close box": self.close_request,
            "Alt+F4": lambda server, program: server.key("alt+F4"),
        }
        for name, close in ways.items():
            with self.subTest(name), xsession.XServer() as server:
                program = xsession.Program(server, [xsession.PROGRAM])
                self.addCleanup(program.kill)
                started = time.monotonic()
                close(server, program)
                code = program.wait_exit(EXIT_LIMIT_SECONDS)
                print(f"{name}: ended in {time.monotonic() - started:.3f} s")
                self.assertEqual(code, 0)
                self.assertEqual(program.stderr, "")


class NoDisplayTest(unittest.TestCase):
    def test_one_line_on_stderr_and_a_failure(self):
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        cases = {"no DISPLAY": environment, "a DISPLAY that is not there": dict(environment, DISPLAY=":999")}
        for name, env in cases.items():
            with self.subTest(name):
                result = subprocess.run([xsession.PROGRAM], env=env, capture_output=True, text=True,
                                        timeout=30)
                self.assertNotEqual(result.returncode, 0)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(result.stderr.endswith("\n") and lines[0].strip(), result.stderr)


if __name__ == "__main__":
    xsession.main()
