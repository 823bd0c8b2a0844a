#!/usr/bin/env python3
"""An independent reader and writer of the project file, written from its
field tables with struct only. Fixtures it writes (versions 300, 301 and 302,
and a file of 16-bit integers) must load with every value right; what the
program saves again must parse back to the same values as version 302."""

import copy
import os
import struct
import subprocess
import sys
import tempfile

MARKERS = {2, 34, 35, 36, 37, 38, 39, 40, 50}
ONE_TEXT = {14, 15, 16, 18, 30, 31, 32, 46, 51}
TWO_TEXTS = {19, 20, 25, 26}
COMPILER_TO_FILE = {0: 0, 1: 2, 2: 4}
COMPILER_FROM_FILE = {0: 0, 1: 1, 2: 1, 3: 2, 4: 2}


class Writer:
    def __init__(self, short=False):
        self.b = bytearray()
        self.short = short

    def int(self, v):
        self.b += struct.pack('<h', v) if self.short else struct.pack('<i', v)

    def uint(self, v):
        self.b += struct.pack('<H', v) if self.short else struct.pack('<I', v)

    def raw4(self, v):
        self.b += struct.pack('<I', v & 0xffffffff)

    def str(self, s):
        t = s.encode('latin-1')
        if len(t) < 255:
            self.b += struct.pack('<B', len(t))
        else:
            self.b += struct.pack('<BH', 255, len(t))
        self.b += t

    def ints(self, vs):
        for v in vs:
            self.int(v)


class Reader:
    def __init__(self, data, short=False):
        self.d = data
        self.at = 0
        self.short = short
        self.version = 302

    def take(self, n):
        if self.at + n > len(self.d):
            raise ValueError('file ends at %d' % self.at)
        v = self.d[self.at:self.at + n]
        self.at += n
        return v

    def int(self):
        return struct.unpack('<h' if self.short else '<i', self.take(2 if self.short else 4))[0]

    def uint(self):
        return struct.unpack('<H' if self.short else '<I', self.take(2 if self.short else 4))[0]

    def raw4(self):
        return struct.unpack('<I', self.take(4))[0]

    def str(self):
        n = self.take(1)[0]
        if n == 255:
            n = struct.unpack('<H', self.take(2))[0]
        return self.take(n).decode('latin-1')

    def ints(self, n):
        return [self.int() for _ in range(n)]


# --- the project, as values -------------------------------------------------

def rich_project(projectdir):
    time6 = [1998, 7, 14, 9, 30, 5]
    return {
        'counters': [7, 3, 6, 2, 11],
        'info': [750, 0, 1, 0x00020003, 0x00040005, 'Peer Application'],
        'build': {
            'current': 1,
            'files': [
                [0, 0, 0, 5000, 0, projectdir + '\\online\\tmp\\install.exe', 'setup.exe'],
                [1, 1, 0, 1200, 700, projectdir + '\\usr\\zqenu.dll', 'zqenu.dll'],
                [0, 1, 1, 90000, 45000, 'c:\\src\\app.exe', 'app.exe'],
            ],
            'styles': [
                {'ints': [0, 0, 0, 512, 9, 223, 2847, 1, 0], 'files': [0, 1],
                 'locs': [[1, 1, 0, 1, 0, 0, [0, 1, 1, 0, 0, 0]], [1, 2, 2, 1, 4096, 1, time6]],
                 'disks': [], 'name': 'Online Package', 'run': projectdir + '\\online\\run',
                 'usr': projectdir + '\\usr', 'tmp': projectdir + '\\online\\tmp', 'time': [0, 1, 1, 0, 0, 0]},
                {'ints': [1, 1, 2, 1024, 16, 112, 1440, 4, 1], 'files': [],
                 'locs': [], 'disks': [['Installation Disk 1', 'DISK01'], ['Second disk', 'DISK02']],
                 'name': 'Diskette Package', 'run': 'c:\\flop\\run', 'usr': 'c:\\flop\\usr',
                 'tmp': 'c:\\flop\\tmp', 'time': [2001, 2, 3, 4, 5, 6]},
            ],
        },
        'events': [
            [14, 0, 0, '1', '', ['w']],
            [19, 1, 1, 'a > 2', 'evaluate it', ['t', '"a" + "b"']],
            [35, 2, 0, '1', 'marker', []],
            [2, 0, 1, 'x', '', []],
            [40, 0, 0, '1', 'L' * 300, []],
        ],
        'aux': {'files': [1], 'nodes': [['c:\\src\\readme.txt', 'readme.txt', 0]]},
        'comps': [
            [0, 0, 1, 'Everything', 'all of it', '1', '1', [], [2]],
            [1, 1, 0, 'Programs', '', '0', 'x > 1', [1, 3], []],
            [0, 1, 1, 'Extras', '', '1', '1', [1], []],
        ],
        'dialogs': {
            'files': [2],
            'dlgs': [[500, 400, 220, 160, 12, 1,
                      [[1, 5, 6, 70, 40, 0, 0, 1, 'c:\\art\\logo.bmp', '', '', ''],
                       [3, 10, 60, 80, 12, 0, 0, 0, 'c:\\pict.bmp', '', 'choice', 'One\r\nTwo'],
                       [5, 100, 120, 40, 14, 7, 1, 0, 'c:\\pict.bmp', 'c:\\doc.txt', 'Done', '']],
                      'Options', 'Pick one']],
        },
        'summary': ['Someone', 'Some Company', 'peer; test', 'someone@example.invalid',
                    '12345,678', '555-0199', '555-0198', 'comment', [1997, 12, 31, 23, 59, 58]],
        'languages': [1, [1 if i in (1, 3, 12, 14) else 0 for i in range(15)] + [0] * 5],
        'projectdir': projectdir,
        'projectfile': projectdir + '\\peer.inf',
        'screen': {
            'head': [3, 640, 480, 1], 'style': 0x80CF0000,
            'texts': [[30, 30, 500, 140, 1, 1, 1, 0, 'Peer Application', 'Times New Roman', 0x000000FF],
                      [540, 117, 300, 38, 0, 2, 0, 1, 'For Windows 95-NT', 'Arial', 0x0000FFFF]],
            'files': [2, 1], 'corners': [0x00A00000, 0x00200000, 0x00112233, 0x00445566],
            'bmp': [100, 200, 300, 400, 1, 1, 3, 4, 1], 'bmppic': [2, 'c:\\art\\screen.bmp'],
            'wmf': [1, 2, 3, 4, 1], 'wmfpath': 'c:\\art\\picture.wmf',
            'gauge': [120, 760, 1], 'gcolours': [0x0000FF00, 0x000000FF],
            'buttons': [900, 920, 90, 65, 1, 900, 840, 90, 65, 0, 900, 760, 90, 65, 1],
            'wallpaper': [1, 'c:\\art\\wall.bmp'],
        },
        'loader': [40, 1, 0, 'c:\\art\\app.ico', 'Please wait'],
        'uninstaller': [2, 250],
    }


def write_screen(w, s):
    w.ints(s['head'])
    w.raw4(s['style'])
    w.raw4(len(s['texts']))
    for t in s['texts']:
        w.ints(t[:8])
        w.str(t[8])
        w.str(t[9])
        w.raw4(t[10])
    write_refs(w, s['files'])
    for c in s['corners']:
        w.raw4(c)
    w.ints(s['bmp'])
    write_bmpsrc(w, s['bmppic'])
    w.ints(s['wmf'])
    w.str(s['wmfpath'])
    w.ints(s['gauge'])
    for c in s['gcolours']:
        w.raw4(c)
    w.ints(s['buttons'])
    write_bmpsrc(w, s['wallpaper'])


def read_screen(r):
    s = {'head': r.ints(4), 'style': r.raw4()}
    s['texts'] = [r.ints(8) + [r.str(), r.str(), r.raw4()] for _ in range(r.raw4())]
    s['files'] = read_refs(r)
    s['corners'] = [r.raw4() for _ in range(4)]
    s['bmp'] = r.ints(9)
    s['bmppic'] = read_bmpsrc(r)
    s['wmf'] = r.ints(5)
    s['wmfpath'] = r.str()
    s['gauge'] = r.ints(3)
    s['gcolours'] = [r.raw4(), r.raw4()]
    s['buttons'] = r.ints(15)
    s['wallpaper'] = read_bmpsrc(r)
    return s


def write_bmpsrc(w, b):
    w.int(b[0])
    w.str(b[1])


def read_bmpsrc(r):
    return [r.int(), r.str()]


def write_refs(w, refs):
    w.raw4(len(refs))
    for i in refs:
        w.raw4(i)


def read_refs(r):
    return [r.raw4() for _ in range(r.raw4())]


def write_event_fields(w, e):
    for t in e[5]:
        w.str(t)


def read_event_fields(r, type_):
    if type_ in MARKERS:
        return []
    if type_ in ONE_TEXT:
        return [r.str()]
    if type_ in TWO_TEXTS:
        return [r.str(), r.str()]
    raise ValueError('no layout for event type %d' % type_)


def write_project(p, version=302, short=False):
    w = Writer(short)
    w.b += bytes([0x10 if short else 0x20])
    w.int(version)
    w.int(0)                                        # reserved
    for c in p['counters']:
        w.raw4(c)
    i = p['info']
    w.ints(i[:3])
    w.raw4(i[3])
    w.raw4(i[4])
    w.str(i[5])
    b = p['build']
    w.int(b['current'])
    w.raw4(len(b['files']))
    for f in b['files']:
        w.ints(f[:3])
        w.raw4(f[3])
        w.raw4(f[4])
        w.str(f[5])
        w.str(f[6])
    w.raw4(len(b['styles']))
    for s in b['styles']:
        w.ints(s['ints'])
        write_refs(w, s['files'])
        w.raw4(len(s['locs']))
        for l in s['locs']:
            w.int(l[0])
            w.int(l[1])
            w.raw4(l[2])
            w.int(l[3])
            w.raw4(l[4])
            w.int(l[5])
            w.ints(l[6])
        w.raw4(len(s['disks']))
        for d in s['disks']:
            w.str(d[0])
            w.str(d[1])
        for k in ('name', 'run', 'usr', 'tmp'):
            w.str(s[k])
        w.ints(s['time'])
    w.raw4(len(p['events']))
    for e in p['events']:
        w.int(e[0])
        w.ints(e[1:3])
        w.str(e[3])
        w.str(e[4])
        write_event_fields(w, e)
    write_refs(w, p['aux']['files'])
    w.raw4(len(p['aux']['nodes']))
    for a in p['aux']['nodes']:
        w.str(a[0])
        w.str(a[1])
        w.int(a[2])
    if version >= 301:
        w.raw4(len(p['comps']))
        for c in p['comps']:
            w.ints(c[:3])
            for t in c[3:7]:
                w.str(t)
            for refs in (c[7], c[8]):
                w.int(len(refs))
                for x in refs:
                    w.raw4(x)
        if version >= 302:
            write_refs(w, p['dialogs']['files'])
        w.raw4(len(p['dialogs']['dlgs']))
        for d in p['dialogs']['dlgs']:
            w.ints(d[:6])
            w.raw4(len(d[6]))
            for c in d[6]:
                w.ints(c[:7])
                write_bmpsrc(w, c[7:9])
                for t in c[9:12]:
                    w.str(t)
            w.str(d[7])
            w.str(d[8])
    m = p['summary']
    for t in m[:8]:
        w.str(t)
    w.ints(m[8])
    lang = p['languages']
    w.int(lang[0])
    w.ints(lang[1][:20 if version >= 302 else 11])
    w.str(p['projectdir'])
    w.str(p['projectfile'])
    write_screen(w, p['screen'])
    l = p['loader']
    w.uint(l[0])
    w.ints(l[1:3])
    w.str(l[3])
    w.str(l[4])
    w.int(p['uninstaller'][0])
    w.raw4(p['uninstaller'][1])
    return bytes(w.b)


def read_project(data):
    mark = data[0]
    if mark not in (0x10, 0x20):
        raise ValueError('bad mark')
    r = Reader(data, mark == 0x10)
    r.take(1)
    version = r.int()
    r.int()
    p = {'version': version, 'mark': mark, 'counters': [r.raw4() for _ in range(5)]}
    p['info'] = r.ints(3) + [r.raw4(), r.raw4(), r.str()]
    b = {'current': r.int()}
    b['files'] = [r.ints(3) + [r.raw4(), r.raw4(), r.str(), r.str()] for _ in range(r.raw4())]
    b['styles'] = []
    for _ in range(r.raw4()):
        s = {'ints': r.ints(9), 'files': read_refs(r)}
        s['locs'] = [[r.int(), r.int(), r.raw4(), r.int(), r.raw4(), r.int(), r.ints(6)]
                     for _ in range(r.raw4())]
        s['disks'] = [[r.str(), r.str()] for _ in range(r.raw4())]
        for k in ('name', 'run', 'usr', 'tmp'):
            s[k] = r.str()
        s['time'] = r.ints(6)
        b['styles'].append(s)
    p['build'] = b
    p['events'] = []
    for _ in range(r.raw4()):
        t = r.int()
        e = [t] + r.ints(2) + [r.str(), r.str()]
        e.append(read_event_fields(r, t))
        p['events'].append(e)
    p['aux'] = {'files': read_refs(r)}
    p['aux']['nodes'] = [[r.str(), r.str(), r.int()] for _ in range(r.raw4())]
    p['comps'] = []
    p['dialogs'] = {'files': [], 'dlgs': []}
    if version >= 301:
        for _ in range(r.raw4()):
            c = r.ints(3) + [r.str() for _ in range(4)]
            c.append([r.raw4() for _ in range(r.int())])
            c.append([r.raw4() for _ in range(r.int())])
            p['comps'].append(c)
        if version >= 302:
            p['dialogs']['files'] = read_refs(r)
        for _ in range(r.raw4()):
            d = r.ints(6)
            d.append([r.ints(7) + read_bmpsrc(r) + [r.str(), r.str(), r.str()] for _ in range(r.raw4())])
            d += [r.str(), r.str()]
            p['dialogs']['dlgs'].append(d)
    p['summary'] = [r.str() for _ in range(8)] + [r.ints(6)]
    deflang = r.int()
    flags = r.ints(20 if version >= 302 else 11)
    p['languages'] = [deflang, flags + [0] * (20 - len(flags))]
    p['projectdir'] = r.str()
    p['projectfile'] = r.str()
    p['screen'] = read_screen(r)
    p['loader'] = [r.uint(), r.int(), r.int(), r.str(), r.str()]
    p['uninstaller'] = [r.int(), r.raw4()]
    if r.at != len(data):
        raise ValueError('%d bytes left after the last entry' % (len(data) - r.at))
    return p


# --- what the program shows -------------------------------------------------

def stamp(t):
    return '%d-%d-%d %d:%d:%d' % tuple(t)


def hexof(fill):
    w = Writer(False)
    fill(w)
    return w.b.hex()


def expected_dump(p, version):
    """The lines docpeer prints for p read from a file of the given version."""
    older = version != 302
    out = ['version=302', 'modified=%d' % older]
    c = list(p['counters'])
    if older:
        c[0] += 1
    out.append('counters=' + '|'.join(map(str, c)))
    out.append('info=' + '|'.join(map(str, p['info'])))
    b = p['build']
    out.append('build.current=%d' % b['current'])
    for i, f in enumerate(b['files']):
        out.append('file%d=%s' % (i, '|'.join(map(str, f))))
    for i, s in enumerate(b['styles']):
        ints = list(s['ints'])
        ints[7] = COMPILER_FROM_FILE[ints[7]]
        out.append('style%d=%s' % (i, '|'.join(map(str, ints + [s['name'], s['run'], s['usr'], s['tmp'], stamp(s['time'])]))))
        out.append('style%d.files=[%s]' % (i, ','.join(map(str, s['files']))))
        for j, l in enumerate(s['locs']):
            out.append('style%d.loc%d=%s' % (i, j, '|'.join(map(str, l[:6] + [stamp(l[6])]))))
        for j, d in enumerate(s['disks']):
            out.append('style%d.disk%d=%s|%s' % (i, j, d[0], d[1]))
    for i, e in enumerate(p['events']):
        own = hexof(lambda w: write_event_fields(w, e))
        out.append('event%d=%s' % (i, '|'.join(map(str, e[:5] + [own]))))
    out.append('aux.files=[%s]' % ','.join(map(str, p['aux']['files'])))
    for i, a in enumerate(p['aux']['nodes']):
        out.append('aux%d=%s' % (i, '|'.join(map(str, a))))
    if version >= 301:
        for i, c in enumerate(p['comps']):
            out.append('comp%d=%s|[%s]|[%s]' % (i, '|'.join(map(str, c[:7])),
                                                 ','.join(map(str, c[7])), ','.join(map(str, c[8]))))
    files = p['dialogs']['files'] if version >= 302 else []
    out.append('dlg.files=[%s]' % ','.join(map(str, files)))
    if version >= 301:
        for i, d in enumerate(p['dialogs']['dlgs']):
            out.append('dlg%d=%s' % (i, '|'.join(map(str, d[:6] + d[7:9]))))
            for j, t in enumerate(d[6]):
                bmp = hexof(lambda w: write_bmpsrc(w, t[7:9]))
                out.append('dlg%d.ctl%d=%s' % (i, j, '|'.join(map(str, t[:7] + [bmp] + t[9:12]))))
    m = p['summary']
    out.append('summary=' + '|'.join(m[:8] + [stamp(m[8])]))
    flags = p['languages'][1][:20 if version >= 302 else 11]
    flags = flags + [0] * (20 - len(flags))
    out.append('languages=%d|%s' % (p['languages'][0], ','.join(map(str, flags))))
    out.append('projectdir=' + p['projectdir'])
    out.append('projectfile=' + p['projectfile'])
    out.append('screen=' + hexof(lambda w: write_screen(w, p['screen'])))
    out.append('loader=' + '|'.join(map(str, p['loader'])))
    out.append('uninstaller=' + '|'.join(map(str, p['uninstaller'])))
    return [l.replace('\r', '\\r').replace('\n', '\\n') for l in out]


def as_saved(p, version, path):
    """p as the program saves it again after reading a file of that version."""
    q = copy.deepcopy(p)
    q['version'] = 302
    q['mark'] = 0x20
    if version != 302:
        q['counters'][0] += 1
        q['dialogs']['files'] = []
    if version == 300:
        q['comps'] = []
        q['dialogs']['dlgs'] = []
    if version < 302:
        q['languages'][1] = q['languages'][1][:11] + [0] * 9
    for s in q['build']['styles']:
        s['ints'][7] = COMPILER_TO_FILE[COMPILER_FROM_FILE[s['ints'][7]]]
    q['projectfile'] = path
    return q


def windows(path):
    return 'Z:' + path.replace('/', '\\')


def run(args):
    exe = os.path.join(os.environ['QUARN_BIN'], 'docpeer.exe')
    return subprocess.run([os.environ['QUARN_WINE'], exe] + args, capture_output=True,
                          text=True, encoding='latin-1', timeout=120)


def main():
    checks = []
    with tempfile.TemporaryDirectory(dir=os.environ.get('QUARN_BUILD')) as tmp:
        p = rich_project('c:\\peer')
        cases = [('v302', 302, False), ('v301', 301, False), ('v300', 300, False),
                 ('short', 302, True)]
        for name, version, short in cases:
            src = os.path.join(tmp, name + '.inf')
            with open(src, 'wb') as f:
                f.write(write_project(p, version, short))
            got = run(['dump', windows(src)])
            want = expected_dump(p, version)
            lines = got.stdout.splitlines()
            ok = got.returncode == 0 and lines == want
            if not ok:
                print('%s: dump differs (exit %d)' % (name, got.returncode))
                for a, b in zip(lines + [''] * len(want), want + [''] * len(lines)):
                    if a != b:
                        print('  program: %r\n  peer:    %r' % (a, b))
                        break
            checks.append(ok)
            out = os.path.join(tmp, name + '-saved.inf')
            got = run(['resave', windows(src), windows(out)])
            if got.returncode != 0:
                print('%s: resave failed' % name)
                checks.append(False)
                continue
            with open(out, 'rb') as f:
                saved = read_project(f.read())
            want = as_saved(p, version, windows(out))
            ok = saved['mark'] == 0x20 and saved['version'] == 302
            if not ok:
                print('%s: saved as mark %#x version %d' % (name, saved['mark'], saved['version']))
            for key in want:
                if saved.get(key) != want[key]:
                    ok = False
                    print('%s: saved %s differs:\n  program: %r\n  peer:    %r'
                          % (name, key, saved.get(key), want[key]))
            checks.append(ok)
        # what the peer cannot read must not load either
        bad = os.path.join(tmp, 'bad.inf')
        good = write_project(p)
        for what, data in [('version 303', good[:1] + struct.pack('<i', 303) + good[5:]),
                           ('version 299', good[:1] + struct.pack('<i', 299) + good[5:]),
                           ('mark 0x30', b'\x30' + good[1:])]:
            with open(bad, 'wb') as f:
                f.write(data)
            ok = run(['dump', windows(bad)]).returncode == 1
            if not ok:
                print('%s: loaded' % what)
            checks.append(ok)
    print('%d passed, %d failed' % (checks.count(True), checks.count(False)))
    return 0 if all(checks) else 1


if __name__ == '__main__':
    sys.exit(main())
