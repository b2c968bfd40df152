"""Each browser driver (cdp.py for Chromium, bidi.py for Firefox: --engine) against a tiny local
page: it launches at a device pixel ratio, navigates file:// and http://localhost, evaluates and
awaits, delivers mouse, touch, keys, text and pastes, takes screenshots, cuts the network off, and
leaves no process or profile behind."""

import http.server
import os
import pathlib
import struct
import threading
import unittest
import sys
import zlib

from tests.web import engines

ENGINE = engines.take_engine_argument(sys.argv)
driver = engines.driver(ENGINE)

PROBE = pathlib.Path(__file__).resolve().parent / "fixtures" / "cdp_probe.html"


def png_pixels(png):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA or RGB PNG, as Chromium writes them."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    position, data, header = 8, b"", None
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        body = png[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
        position += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6)
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(data), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class LocalServer:
    """An HTTP server on localhost serving the fixtures, for as long as the `with` lasts."""

    def __enter__(self):
        handler = lambda *args: http.server.SimpleHTTPRequestHandler(*args, directory=str(PROBE.parent))
        http.server.SimpleHTTPRequestHandler.log_message = lambda *args: None
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return f"http://localhost:{self.server.server_address[1]}/{PROBE.name}"

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = driver.Browser(device_pixel_ratio=2, width=200, height=150)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.browser.navigate(PROBE.as_uri())

    def seen(self):
        return self.browser.evaluate("seen")

    def test_the_page_has_the_ratio_and_the_screenshot_its_pixels(self):
        self.assertEqual(self.browser.evaluate("devicePixelRatio"), 2)
        width, height, rows = png_pixels(self.browser.screenshot())
        self.assertEqual((width, height), (400, 300))
        # The box covers CSS pixels 10 to 49 across and 10 to 39 down: device pixels 20 to 99, 20 to 79.
        self.assertEqual(rows[20][20], (255, 0, 0))
        self.assertEqual(rows[79][99], (255, 0, 0))
        self.assertEqual(rows[19][20], (255, 255, 255))
        self.assertEqual(rows[20][100], (255, 255, 255))

    def test_evaluation_awaits_promises_and_reports_what_throws(self):
        self.assertEqual(self.browser.evaluate("new Promise(r => setTimeout(() => r([1, 'dos']), 20))"), [1, "dos"])
        with self.assertRaisesRegex(driver.JsError, "nope"):
            self.browser.evaluate("Promise.reject(new Error('nope'))")
        with self.assertRaises(driver.JsError):
            self.browser.evaluate("undefinedName.property")

    def test_a_click_and_a_tap_reach_the_point_given(self):
        self.browser.click(20, 15)
        self.browser.enable_touch()
        try:
            self.browser.tap(30, 25)
        finally:
            self.browser.enable_touch(False)
        self.assertEqual(self.seen()[:3], ["mousedown@20,15", "mouseup@20,15", "click@20,15"])
        self.assertIn("touchstart@30,25", self.seen())
        self.assertIn("touchend@30,25", self.seen())

    def test_keys_carry_their_virtual_key_codes_and_tab_moves_the_focus(self):
        self.browser.evaluate("document.getElementById('first').focus()")
        self.browser.press("a")
        self.browser.press("7")
        self.browser.press("Tab")
        self.browser.press("Escape")
        self.assertEqual(self.seen(), ["keydown a 65", "keydown 7 55", "keydown Tab 9", "keydown Escape 27"])
        self.assertEqual(self.browser.evaluate("document.getElementById('first').value"), "a7")
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "second")

    def test_text_goes_in_as_an_input_method_commits_it(self):
        self.browser.evaluate("document.getElementById('first').focus()")
        self.browser.insert_text("añú€ 😀")
        self.assertEqual(self.browser.evaluate("document.getElementById('first').value"), "añú€ 😀")

    def test_a_paste_delivers_the_clipboard(self):
        self.browser.set_clipboard("pegado ñ")
        self.assertEqual(self.browser.clipboard(), "pegado ñ")
        self.browser.evaluate("document.getElementById('first').focus()")
        self.browser.paste()
        self.assertIn("paste pegado ñ", self.seen())
        self.assertEqual(self.browser.evaluate("document.getElementById('first').value"), "pegado ñ")


class NetworkTest(unittest.TestCase):
    def test_localhost_is_reached_only_when_the_network_is_on(self):
        with LocalServer() as url:
            with driver.Browser(offline=False) as browser:
                browser.navigate(url)
                self.assertEqual(browser.evaluate("document.title"), "cdp probe")
            with driver.Browser() as browser:
                with self.assertRaises(driver.BrowserError):
                    browser.navigate(url)
                browser.navigate(PROBE.as_uri())
                self.assertEqual(browser.evaluate("document.title"), "cdp probe")


class ShutdownTest(unittest.TestCase):
    def test_close_ends_every_process_and_removes_the_profile(self):
        browser = driver.Browser()
        browser.navigate(PROBE.as_uri())
        group, profile = browser.pid, browser._profile
        self.assertTrue(browser.group_alive(group))
        self.assertTrue(os.path.isdir(profile))
        browser.close()
        self.assertFalse(browser.group_alive(group))
        self.assertFalse(os.path.exists(profile))
        browser.close()  # closing twice is harmless


if __name__ == "__main__":
    unittest.main()
