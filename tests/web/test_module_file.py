"""The folder version when its server does not give the module as it should, in headless Chromium
and Firefox ESR over a local HTTP server that breaks grafexp.wasm on purpose.

BrokenModuleTest: a module cut short, damaged, replaced by a web page, refused with 503, cut off by a
reset connection, or of another build; each time the page runs nothing and says in Spanish what
failed, the file's address and what to do, and never blames the browser.
NewBuildTest: after one visit (the service worker keeps that build), a new build is deployed and the
server refuses its module: the new page runs no module of the old build, and says that the server
refused it.

Usage: test_module_file.py --page-dir <the web build's web/> --headless-session <web_headless_session>
       [--engine chromium|firefox]
"""

import functools
import http.server
import socket
import struct
import threading
import unittest
from pathlib import Path

from tests.web import engines
from tests.web import page_fixture
from tests.web import test_web_app

HTML_PAGE = b"<!DOCTYPE html>\n<html><head><title>404</title></head><body>No encontrado</body></html>\n"
MODULE = "grafexp.wasm"


class BreakingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the folder, but answers the module as `server.breaking` says."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        breaking = self.server.breaking
        if not self.path.split("?")[0].endswith(MODULE) or breaking is None:
            return super().do_GET()
        module = (Path(self.directory) / MODULE).read_bytes()
        if breaking == "503":
            return self.answer(503, "text/plain", b"Service Unavailable\n")
        if breaking == "html":
            return self.answer(200, "text/html", HTML_PAGE)
        if breaking == "truncated":
            return self.answer(200, "application/wasm", module[:len(module) // 3])
        if breaking == "other build":
            return self.answer(200, "application/wasm", test_web_app.with_custom_section(module, b"other"))
        if breaking == "corrupt":
            # The first section's id made one that no module has: damaged wherever the build's
            # sections fall (zeros in its middle may land in a data segment and still validate).
            damaged = bytearray(module)
            damaged[8] = 0x7F
            return self.answer(200, "application/wasm", bytes(damaged))
        if breaking == "reset":
            self.send_response(200)
            self.send_header("Content-Type", "application/wasm")
            self.send_header("Content-Length", str(len(module)))
            self.end_headers()
            self.wfile.write(module[:len(module) // 2])
            self.wfile.flush()
            # A reset rather than an orderly end: the connection dropped in the middle of the file.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
            return None
        raise AssertionError(breaking)

    def answer(self, status, kind, body):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)


class SiteCopy(unittest.TestCase):
    """A copy of the folder version on a server that may break its module, and a fresh browser."""

    def setUp(self):
        self.site = test_web_app.copy_of_site(self)
        handler = functools.partial(BreakingHandler, directory=str(self.site))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.breaking = None
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.url = f"http://localhost:{self.server.server_address[1]}/"
        self.browser = engines.driver(page_fixture.ENGINE).Browser(offline=False)
        self.addCleanup(self.browser.close)

    def visit(self):
        """Opens the page afresh: by way of a blank page, so that nothing is read of the one before."""
        self.browser.navigate("about:blank")
        self.browser.navigate(self.url)

    def outcome(self):
        """'runs' once a frame is shown, else the words of the failure the page shows."""
        return self.browser.wait_for(
            "(() => { if (grafexp.frameCount > 0) return 'runs';"
            " const shown = ['module-failed', 'failed'].map((id) => document.getElementById(id)).find((e) => !e.hidden);"
            " return shown ? shown.innerText : null; })()")

    def assert_says(self, words, *expected):
        said = " ".join(words.split())
        print(f"\n{said}")
        self.assertNotIn("navegador", said, "the page blames the browser")
        self.assertIn(f"grafexp.wasm ({self.url}grafexp.wasm)", said, "the page does not name the file")
        for phrase in expected:
            self.assertRegex(said, phrase)


class BrokenModuleTest(SiteCopy):
    CASES = {
        "truncated": r"llegó incompleto: \d+ de \d+ bytes",
        "corrupt": r"grafexp.wasm \([^)]*\), está dañado",
        "html": r"envió una página web en lugar del programa",
        "503": r"respondió «503 Service Unavailable».*dentro de unos minutos",
        "reset": r"la conexión con el servidor web se cortó.*Compruebe la conexión",
        "other build": r"envió otra versión del programa",
    }

    def test_each_broken_module_is_said_with_its_address_and_what_to_do(self):
        for breaking, phrase in self.CASES.items():
            with self.subTest(breaking=breaking):
                self.server.breaking = breaking
                self.visit()
                self.assert_says(self.outcome(), phrase, "administra el servidor web")
                self.assertEqual(self.browser.evaluate("grafexp.runs"), 0, "a module ran")


class NewBuildTest(SiteCopy):
    def test_a_page_of_a_new_build_never_runs_the_old_builds_kept_module(self):
        self.visit()
        self.assertEqual(self.outcome(), "runs")
        self.browser.wait_for("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)")
        new_module = test_web_app.deploy_changed_module(self.site)
        self.server.breaking = "503"
        self.visit()
        self.assert_says(self.outcome(), r"respondió «503 Service Unavailable»")
        self.assertEqual(self.browser.evaluate("JSON.parse(document.getElementById('grafexp-module-file').textContent).url"),
                         new_module["url"], "the page shown is not the new build's")


if __name__ == "__main__":
    page_fixture.main()  # --page-dir, --headless-session and --engine, then the tests named
