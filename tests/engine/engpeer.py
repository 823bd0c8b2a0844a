"""Helpers of the engine's peers: the system peers' helpers, the engine's
probe, and a private copy of the test prefix with a server of its own."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'system'))
from peer import BIN, QUIET, WINE, expect, finish, privateprefix, scratch, winpath  # noqa: E402,F401

ENGPROBE = os.path.join(BIN, 'engprobe.exe')


def engprobe(*args, env=None, exe=ENGPROBE):
    """Run the probe; its exit code and standard output."""
    r = subprocess.run([WINE, exe] + list(args), stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=120, env=env)
    return r.returncode, r.stdout
