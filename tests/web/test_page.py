"""The web page in headless Chromium or Firefox ESR, given a person's input by the session player
(page_fixture.py): pointer events on the canvas, text typed into the page's text input, keys.

SameFrameTest plays one session (entries typed into several rows, a mistake taken back with
Backspace, the rows' buttons clicked, an entry out of range with its reminder notice, a second click
that erases a curve) on the page and on the native program's headless host, and compares the frame
on the canvas with the native frame byte for byte after each click.

MouseTest compares the same way a double click on a word and the right button's menu.

TypingTest compares the same way what reaches an entry box through the page's text input: a
composed character (a dead key or an input method), keys that type, the clipboard's keys.

InputMethodTest composes words as an on-screen keyboard does and taps other boxes meanwhile;
CompositionTest taps another box before the browser ends a composition.

PasteMenuTest chooses Pegar in an entry box's menu after the system clipboard changed behind the
page's back.

FocusTest clicks beside the dialog and leaves the window: the dialog goes inactive as a desktop
dialog does (its caret goes, keys are not its own) and comes back with a click.

OfflineTest opens the single file from file:// with the network cut off and draws 2^(x-1).
SiteTest serves the folder version over HTTP and shows the program's first frame.
FolderFromFileTest opens the folder version from file://, where Chromium cannot fetch the module: the
page then says to open grafexp.html instead.
EndingTest ends the program with Escape, and starts it again from the page's button.
SwipeTest swipes sideways over the margin beside the canvas of a page with history, on a touch screen.
"""

import functools
import http.server
import threading
import unittest
from pathlib import Path

from tests.e2e import layout
from tests.web import engines, page_fixture, page_session
from tests.web.page_fixture import (Page, actions, assert_same_frames, chord, click, click_at, first_difference, key,
                                    native_frame, tap, type_into)

RED = (255, 0, 0)

# The session, cut where the frames are compared: after each click of a row's button.
SESSION = [
    ("row 1 shown", type_into("a1", "3") + key("Backspace") + [("text", "2")] + type_into("b1", "1") + click("button1")),
    ("row 2 shown", type_into("a2", "1/2") + type_into("b2", "-1,5") + click("button2")),
    ("row 3 refused", type_into("a3", "0") + type_into("b3", "2") + click("button3")),
    ("row 1 erased", click("button1")),
]


class SameFrameTest(unittest.TestCase):
    def test_the_page_shows_the_native_frame_after_each_click(self):
        for ratio in (1, 2):
            with self.subTest(device_pixel_ratio=ratio):
                page = Page(device_pixel_ratio=ratio)
                self.addCleanup(page.close)
                # The screen's own ratio, as the page was opened with it: none of the player's.
                self.assertEqual(page.browser.evaluate("devicePixelRatio"), ratio)
                frames = assert_same_frames(self, page, SESSION)
                # Each click changed the picture, so the frames compared were not all the same one.
                self.assertEqual(len(set(frames)), len(frames))


class MouseTest(unittest.TestCase):
    """The right button and double clicks reach the program as they do on Linux: a double click
    selects the word under the pointer, and the right button opens the entry box's menu."""

    def test_a_double_click_and_the_right_button_do_what_they_do_on_linux(self):
        x, y = layout.centre("a1")
        # Away from where the box was clicked to type, so that the double click's first press is a
        # first press: presses at one place within the double-click time count on.
        word_x = x - 10
        double_click = click_at(word_x, y) + actions(f"down {word_x} {y} 2", f"up {word_x} {y}")
        # Text on the system clipboard, so that the menu's Pegar is not greyed natively either (the
        # page never greys it where the browser can read the clipboard).
        steps = [
            ("word replaced", [("clipboard", "1")] + type_into("a1", "ab cd") + double_click + [("text", "Z")]),
            ("menu open", actions(f"move {x} {y}", f"right-down {x} {y}", f"right-up {x} {y}")),
        ]
        page = Page()
        self.addCleanup(page.close)
        assert_same_frames(self, page, steps)


class TypingTest(unittest.TestCase):
    CASES = [
        ("composed", type_into("a1", "1") + actions("compose-start", "compose ´", "compose-end é", "compose-start",
                                                    "compose ¨", "compose ü", "compose-end ü")),
        ("typing keys", click("a1") + actions("type-key 7", "type-key 5") + key("Backspace")),
        ("copied and pasted", type_into("a1", "2,5") + chord("shift", "Home") + chord("control", "C") + click("a2")
         + chord("control", "V") + chord("control", "V")),
        ("cut and pasted", type_into("b1", "-3") + chord("shift", "Home") + chord("control", "X") + click("b4")
         + chord("control", "V")),
    ]

    def test_what_the_text_input_types_is_what_the_native_program_gets(self):
        for name, session in self.CASES:
            with self.subTest(name):
                page = Page()
                self.addCleanup(page.close)
                self.assertTrue(page.browser.evaluate("grafexp.textInput"))
                page.play(session)
                shown = page.frame()
                expected = native_frame(session)
                self.assertTrue(shown == expected, f"{name}: " + first_difference(expected, shown, 281))
                self.assertNotEqual(shown, native_frame([]), f"{name}: nothing was typed")

    def test_the_text_input_has_the_focus_over_the_entry_box_that_has_it(self):
        """What brings up a tablet's on-screen keyboard: the page's text input focused while, and
        only while, an entry box has the focus, and lying over that box (on a screen of 1.5 screen
        pixels a page pixel, where a frame pixel is not a page pixel)."""
        page = Page(device_pixel_ratio=1.5)
        self.addCleanup(page.close)
        focused = "document.activeElement === document.getElementById('typing')"
        for name, session in (("a2", click("a2")), ("button1", click("button1")), ("b6", click("b6")),
                              ("a6 after Shift+Tab", chord("shift", "Tab")), ("b6 after Tab", key("Tab"))):
            with self.subTest(name):
                page.play(session)
                # After a key the page hands its focus on over two frames (a screen reader hears it so).
                page.browser.after_two_frames()
                entry = name != "button1"
                self.assertEqual(page.browser.evaluate("grafexp.textInput"), entry)
                self.assertEqual(page.browser.evaluate(focused), entry)
                if entry:
                    box = page.browser.evaluate(
                        "(() => { const r = document.getElementById('typing').getBoundingClientRect();"
                        " return [r.left, r.top, r.right, r.bottom]; })()")
                    left, top, x_scale, y_scale = page.browser.evaluate(page_session.PLACE)[:4]
                    frame_box = [(box[0] - left) / x_scale, (box[1] - top) / y_scale,
                                 (box[2] - left) / x_scale, (box[3] - top) / y_scale]
                    self.assertTrue(layout.inside(frame_box, name.split()[0]), f"the text input lies at {frame_box}")


class InputMethodTest(unittest.TestCase):
    """An on-screen keyboard that keeps a word composing (as Android's do): the box shows the word as
    it goes, and a tap elsewhere leaves it in the box that had it before the tap moves the focus.
    Chromium's alone: only its DevTools protocol composes as an input method does."""

    STEPS = [
        ("a1 composing 2", tap("a1") + actions("compose-start", "compose 2")),
        ("b1 tapped", tap("b1")),
        ("b1 composing q, then qu", actions("compose-start", "compose q", "compose qu")),
        ("b1 committed as que", actions("compose-end que")),
        ("a2 composing 1", tap("a2") + actions("compose-start", "compose 1")),
        ("row 1's button tapped", tap("button1")),
    ]

    def test_a_composing_word_shows_in_its_box_and_stays_there_when_another_is_tapped(self):
        if page_fixture.ENGINE != "chromium":
            self.skipTest("only Chromium's DevTools can compose as an input method does")
        page = Page()
        self.addCleanup(page.close)
        assert_same_frames(self, page, self.STEPS)


class CompositionTest(unittest.TestCase):
    def test_a_composition_that_the_browser_ends_only_after_a_tap_stays_in_its_box(self):
        """As an Android keyboard does: the word is committed (and corrected) only when the tap has
        already blurred the text input; the box that had it keeps what it showed."""
        page = Page()
        self.addCleanup(page.close)
        # The composition's events as the browser gives them, the last one after the tap: no
        # session's composition ends after the press that left it.
        composition = ("(kind, data) => document.getElementById('typing')"
                       ".dispatchEvent(new CompositionEvent(kind, { data }))")
        page.play(click("a1"))
        page.browser.evaluate(f"(({composition})('compositionstart', ''), ({composition})('compositionupdate', 'q'))")
        page.play(click("b1"))
        page.browser.evaluate(f"({composition})('compositionend', 'que')")
        shown = page.frame()
        expected = native_frame(click("a1") + [("text", "q")] + click("b1"))
        self.assertTrue(shown == expected, first_difference(expected, shown, 281))


class PasteMenuTest(unittest.TestCase):
    """The entry box's menu pastes what the system clipboard holds when Pegar is clicked, though the
    page never saw it (copied in another program) or last saw something else (an earlier Ctrl+V)."""

    def test_pegar_pastes_what_the_system_clipboard_holds_now(self):
        x, y = layout.centre("a1")
        # Pegar, the fourth item, four rows below Deshacer, on the menu that opens at the press.
        pegar = (x + 26, y + 73)
        menu = click("a1") + actions(f"move {x} {y}", f"right-down {x} {y}", f"right-up {x} {y}")
        for name, earlier_paste in (("copied elsewhere", None), ("after a paste of other text", "0,5")):
            with self.subTest(name):
                page = Page()
                self.addCleanup(page.close)
                # Ctrl+V of what another program copied: the page hears of that text alone.
                before = [("clipboard", earlier_paste)] + click("b1") + chord("control", "V") if earlier_paste else []
                # The clipboard's new text, copied in another program: the page is not told.
                session = before + [("clipboard", "-2")] + menu
                page.play(session + click_at(*pegar))
                page.browser.wait_for("grafexp.idle")
                shown = page.frame()
                self.assertTrue(shown == native_frame(session + click_at(*pegar)), f"{name}: Pegar did not paste -2")
                self.assertNotEqual(shown, native_frame(session), "nothing was pasted")


class FocusTest(unittest.TestCase):
    """The dialog is active while it has the page's keyboard, as a desktop dialog while its window
    has it: a click beside it or another window takes the caret away and the keys with it, and a
    click on it gives both back."""

    CASES = [
        ("a click on the page's margin", "(() => 0)()", lambda browser: browser.click(3, 3)),
        ("another window", "dispatchEvent(new Event('blur'))", None),
        ("the page's focus on its licence", "document.querySelector('footer summary').focus()", lambda browser: None),
    ]

    def test_the_keyboard_leaves_the_dialog_with_its_caret_and_comes_back_with_a_click(self):
        for name, leave, leave_by_input in self.CASES:
            with self.subTest(name):
                if page_fixture.ENGINE == "firefox" and leave_by_input and "focus" in leave:
                    self.skipTest("headless Firefox's window never has the focus, so no focus event comes")
                page = Page()
                self.addCleanup(page.close)
                typed = type_into("a1", "2")
                page.play(typed)
                # The keyboard leaves as the page's own content or another window takes it, not by
                # the dialog's input; and the 5 typed meanwhile goes to the browser as it is, past
                # the player, which sends no key while it knows the dialog is without the keyboard.
                page.browser.evaluate(leave)
                if leave_by_input:
                    leave_by_input(page.browser)
                page.browser.press("5")
                shown = page.frame()
                self.assertTrue(shown == native_frame(typed + actions("blur")),
                                f"{name}: the dialog still looks active, or the 5 reached it")
                if not leave_by_input:
                    page.browser.evaluate("dispatchEvent(new Event('focus'))")
                    back = actions("focus")
                else:
                    back = actions("focus") + click("b1")
                    page.play(click("b1"))
                page.play([("text", "7")])
                self.assertTrue(page.frame() == native_frame(typed + actions("blur") + back + [("text", "7")]),
                                f"{name}: the dialog did not come back as it was")


class OfflineTest(unittest.TestCase):
    def test_the_single_file_draws_a_curve_from_file_offline(self):
        page = Page()
        self.addCleanup(page.close)
        page.play(type_into("a1", "2") + type_into("b1", "1") + click("button1"))
        frame = page.frame()
        # 2^(x - 1) x 18 pixels above the axis (row 162) at 25 pixels a unit from column 140:
        # x = 0 is 9 pixels up, x = 1 is 18 and x = 2 is 36.
        for column, row in ((140, 153), (165, 144), (190, 126)):
            self.assertEqual(page.pixel(frame, column, row), RED, f"curve at ({column}, {row})")
        self.assertEqual(page.browser.evaluate("document.title"), "Grafiquemos funciones de la forma:")
        self.assertEqual(page.browser.evaluate("performance.getEntriesByType('resource').map(r => r.name)"), [],
                         "the page fetched something")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SiteTest(unittest.TestCase):
    def test_the_folder_version_served_over_http_shows_the_first_frame(self):
        handler = functools.partial(QuietHandler, directory=str(Path(page_fixture.PAGE_DIR) / "site"))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        page = Page(f"http://localhost:{server.server_address[1]}/", offline=False)
        self.addCleanup(page.close)
        self.assertTrue(page.frame() == native_frame([]), "the first frame differs from the native one")


class FolderFromFileTest(unittest.TestCase):
    """Chromium keeps a file from fetching its neighbour, the module; Firefox lets it."""

    def test_the_folder_version_opened_as_a_file_says_to_open_the_single_file_or_runs(self):
        browser = engines.driver(page_fixture.ENGINE).Browser()
        self.addCleanup(browser.close)
        browser.navigate((Path(page_fixture.PAGE_DIR) / "site" / "index.html").as_uri())
        outcome = browser.wait_for("(() => { const p = document.getElementById('needs-server');"
                                   " return grafexp.frameCount > 0 ? 'runs' : !p.hidden && p.innerText; })()")
        if page_fixture.ENGINE == "chromium":
            self.assertIn("abra el archivo grafexp.html", " ".join(outcome.split()))
        self.assertTrue(browser.evaluate("document.getElementById('failed').hidden"))
        self.assertTrue(browser.evaluate("document.getElementById('loading').hidden"))


class EndingTest(unittest.TestCase):
    def test_escape_ends_the_program_and_the_button_starts_it_again(self):
        page = Page()
        self.addCleanup(page.close)
        page.play(type_into("a1", "2") + key("Escape"))
        self.assertTrue(page.browser.evaluate("grafexp.ended"))
        self.assertEqual(page.browser.evaluate("document.getElementById('ended').innerText.trim()"),
                         "El programa ha terminado.\n\nVolver a empezar")
        self.assertFalse(page.browser.evaluate("grafexp.textInput"))
        # The button is a real one: a click on it, where the page shows it, starts a new run.
        x, y = page.browser.evaluate("(() => { const r = document.getElementById('restart').getBoundingClientRect();"
                                     " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        page.browser.click(x, y)
        page.browser.wait_for("grafexp.runs === 2 && !grafexp.ended && grafexp.frameCount > 0")
        self.assertTrue(page.frame() == native_frame([]), "the new run does not start as the program does")
        self.assertTrue(page.browser.evaluate("grafexp.textInput"))


class SwipeTest(unittest.TestCase):
    def test_a_sideways_swipe_beside_the_canvas_leaves_the_page_where_it_is(self):
        browser = engines.driver("chromium").Browser()
        self.addCleanup(browser.close)
        browser.navigate("data:text/html,<p>the page before</p>")
        url = page_fixture.page_url()
        browser.navigate(url)
        browser.wait_for("window.grafexp && window.grafexp.frameCount > 0")
        browser.enable_touch()
        left = browser.evaluate("document.getElementById('frame').getBoundingClientRect().left")
        # A finger from the left edge across the margin to the canvas, as a swipe back goes.
        y = 300
        mark = browser.event_mark()
        browser.touch("touchStart", [(5, y)])
        for x in range(5, int(left) - 5, 10):
            browser.touch("touchMove", [(x, y)])
        browser.touch("touchEnd", [])
        # A swipe back starts loading the page before within moments of the finger's lift.
        with self.assertRaises(engines.driver("chromium").BrowserError, msg="the swipe went back a page"):
            browser.wait_event("Page.frameStartedLoading", mark, timeout=2)
        self.assertEqual(browser.evaluate("location.href"), url)
        self.assertTrue(browser.evaluate("grafexp.frameCount > 0 && !grafexp.ended"))


if __name__ == "__main__":
    page_fixture.main()
