#!/usr/bin/env bash
# The start-up benchmark (bench/startup.sh, with its options and environment) run inside a
# desktop session whose accessibility is on: a private D-Bus session bus with at-spi2-core's bus
# launcher and registry, the desktop's switch on, as tests/e2e/accessibility_session.py starts them.
# The program then loads its accessibility module and brings its bridge up beside its first frame;
# the minimal SDL2 program beside it runs in the same session.
set -euo pipefail
cd "$(dirname "$0")/.."
exec /usr/bin/python3 - "$@" <<'PYTHON'
import os
import subprocess
import sys

from tests.e2e import accessibility_session, xsession

with xsession.XServer() as server, accessibility_session.AccessibilitySession(server) as session:
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
               XDG_RUNTIME_DIR=session.runtime, GSETTINGS_BACKEND="memory")
    print(f"accessibility bus: {session.bus_address}", flush=True)
    sys.exit(subprocess.run(["bench/startup.sh", *sys.argv[1:]], env=env).returncode)
PYTHON
