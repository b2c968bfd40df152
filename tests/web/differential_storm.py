"""The differential storm: seeded random sessions played by the native headless host and by the
page in each browser engine, with the frames compared byte for byte (by their hashes) after every
step, or every N steps in a long run. The page must also show no script error, its program must not
end (unless the native one did, at the same step), and its memory, DOM nodes and event listeners
must stay within a bound of their first reading.

On a difference the session is cut at the step that differed and shrunk (delta debugging, then
line by line) to the shortest one that still differs in the same way, keeping only sessions that
every host replays as they say (session_language.replay_problem); it is written to the --save
folder as a case file, which tests/web/test_session_cases.py replays once it is copied into
tests/session/cases/.

    python3 -m tests.web.differential_storm --page-dir build-web/web --headless-session build/tests/web/web_headless_session \\
        [--engines chromium,firefox] [--seeds 1-3] [--steps 300] [--every 1] [--save DIR] [--no-shrink]
        [--allow-error TEXT ...]

--allow-error lets a long run go past a script error already known (one whose message holds TEXT),
to look for others.

Exits 1 when any session differed.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from tests.web import browser_session
from tests.e2e import layout
from tests.web import page_session
from tests.support_session import session_language

# How far the page may grow past its first reading: the module's memory by the boxes' texts (a few
# pages of 64 KB), the DOM and its listeners not at all beyond a handful made on first use.
MEMORY_GROWTH = 1 << 20
NODE_GROWTH = 32
LISTENER_GROWTH = 8


@dataclass
class NativeRun:
    hashes: list
    ended_at: int  # the step (from 1) at which the program ended by itself, or None


def native_run(headless_session, actions):
    with tempfile.TemporaryDirectory() as scratch:
        frame, steps = Path(scratch) / "frame", Path(scratch) / "steps"
        subprocess.run([headless_session, str(frame), str(steps)], input=session_language.write(actions),
                       text=True, encoding="utf-8", errors="surrogateescape", check=True, timeout=600,
                       stdout=subprocess.DEVNULL)
        lines = steps.read_text().split()
    ended_at = None
    if "ended" in lines:
        ended_at = int(lines[lines.index("ended") + 1])
        lines = lines[:lines.index("ended")]
    return NativeRun(lines, ended_at)


@dataclass
class Difference:
    step: int  # index of the action after which it showed
    kind: str  # frame, error, ended, memory, nodes, listeners, player
    detail: str


def first_difference(player, actions, native, every=1, counters_every=100, allowed_errors=()):
    """Plays `actions` on a fresh page; the first Difference from the native run, or None. Script
    errors whose message holds one of `allowed_errors` are let pass."""
    player.load()
    first = None
    for index, action in enumerate(actions):
        try:
            player.play(action)
        except browser_session.BrowserError as refused:
            # The browser's driver could not give the input (WebDriver points only inside the
            # viewport): a fault of the player's, kept and shrunk as any difference is.
            return Difference(index, "player", str(refused))
        if native.ended_at is not None and index + 1 >= native.ended_at:
            state = player.probe()
            return None if state["ended"] else Difference(index, "ended", "the native program ended here, the page's did not")
        if (index + 1) % every and index != len(actions) - 1:
            continue
        counters = first is None or (index + 1) % counters_every == 0 or index == len(actions) - 1
        state = player.probe(counters)
        errors = [e for e in state["errors"] if not any(allowed in e for allowed in allowed_errors)]
        if errors:
            return Difference(index, "error", "; ".join(errors))
        if state["ended"]:
            return Difference(index, "ended", "the page's program ended, the native one did not")
        if state["hash"] != native.hashes[index]:
            return Difference(index, "frame", f"the page shows frame {state['hash']}, the native host {native.hashes[index]}")
        if first is None:
            first = state
            continue
        if state["memory"] > first["memory"] + MEMORY_GROWTH:
            return Difference(index, "memory", f"the module's memory grew from {first['memory']} to {state['memory']} bytes")
        if counters and state["nodes"] > first["nodes"] + NODE_GROWTH:
            return Difference(index, "nodes", f"DOM nodes grew from {first['nodes']} to {state['nodes']}")
        if counters and "listeners" in state and state["listeners"] > first["listeners"] + LISTENER_GROWTH:
            return Difference(index, "listeners", f"event listeners grew from {first['listeners']} to {state['listeners']}")
    return None


# Each replay of the shrinking takes a fresh page: past so many, the shortest found so far is kept.
MOST_REPLAYS = 400


def shrink(player, headless_session, actions, kind, allowed_errors=()):
    """The shortest session found that still shows a difference of `kind`. A generated session's
    first line, the clipboard's text, stays: without it the box's menu greys Pegar natively, which
    a page, unable to tell an empty clipboard, never does."""
    kept = actions[:1] if actions and actions[0][0] == "clipboard" else []
    shrunk, trials = shrink_all(player, headless_session, actions[len(kept):], kind, allowed_errors, kept)
    return kept + shrunk, trials


def shrink_all(player, headless_session, actions, kind, allowed_errors, kept):
    trials = 0

    def differs(candidate):
        nonlocal trials
        if not candidate or trials >= MOST_REPLAYS or session_language.replay_problem(kept + candidate):
            return False
        trials += 1
        found = first_difference(player, kept + candidate, native_run(headless_session, kept + candidate),
                                 allowed_errors=allowed_errors)
        return found is not None and found.kind == kind

    chunks = 2
    while len(actions) >= 2:
        size = max(1, len(actions) // chunks)
        removed = False
        for start in range(0, len(actions), size):
            candidate = actions[:start] + actions[start + size:]
            if differs(candidate):
                actions, chunks, removed = candidate, max(chunks - 1, 2), True
                break
        if not removed:
            if size == 1:
                break
            chunks = min(chunks * 2, len(actions))
    return actions, trials


def seeds_of(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds += range(int(low), int(high or low) + 1)
    return seeds


def storm(engine, page_url, headless_session, seeds, steps, every, save, shrinking, allowed_errors=()):
    """Plays each seed's session in `engine`; returns the number of sessions that differed."""
    differed = 0
    with page_session.player(engine, page_url) as player:
        for seed in seeds:
            start = time.monotonic()
            actions = session_language.generate(seed, steps, layout.RECTS)
            native = native_run(headless_session, actions)
            found = first_difference(player, actions, native, every, allowed_errors=allowed_errors)
            took = time.monotonic() - start
            if found is None:
                print(f"{engine} seed {seed}: {len(actions)} steps, compared every {every}, the same; {took:.1f} s",
                      flush=True)
                continue
            differed += 1
            print(f"{engine} seed {seed}: step {found.step + 1} ({session_language.write_line(actions[found.step])}): "
                  f"{found.detail}", flush=True)
            cut = actions[:found.step + 1]
            shrunk, trials = (shrink(player, headless_session, cut, found.kind, allowed_errors) if shrinking
                              else (cut, 0))
            comments = [f"{engine}, seed {seed} of {steps} steps: {found.kind} differs at step {found.step + 1}",
                        f"shrunk from {len(cut)} to {len(shrunk)} steps in {trials} replays"]
            text = session_language.write(shrunk, comments)
            print(text, end="", flush=True)
            if save:
                Path(save).mkdir(parents=True, exist_ok=True)
                path = Path(save) / f"{engine}-seed{seed}-{found.kind}.session"
                path.write_text(text, encoding="utf-8", errors="surrogateescape")
                print(f"saved as {path}", flush=True)
    return differed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--headless-session", required=True)
    parser.add_argument("--engines", default="chromium")
    parser.add_argument("--seeds", default="1-3", help="e.g. 1-3 or 4,9,20-25")
    parser.add_argument("--steps", type=int, default=300)
    parser.add_argument("--every", type=int, default=1, help="compare the frames every so many steps")
    parser.add_argument("--save", help="the folder for the shrunk sessions of differences")
    parser.add_argument("--no-shrink", action="store_true")
    parser.add_argument("--allow-error", action="append", default=[], help="a known script error's text, let pass")
    options = parser.parse_args()
    page_url = (Path(options.page_dir).resolve() / "grafexp.html").as_uri()
    headless_session = os.path.abspath(options.headless_session)
    differed = sum(storm(engine, page_url, headless_session, seeds_of(options.seeds), options.steps, options.every,
                         options.save, not options.no_shrink, options.allow_error)
                   for engine in options.engines.split(","))
    sys.exit(1 if differed else 0)


if __name__ == "__main__":
    main()
