"""Runs a program in its own X server, as a person at the screen would meet it.

Each XServer is a fresh Xvfb on a display number that the server picks itself (-displayfd), so
tests can run side by side. A Program started on it is found by its window title; its window is
read back as pixels (ImageMagick's import, as PPM) and driven with xdotool. Every wait polls with
a deadline instead of sleeping for a fixed time.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None  # the program under test, from --program
TOOLS = {}  # helpers and other builds, from --tool NAME=PATH


def wait_until(condition, timeout, what):
    """Polls `condition` until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


class XServer:
    def __init__(self, width=1024, height=768, dpi=None, depth=24):
        """A screen of width x height pixels of `depth` bits; with `dpi`, the resolution it tells its
        clients. The server does not reset when its last client leaves, so a program connecting just
        as a probe such as xdotool disconnects is not refused."""
        read_end, write_end = os.pipe()
        resolution = ["-dpi", str(dpi)] if dpi else []
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}", *resolution,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.process.kill()
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True, text=True).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *[str(a) for a in args])

    def key(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", "--", text)

    def find_window(self, title, timeout):
        def search():
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).split()
            return found[0] if found else None
        return wait_until(search, timeout, f"a window titled {title!r}")

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        fields = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            name, _, value = line.partition("=")
            fields[name] = int(value) if value.lstrip("-").isdigit() else value
        return fields["X"], fields["Y"], fields["WIDTH"], fields["HEIGHT"]

    def screenshot(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, check=True,
                              capture_output=True).stdout
        return Image.from_ppm(data)

    def window_image(self, window):
        """A window's pixels read through its own visual and colormap, as a screen of its depth shows
        them once its colormap is installed."""
        data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=self.env, check=True,
                              capture_output=True).stdout
        return Image.from_ppm(data)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class WindowManager:
    """Openbox managing an XServer's screen, with its default key bindings (Alt+F4 closes). It is
    ready once it runs its start-up command: a window mapped before that may never be managed."""

    def __init__(self, server):
        self.folder = tempfile.TemporaryDirectory()
        ready = os.path.join(self.folder.name, "ready")
        self.process = subprocess.Popen(["openbox", "--sm-disable", "--startup", f"touch {ready}"], env=server.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(ready), 20, "the window manager to take the screen")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.folder.cleanup()


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        fields, position = [], 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position)
                continue
            start = position
            while not data[position:position + 1].isspace():
                position += 1
            fields.append(data[start:position])
        assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM"
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, data[position + 1:position + 1 + width * height * 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + row) * self.width + x) * 3:((y + row) * self.width + x + width) * 3]
                for row in range(height)]
        return Image(width, height, b"".join(rows))

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def differences(self, other):
        """The bounding box (left, top, right, bottom, exclusive) of the pixels that differ, or None."""
        assert (self.width, self.height) == (other.width, other.height)
        if self.rgb == other.rgb:
            return None
        left, top, right, bottom = self.width, self.height, 0, 0
        stride = self.width * 3
        for y in range(self.height):
            row = slice(y * stride, (y + 1) * stride)
            if self.rgb[row] == other.rgb[row]:
                continue
            a, b = self.rgb[row], other.rgb[row]
            xs = [x for x in range(self.width) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]]
            left, right = min(left, xs[0]), max(right, xs[-1] + 1)
            top, bottom = min(top, y), y + 1
        return left, top, right, bottom


def keep_picture(image, name):
    """Writes `image` as NAME.ppm into the folder GRAFEXP_PICTURES names, for a person to look at;
    nothing when it names none."""
    folder = os.environ.get("GRAFEXP_PICTURES")
    if folder:
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".ppm"), "wb") as out:
            out.write(b"P6 %d %d 255\n" % (image.width, image.height) + image.rgb)


class Program:
    """A program started on an XServer, with its one window and that window's client pixels."""

    TITLE = "Grafiquemos funciones de la forma:"

    def __init__(self, server, command, title=TITLE, timeout=20, env=None):
        self.server = server
        self.process = subprocess.Popen(command, env=env or server.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        try:
            self.window = server.find_window(title, timeout)
            self.x, self.y, self.width, self.height = wait_until(
                lambda: self._mapped_geometry(), timeout, "the window to be shown")
            self.frame = self.wait_for_stable_frame(timeout)
        except BaseException:
            self.kill()
            raise

    def _mapped_geometry(self):
        geometry = self.server.geometry(self.window)
        return geometry if geometry[2] > 1 else None

    def client(self):
        return self.server.screenshot().crop(self.x, self.y, self.width, self.height)

    def wait_for_stable_frame(self, timeout=10, unlike=None):
        """The client pixels once two readings agree (and, with `unlike`, once they differ from it)."""
        previous = [self.client()]

        def settled():
            current = self.client()
            stable = current.rgb == previous[0].rgb and (unlike is None or current.rgb != unlike.rgb)
            previous[0] = current
            return current if stable else None
        return wait_until(settled, timeout, "the window's pixels to settle" + (" on a change" if unlike else ""))

    def after(self, action, timeout=10):
        """Does `action`, waits for the window to show its effect, and returns the new pixels."""
        before = self.frame
        action()
        self.frame = self.wait_for_stable_frame(timeout, unlike=before)
        return self.frame

    def click(self, x, y):
        self.server.xdotool("mousemove", self.x + x, self.y + y, "click", "1")

    def focus(self, timeout=10):
        """Gives the window the keyboard, as a window manager would; retried while the window is
        still being mapped, when the X server refuses the focus."""
        def focused():
            attempt = subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.server.env,
                                     capture_output=True, timeout=timeout)
            return attempt.returncode == 0
        wait_until(focused, timeout, "the window to take the keyboard focus")

    def wait_exit(self, timeout):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s")
        self.stderr = self.process.stderr.read()
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()


class ProgramTestCase(unittest.TestCase):
    """A test case that starts the program under test in an X server of its own, and stops both."""

    def setUp(self):
        self.server = XServer()
        self.addCleanup(self.server.close)
        self.program = Program(self.server, [PROGRAM])
        self.addCleanup(self.program.kill)


def main():
    """Runs the test cases of the calling module on the program named by --program."""
    global PROGRAM
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--tool", action="append", default=[])
    known, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(known.program)
    TOOLS.update(tool.split("=", 1) for tool in known.tool)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
