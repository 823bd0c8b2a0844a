"""What the converter's peers share: running the programs under Wine, and the
project file's own Python reader (the document tests' peer), taught the stored
fields of the event kinds a conversion makes."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'document'))
import peer_project  # noqa: E402

# Each kind's own fields in stream order: N an integer, T a text, X four raw
# bytes, R a list of install-file references, L a count and that many paths.
LAYOUTS = {
    33: 'cx:N cy:N color:X',
    0: 'text:T sfm:N',
    1: 'saveinfo:N flag2:N var0:T var1:T var2:T var3:T var4:T var5:T',
    3: 'tsmode:N prep:N xfer:N cmp:N pending:N cmpop:N create:N font:N shared:N ole2:N '
       'hidden:N readonly:N system:N files:R locals:L local:T note:T srcdir:T tgtdir:T '
       'srcname:T tgtname:T',
    4: 'icon:N minimized:N item:T group:T cmdline:T iconpath:T workdir:T',
    5: 'action:N file:T section:T key:T value:T',
    6: 'root:N vtype:N key:T name:T value:T',
    7: 'wait:N window:N isdoc:N wclass:T wtitle:T cmdline:T startin:T retvar:T',
    8: 'how:N now:N notify:N',
    10: 'autox:T config:N silent:N append:N',
    11: 'help:N prompt:T',
    12: 'help:N strtype:N makedir:N chkspace:N defval:T message:T var:T title:T space:T',
    21: 'casesens:N str1:T str2:T var:T',
    22: 'advise:N from:N cddrives:N localdrives:N netdrives:N subdirs:N retvar:T pathvar:T '
        'dir:T spec:T',
    23: 'dir:T file:T section:T key:T errvar:T valvar:T',
    24: 'root:N key:T name:T errvar:T valvar:T',
    27: 'path:T dirvar:T namevar:T',
    28: 'help:N prompt:T var:T',
    41: 'files:R target:T group:T icon:T merge:T userlib:T msgdlg:N',
}
for t in (9, 14, 15, 16, 18, 30, 31, 32, 43, 44):
    LAYOUTS[t] = 'text:T'
for t in (17, 19, 20, 25, 26, 29, 42):
    LAYOUTS[t] = 'text1:T text2:T'
for t in (2, 34, 35, 36, 37, 38, 39, 40):
    LAYOUTS[t] = ''


def read_event_fields(r, type_):
    if type_ not in LAYOUTS:
        raise ValueError('no layout for event type %d' % type_)
    fields = {}
    for item in LAYOUTS[type_].split():
        name, kind = item.split(':')
        if kind == 'N':
            fields[name] = r.int()
        elif kind == 'T':
            fields[name] = r.str()
        elif kind == 'X':
            fields[name] = r.raw4()
        elif kind == 'R':
            fields[name] = peer_project.read_refs(r)
        else:
            fields[name] = [r.str() for _ in range(r.raw4())]
    return fields


peer_project.read_event_fields = read_event_fields
read_project = peer_project.read_project
windows = peer_project.windows


def wine(exe, args, cwd=None):
    path = os.path.join(os.environ['QUARN_BIN'], exe)
    return subprocess.run([os.environ['QUARN_WINE'], path] + args, capture_output=True,
                          text=True, encoding='latin-1', timeout=120, cwd=cwd)


def upconv(path_args):
    """upconv.exe on the arguments (Wine quotes one that holds a blank)."""
    return wine('upconv.exe', path_args).returncode


def load(path):
    """The builder's own loader on a project file: (ok, its counts)."""
    got = wine('upconvcheck.exe', ['load', windows(path)])
    return got.returncode == 0, got.stdout.strip()


class Checks:
    def __init__(self):
        self.results = []

    def expect(self, ok, what):
        self.results.append(bool(ok))
        if not ok:
            print('FAILED: ' + what)
        return ok

    def equal(self, got, want, what):
        return self.expect(got == want, '%s:\n  program: %r\n  peer:    %r' % (what, got, want))

    def finish(self):
        print('%d passed, %d failed' % (self.results.count(True), self.results.count(False)))
        return 0 if all(self.results) else 1
