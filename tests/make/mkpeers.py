"""What the make peers share: the environment, checks, Wine runs and work
folders. The environment is the system peers' own (tests/system/peer.py)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "system"))
from peer import BIN, BUILD, WINE  # noqa: E402,F401

# The test prefix's drive C:, where Wine's temporary folder lies.
DRIVEC = os.path.join(BUILD, "wineprefix", "drive_c")

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
    return cond


def winpath(p):
    """The Windows name of a Linux path: on drive C: below the prefix's
    drive_c, else on Z: (the Linux root)."""
    p = os.path.abspath(p)
    if p.startswith(DRIVEC + os.sep):
        return "C:" + p[len(DRIVEC):].replace("/", "\\")
    return "Z:" + p.replace("/", "\\")


def unixpath(p):
    assert p[:2].upper() in ("C:", "Z:"), p
    return (DRIVEC if p[:2].upper() == "C:" else "") + p[2:].replace("\\", "/")


def readbytes(p):
    with open(p, "rb") as f:
        return f.read()


def wine(*args, **kw):
    return subprocess.run([WINE] + list(args), stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=280, **kw)


def report():
    for f in failures:
        print("FAIL:", f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


def workroot():
    """Where the peers make their projects: Wine's temporary folder, whose
    Windows name holds none of the characters that an install-file pattern
    list ('+', '-') or quarn's command line ('_') read as their own, wherever
    the clone lies (the prefix copies of other peers leave it out)."""
    r = subprocess.run([WINE, "cmd.exe", "/c", "echo", "%TEMP%"], stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=120)
    temp = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    assert temp[:2].upper() == "C:", "Wine's temporary folder: %r" % r.stdout
    return unixpath(temp)
