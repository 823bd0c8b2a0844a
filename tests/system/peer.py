"""Shared helpers of the Python peers: running the test helper under Wine and
naming Linux files the way Windows programs see them."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

BIN = os.environ['QUARN_BIN']
WINE = os.environ['QUARN_WINE']
BUILD = os.environ['QUARN_BUILD']
PROBE = os.path.join(BIN, 'sysprobe.exe')
QUIET = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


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


def copyprefix(src, dst):
    """Copy a prefix that other tests are using: its temporary folders are
    left empty, and entries that vanish during the copy are skipped."""
    os.makedirs(dst, exist_ok=True)
    try:
        entries = list(os.scandir(src))
    except FileNotFoundError:
        return
    volatile = os.path.basename(os.path.dirname(src)).lower() == 'users' or \
        os.path.basename(src).lower() == 'windows'
    for e in entries:
        to = os.path.join(dst, e.name)
        try:
            if e.is_symlink():
                os.symlink(os.readlink(e.path), to)
            elif e.is_dir():
                if volatile and e.name.lower() == 'temp':
                    os.makedirs(to, exist_ok=True)
                else:
                    copyprefix(e.path, to)
            else:
                shutil.copy2(e.path, to)
        except FileNotFoundError:
            pass


@contextlib.contextmanager
def privateprefix():
    """A copy of the test prefix with its own server: (environment, prefix)."""
    priv = scratch()
    env = dict(os.environ, QUARN_BUILD=priv, WINEDEBUG='-all')
    prefix = os.path.join(priv, 'wineprefix')
    server_env = dict(env, WINEPREFIX=prefix, TMPDIR=os.path.join(priv, 'tmp'))
    try:
        copyprefix(os.path.join(BUILD, 'wineprefix'), prefix)
        os.makedirs(os.path.join(priv, 'tmp'), exist_ok=True)
        subprocess.run(['/usr/lib/wine/wineserver', '-p'], env=server_env, **QUIET)
        # Wine's services start with the first program: keep them off our pipes.
        subprocess.run([WINE, 'cmd.exe', '/c', 'exit'], env=env, timeout=120, **QUIET)
        yield env, prefix
    finally:
        subprocess.run(['/usr/lib/wine/wineserver', '-k'], env=server_env, **QUIET)
        shutil.rmtree(priv, ignore_errors=True)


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
