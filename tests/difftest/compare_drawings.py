"""Runs the drawing program of both builds, the Windows one under Wine in a fresh prefix of its
own, and compares their pictures case by case, byte for byte. Prints one line a case; for a case
that differs, the first differing pixels (x, y, Linux colour, Windows colour), and with --keep DIR
both pictures as PPM files. Exits 1 when any case differs or a build's output is missing."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SHOWN_PIXELS = 12


def read_cases(path):
    """The cases of an output file, in order: (name, width, height, bits)."""
    with open(path, "rb") as f:
        data = f.read()
    cases, at = [], 0
    while at < len(data):
        end = data.index(b"\n", at)
        tag, name, width, height = data[at:end].decode().split()
        if tag != "case":
            raise ValueError(f"{path}: no case header at byte {at}")
        width, height = int(width), int(height)
        at = end + 1
        cases.append((name, width, height, data[at:at + 4 * width * height]))
        at += 4 * width * height
    return cases


def run_linux(program, workdir):
    out = os.path.join(workdir, "linux.bin")
    subprocess.run([program, out], check=True, timeout=120)
    return out


def run_windows(program, workdir):
    prefix = os.path.join(workdir, "wine-prefix")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)  # memory device contexts only: no window, no display
    try:
        subprocess.run(["wine", program, "windows.bin"], cwd=workdir, env=env, check=True, timeout=400)
    finally:
        # This prefix's own wineserver only; any other session's is left alone.
        subprocess.run(["wineserver", "-k"], env=env, check=False, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=60, stderr=subprocess.DEVNULL)
    return os.path.join(workdir, "windows.bin")


def pixel(bits, width, x, y):
    at = 4 * (y * width + x)
    return int.from_bytes(bits[at:at + 4], "little") & 0xFFFFFF


def differences(width, height, mine, theirs):
    """The (x, y) of every pixel that differs, by row and then by column."""
    return [(x, y) for y in range(height) for x in range(width)
            if mine[4 * (y * width + x):4 * (y * width + x) + 4] != theirs[4 * (y * width + x):4 * (y * width + x) + 4]]


def save_ppm(path, width, height, bits):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(bytes(b for i in range(0, len(bits), 4) for b in (bits[i + 2], bits[i + 1], bits[i])))


def compare(linux_cases, windows_cases, keep):
    if [c[:3] for c in linux_cases] != [c[:3] for c in windows_cases]:
        print("the two builds drew different tables of cases")
        return False
    same = True
    for (name, width, height, mine), (_, _, _, theirs) in zip(linux_cases, windows_cases):
        if mine == theirs:
            print(f"{name:24} {width:4} x {height:<4} identical")
            continue
        same = False
        found = differences(width, height, mine, theirs)
        print(f"{name:24} {width:4} x {height:<4} {len(found)} pixels differ")
        for x, y in found[:SHOWN_PIXELS]:
            print(f"    ({x}, {y}): Linux {pixel(mine, width, x, y):06x}, Windows {pixel(theirs, width, x, y):06x}")
        if keep:
            os.makedirs(keep, exist_ok=True)
            save_ppm(os.path.join(keep, f"{name}-linux.ppm"), width, height, mine)
            save_ppm(os.path.join(keep, f"{name}-windows.ppm"), width, height, theirs)
    return same


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--linux", required=True, help="the Linux build's drawing program")
    parser.add_argument("--windows", required=True, help="the Windows build's drawing program (an exe)")
    parser.add_argument("--keep", help="a folder for the pictures of the cases that differ")
    args = parser.parse_args()
    args.linux, args.windows = os.path.abspath(args.linux), os.path.abspath(args.windows)
    for program in (args.linux, args.windows):
        if not os.path.isfile(program):
            print(f"no drawing program at {program}")
            return 1
    workdir = tempfile.mkdtemp(prefix="grafexp-difftest-")
    try:
        linux_cases = read_cases(run_linux(args.linux, workdir))
        windows_cases = read_cases(run_windows(args.windows, workdir))
        return 0 if compare(linux_cases, windows_cases, args.keep) else 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
