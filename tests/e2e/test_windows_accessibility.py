"""The Windows build read as a Windows screen reader reads it: an MSAA client in another process
under Wine (tests/msaa), after the session that a pupil types (row 1's curve drawn, then an entry
refused in row 2). Each box and button answers with its own name; the dialog's client object is the
accessible model's tree, named in the same order as the Linux window's tree over AT-SPI; the
WinEvents say the focus, the boxes' values, the notice as an alert and the panel as a live region.
A button's default action, as a screen reader's "activate" (and UI Automation's Invoke) calls it,
presses it. F2 plays the same samples as the Linux build's for the same curve.

Run with the system's Python (pyatspi, for the Linux build's tree), the exe as --program, and
--tool msaa_client=... --tool linux=... (the Linux build's grafexp)."""

import array
import os
import tempfile
import time

from tests.e2e import accessibility_session
from tests.e2e import msaa_reading as msaa
from tests.e2e import xsession
from tests.e2e.wine_dialog import WineDialogTestCase, draw_row_one, refuse_row_two

COLOURS = ["roja", "verde", "magenta", "azul marino", "violeta", "verde primavera"]
NOTICE = "Recuerde que debe introducir un valor de b perteneciente a [-3;3]."
# What is said is in words: the formula and the interval as a teacher reads them; values stay as drawn.
SPOKEN_NOTICE = "Recuerde que debe introducir un valor de b perteneciente al intervalo cerrado de menos 3 a 3."
GRAPH = "Gráfico de g de x igual a a elevado a x menos b"
PANEL_SENTENCES = ["La función tiene asíntota horizontal en y = 0.", "La función no tiene ceros.",
                   "La función es creciente."]
SPOKEN_PANEL_SENTENCES = ["La función tiene asíntota horizontal en y igual a 0.", *PANEL_SENTENCES[1:]]
# Row 1's panel after a = 2, b = 1, as the Linux build and the page read it.
ROW_ONE_PANEL = PANEL_SENTENCES + ["La gráfica de la función g(x)=a^(x−b) es un dezplazamiento horizontal de 1 "
                                   "unidades hacia la derecha de f(x)=a^x"]


def box_names():
    return {f"Fila {row}, {part}" for row in range(1, 7) for part in ("base a", "desplazamiento b")}


def button_names():
    return {f"Fila {row}: dibujar o borrar la curva {colour}" for row, colour in enumerate(COLOURS, 1)}


def linux_tree(test):
    """The Linux build's tree over AT-SPI after the same session: [role, name, text] of its window
    and each object below it, in reading order."""
    server = xsession.XServer()
    test.addCleanup(server.close)
    session = accessibility_session.AccessibilitySession(server)
    test.addCleanup(session.close)
    program = xsession.Program(server, [xsession.TOOLS["linux"]], env=session.env)
    test.addCleanup(program.kill)
    xsession.wait_until(lambda: session.read_tree(program.process.pid), 20, "the Linux build's tree")
    program.focus()
    type_the_session(server, program)
    return session.read_tree(program.process.pid)


def type_the_session(server, program):
    draw_row_one(server, program)
    refuse_row_two(server, program)


class ExeAccessibilityTest(WineDialogTestCase):
    def setUp(self):
        super().setUp()
        self.client = xsession.TOOLS["msaa_client"]
        self.lay_out_as_windows_does()

    def test_the_tree_names_each_control_and_says_the_notice_and_the_panel(self):
        program = self.start()
        listener = msaa.EventListener(self.client, self.server.env, seconds=90)
        self.addCleanup(listener.stop)
        windows, before = msaa.read_tree(self.client, self.server.env)
        type_the_session(self.server, program)
        time.sleep(1)
        windows_after, after = msaa.read_tree(self.client, self.server.env)
        self.end(program)
        events = listener.events()

        with self.subTest("each box and button by its own name"):
            boxes = [w.name for w in windows if w.class_name == "Edit" and w.role == msaa.ROLE_TEXT]
            buttons = [w.name for w in windows if w.class_name == "Button" and w.role == msaa.ROLE_PUSHBUTTON]
            self.assertEqual(set(boxes), box_names())
            self.assertEqual(len(boxes), 12)
            self.assertEqual(set(buttons), button_names())
            values = {w.name: w.value for w in windows_after if w.class_name == "Edit"}
            self.assertEqual((values["Fila 1, base a"], values["Fila 1, desplazamiento b"], values["Fila 2, base a"]),
                             ("2", "1", "20"))

        with self.subTest("the tree before the session"):
            self.assertEqual((before[0].role, before[0].name), (msaa.ROLE_DIALOG, xsession.Program.TITLE))
            self.assertIn("F2", before[0].description)
            top = [(n.role, n.name) for n in before if n.depth == 1]
            self.assertEqual(top[:2], [(msaa.ROLE_GRAPHIC, GRAPH),
                                       (msaa.ROLE_STATICTEXT, "Instrucciones")])
            self.assertEqual([name for _, name in top[2:]], [f"Fila {row}" for row in range(1, 7)])
            instructions = next(n for n in before if n.name == "Instrucciones")
            self.assertTrue(instructions.value.startswith("Introduzca un valor de a perteneciente a (0;15]"))
            self.assertTrue(instructions.value.endswith("haga click en mismo botón."), instructions.value)
            row_one = [(n.role, n.name) for n in before[before.index(next(n for n in before if n.name == "Fila 1")) + 1:][:3]]
            self.assertEqual(row_one, [(msaa.ROLE_PUSHBUTTON, "Fila 1: dibujar o borrar la curva roja"),
                                       (msaa.ROLE_TEXT, "Fila 1, base a"), (msaa.ROLE_TEXT, "Fila 1, desplazamiento b")])

        with self.subTest("the tree after it: the graph's curve, the notice and the panel"):
            by_name = {n.name: n for n in after}
            self.assertEqual(by_name[GRAPH].description, "Curvas dibujadas: fila 1, roja.")
            self.assertEqual((by_name["Aviso"].role, by_name["Aviso"].value), (msaa.ROLE_ALERT, NOTICE))
            self.assertEqual(panel_sentences(after), ROW_ONE_PANEL)
            panel = after.index(by_name["Propiedades de la función"])
            spoken = [n.name for n in after[panel + 1:] if n.depth == after[panel].depth + 1]
            self.assertEqual(spoken[:3], SPOKEN_PANEL_SENTENCES)

        with self.subTest("the same names in the same order as the Linux build's tree"):
            linux = linux_tree(self)
            # The Linux panel holds its sentences as its text; here they are its children.
            exe = [n.name for n in after if not (n.depth == 2 and n.role == msaa.ROLE_STATICTEXT)]
            self.assertEqual(exe, [name for _, name, _ in linux])
            linux_text = {name: text for _, name, text in linux}
            self.assertEqual(by_name["Aviso"].value, linux_text["Aviso"])
            self.assertEqual(by_name["Instrucciones"].value, linux_text["Instrucciones"])
            self.assertEqual(linux_text["Propiedades de la función"].splitlines(), ROW_ONE_PANEL)

        with self.subTest("the events a screen reader hears"):
            # Wine hands a client in another process the events of one burst in no fixed order, so
            # what is checked is which were seen.
            focused = {e.name for e in events if e.event == msaa.EVENT_OBJECT_FOCUS and e.class_name in ("Edit", "Button")}
            self.assertLessEqual({"Fila 1, desplazamiento b", "Fila 1: dibujar o borrar la curva roja",
                                  "Fila 2, base a", "Fila 2, desplazamiento b",
                                  "Fila 2: dibujar o borrar la curva verde"}, focused)
            values = [(e.name, e.value) for e in events if e.event == msaa.EVENT_OBJECT_VALUECHANGE]
            self.assertIn(("Fila 1, base a", "2"), values)
            self.assertIn(("Fila 2, base a", "20"), values)
            alerts = [e for e in events if e.event == msaa.EVENT_SYSTEM_ALERT]
            self.assertEqual([(e.role, e.name, e.value) for e in alerts], [(msaa.ROLE_ALERT, "Aviso", NOTICE)],
                             "one alert, when the entry was refused")
            self.assertEqual(alerts[0].description, SPOKEN_NOTICE, "the alert's description says the notice too")
            live = [e for e in events if e.event == msaa.EVENT_OBJECT_LIVEREGIONCHANGED]
            self.assertEqual(len(live), 1, "the panel changes once, when row 1's curve is drawn")
            self.assertEqual(live[0].name, "Propiedades de la función")
            self.assertEqual(live[0].value, " ".join(ROW_ONE_PANEL))

    def test_the_panel_says_only_what_the_last_shown_row_left_standing(self):
        """Row 2's panel (b = 0: three sentences) is drawn over row 1's (six lines) in a fresh frame:
        row 1's last lines are covered, not heard."""
        program = self.start()
        draw_row_one(self.server, program)
        self.server.key("Tab")
        self.server.type("3")
        self.server.key("Tab")
        self.server.type("0")
        self.server.key("Tab")
        program.after(lambda: self.server.key("space"))
        _, nodes = msaa.read_tree(self.client, self.server.env)
        self.end(program)
        panel = next(n for n in nodes if n.name == "Propiedades de la función")
        self.assertEqual(panel.value, " ".join(PANEL_SENTENCES))

    def test_a_button_pressed_through_its_object_draws_its_curve(self):
        program = self.start()
        self.server.type("2")
        self.server.key("Tab")
        program.after(lambda: self.server.type("1"))
        before = program.frame
        program.after(lambda: msaa.press(self.client, self.server.env, "Fila 1: dibujar o borrar la curva roja"))
        self.assertIsNotNone(before.differences(program.frame))
        _, nodes = msaa.read_tree(self.client, self.server.env)
        self.end(program)
        by_name = {n.name: n for n in nodes}
        self.assertEqual(by_name[GRAPH].description, "Curvas dibujadas: fila 1, roja.")
        self.assertIn("Propiedades de la función", by_name)


class ExePanelInWinesOwnFaceTest(WineDialogTestCase):
    """Wine's own dialog face, narrower than Windows', ends the panel's lines well before the
    exponents that the paint places after them: the panel still reads as the Linux build's."""

    def test_the_panel_reads_its_four_sentences(self):
        program = self.start()
        draw_row_one(self.server, program)
        _, nodes = msaa.read_tree(xsession.TOOLS["msaa_client"], self.server.env)
        self.end(program)
        self.assertEqual(panel_sentences(nodes), ROW_ONE_PANEL)


def panel_sentences(nodes):
    """The sentences below the panel's node, in reading order, as the panel shows them."""
    panel = next(i for i, n in enumerate(nodes) if n.name == "Propiedades de la función")
    return [n.value for n in nodes[panel + 1:] if n.depth == nodes[panel].depth + 1]


class ExeCurveSoundTest(WineDialogTestCase):
    def test_f2_plays_the_same_samples_as_the_linux_build(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        exe_file = os.path.join(scratch.name, "exe.raw")
        linux_file = os.path.join(scratch.name, "linux.raw")
        self.lay_out_as_windows_does()
        program = self.start(env=dict(self.server.env, GRAFEXP_CURVE_SOUND_CAPTURE="Z:" + exe_file.replace("/", "\\")))
        draw_row_one(self.server, program)
        self.server.key("F2")
        exe = xsession.wait_until(lambda: read_samples(exe_file), 30, "the exe's samples")
        self.end(program)

        server = xsession.XServer()
        self.addCleanup(server.close)
        linux = xsession.Program(server, [xsession.TOOLS["linux"]],
                                 env=dict(server.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=linux_file))
        self.addCleanup(linux.kill)
        linux.focus()
        draw_row_one(server, linux)
        server.key("F2")
        played = xsession.wait_until(lambda: settled_samples(linux_file, len(exe)), 30, "the Linux build's samples")

        self.assertGreater(len(exe), 22050, "a curve sounds for more than a second")
        differing = next((i for i, (a, b) in enumerate(zip(exe, played)) if a != b), None)
        if differing is not None:
            around = slice(max(0, differing - 2), differing + 3)
            self.fail(f"the samples differ first at {differing}: the exe's {exe[around].tolist()}, "
                      f"the Linux build's {played[around].tolist()}")
        self.assertFalse(any(played[len(exe):]), "the Linux build played more than the exe")


def read_samples(path):
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return None
    time.sleep(0.2)
    samples = array.array("f")
    with open(path, "rb") as file:
        data = file.read()
    samples.frombytes(data[:len(data) - len(data) % 4])
    return samples


def settled_samples(path, at_least):
    """The samples that the disk device wrote, once they cover `at_least` samples."""
    samples = read_samples(path)
    return samples if samples is not None and len(samples) >= at_least else None


if __name__ == "__main__":
    xsession.main()
