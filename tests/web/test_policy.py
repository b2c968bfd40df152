"""The pages' Content-Security-Policy in both engines, headless Chromium and Firefox ESR: a deliberate
request from the page's own context (a fetch, a beacon, an image, a frame, a form sent) reaches no
server, and the browser reports each one refused by the policy, in the single file from file:// and
in the folder version over HTTP; the program runs as before, its first frame the native program's.
The same requests from a page with no policy do reach the server, so the refusals are the policy's.
The policy lets the page make sound with Web Audio and use the asynchronous clipboard.
"""

import base64
import unittest
from pathlib import Path

from tests.web import engines
from tests.web import page_fixture
from tests.web.local_server import LocalServer

HERE = Path(__file__).resolve().parent


# Sends one request of each kind to `target` (a server of another origin), notes which the browser
# reports refused by the page's policy, and gives both a second to arrive.
PROBE = """(async (target) => {
  const refused = [];
  document.addEventListener("securitypolicyviolation", (event) => refused.push(event.effectiveDirective));
  await fetch(target + "fetch", { mode: "no-cors" }).catch(() => {});
  try { navigator.sendBeacon(target + "beacon", "probe"); } catch (error) {}
  await new Promise((resolve) => {
    const image = new Image();
    image.onload = image.onerror = resolve;
    image.src = target + "image";
  });
  const frame = document.createElement("iframe");
  frame.src = target + "frame";
  document.body.append(frame);
  const formTarget = document.createElement("iframe");
  formTarget.name = "form-target";
  document.body.append(formTarget);
  const form = document.createElement("form");
  form.method = "post";
  form.action = target + "form";
  form.target = "form-target";
  form.append(Object.assign(document.createElement("input"), { name: "probe", value: "1" }));
  document.body.append(form);
  try { form.submit(); } catch (error) {}
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return [...new Set(refused)].sort();
})(%s)"""
REQUESTS = {("GET", "/fetch"), ("POST", "/beacon"), ("GET", "/image"), ("GET", "/frame"), ("POST", "/form")}
REFUSED_DIRECTIVES = ["connect-src", "form-action", "frame-src", "img-src"]

SOUND = """(async () => {
  const audio = new AudioContext();
  const tone = audio.createOscillator();
  tone.connect(audio.destination);
  tone.start();
  tone.stop(audio.currentTime + 0.05);
  const buffer = audio.createBuffer(1, 441, 44100);
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start();
  await audio.close();
  return "sounded";
})()"""
CLIPBOARD = "navigator.clipboard.writeText('2,5').then(() => navigator.clipboard.readText())"


class PolicyTest(unittest.TestCase):
    engine = None  # the name of the engine the class runs in

    @classmethod
    def setUpClass(cls):
        cls.browser = engines.driver(cls.engine).Browser(offline=False)
        cls.other_origin = LocalServer()
        cls.site = LocalServer(Path(page_fixture.PAGE_DIR) / "site")
        cls.fixtures = LocalServer(HERE / "fixtures")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        for server in (cls.other_origin, cls.site, cls.fixtures):
            server.stop()

    def pages(self):
        """(name, address) of both forms of the page."""
        return [("grafexp.html", page_fixture.page_url()),
                ("site/", self.site.url("localhost"))]

    def probe(self, url):
        """The directives refused and the requests that reached the other origin's server."""
        self.browser.navigate(url)
        self.other_origin.requests.clear()
        refused = self.browser.evaluate(PROBE % repr(self.other_origin.url("localhost")))
        return refused, set(self.other_origin.requests)

    def test_deliberate_requests_are_refused_and_the_program_runs_as_before(self):
        first_frame = page_fixture.native_frame([])
        for name, url in self.pages():
            with self.subTest(page=name):
                refused, arrived = self.probe(url)
                print(f"{self.engine} {name}: refused {refused}, arrived {sorted(arrived)}")
                self.assertEqual(arrived, set(), "a request left the page")
                self.assertEqual(refused, REFUSED_DIRECTIVES)
                self.browser.wait_for("window.grafexp && grafexp.frameCount > 0")
                self.assertEqual(base64.b64decode(self.browser.evaluate("grafexp.readFrame()")), first_frame,
                                 "the program does not start as the native one")
                self.assertEqual(self.browser.evaluate("getComputedStyle(document.body).backgroundColor"),
                                 "rgb(212, 208, 200)", "the page's style is refused")

    def test_the_same_requests_reach_the_server_from_a_page_with_no_policy(self):
        for name, url in (("file://", (HERE / "fixtures" / "no_policy.html").as_uri()),
                          ("http://", self.fixtures.url("localhost") + "no_policy.html")):
            with self.subTest(page=name):
                refused, arrived = self.probe(url)
                self.assertEqual(refused, [])
                self.assertEqual(arrived, REQUESTS)

    def test_sound_is_allowed(self):
        for name, url in self.pages():
            with self.subTest(page=name):
                self.browser.navigate(url)
                self.assertEqual(self.browser.evaluate(SOUND), "sounded")


class ChromiumPolicyTest(PolicyTest):
    engine = "chromium"

    def test_the_clipboard_is_allowed(self):
        self.browser.grant_clipboard()
        for name, url in self.pages():
            with self.subTest(page=name):
                self.browser.navigate(url)
                self.assertEqual(self.browser.evaluate(CLIPBOARD), "2,5")


class FirefoxPolicyTest(PolicyTest):
    engine = "firefox"


del PolicyTest  # only its engines' versions run


if __name__ == "__main__":
    page_fixture.main()  # --page-dir and --headless-session, then the tests named
