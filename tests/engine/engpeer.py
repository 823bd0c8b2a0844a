"""Helpers of the engine's peers: the system peers' helpers, the engine's
probe, and a private copy of the test prefix with a server of its own."""
import contextlib
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'system'))
from peer import BIN, BUILD, WINE, expect, finish, scratch, winpath  # noqa: E402,F401

ENGPROBE = os.path.join(BIN, 'engprobe.exe')
QUIET = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def engprobe(*args, env=None, exe=ENGPROBE):
    """Run the probe; its exit code and standard output."""
    r = subprocess.run([WINE, exe] + list(args), stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=120, env=env)
    return r.returncode, r.stdout


@contextlib.contextmanager
def privateprefix():
    """A copy of the test prefix with its own server: (environment, prefix)."""
    priv = scratch()
    env = dict(os.environ, QUARN_BUILD=priv, WINEDEBUG='-all')
    prefix = os.path.join(priv, 'wineprefix')
    server_env = dict(env, WINEPREFIX=prefix, TMPDIR=os.path.join(priv, 'tmp'))
    try:
        subprocess.run(['cp', '-a', os.path.join(BUILD, 'wineprefix'), prefix], check=True)
        os.makedirs(os.path.join(priv, 'tmp'), exist_ok=True)
        subprocess.run(['/usr/lib/wine/wineserver', '-p'], env=server_env, **QUIET)
        # Wine's services start with the first program: keep them off our pipes.
        subprocess.run([WINE, 'cmd.exe', '/c', 'exit'], env=env, timeout=120, **QUIET)
        yield env, prefix
    finally:
        subprocess.run(['/usr/lib/wine/wineserver', '-k'], env=server_env, **QUIET)
        shutil.rmtree(priv, ignore_errors=True)
