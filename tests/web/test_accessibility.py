"""The page to a screen reader, read through Chromium's accessibility tree (DevTools protocol).

ScreenReaderTest drives one session through the tree alone, as a screen reader drives it: row 1's
boxes and button found by their accessible names, focused and typed into, the button activated,
then row 3 given an entry out of range. After each step the canvas holds the native program's
frame, byte for byte (the same steps given to the native program as the keys that do the same),
the focused node is the control with its name and text, and the live region and the alert carry
the panel's sentences and the notice, in the words a synthesiser says right; no alert is there
while no notice is drawn.

TabStopsTest walks the tab stops with Tab: each stop is a named control with its text, in the
dialog's order, and Tab wraps inside the dialog; F8 leaves it for the page, and Shift+Tab comes
back.

AxeTest runs axe-core over the page at start, with a curve and with the notice: no violations.

ZoomTest shows that at each browser zoom the focused control is scrolled into view.
"""

import os
import unittest
from pathlib import Path

from tests.web import ax_tree
from tests.web import page_fixture
from tests.web.ax_tree import AxTree

HERE = Path(__file__).resolve().parent

AXE = Path(os.environ.get("GRAFEXP_AXE_CORE", HERE / "axe" / "node_modules" / "axe-core" / "axe.min.js"))

TAB = page_fixture.key("Tab")
SPACE = page_fixture.key("Space")

ROW1_PANEL = ["La función tiene asíntota horizontal en y igual a 0.", "La función no tiene ceros.",
              "La función es creciente.",
              "La gráfica de la función g de x igual a a elevado a x menos b es un dezplazamiento horizontal de 1 "
              "unidades hacia la derecha de f de x igual a a elevado a x"]
A_NOTICE = "Recuerde que debe introducir un valor de a perteneciente al intervalo abierto en 0 y cerrado en 15."

# The steps of the session: what is done through the tree, the same steps as the native program's
# keys, and what the tree then says: the focused node (role, name, value), the live region's and
# the alert's texts, and the graph's name.
GRAPH = "Gráfico de g de x igual a a elevado a x menos b. "
STEPS = [
    ("start", [], [], ("textbox", "Fila 1, base a", ""), [], "", GRAPH + "No hay curvas dibujadas."),
    ("a of row 1 typed", [("focus", "textbox", "Fila 1, base a"), ("type", "2")], [("text", "2")],
     ("textbox", "Fila 1, base a", "2"), [], "", GRAPH + "No hay curvas dibujadas."),
    ("b of row 1 typed", [("focus", "textbox", "Fila 1, desplazamiento b"), ("type", "1")], TAB + [("text", "1")],
     ("textbox", "Fila 1, desplazamiento b", "1"), [], "", GRAPH + "No hay curvas dibujadas."),
    ("row 1 drawn", [("focus", "button", "Fila 1: dibujar o borrar la curva roja"),
                     ("activate", "button", "Fila 1: dibujar o borrar la curva roja")], TAB + SPACE,
     ("button", "Fila 1: dibujar o borrar la curva roja", ""), ROW1_PANEL, "",
     GRAPH + "Curvas dibujadas: fila 1, roja."),
    ("row 3 refused", [("focus", "textbox", "Fila 3, base a"), ("type", "0"),
                       ("focus", "textbox", "Fila 3, desplazamiento b"), ("type", "2"),
                       ("focus", "button", "Fila 3: dibujar o borrar la curva magenta"),
                       ("activate", "button", "Fila 3: dibujar o borrar la curva magenta")],
     TAB * 4 + [("text", "0")] + TAB + [("text", "2")] + TAB + SPACE,
     ("button", "Fila 3: dibujar o borrar la curva magenta", ""), ROW1_PANEL, A_NOTICE,
     GRAPH + "Curvas dibujadas: fila 1, roja."),
]


def open_page(device_pixel_ratio=1):
    return page_fixture.Page(device_pixel_ratio=device_pixel_ratio)


def do(browser, action):
    kind = action[0]
    if kind == "type":
        browser.insert_text(action[1])
        return
    node = AxTree(browser).one(action[1], action[2])
    (ax_tree.focus if kind == "focus" else ax_tree.activate)(browser, node)


class ScreenReaderTest(unittest.TestCase):
    def test_a_session_driven_through_the_tree(self):
        page = open_page()
        self.addCleanup(page.close)
        played = []
        for name, actions, keys, focused, panel, notice, graph in STEPS:
            with self.subTest(step=name):
                for action in actions:
                    do(page.browser, action)
                played += keys
                tree = AxTree(page.browser)
                node = tree.focused()
                self.assertIsNotNone(node)
                self.assertEqual((tree.role(node), tree.name(node), tree.value(node)), focused)
                status = tree.one("status")
                self.assertEqual(tree.text(status), " ".join(panel))
                self.assertEqual([tree.text(alert) for alert in tree.find("alert")], [notice] if notice else [])
                self.assertEqual(tree.name(tree.one("image")), graph)
                shown = page.frame()
                expected = page_fixture.native_frame(played)
                self.assertTrue(shown == expected, f"{name}: the page's frame differs from the native one, "
                                + page_fixture.first_difference(expected, shown, 281))

    def test_the_typing_field_is_the_focused_box_with_its_text(self):
        page = open_page()
        self.addCleanup(page.close)
        do(page.browser, ("focus", "textbox", "Fila 2, base a"))
        do(page.browser, ("type", "1/2"))
        page.browser.press("ArrowLeft")
        tree = AxTree(page.browser)
        boxes = tree.find("textbox", "Fila 2, base a")
        self.assertEqual(len(boxes), 1, "the box is found once, where the focus is")
        self.assertTrue(tree.prop(boxes[0], "focused"))
        self.assertEqual(tree.value(boxes[0]), "1/2")
        # The caret that the screen reader reads from is the box's: one character back from the end.
        caret = page.browser.evaluate("[document.activeElement.id, document.activeElement.selectionStart]")
        self.assertEqual(caret, ["typing", 2])
        # No textbox in the tree is ever without a name.
        self.assertEqual([box for box in tree.find("textbox") if not tree.name(box)], [])
        # Typed at the caret, quotes and backslashes reach the tree as they are.
        do(page.browser, ("type", '"\\'))
        tree = AxTree(page.browser)
        self.assertEqual(tree.value(tree.one("textbox", "Fila 2, base a")), '1/"\\2')
        caret = page.browser.evaluate("[document.activeElement.id, document.activeElement.selectionStart]")
        self.assertEqual(caret, ["typing", 4])


class TabStopsTest(unittest.TestCase):
    ORDER = [name for row in range(1, 7) for name in (
        f"Fila {row}, base a", f"Fila {row}, desplazamiento b",
        f"Fila {row}: dibujar o borrar la curva " + ["roja", "verde", "magenta", "azul marino", "violeta",
                                                    "verde primavera"][row - 1])]

    def test_each_tab_stop_is_a_named_control_and_tab_wraps(self):
        page = open_page()
        self.addCleanup(page.close)
        do(page.browser, ("type", "2"))
        said = []
        for _ in range(len(self.ORDER) + 1):
            tree = AxTree(page.browser)
            node = tree.focused()
            said.append(tree.spoken(node))
            self.assertEqual(tree.name(node), self.ORDER[len(said) - 1] if len(said) <= len(self.ORDER) else self.ORDER[0])
            page.browser.press("Tab")
        self.assertEqual(said[0], "Fila 1, base a, edición, 2")
        self.assertEqual(said[2], "Fila 1: dibujar o borrar la curva roja, botón")
        self.assertEqual(said[-1], said[0], "Tab wraps to the first stop")
        if os.environ.get("GRAFEXP_SAY_TAB_STOPS"):
            print("\n".join(said))

    @staticmethod
    def press_f8(page):
        for kind in ("rawKeyDown", "keyUp"):
            page.browser.send("Input.dispatchKeyEvent", {"type": kind, "key": "F8", "code": "F8",
                                                         "windowsVirtualKeyCode": 0x77})

    def test_f8_leaves_the_dialog_and_shift_tab_comes_back(self):
        page = open_page()
        self.addCleanup(page.close)
        tree = AxTree(page.browser)
        dialog = tree.one("dialog")
        self.assertEqual(tree.name(dialog), "Grafiquemos funciones de la forma:")
        self.assertIn("F8 lleva el foco al resto de la página", tree.field(dialog, "description"))
        self.press_f8(page)
        tree = AxTree(page.browser)
        self.assertEqual(tree.role(tree.focused()), "DisclosureTriangle", "the focus is on the page, after the dialog")
        page.browser.press("Tab", 8)  # Shift+Tab back from the page
        tree = AxTree(page.browser)
        self.assertTrue(tree.name(tree.focused()).startswith("Fila 6"), tree.name(tree.focused()))
        self.press_f8(page)
        frame = page.frame()
        page.browser.press("Tab")
        self.assertEqual(page.frame(), frame, "the page's own Tab does not reach the program")


class AxeTest(unittest.TestCase):
    def violations(self, page):
        page.browser.evaluate(AXE.read_text(encoding="utf-8") + "\n;0")
        return page.browser.evaluate(
            "axe.run(document, {resultTypes: ['violations']}).then((r) => r.violations.map("
            "(v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`))")

    def test_no_violations_at_start_with_a_curve_and_with_the_notice(self):
        self.assertTrue(AXE.exists(), f"{AXE}: run scripts/install-deps.sh")
        page = open_page()
        self.addCleanup(page.close)
        self.assertEqual(self.violations(page), [], "at start")
        for action in STEPS[1][1] + STEPS[2][1] + STEPS[3][1]:
            do(page.browser, action)
        self.assertEqual(self.violations(page), [], "with a curve")
        for action in STEPS[4][1]:
            do(page.browser, action)
        self.assertEqual(self.violations(page), [], "with the notice")


class ZoomTest(unittest.TestCase):
    def test_the_focused_control_is_scrolled_into_view_at_every_zoom(self):
        # A browser zoom of z in an 800 x 600 window: z device pixels a CSS pixel, 1/z of the room.
        for zoom in (1, 1.25, 1.5, 2, 4):
            with self.subTest(zoom=zoom):
                page = open_page(zoom)
                self.addCleanup(page.close)
                width, height = round(800 / zoom), round(600 / zoom)
                page.browser.set_device_metrics(width, height, zoom)
                # The page has taken the new size (its resize and layout done) before the first key.
                page.browser.wait_for(f"innerWidth === {width} && innerHeight === {height}")
                page.browser.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")
                for _ in TabStopsTest.ORDER:
                    page.browser.press("Tab")
                    tree = AxTree(page.browser)
                    name = tree.name(tree.focused())
                    box = page.browser.evaluate(
                        "(() => { const e = document.activeElement; const r = e.getBoundingClientRect();"
                        " return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight]; })()")
                    left, top, right, bottom, width, height = box
                    self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                                    f"{name} at {box}")


if __name__ == "__main__":
    page_fixture.main()
