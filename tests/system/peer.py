"""Shared helpers of the Python peers: running the test helper under Wine and
naming Linux files the way Windows programs see them."""
import os
import subprocess
import sys
import tempfile

BIN = os.environ['QUARN_BIN']
WINE = os.environ['QUARN_WINE']
BUILD = os.environ['QUARN_BUILD']
PROBE = os.path.join(BIN, 'sysprobe.exe')


def winpath(path):
    """The Windows name of a Linux path (the Linux root is drive Z:)."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def probe(*args, env=None):
    """Run the helper; its exit code and standard output."""
    r = subprocess.run([WINE, PROBE] + list(args), stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=120, env=env)
    return r.returncode, r.stdout


def scratch():
    """A temporary folder inside the build tree."""
    return tempfile.mkdtemp(prefix='peer', dir=BUILD)


failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)
        print('FAILED:', what)


def finish():
    if failures:
        print('%d check(s) failed' % len(failures))
        sys.exit(1)
    print('all checks passed')
