#!/usr/bin/python3
"""Makes the Windows Installer package from packaging/grafexp.wxs with wixl.

The product code is derived from the version, so that each version has its own and a newer package
replaces an older one; the package code from the version and the files' bytes, so that different
packages never share one. The package is the same, byte for byte, whenever its inputs are: the
files are packed with the time of SOURCE_DATE_EPOCH (else the present), and the three things wixl
takes from the moment and from chance (the package code it draws for itself and the two times of
the summary information) are set afterwards to the package code and that time. The bound of the earlier
versions that an install removes is made to include this version (see grafexp.wxs).

make_msi.py --version 1.0.0.1 --stage <folder with grafexp.exe, grafexp.ico, README.md> --output <file.msi>
"""

import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import tempfile
import time
import uuid
from pathlib import Path

import olefile

WXS = Path(__file__).resolve().parent / "grafexp.wxs"
STAGED_FILES = ("grafexp.exe", "grafexp.ico", "README.md")
# Where the product and package codes are derived from: a namespace of this program's own.
CODE_NAMESPACE = uuid.UUID("0f6d3b8e-47a2-4c19-9d5e-b2a8c71e6f03")
# Every version of the program, whatever its product code, is this one product to the installer.
UPGRADE_CODE = uuid.UUID("5b0e8a2c-3f0d-4d8e-9a27-6c1f4e9b7d30")
# The earlier versions' bound includes this version: VersionMinInclusive | VersionMaxInclusive. The
# attributes are part of the row's key, so the row is written anew rather than updated.
OLDER_VERSIONS_INCLUSIVE = 256 | 512
LANGUAGE = 3082  # Spanish (Spain, modern sort), as the package's tables say

SUMMARY_STREAM = "\x05SummaryInformation"
PID_TEMPLATE, PID_REVISION, PID_CREATED, PID_SAVED = 7, 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
FILETIME_UNIX_EPOCH = 116444736000000000  # 1601-01-01 to 1970-01-01 in 100 ns steps


def braced(code):
    return "{" + str(code).upper() + "}"


def package_code(version, stage):
    digest = hashlib.sha256(version.encode())
    for name in STAGED_FILES:
        digest.update((stage / name).read_bytes())
    return uuid.uuid5(CODE_NAMESPACE, "package " + digest.hexdigest())


def summary_properties(stream):
    """{property id: (type, offset of its value in the stream)} of the one section of the stream."""
    (section_offset,) = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section_offset)
    properties = {}
    for index in range(count):
        pid, offset = struct.unpack_from("<II", stream, section_offset + 8 + 8 * index)
        (kind,) = struct.unpack_from("<I", stream, section_offset + offset)
        properties[pid] = (kind, section_offset + offset + 4)
    return properties


def include_this_version(msi, version):
    older = "FROM `Upgrade` WHERE `ActionProperty` = 'OLDERVERSIONFOUND'"
    row = ("INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`)"
           f" VALUES ('{braced(UPGRADE_CODE)}', '0.0.0', '{version}', {OLDER_VERSIONS_INCLUSIVE}, 'OLDERVERSIONFOUND')")
    subprocess.run(["msibuild", str(msi), "-q", f"DELETE {older}", "-q", row], check=True)


def set_summary(msi, revision, template, epoch):
    """Sets the revision (the package code), the template and both times in place; each value keeps
    its length, so the stream keeps its size."""
    with olefile.OleFileIO(str(msi), write_mode=True) as package:
        stream = bytearray(package.openstream(SUMMARY_STREAM).read())
        properties = summary_properties(stream)
        for pid, text in ((PID_REVISION, revision), (PID_TEMPLATE, template)):
            kind, at = properties[pid]
            (length,) = struct.unpack_from("<I", stream, at)
            value = text.encode("ascii") + b"\0"
            assert kind == VT_LPSTR and length == len(value), f"summary property {pid} is not as wixl writes it"
            stream[at + 4:at + 4 + length] = value
        filetime = FILETIME_UNIX_EPOCH + epoch * 10_000_000
        for pid in (PID_CREATED, PID_SAVED):
            kind, at = properties[pid]
            assert kind == VT_FILETIME, f"summary property {pid} is not a time"
            struct.pack_into("<Q", stream, at, filetime)
        package.write_stream(SUMMARY_STREAM, bytes(stream))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--version", required=True)
    parser.add_argument("--stage", required=True, type=Path)
    parser.add_argument("--output", required=True, type=Path)
    args = parser.parse_args()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", int(time.time())))
    product = uuid.uuid5(CODE_NAMESPACE, "product " + args.version)
    package = package_code(args.version, args.stage)
    output = args.output.resolve()
    with tempfile.TemporaryDirectory(prefix="grafexp-msi-") as folder:
        # wixl takes the files' paths relative to where it runs, and their times from the files.
        for name in STAGED_FILES:
            shutil.copyfile(args.stage / name, Path(folder) / name)
            os.utime(Path(folder) / name, (epoch, epoch))
        subprocess.run(["wixl", "--arch", "x86", "-D", f"Version={args.version}", "-D", f"UpgradeCode={UPGRADE_CODE}",
                        "-D", f"ProductCode={product}",
                        "-D", f"PackageCode={package}", "-o", str(output), str(WXS)], cwd=folder, check=True)
    include_this_version(output, args.version)
    set_summary(output, braced(package), f"Intel;{LANGUAGE}", epoch)


if __name__ == "__main__":
    main()
