"""Window placements round-trip through the settings file: what the program
writes is read back with Python's configparser, and what configparser writes
is restored by the program."""
import configparser
import os
import subprocess
import sys
import tempfile

wine = os.environ["QUARN_WINE"]
probe = os.path.join(os.environ["QUARN_BIN"], "placeprobe.exe")
failures = []


def winpath(p):
    return "Z:" + p.replace("/", "\\")


def run(*args):
    r = subprocess.run([wine, probe] + list(args), capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise SystemExit("placeprobe %s failed: %s" % (" ".join(args), r.stderr))
    return r.stdout.strip()


def read(ini):
    c = configparser.ConfigParser()
    c.read(ini)
    return dict(c["history"]) if c.has_section("history") else {}


def write(ini, values):
    c = configparser.ConfigParser()
    if values is not None:
        c["history"] = values
    with open(ini, "w") as f:
        c.write(f)


def check(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


with tempfile.TemporaryDirectory(dir=os.environ.get("QUARN_BUILD")) as d:
    ini = os.path.join(d, "quarn.ini")

    # A normal window: its rectangle is written and comes back.
    write(ini, None)
    run("save", winpath(ini), "normal", "120", "80", "400", "300")
    check("normal saved", read(ini), {"state": "2", "x": "120", "y": "80", "w": "400", "h": "300"})
    check("normal restored", run("restore", winpath(ini)), "normal 120 80 400 300")

    # Minimized and maximized: only the state; the last rectangle stays.
    old = {"state": "2", "x": "11", "y": "22", "w": "333", "h": "244"}
    for state, code in (("minimized", "0"), ("maximized", "1")):
        write(ini, old)
        run("save", winpath(ini), state, "50", "60", "300", "200")
        check(state + " saved", read(ini), dict(old, state=code))
        check(state + " restored", run("restore", winpath(ini)), state)

    # Written by configparser: a rectangle, and a file without the section.
    write(ini, {"state": "2", "x": "64", "y": "48", "w": "512", "h": "384"})
    check("peer rectangle", run("restore", winpath(ini)), "normal 64 48 512 384")
    write(ini, None)
    check("no history section", run("restore", winpath(ini)), "minimized")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
