"""What the make peers share: the environment, checks and Wine runs."""
import os
import subprocess

BIN = os.environ["QUARN_BIN"]
WINE = os.environ["QUARN_WINE"]
BUILD = os.environ["QUARN_BUILD"]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
    return cond


def winpath(p):
    return "Z:" + os.path.abspath(p).replace("/", "\\")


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
