"""The program on the desktop's accessibility bus, read as a screen reader reads it, with pyatspi.

With a session whose accessibility is on (accessibility_session.py), the application is found with
its frame, buttons and fields by their names; what the keyboard types is read back from the fields,
with the events a screen reader needs arriving in order; a button's action draws its curve and the
properties panel's text reaches the bus; a refused entry's notice appears. Without a bus, and with
the desktop's accessibility off, the program runs as before and prints nothing; without a bus it
does not even load its accessibility module. When the accessibility bus is restarted, the program
is read on the new one.
"""

import os
import unittest

from tests.e2e import accessibility_session
from tests.e2e import layout
from tests.e2e import xsession

MODULE = "grafexp-accessibility.so"  # the bridge's module, with ATK and GLib


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def module_loaded(program):
    with open(f"/proc/{program.process.pid}/maps") as maps:
        return MODULE in maps.read()


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        yield child
        yield from descendants(child)


class BusReadingTest(unittest.TestCase):
    """One session with accessibility on and a listener of its events; the program started afresh
    in it for each case. pyatspi keeps its first bus for the process, so the session is the class's."""

    EVENTS = ("object:state-changed:focused", "object:state-changed:showing", "object:text-changed:insert",
              "object:text-changed:delete", "object:text-caret-moved", "object:children-changed")

    @classmethod
    def setUpClass(cls):
        cls.server = xsession.XServer()
        cls.addClassCleanup(cls.server.close)
        cls.session = accessibility_session.AccessibilitySession(cls.server)
        cls.addClassCleanup(cls.session.close)
        cls.pyatspi = cls.session.reader()
        cls.events = []
        cls.pyatspi.Registry.registerEventListener(cls.record, *cls.EVENTS)

    @classmethod
    def record(cls, event):
        detail = event.any_data if isinstance(event.any_data, str) else event.detail1
        cls.events.append((event.type, event.source.name, detail))

    def setUp(self):
        self.program = xsession.Program(self.server, [xsession.PROGRAM], env=self.session.env)
        self.addCleanup(self.program.kill)
        self.application = self.wait(lambda: accessibility_session.find_application(
            self.pyatspi, "grafexp", process=self.program.process.pid), "the application")
        self.frame = self.application.getChildAtIndex(0)
        self.events.clear()

    def wait(self, condition, what, timeout=20):
        """Polls `condition` while this process's GLib main context delivers the bus's events."""
        from gi.repository import GLib

        def pumped():
            while GLib.MainContext.default().iteration(False):
                pass
            return condition()
        return xsession.wait_until(pumped, timeout, what)

    def named(self, role, name):
        return self.wait(lambda: next((a for a in descendants(self.frame)
                                       if a.getRole() == role and a.name == name), None),
                         f"a {role} named {name!r}")

    def field(self, name):
        return self.named(self.pyatspi.ROLE_ENTRY, name)

    def type_keys(self, *keys):
        self.program.focus()
        for key in keys:
            if len(key) == 1:
                self.server.type(key)
            else:
                self.server.key(key)

    def test_the_dialog_is_listed_with_its_buttons_fields_and_labels(self):
        pyatspi = self.pyatspi
        self.assertEqual(self.application.getRole(), pyatspi.ROLE_APPLICATION)
        self.assertEqual((self.frame.getRole(), self.frame.name),
                         (pyatspi.ROLE_FRAME, xsession.Program.TITLE))
        everything = list(descendants(self.frame))
        buttons = [a.name for a in everything if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        fields = [a.name for a in everything if a.getRole() == pyatspi.ROLE_ENTRY]
        self.assertEqual(len(buttons), 6, buttons)
        self.assertEqual(len(fields), 12, fields)
        for row in range(1, 7):
            self.assertTrue(any(name.startswith(f"Fila {row}:") for name in buttons), buttons)
            self.assertIn(f"Fila {row}, base a", fields)
            self.assertIn(f"Fila {row}, desplazamiento b", fields)
        button = self.named(pyatspi.ROLE_PUSH_BUTTON, buttons[0]).queryAction()
        self.assertEqual((button.nActions, button.getName(0)), (1, "click"))
        graph = next(a for a in everything if a.getRole() == pyatspi.ROLE_IMAGE)
        self.assertTrue(graph.queryImage().imageDescription)
        instructions = next(a for a in everything if a.getRole() == pyatspi.ROLE_LABEL)
        self.assertIn("(0;15]", text_of(instructions))
        extents = self.field("Fila 1, base a").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertTrue(self.program.x <= extents.x < self.program.x + self.program.width, extents)

    def test_typing_is_read_back_with_its_events_in_order(self):
        a_box, b_box = self.field("Fila 1, base a"), self.field("Fila 1, desplazamiento b")
        self.wait(lambda: a_box.getState().contains(self.pyatspi.STATE_FOCUSED), "the a box to have the focus")
        self.events.clear()
        self.type_keys("2", "Tab", "1")
        self.wait(lambda: text_of(b_box) == "1" and len(self.events) >= 6, "the b box to read 1")
        self.assertEqual(text_of(a_box), "2")
        wanted = [("object:text-changed:insert", "Fila 1, base a", "2"),
                  ("object:text-caret-moved", "Fila 1, base a", 1),
                  ("object:state-changed:focused", "Fila 1, base a", 0),
                  ("object:state-changed:focused", "Fila 1, desplazamiento b", 1),
                  ("object:text-changed:insert", "Fila 1, desplazamiento b", "1"),
                  ("object:text-caret-moved", "Fila 1, desplazamiento b", 1)]
        seen = [event for event in self.events if event in wanted]
        self.assertEqual(seen, wanted, self.events)

    def test_the_buttons_action_draws_the_curve_and_the_panel_reaches_the_bus(self):
        self.type_keys("2", "Tab", "1")
        self.wait(lambda: text_of(self.field("Fila 1, desplazamiento b")) == "1", "the b box to read 1")
        before = self.program.wait_for_stable_frame()
        button = next(a for a in descendants(self.frame)
                      if a.getRole() == self.pyatspi.ROLE_PUSH_BUTTON and a.name.startswith("Fila 1:"))
        self.assertTrue(button.queryAction().doAction(0))
        after = self.program.wait_for_stable_frame(unlike=before)
        self.assertIsNotNone(before.differences(after))
        panel = self.wait(lambda: next((a for a in descendants(self.frame)
                                        if a.getRole() == self.pyatspi.ROLE_NOTIFICATION and "Propiedades" in a.name),
                                       None), "the panel")
        self.wait(lambda: "creciente" in text_of(panel), "the panel to say the function is increasing")
        # A screen reader says a notification's description when it is shown.
        self.assertIn("La función es creciente.", panel.description.splitlines())
        self.wait(lambda: ("object:state-changed:showing", panel.name, 1) in self.events, "the panel to be announced")

    def test_a_refused_entry_set_through_the_bus_shows_its_notice(self):
        a_box = self.field("Fila 1, base a")
        self.field("Fila 1, desplazamiento b").queryEditableText().setTextContents("1")
        a_box.queryEditableText().setTextContents("20")
        self.wait(lambda: text_of(a_box) == "20", "the a box to read 20")
        caret = a_box.queryText()
        self.assertTrue(caret.setCaretOffset(1))
        self.wait(lambda: a_box.queryText().caretOffset == 1, "the caret to move")
        button = next(a for a in descendants(self.frame)
                      if a.getRole() == self.pyatspi.ROLE_PUSH_BUTTON and a.name.startswith("Fila 1:"))
        button.queryAction().doAction(0)
        notice = self.wait(lambda: next((a for a in descendants(self.frame)
                                         if a.getRole() == self.pyatspi.ROLE_NOTIFICATION and a.name == "Aviso"),
                                        None), "the notice")
        self.assertIn("(0;15]", text_of(notice))
        self.wait(lambda: ("object:state-changed:showing", "Aviso", 1) in self.events, "the notice to be announced")


def run_typing_and_end(test, server, env):
    """Starts the program, types into it and ends it with Escape; whether it loaded its module."""
    program = xsession.Program(server, [xsession.PROGRAM], env=env)
    test.addCleanup(program.kill)
    program.focus()
    program.after(lambda: server.type("2"))
    loaded = module_loaded(program)
    server.key("Escape")
    test.assertEqual(program.wait_exit(10), 0)
    test.assertEqual(program.stderr, "")
    return loaded


class NoBusTest(unittest.TestCase):
    def test_without_any_bus_it_runs_prints_nothing_and_never_loads_its_module(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        env = dict(server.env)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE"):
            env.pop(name, None)
        self.assertFalse(run_typing_and_end(self, server, env))


class SwitchOffTest(unittest.TestCase):
    def test_with_accessibility_off_it_stays_off_the_bus_until_a_screen_reader_turns_it_on(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        session = accessibility_session.AccessibilitySession(server, enabled=False)
        self.addCleanup(session.close)
        pyatspi = session.reader()
        program = xsession.Program(server, [xsession.PROGRAM], env=session.env)
        self.addCleanup(program.kill)
        with self.assertRaises(AssertionError):
            accessibility_session.find_application(pyatspi, "grafexp", timeout=3)
        self.assertFalse(module_loaded(program))
        session.set_switch("ScreenReaderEnabled", True)
        accessibility_session.find_application(pyatspi, "grafexp")
        program.focus()
        server.key("Escape")
        self.assertEqual(program.wait_exit(10), 0)
        self.assertEqual(program.stderr, "")


class NoSessionBusTest(unittest.TestCase):
    def test_the_bus_named_in_the_environment_is_found_without_a_session_bus(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        session = accessibility_session.AccessibilitySession(server)
        self.addCleanup(session.close)
        env = dict(session.env, AT_SPI_BUS_ADDRESS=session.bus_address)
        env.pop("DBUS_SESSION_BUS_ADDRESS")
        pyatspi = session.reader()
        program = xsession.Program(server, [xsession.PROGRAM], env=env)
        self.addCleanup(program.kill)
        accessibility_session.find_application(pyatspi, "grafexp")
        program.focus()
        server.key("Escape")
        self.assertEqual(program.wait_exit(10), 0)
        self.assertEqual(program.stderr, "")


class BusRestartTest(unittest.TestCase):
    def test_after_the_bus_is_restarted_the_program_is_read_on_the_new_one(self):
        server = xsession.XServer()
        self.addCleanup(server.close)
        session = accessibility_session.AccessibilitySession(server)
        self.addCleanup(session.close)
        program = xsession.Program(server, [xsession.PROGRAM], env=session.env)
        self.addCleanup(program.kill)
        before = session.read_tree(program.process.pid)
        self.assertIsNotNone(before, "the program is not on the first bus")
        session.restart_bus()
        self.assertEqual(session.read_tree(program.process.pid), before)
        program.click(*layout.centre("a1"))
        program.after(lambda: server.type("2"))
        self.assertIn(["entry", "Fila 1, base a", "2"], session.read_tree(program.process.pid))
        server.key("Escape")
        self.assertEqual(program.wait_exit(10), 0)
        self.assertEqual(program.stderr, "")


if __name__ == "__main__":
    xsession.main()
