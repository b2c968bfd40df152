"""Low vision on the Linux desktop. With GTK's high-contrast theme asked for (GTK_THEME, as the
desktop's settings give it to GTK programs) the window draws its high-contrast picture: the graph's
fill and text in the theme's pair, and each of six curves, read back from the screen, at least
4.5:1 against the fill, at least 20 apart from every other in CIEDE2000, and at least two pixels
across in every row and column it crosses. Any other theme leaves the picture pixel for pixel as it
is. PortalTest gives the program a private session bus with a settings portal on it: the window
follows the portal's contrast preference (and its dark style) from after its first frame, and each
change of it while it runs. XSettingsTest runs an XSETTINGS manager beside the window (xsettingsd,
as a desktop's settings daemon would): the window follows the GTK theme it names while it runs,
through a change of its settings, a new manager and the manager's end. Ctrl+plus, Ctrl+minus and Ctrl+0 step the window's whole factor and
back, and reach no box."""

import os
import signal
import subprocess
import tempfile
import unittest

from tests.e2e import colours, layout, xsession
from tests.e2e.message_bus import MessageBus

CLIENT = (281, 479)
GRAPH_ROWS = range(4, 220)
# Six curves that cross different parts of the graph: a rising 2^(x-b) for four shifts, a falling
# one and a steeper one.
ENTRIES = [("2", "-2"), ("2", "0"), ("2", "2"), ("0,5", "0"), ("3", "1"), ("0,5", "-2")]
MINIMUM_CONTRAST = 4.5
MINIMUM_APART = 20


def start(test, environment=None, **screen):
    server = xsession.XServer(**screen)
    test.addCleanup(server.close)
    env = {key: value for key, value in server.env.items() if key not in ("GTK_THEME", "GDK_SCALE")}
    env.update(environment or {})
    program = xsession.Program(server, [xsession.PROGRAM], env=env)
    test.addCleanup(program.kill)
    return server, program


def draw_six_curves(server, program):
    for row, (a, b) in enumerate(ENTRIES, start=1):
        for box, text in ((f"a{row}", a), (f"b{row}", b)):
            program.click(*layout.centre(box))
            program.after(lambda: server.type(text))
        program.after(lambda: program.click(*layout.centre(f"button{row}")))
    return program.frame


def each_curve_alone(program):
    """With all six rows shown, each row's curve with no other over it: row 6 first, then 5 to 1."""
    def press(row):
        return program.after(lambda: program.click(*layout.centre(f"button{row}")))
    for row in range(1, 6):
        press(row)
    alone = {6: program.frame}
    for row in range(5, 0, -1):
        press(row)
        alone[row] = press(row + 1)
    return alone


def check_six_curves(test, program, frame, name, fill, foreground):
    """check_curves with each curve drawn alone by clicking the program's buttons."""
    return check_curves(test, frame, lambda: each_curve_alone(program), name, fill, foreground)


def check_curves(test, frame, frames_alone, name, fill, foreground):
    """With six curves drawn in `frame` on `fill`: six curve colours, each (in its frame of
    `frames_alone()`, row to frame) at least 4.5:1 against the fill and two pixels across, and every
    two of them and the foreground at least 20 apart. Prints the table measured, and gives the
    curves' colours."""
    curves = colours.curve_colours(frame, GRAPH_ROWS, fill, foreground)
    print(f"\n{name}: fill {colours.hex_colour(fill)}")
    test.assertEqual(len(curves), 6, f"not six curve colours: {[colours.hex_colour(c) for c in curves]}")
    alone = frames_alone()
    for row in range(1, 7):
        rgb = colours.curve_colours(alone[row], GRAPH_ROWS, fill, foreground)[0]
        ratio = colours.contrast(rgb, fill)
        across = colours.narrowest_crossing(alone[row], rgb, GRAPH_ROWS)
        test.assertIn(rgb, curves)
        print(f"  {colours.hex_colour(rgb)} {ratio:.2f}:1, at least {across} pixels across")
        test.assertGreaterEqual(ratio, MINIMUM_CONTRAST)
        test.assertGreaterEqual(min(across), 2, f"{colours.hex_colour(rgb)} is one pixel wide somewhere")
    apart, first, second = colours.closest_pair(curves + [foreground])
    print(f"  closest: {colours.hex_colour(first)} and {colours.hex_colour(second)}, {apart:.1f}")
    test.assertGreaterEqual(apart, MINIMUM_APART)
    return curves


class ContrastTest(unittest.TestCase):
    def test_the_high_contrast_themes_draw_curves_a_pupil_can_tell_apart(self):
        for theme, fill, foreground in (("HighContrast", (255, 255, 255), (0, 0, 0)),
                                        ("HighContrastInverse", (0, 0, 0), (255, 255, 255))):
            with self.subTest(theme):
                server, program = start(self, {"GTK_THEME": theme})
                frame = draw_six_curves(server, program)
                xsession.keep_picture(frame, "linux-" + theme)
                measured_fill = frame.pixel(20, 150)
                self.assertEqual(measured_fill, fill, "the graph's fill is not the theme's")
                title = colours.colour_counts(frame.crop(10, 6, 50, 16), range(16))
                self.assertIn(foreground, title, "the title is not in the theme's foreground")
                check_six_curves(self, program, frame, theme, fill, foreground)

    def test_any_other_theme_leaves_the_picture_as_it_is(self):
        server, program = start(self)
        normal = draw_six_curves(server, program)
        xsession.keep_picture(normal, "linux-normal")
        server, program = start(self, {"GTK_THEME": "Adwaita:dark"})
        self.assertIsNone(draw_six_curves(server, program).differences(normal))


class SettingsManager:
    """xsettingsd on `server`, publishing the GTK theme `theme` until told another or stopped."""

    def __init__(self, server, theme):
        self.folder = tempfile.TemporaryDirectory()
        self.config = os.path.join(self.folder.name, "xsettingsd.conf")
        self._write(theme)
        self.process = subprocess.Popen(["xsettingsd", "-c", self.config], env=server.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self._wait_for("Took ownership")

    def _write(self, theme):
        with open(self.config, "w") as out:
            out.write(f'Net/ThemeName "{theme}"\n')

    def _wait_for(self, words):
        for line in self.process.stderr:
            if words in line:
                return
        raise AssertionError(f"xsettingsd ended before saying {words!r}")

    def publish(self, theme):
        self._write(theme)
        self.process.send_signal(signal.SIGHUP)
        self._wait_for("Loaded")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self.process.stderr.close()
        self.folder.cleanup()


FACE = (40, 240)  # a pixel of the dialog's face, beside the instructions
NORMAL_FACE = (212, 208, 200)


class PortalTest(unittest.TestCase):
    def test_the_window_follows_the_portals_contrast_while_it_runs(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        env = {key: value for key, value in server.env.items() if key not in ("GTK_THEME", "GDK_SCALE")}
        bus = MessageBus(env)
        self.addCleanup(bus.close)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        portal = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "fake_portal.py"), "1"],
                                  env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (portal.kill(), portal.wait(), portal.stdin.close(), portal.stdout.close()))
        self.assertEqual(portal.stdout.readline().strip(), "ready")
        program = xsession.Program(server, [xsession.PROGRAM], env=env)
        self.addCleanup(program.kill)
        # Last an XSETTINGS manager names the high-contrast theme: the portal's high contrast (white on
        # black) still comes first, and the theme's black on white shows only where the portal asks for none.
        for command, face in ((None, (255, 255, 255)), ("color-scheme 1", (0, 0, 0)), ("contrast 0", NORMAL_FACE),
                              ("contrast 1", (0, 0, 0)), ("xsettings HighContrast", (0, 0, 0)),
                              ("contrast 0", (255, 255, 255)), ("contrast 1", (0, 0, 0))):
            with self.subTest(command=command, face=face):
                if command and command.startswith("xsettings"):
                    manager = SettingsManager(server, command.split()[1])
                    self.addCleanup(manager.stop)
                elif command:
                    portal.stdin.write(command + "\n")
                    portal.stdin.flush()
                    self.assertEqual(portal.stdout.readline().strip(), "changed")
                xsession.wait_until(lambda: program.client().pixel(*FACE) == face, 10, f"the face to be {face}")


class XSettingsTest(unittest.TestCase):
    def test_the_window_follows_the_theme_that_xsettings_names_while_it_runs(self):
        # The high-contrast picture as GTK_THEME asks for it, which a manager's other theme does not change.
        high_server = xsession.XServer()
        self.addCleanup(high_server.close)
        self.addCleanup(SettingsManager(high_server, "Adwaita").stop)
        high_program = xsession.Program(high_server, [xsession.PROGRAM], env=dict(high_server.env, GTK_THEME="HighContrast"))
        self.addCleanup(high_program.kill)
        high = draw_six_curves(high_server, high_program)
        self.assertEqual(high.pixel(*FACE), (255, 255, 255), "GTK_THEME did not decide alone")
        server = xsession.XServer()
        self.addCleanup(server.close)
        manager = SettingsManager(server, "Adwaita")
        self.addCleanup(manager.stop)
        env = {key: value for key, value in server.env.items()
               if key not in ("GTK_THEME", "GDK_SCALE", "DBUS_SESSION_BUS_ADDRESS")}
        program = xsession.Program(server, [xsession.PROGRAM], env=env)
        self.addCleanup(program.kill)
        normal = draw_six_curves(server, program)
        self.assertIsNotNone(normal.differences(high), "the normal theme drew the high-contrast picture")

        def shows(picture, name):
            xsession.wait_until(lambda: program.client().differences(picture) is None, 10, f"the {name} picture")

        for step, picture, name in (("publish HighContrast", high, "high-contrast"),
                                    ("publish Adwaita", normal, "normal"),
                                    ("stop the manager", normal, "normal"),
                                    ("start a manager of HighContrast", high, "high-contrast"),
                                    ("stop the manager", normal, "normal")):
            with self.subTest(step):
                if step.startswith("publish"):
                    manager.publish(step.split()[-1])
                elif step.startswith("stop"):
                    manager.stop()
                else:
                    manager = SettingsManager(server, "HighContrast")
                    self.addCleanup(manager.stop)
                shows(picture, name)


class ZoomTest(unittest.TestCase):
    def test_ctrl_plus_minus_and_0_step_the_factor_within_the_screen_and_reach_no_box(self):
        server, program = start(self, width=1920, height=1600, dpi=96)
        program.click(*layout.centre("a1"))
        program.after(lambda: server.type("2"))
        typed = program.frame
        steps = [("ctrl+plus", 2), ("ctrl+plus", 3), ("ctrl+plus", 3), ("ctrl+minus", 2), ("ctrl+0", 1),
                 ("ctrl+minus", 1), ("ctrl+KP_Add", 2), ("ctrl+KP_Subtract", 1)]
        for key, factor in steps:
            with self.subTest(key=key, factor=factor):
                server.key(key)
                size = xsession.wait_until(
                    lambda: (lambda g: g[2:] if g[2:] == (CLIENT[0] * factor, CLIENT[1] * factor) else None)(
                        server.geometry(program.window)), 10, f"a window of factor {factor}")
                print(f"\n{key}: {size[0]} x {size[1]}", end="")
        program.width, program.height = CLIENT
        self.assertIsNone(program.wait_for_stable_frame().differences(typed), "a zoom key reached the box")


if __name__ == "__main__":
    xsession.main()
