"""The page read over AT-SPI, as Orca reads it: Chromium with its accessibility on
(--force-renderer-accessibility) in an X server of its own (Xvfb), on a private D-Bus session with
at-spi2-core's accessibility bus, read with pyatspi. The dialog's tree there is the one of the
DevTools tests: at start, and after a curve is drawn from the keyboard, the controls are named, in
order, the focus is where the dialog's is, and the panel, the graph and the notice say what the
paint shows.
"""

import argparse
import json
import os
import subprocess
import sys
import time
import unittest
from pathlib import Path

from tests.e2e import xsession
from tests.e2e.message_bus import MessageBus
from tests.web import cdp

HERE = Path(__file__).resolve().parent

PAGE_DIR = None
CAPTION = "Grafiquemos funciones de la forma:"
SYSTEM_PYTHON = "/usr/bin/python3"  # the Python that Debian's pyatspi is for
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    """A private D-Bus session with the accessibility bus on it, switched on as a screen reader
    switches it on, and its registry running, so that applications started on it register."""

    def __init__(self, display):
        self.session_bus = MessageBus()
        self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.session_bus.address, DISPLAY=display)
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                              "variant:boolean:true"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                raise AssertionError("the accessibility bus did not start")
            time.sleep(0.1)
        self.read_dialog()  # starts the registry

    def read_dialog(self):
        result = subprocess.run([SYSTEM_PYTHON, str(HERE / "atspi_read.py"), CAPTION], env=self.env,
                                capture_output=True, text=True, timeout=60, check=True)
        return json.loads(result.stdout)

    def close(self):
        self.launcher.terminate()
        self.launcher.wait(timeout=10)
        self.session_bus.close()


class AtspiTest(unittest.TestCase):
    def setUp(self):
        self.x = xsession.XServer()
        self.addCleanup(self.x.close)
        self.bus = AccessibilityBus(self.x.display)
        self.addCleanup(self.bus.close)
        saved = dict(os.environ)
        os.environ.update(self.bus.env)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(saved)))
        self.browser = cdp.Browser(headless=False, extra_flags=["--force-renderer-accessibility",
                                                                "--disable-features=Translate"])
        self.addCleanup(self.browser.close)
        self.browser.navigate((Path(PAGE_DIR) / "grafexp.html").as_uri())
        self.browser.wait_for("window.grafexp && window.grafexp.frameCount > 0")

    def read(self, wanted):
        """The dialog over AT-SPI once `wanted(rows)` holds of it (the bridge sends changes on its own time)."""
        deadline = time.monotonic() + 20
        while True:
            try:
                rows = self.bus.read_dialog()
            except subprocess.CalledProcessError as failure:
                if time.monotonic() > deadline:
                    raise AssertionError(f"pyatspi could not read the page: {failure.stderr}") from failure
                rows = []
            if rows and wanted(rows) or time.monotonic() > deadline:
                return rows
            time.sleep(0.2)

    @staticmethod
    def named(rows, role):
        return [name for _, row_role, name, _, _ in rows if row_role == role]

    @staticmethod
    def focused(rows):
        return [(role, name, text) for _, role, name, text, focused in rows if focused]

    @staticmethod
    def text_within(rows, role):
        """The texts of the nodes under the first node of `role` (its own holds only their places)."""
        start = next((index for index, row in enumerate(rows) if row[1] == role), None)
        if start is None:
            return ""
        depth = rows[start][0]
        inside = []
        for row in rows[start + 1:]:
            if row[0] <= depth:
                break
            inside.append(row[3].replace("\ufffc", "").strip())
        return " ".join(dict.fromkeys(text for text in inside if text))

    def test_the_dialog_over_atspi_at_start_and_with_a_curve(self):
        rows = self.read(lambda rows: self.focused(rows))
        buttons = self.named(rows, "push button")
        entries = self.named(rows, "entry")
        self.assertEqual(len(buttons), 6)
        self.assertEqual(buttons[0], "Fila 1: dibujar o borrar la curva roja")
        self.assertEqual(entries[:2], ["Fila 1, base a", "Fila 1, desplazamiento b"])
        self.assertEqual(len(entries), 12)
        self.assertEqual(self.focused(rows), [("entry", "Fila 1, base a", "")])
        self.assertIn("Gráfico de g de x igual a a elevado a x menos b. No hay curvas dibujadas.", self.named(rows, "image"))

        self.browser.insert_text("2")
        self.browser.press("Tab")
        self.browser.insert_text("1")
        self.browser.press("Tab")
        self.browser.press(" ")
        # The panel and the graph's description reach the bus in events of their own: wait for both.
        rows = self.read(lambda rows: "creciente" in self.text_within(rows, "status bar")
                         and any("Curvas dibujadas" in name for name in self.named(rows, "image")))
        self.assertEqual(self.focused(rows), [("push button", "Fila 1: dibujar o borrar la curva roja", "")])
        status = self.text_within(rows, "status bar")
        self.assertIn("La función es creciente.", status)
        self.assertIn("g de x igual a a elevado a x menos b es un dezplazamiento horizontal de 1 unidades hacia la derecha",
                      status)
        self.assertIn("Gráfico de g de x igual a a elevado a x menos b. Curvas dibujadas: fila 1, roja.",
                      self.named(rows, "image"))
        self.assertEqual([text for _, role, name, text, _ in rows if name == "Fila 1, desplazamiento b"], ["1"])


def main():
    global PAGE_DIR
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    args, rest = parser.parse_known_args()
    PAGE_DIR = args.page_dir
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
