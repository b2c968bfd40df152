"""The browser engines that the page's session tests replay sessions in, each as a player of
page_session.py on a fresh headless browser: `with browsers.player("chromium", url) as player:`."""

import contextlib

import cdp
import page_session

ENGINES = ("chromium",)


@contextlib.contextmanager
def player(engine, url):
    if engine == "chromium":
        with cdp.Browser() as browser:
            yield page_session.ChromiumPlayer(browser, url)
        return
    raise ValueError(f"no player for the engine {engine!r}: {', '.join(ENGINES)}")
