"""The two browser engines that the page is tested in, each by its driver module: Chromium through
its DevTools protocol (cdp.py) and Firefox ESR through WebDriver BiDi (bidi.py). Both drivers have
the same calls, so a test picks its engine by name: `--engine chromium|firefox` on the command
line, or GRAFEXP_ENGINE, Chromium by default."""

import os

from tests.web import bidi
from tests.web import cdp

DRIVERS = {"chromium": cdp, "firefox": bidi}


def driver(name):
    """The driver module of the engine named (chromium or firefox)."""
    if name not in DRIVERS:
        raise SystemExit(f"unknown browser engine {name!r}: one of {', '.join(DRIVERS)}")
    return DRIVERS[name]


def take_engine_argument(argv):
    """The engine named by --engine NAME in argv (which is left without it), else by GRAFEXP_ENGINE;
    the one switch of every browser test and script."""
    name = os.environ.get("GRAFEXP_ENGINE", "chromium")
    if "--engine" in argv:
        at = argv.index("--engine")
        name = argv[at + 1]
        del argv[at:at + 2]
    driver(name)
    return name
