"""The Windows Installer package under Wine, in a fresh prefix and its own X server, as IT deploys it.

msiinfo shows what Group Policy, Intune and Configuration Manager read of it: a per-machine package
in Spanish, with the product and upgrade codes, the version and no custom action. `msiexec /i … /qn`
installs the exe and the README into Program Files, a Start-menu shortcut with the icon, and the
Add/Remove Programs entry with the icon and the version; the installed exe starts, and Escape ends
it with 0. The next version's package, installed over it, leaves that one version; an older one
refuses to install over it. `msiexec /x … /qn` leaves nothing: no folder, shortcut, entry or key.
Installed into a folder of the school's choosing (INSTALLDIR=…), the next version goes into the same
folder and the uninstall leaves nothing in it.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from tests.e2e import xsession
from tests.packaging.wine_prefix import WinePrefixTestCase

HERE = Path(__file__).resolve().parent

MSI = None  # the package under test, from --msi
VERSION = None  # its version, from --version
MAKE_MSI = HERE.parent.parent / "packaging" / "make_msi.py"

PRODUCT = "Funciones exponenciales"
INSTALLED_FILES = {"grafexp.exe", "README.md"}
SHORTCUT = f"Start Menu/Programs/{PRODUCT}.lnk"
# Where a shortcut for every user goes; Wine puts a per-machine package's shortcuts in the current
# user's Start menu, which Windows keeps for per-user packages.
SHORTCUT_FOLDERS = ("ProgramData/Microsoft/Windows", "users/*/AppData/Roaming/Microsoft/Windows")
# ERROR_INSTALL_FAILURE, as a Unix process's exit status keeps it: its low byte.
MSI_INSTALL_FAILURE = 1603 & 0xFF


def msi_table(msi, table):
    """The rows of one table of the package, each as {column: value}."""
    lines = subprocess.run(["msiinfo", "export", str(msi), table], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]


def msi_properties(msi):
    return {row["Property"]: row["Value"] for row in msi_table(msi, "Property")}


def package_of_version(msi, version, folder):
    """This package's files packed anew as another version, as its next release would be made."""
    stage = Path(folder) / f"stage-{version}"
    stage.mkdir()
    subprocess.run(["msiextract", "-C", str(stage), str(msi)], check=True, stdout=subprocess.DEVNULL)
    for name in INSTALLED_FILES:
        found = list(stage.glob(f"Program Files*/grafexp/{name}"))
        os.replace(found[0], stage / name)
    with open(stage / "grafexp.ico", "wb") as icon:
        subprocess.run(["msiinfo", "extract", str(msi), "Icon.grafexp.ico"], stdout=icon, check=True)
    output = Path(folder) / f"grafexp-{version}-win32.msi"
    subprocess.run([str(MAKE_MSI), "--version", version, "--stage", str(stage), "--output", str(output)],
                   check=True, capture_output=True)
    return output


class PackageTest(unittest.TestCase):
    def test_the_package_says_what_deployment_tools_read(self):
        properties = msi_properties(MSI)
        print("properties:", *(f"{name} = {value}" for name, value in sorted(properties.items())), sep="\n  ")
        self.assertEqual(properties["ProductName"], PRODUCT)
        self.assertEqual(properties["ProductVersion"], VERSION)
        self.assertEqual(properties["Manufacturer"], "grafexp")
        self.assertEqual(properties["ProductLanguage"], "3082", "not Spanish")
        self.assertEqual(properties["ALLUSERS"], "1", "not per machine")
        for code in ("ProductCode", "UpgradeCode"):
            self.assertRegex(properties[code], r"^\{[0-9A-Fa-f-]{36}\}$")
        summary = subprocess.run(["msiinfo", "suminfo", str(MSI)], capture_output=True, text=True, check=True).stdout
        print(summary)
        self.assertIn("Template: Intel;3082", summary)
        self.assertEqual(msi_table(MSI, "CustomAction"), [], "the package has a custom action")

    def test_each_version_has_its_own_product_code_and_the_same_upgrade_code(self):
        with tempfile.TemporaryDirectory() as folder:
            following = msi_properties(package_of_version(MSI, "1.0.0.2", folder))
        current = msi_properties(MSI)
        self.assertNotEqual(following["ProductCode"], current["ProductCode"])
        self.assertEqual(following["UpgradeCode"].upper(), current["UpgradeCode"].upper())


class InstallTest(WinePrefixTestCase):
    def setUp(self):
        super().setUp()
        self.packages = tempfile.TemporaryDirectory()
        self.addCleanup(self.packages.cleanup)

    def msiexec(self, *arguments):
        return self.prefix.run("msiexec", *arguments, "/qn")

    def entries(self):
        """The Add/Remove Programs entries of the program, by their key's name (the product code)."""
        return {name: values for name, values in self.prefix.uninstall_entries().items()
                if values.get("DisplayName") == f'"{PRODUCT}"'}

    def shortcuts(self):
        return [path for folder in SHORTCUT_FOLDERS for path in Path(self.prefix.drive_c()).glob(f"{folder}/{SHORTCUT}")]

    def product_icon(self, product_code):
        """The icon that Add/Remove Programs shows for an installed package, from its registration."""
        packed = product_code.strip("{}").split("-")
        packed = "".join(part[::-1] for part in packed[:3]) + "".join(
            pair[::-1] for part in packed[3:] for pair in re.findall("..", part))
        keys = self.prefix.machine_keys(r"Software\\\\Classes\\\\Installer\\\\Products\\\\" + packed)
        return next(iter(keys.values()), {}).get("ProductIcon")

    def test_install_start_upgrade_and_uninstall(self):
        product_code = msi_properties(MSI)["ProductCode"]
        self.assertEqual(self.msiexec("/i", str(MSI)), 0)
        folders = self.prefix.install_folders()
        self.assertEqual(len(folders), 1, folders)
        print("installed files:", *sorted(os.listdir(folders[0])), sep="\n  ")
        self.assertEqual(set(os.listdir(folders[0])), INSTALLED_FILES)
        entries = self.entries()
        print("Add/Remove Programs:", *(f"{name}: {values}" for name, values in entries.items()), sep="\n  ")
        self.assertEqual(list(entries), [product_code])
        self.assertEqual(entries[product_code]["DisplayVersion"], f'"{VERSION}"')
        self.assertRegex(self.product_icon(product_code) or "", r"\\\\grafexp\.ico\"$", "the entry shows no icon")
        shortcuts = self.shortcuts()
        self.assertEqual(len(shortcuts), 1, "no Start-menu shortcut")
        self.assertIn("\\grafexp.ico".encode("utf-16-le"), shortcuts[0].read_bytes(), "the shortcut shows no icon")

        program = xsession.Program(self.server, ["wine", os.path.join(folders[0], "grafexp.exe")],
                                   env=self.prefix.env, timeout=60)
        self.addCleanup(program.kill)
        program.focus()
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)
        self.prefix.wait_until_idle()

        following = package_of_version(MSI, "1.0.0.2", self.packages.name)
        following_code = msi_properties(following)["ProductCode"]
        self.assertEqual(self.msiexec("/i", str(following)), 0)
        entries = self.entries()
        print("after the next version:", *(f"{name}: {values.get('DisplayVersion')}" for name, values in entries.items()),
              sep="\n  ")
        self.assertEqual(list(entries), [following_code], "not one version installed")
        self.assertEqual(entries[following_code]["DisplayVersion"], '"1.0.0.2"')
        self.assertEqual(len(self.prefix.install_folders()), 1)
        self.assertEqual(len(self.shortcuts()), 1)

        older = package_of_version(MSI, "0.9.0.0", self.packages.name)
        self.assertEqual(self.msiexec("/i", str(older)), MSI_INSTALL_FAILURE, "an older version installs over a newer")
        self.assertEqual(list(self.entries()), [following_code])

        self.assertEqual(self.msiexec("/x", following_code), 0)
        self.assertEqual(self.prefix.install_folders(), [])
        self.assertEqual(self.shortcuts(), [], "the shortcut is left")
        self.assertEqual(self.entries(), {}, "the Add/Remove Programs entry is left")
        self.assertEqual(self.prefix.machine_keys(r"Software\\\\(?:Wow6432Node\\\\)?grafexp"), {}, "a key is left")

    def test_a_folder_of_the_schools_choosing_is_kept_by_the_upgrade_and_emptied_by_the_uninstall(self):
        chosen = Path(self.prefix.drive_c("Escuela", "grafexp"))
        self.assertEqual(self.msiexec("/i", str(MSI), r"INSTALLDIR=C:\Escuela\grafexp"), 0)
        self.assertEqual(set(os.listdir(chosen)), INSTALLED_FILES)
        following = package_of_version(MSI, "1.0.0.2", self.packages.name)
        self.assertEqual(self.msiexec("/i", str(following)), 0)
        self.assertEqual(set(os.listdir(chosen)), INSTALLED_FILES)
        self.assertEqual(self.prefix.install_folders(), [], "the next version went into Program Files")
        self.assertEqual(self.msiexec("/x", str(following)), 0)
        self.assertFalse(chosen.exists(), f"left in the chosen folder: {os.listdir(chosen) if chosen.exists() else ''}")
        self.assertEqual(self.entries(), {})
        self.assertEqual(self.prefix.machine_keys(r"Software\\\\(?:Wow6432Node\\\\)?grafexp"), {}, "a key is left")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--msi", required=True)
    parser.add_argument("--version", required=True)
    known, rest = parser.parse_known_args()
    MSI, VERSION = Path(known.msi).resolve(), known.version
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
