"""The Debian package as a school's machine meets it.

Its control fields name the package of every library that the program links (as dpkg-shlibdeps
finds them) and the section education, and lintian finds no fault in it. It is installed with dpkg
into a throw-away root that holds a copy of this machine's package database, so that its
dependencies are checked against what is really installed and its files against every other
package's; there the desktop entry and the AppStream entry are valid, the installed program starts
under Xvfb with the installed icon as its window's icon and ends with 0 on Escape, and purging the
package leaves nothing behind.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from tests.e2e import xsession

DEB = None  # the package under test, from --deb

# What a desktop and a software centre look for, relative to the root.
INSTALLED_FILES = [
    "usr/bin/grafexp",
    "usr/lib/grafexp/modules/grafexp-accessibility.so",
    "usr/lib/grafexp/modules/grafexp-accessibility-switch.so",
    "usr/lib/grafexp/modules/grafexp-settings-portal.so",
    "usr/share/applications/grafexp.desktop",
    "usr/share/icons/hicolor/scalable/apps/grafexp.svg",
    *[f"usr/share/icons/hicolor/{n}x{n}/apps/grafexp.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)],
    "usr/share/man/man1/grafexp.1.gz",
    "usr/share/doc/grafexp/README.md",
    "usr/share/doc/grafexp/font-notice.txt",
    "usr/share/doc/grafexp/copyright",
    "usr/share/doc/grafexp/changelog.gz",
]


def run(*command, **options):
    return subprocess.run(list(command), check=True, capture_output=True, text=True, **options).stdout


def dpkg_command(*args):
    """dpkg wants root; elsewhere fakeroot stands in for it."""
    return ["dpkg", *args] if os.geteuid() == 0 else ["fakeroot", "dpkg", "--force-not-root", *args]


def control_field(name):
    return run("dpkg-deb", "--field", DEB, name).strip()


def linked_library_packages(program):
    """The packages that hold the libraries the program names as NEEDED."""
    needed = re.findall(r"^\s*NEEDED\s+(\S+)", run("objdump", "-p", program), re.MULTILINE)
    found = run("ldd", program)
    resolved = dict(re.findall(r"^\s*(\S+) => (\S+)", found, re.MULTILINE))
    # The dynamic loader, which the C++ runtime's unwinder calls, is listed by its path alone.
    resolved.update((os.path.basename(path), path) for path in re.findall(r"^\s*(/\S+) \(", found, re.MULTILINE))
    return {package_of(resolved[library]) for library in needed}


def package_of(path):
    """The package that holds `path`, under /usr or not (the system's /lib is /usr/lib)."""
    bare = path.removeprefix("/usr")
    for candidate in (bare, "/usr" + bare):
        found = subprocess.run(["dpkg-query", "--search", candidate], capture_output=True, text=True)
        if found.returncode == 0:
            return found.stdout.split(":")[0]
    raise AssertionError(f"no package holds {path}")


def icon_as_argb(png):
    """A PNG's pixels as _NET_WM_ICON holds them: width, height, then one ARGB number a pixel."""
    width, height = map(int, run("identify", "-format", "%w %h", png).split())
    rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    pixels = [(rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]
              for i in range(0, len(rgba), 4)]
    return [width, height, *pixels]


def window_icon(server, window):
    text = server.run("xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
    _, _, numbers = text.partition("=")
    return [int(number) for number in numbers.split(",")] if numbers.strip() else []


class ThrowAwayRoot:
    """A directory that dpkg treats as a system's root, with this machine's package database."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="grafexp-root-")
        database = os.path.join(self.path, "var/lib/dpkg")
        os.makedirs(os.path.join(database, "info"))
        os.makedirs(os.path.join(database, "updates"))
        shutil.copy("/var/lib/dpkg/status", database)
        for listing in glob.glob("/var/lib/dpkg/info/*.list"):
            shutil.copy(listing, os.path.join(database, "info"))

    def dpkg(self, *args):
        return run(*dpkg_command(f"--root={self.path}", *args))

    def files(self):
        """Everything in the root outside dpkg's own database."""
        found = set()
        for directory, subdirectories, names in os.walk(self.path):
            relative = os.path.relpath(directory, self.path)
            if relative == "var/lib/dpkg":
                subdirectories.clear()
                continue
            found.update(os.path.normpath(os.path.join(relative, name)) for name in subdirectories + names)
        return found - {"var", "var/lib", "var/lib/dpkg"}

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class DebianPackageTest(unittest.TestCase):
    def test_control_fields_name_section_and_every_linked_library(self):
        self.assertEqual(control_field("Section"), "education")
        self.assertEqual(control_field("Package"), "grafexp")
        with tempfile.TemporaryDirectory() as unpacked:
            run("dpkg-deb", "--extract", DEB, unpacked)
            libraries = linked_library_packages(os.path.join(unpacked, "usr/bin/grafexp"))
            modules = os.path.join(unpacked, "usr/lib/grafexp/modules")
            accessibility = set().union(*(linked_library_packages(os.path.join(modules, name))
                                          for name in ("grafexp-accessibility.so", "grafexp-accessibility-switch.so",
                                                       "grafexp-settings-portal.so")))
        depends = {alternative.split()[0] for field in control_field("Depends").split(",")
                   for alternative in field.split("|")}
        self.assertGreaterEqual(libraries, {"libc6", "libsdl2-2.0-0", "libfreetype6", "libfontconfig1"})
        self.assertLessEqual(libraries, depends, control_field("Depends"))
        # The accessibility modules' libraries are the package's too, though the program loads them
        # only where there is an accessibility bus.
        self.assertGreaterEqual(accessibility, {"libatk-bridge2.0-0", "libatk1.0-0", "libglib2.0-0", "libdbus-1-3"})
        self.assertLessEqual(accessibility, depends, control_field("Depends"))
        self.assertLessEqual({"fonts-liberation", "fonts-dejavu-extra"}, depends)

    def test_lintian_finds_no_error_or_warning(self):
        result = subprocess.run(["lintian", "--fail-on", "error,warning", DEB], capture_output=True, text=True)
        print(result.stdout, end="")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_install_start_and_purge_leave_nothing_behind(self):
        root = ThrowAwayRoot()
        self.addCleanup(root.remove)
        root.dpkg("--install", DEB)
        installed = root.dpkg("--listfiles", "grafexp")
        print("installed files:\n" + installed, end="")
        for path in INSTALLED_FILES:
            self.assertTrue(os.path.isfile(os.path.join(root.path, path)), path)
        run("desktop-file-validate", os.path.join(root.path, "usr/share/applications/grafexp.desktop"))
        print(run("appstreamcli", "validate-tree", "--no-net", root.path), end="")

        self.start_and_end_with_escape(root.path)

        root.dpkg("--purge", "grafexp")
        self.assertEqual(root.files(), set())

    def start_and_end_with_escape(self, root):
        server = xsession.XServer()
        self.addCleanup(server.close)
        program = xsession.Program(server, [os.path.join(root, "usr/bin/grafexp")])
        self.addCleanup(program.kill)
        expected = icon_as_argb(os.path.join(root, "usr/share/icons/hicolor/48x48/apps/grafexp.png"))
        self.assertTrue(window_icon(server, program.window) == expected, "the window's icon is not the 48-pixel icon")
        program.focus()
        server.key("Escape")
        self.assertEqual(program.wait_exit(30), 0)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb", required=True)
    known, rest = parser.parse_known_args()
    DEB = os.path.abspath(known.deb)
    if not os.path.isfile(DEB):
        sys.exit(f"no package at {DEB}: make it with `cmake --build <build> --target package`")
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
