"""The program ends when the session it runs in ends, and never stays behind: every way a session
ends is repeated over many rounds, side by side, because what goes wrong is a race between the
program's own ending and its display going away. In every round the process must be gone within a
few seconds, with the status and the standard-error text of that way (the table printed gives, for
each way, the rounds of each outcome and the longest time until the process was gone):
- a signal (SIGTERM, SIGINT, SIGHUP) ends it as closing the window does: status 0, nothing written;
- a display that goes away (its server shut down, or the server dropping the program's connection
  as XKillClient does) ends it at once with status 1 and one line that says so;
- a signal followed at once by the display going away may end either way, and no third way;
- under a window manager, the manager's close followed by the display's end gives status 0;
- a signal that the program was started with ignored (nohup) stays ignored.
GRAFEXP_SESSION_END_ROUNDS sets the rounds of each way (20 by default), for a longer run."""

import collections
import os
import re
import signal
import subprocess
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from tests.e2e import layout
from tests.e2e import xsession

ROUNDS = int(os.environ.get("GRAFEXP_SESSION_END_ROUNDS", "20"))
# Each round runs its own X server and program; a few at a time suffice to load the machine.
PARALLEL_ROUNDS = max(2, min(8, os.cpu_count() or 2))
# The program should be gone at once; the limit is generous so that a loaded machine passes.
EXIT_LIMIT_SECONDS = 5

ENDED = "ended as by its close box"
LOST = "lost its display"


def lost_display_line(server):
    return f"{os.path.basename(xsession.PROGRAM)}: lost the connection to X display {server.display}\n"


def outcome(code, stderr, server):
    if (code, stderr) == (0, ""):
        return ENDED
    if (code, stderr) == (1, lost_display_line(server)):
        return LOST
    if code < 0:
        return f"killed by {signal.Signals(-code).name}"
    lines = re.sub(rf"{re.escape(server.display)}\b", ":N", stderr).splitlines()
    return f"status {code}, {len(lines)} lines on stderr, the first {lines[0] if lines else ''!r}"


def process_state(pid):
    """What a process that outlived the limit is doing: its scheduler state (R: running)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        state = "gone"
    return f"left behind in state {state}"


def is_framed(server, window):
    return "=" in server.run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False)


def window_exists(server, window):
    return subprocess.run(["xprop", "-id", window, "WM_NAME"], env=server.env, capture_output=True).returncode == 0


def signal_then_close_display(signal_number, delay):
    def end(server, program):
        program.process.send_signal(signal_number)
        if delay:
            time.sleep(delay)
        server.close()
    return end


def signal_alone(signal_number):
    def end(server, program):
        program.process.send_signal(signal_number)
    return end


def close_display(server, program):
    server.close()


def drop_connection(server, program):
    server.xdotool("windowkill", program.window)


def manager_close_then_display(server, program):
    """The manager's own close (its Alt+F4 binding, which it grabs before the program sees the key),
    then the display's end once the window has gone, as a session ends under a desktop."""
    server.key("alt+F4")
    xsession.wait_until(lambda: not window_exists(server, program.window), 10, "the window to go")
    server.close()


# name, how the session ends, whether a window manager runs, the outcomes each round may have
WAYS = [
    ("SIGTERM, then the display closed at once", signal_then_close_display(signal.SIGTERM, 0), False,
     {ENDED, LOST}),
    ("the display closed alone: server shut down", close_display, False, {LOST}),
    ("the display closed alone: XKillClient", drop_connection, False, {LOST}),
    ("SIGHUP, then the display closed half a second later", signal_then_close_display(signal.SIGHUP, 0.5), False,
     {ENDED}),
    ("SIGTERM, the display kept", signal_alone(signal.SIGTERM), False, {ENDED}),
    ("SIGINT, the display kept", signal_alone(signal.SIGINT), False, {ENDED}),
    ("SIGHUP, the display kept", signal_alone(signal.SIGHUP), False, {ENDED}),
    ("under a window manager: its close, then the display closed", manager_close_then_display, True, {ENDED}),
]


def run_round(end, with_manager):
    """Starts the program on a fresh screen, ends its session with `end`, and says how it went and
    how long it took from the first step of the session's end until the process was gone."""
    with xsession.XServer() as server:
        manager = xsession.WindowManager(server) if with_manager else None
        try:
            try:
                program = xsession.Program(server, [xsession.PROGRAM])
            except AssertionError as failure:
                return f"never shown its window: {failure}", None
            try:
                if manager:
                    xsession.wait_until(lambda: is_framed(server, program.window), 10,
                                        "the manager to frame the window")
                    server.xdotool("windowactivate", "--sync", program.window)
                started = time.monotonic()
                end(server, program)
                try:
                    code = program.process.wait(timeout=EXIT_LIMIT_SECONDS)
                except subprocess.TimeoutExpired:
                    return process_state(program.process.pid), None
                return outcome(code, program.process.stderr.read(), server), time.monotonic() - started
            finally:
                program.kill()
        finally:
            if manager:
                manager.stop()


class SessionEndTest(unittest.TestCase):
    def test_every_way_a_session_ends(self):
        with ThreadPoolExecutor(PARALLEL_ROUNDS) as pool:
            rounds = {name: [pool.submit(run_round, end, with_manager) for _ in range(ROUNDS)]
                      for name, end, with_manager, _ in WAYS}
            rounds = {name: [future.result() for future in futures] for name, futures in rounds.items()}
        results = {name: [result for result, _ in ended] for name, ended in rounds.items()}
        print(f"\n| how the session ended | rounds | {ENDED} | {LOST} | otherwise | longest until gone |")
        print("|---|---|---|---|---|---|")
        for name, _, _, _ in WAYS:
            seen = collections.Counter(results[name])
            others = "; ".join(f"{count}: {result}" for result, count in seen.items() if result not in (ENDED, LOST))
            longest = max((seconds for _, seconds in rounds[name] if seconds is not None), default=None)
            print(f"| {name} | {ROUNDS} | {seen[ENDED]} | {seen[LOST]} | {others or 0} | "
                  f"{'-' if longest is None else f'{longest:.2f} s'} |")
        for name, _, _, expected in WAYS:
            with self.subTest(name):
                unexpected = collections.Counter(result for result in results[name] if result not in expected)
                self.assertFalse(unexpected, "; ".join(f"{count} of {ROUNDS} rounds: {result}"
                                                       for result, count in unexpected.items()))

    def test_a_hangup_it_was_started_to_ignore_changes_nothing(self):
        """Started as nohup starts it, it stays when its terminal hangs up: typing into it after the
        SIGHUP still shows, and SIGTERM still ends it as its close box does."""
        with xsession.XServer() as server:
            program = xsession.Program(server, ["sh", "-c", 'trap "" HUP; exec "$0"', xsession.PROGRAM])
            self.addCleanup(program.kill)
            program.process.send_signal(signal.SIGHUP)
            program.click(*layout.centre("a1"))
            program.after(lambda: server.type("2"))
            self.assertIsNone(program.process.poll(), "the program ended on the hangup")
            self.assertTrue(window_exists(server, program.window))
            program.process.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait_exit(EXIT_LIMIT_SECONDS), 0)
            self.assertEqual(program.stderr, "")


if __name__ == "__main__":
    xsession.main()
