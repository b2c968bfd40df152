"""The folder version as an installable web app, in headless Chromium over a local HTTP server.

InstallableTest: the DevTools protocol's installability check reports nothing, and the manifest
reads as the program's: Spanish names, standalone, the icons.
OfflineStartTest: after one visit the app starts with the server gone, its first frame the native
program's.
GzipEncodedTest: from a server that sends the gzipped module as gzip-encoded, which the browser
unpacks, the page runs the module all the same, and starts from it offline.
UpdateTest: a changed module (a new build, with its page) is the one the page compiles on the next
visit, and the one kept for offline use from then on.
"""

import base64
import gzip
import json
import re
import shutil
import tempfile
import unittest
from pathlib import Path

from web import assemble_page
from tests.web import cdp
from tests.web import page_fixture
from tests.web.local_server import LocalServer


# Run before the page's own scripts: notes the size of every module the page compiles.
RECORD_COMPILED_MODULES = """
window.compiledModuleSizes = [];
const compile = WebAssembly.compile;
WebAssembly.compile = (bytes) => { window.compiledModuleSizes.push(bytes.byteLength); return compile(bytes); };
"""


def with_custom_section(module_file, payload):
    """The module's file (gzipped, as the folder carries it) with one more custom section in the
    module: another build of it, which runs as the first does."""
    name = b"grafexp-build"
    body = bytes([len(name)]) + name + payload
    assert len(body) < 128  # its size fits in one byte of LEB128
    return assemble_page.packed(gzip.decompress(module_file) + bytes([0, len(body)]) + body)


def unpacked_size(module_file):
    """The size of the module that the folder's gzipped `module_file` holds: the bytes the page compiles."""
    return len(gzip.decompress(module_file.read_bytes()))


def copy_of_site(test):
    """A copy of the web build's folder version, removed after `test`."""
    folder = tempfile.mkdtemp(prefix="grafexp-site-")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    site = Path(folder) / "site"
    shutil.copytree(Path(page_fixture.PAGE_DIR) / "site", site)
    return site


def deploy_changed_module(site):
    """What a new build puts on the server: a changed module, the page that names it, and the
    worker that keeps both. The page's description of its module, as the page carries it."""
    module = site / "grafexp.wasm"
    module.write_bytes(with_custom_section(module.read_bytes(), b"next"))
    index = site / "index.html"
    page = index.read_text(encoding="utf-8")
    block = re.search(r'<script type="application/json" id="grafexp-module-file">(.*?)</script>', page)
    index.write_text(page.replace(block.group(0), assemble_page.module_file_element(module)), encoding="utf-8")
    kept = ["index.html", module.name, assemble_page.MANIFEST, *assemble_page.SITE_ICONS]
    (site / assemble_page.SERVICE_WORKER).write_text(assemble_page.service_worker(site, kept))
    return json.loads(re.search(r'id="grafexp-module-file">(.*?)</script>', index.read_text(encoding="utf-8")).group(1))


class AppTest(unittest.TestCase):
    """A copy of the folder version on a local server, and a Chromium that has never seen it."""

    GZIP_ENCODED = ()

    def setUp(self):
        self.site = copy_of_site(self)
        self.server = LocalServer(self.site, gzip_encoded=self.GZIP_ENCODED)
        self.addCleanup(self.server.stop)
        self.browser = cdp.Browser(offline=False)
        self.addCleanup(self.browser.close)
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_COMPILED_MODULES})
        self.url = self.server.url("localhost")

    def visit(self):
        """Opens the app as a person does, and waits for its first frame."""
        self.browser.navigate(self.url)
        self.browser.wait_for("window.grafexp && grafexp.frameCount > 0")

    def first_visit(self):
        self.visit()
        # The worker has kept every file and looks after the page.
        self.browser.wait_for("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)")


class InstallableTest(AppTest):
    def test_the_installability_check_reports_nothing(self):
        self.first_visit()
        errors = self.browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
        print("installability errors:", errors)
        self.assertEqual(errors, [])
        manifest = self.browser.send("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        print(manifest["data"])
        parsed = self.browser.evaluate(
            "fetch('manifest.webmanifest').then((answer) => answer.json())")
        self.assertEqual((parsed["name"], parsed["short_name"], parsed["lang"], parsed["display"]),
                         ("Funciones exponenciales", "Exponenciales", "es", "standalone"))
        self.assertEqual({icon["sizes"] for icon in parsed["icons"]}, {"192x192", "512x512"})


class OfflineStartTest(AppTest):
    def test_after_one_visit_the_app_starts_with_the_network_cut(self):
        self.first_visit()
        self.server.stop()
        self.visit()
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [unpacked_size(self.site / "grafexp.wasm")])
        self.assertTrue(base64.b64decode(self.browser.evaluate("grafexp.readFrame()")) == page_fixture.native_frame([]),
                        "the offline start differs from the native program's")


class GzipEncodedTest(AppTest):
    GZIP_ENCODED = ("grafexp.wasm",)

    def test_a_module_the_browser_unpacked_runs_and_is_kept(self):
        self.first_visit()
        size = unpacked_size(self.site / "grafexp.wasm")
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [size])
        self.server.stop()
        self.visit()
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [size])


class UpdateTest(AppTest):
    def test_a_changed_module_is_picked_up_on_the_next_visit(self):
        self.first_visit()
        module_file = self.site / "grafexp.wasm"
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [unpacked_size(module_file)])
        deploy_changed_module(self.site)
        changed_size = unpacked_size(module_file)
        self.visit()
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [changed_size])
        # And the new build is what the app starts from once the network is cut.
        self.browser.wait_for("caches.keys().then((names) => names.length === 1 && caches.open(names[0]))"
                              ".then((cache) => cache && cache.keys().then((keys) =>"
                              " cache.match(keys.find((key) => key.url.includes('grafexp.wasm')))))"
                              ".then((kept) => kept && kept.arrayBuffer())"
                              f".then((bytes) => bytes && bytes.byteLength === {module_file.stat().st_size})")
        self.server.stop()
        self.visit()
        self.assertEqual(self.browser.evaluate("compiledModuleSizes"), [changed_size])


if __name__ == "__main__":
    page_fixture.main()  # --page-dir and --headless-session, then the tests named
