"""What the make peers share: the environment, checks and Wine runs. The
environment and path names are the system peers' own (tests/system/peer.py)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "system"))
from peer import BIN, BUILD, WINE, winpath  # noqa: E402,F401

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
    return cond


def unixpath(p):
    assert p[:2].upper() == "Z:", p
    return p[2:].replace("\\", "/")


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
