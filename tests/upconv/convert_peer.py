#!/usr/bin/env python3
"""Old projects written by the 2.2 writer convert into a "v30.inf" that the
project file's peer reads back with the upgrade's results, and that the
builder's own loader opens."""

import os
import shutil
import sys
import tempfile

import common
import old22

WAIT_TO_FILE = {0: 0, 1: 2, 2: 3}
ROOTS = {0: 1, 1: 2, 2: 0, 3: 3}
VTYPES = {1: 0, 2: 1, 3: 4, 4: 2, 7: 5}
CMPS = {1: 3, 2: 4, 3: 5, 4: 6}
ENDINGS = {0: 0, 1: 2, 2: 3, 3: 0}


def rich():
    h = old22.header({2: [7, 0, 8, 9], 3: 1, 4: 250, 5: 0, 6: 1, 7: 2, 8: 0, 10: 2,
                        13: 0x00020003, 14: 0x00040005,
                        15: ['DEVICE=HIMEM.SYS', 'kept', 'Old App', 'SET PATH=C:\\OLD']})
    files = [
        [0, 'w > 3', [0, 1, 1, 1, 1, 1, 7, 3, 9], 'c:\\src\\app.exe',
         'Main program', '$s', '$i', 'app.exe', 'app2.exe'],
        [1, '1', 5, 'k', 'c:\\a', 'c:\\b', 'x.txt', 'y.txt'],
        [2, 'del', 'c:\\tmp', 'junk.txt', 'k'],
        [3, 'bak', 2, 'c:\\win', 'sys.ini', 'k'],
        [0, '1', [1, 2, 0, 0, 0, 0, 0, 0, 0], 'c:\\src\\data.dat', '', 'a', 'b', 'c', 'd'],
        [0, '1', [1, 0, 0, 0, 0, 0, 0, 4, 0], 'c:\\src\\big.dat', '', '', '', '', ''],
    ]
    items = [[3, 'App', 'Old Group', '$i\\app.exe', '$i\\app.ico', '$i'],
             [0, 'Readme', 'Other', 'notepad readme', '', '']]
    inis = [[2, 'win.ini', 'sec', 'key', 'val'], [0, 'a.ini', 's', 'k', 'v']]
    regs = [[2, 'Software\\Old', 'blob', 3, 'data.bin'], [0, '.old', '', 1, 'OldFile'],
            [9, 'Weird', 'n', 99, 'v'], [1, 'Env', 'P', 2, '%PATH%'], [3, 'U', 'd', 4, '5'],
            [0, 'M', 'm', 7, 'a b']]
    texts = [[10, 20, 30, 400, 2, 0, 1, 'Hello', 'Arial', 0x00112233],
             [500, 600, 70, 300, 0, 1, 0, 'World', 'Courier', 0x00FF0000]]
    script = [old22.script_record(0, 'c0', texts=['A', 'B', 'C', 'D', 'E'])]
    script += [old22.script_record(t, 'c%d' % t) for t in range(1, 36)]
    script[8][2] = [0]           # Execute: don't wait
    script[33][2] = [5, 0, 1]     # PromptString: a normal string
    script[32][2] = [1]           # CheckComponentSelected(1): the second leaf
    script.append(old22.script_record(3, 'again'))   # a second file group
    script.append(old22.script_record(40, 'unknown'))
    comps = [
        [1, 1, 'Program', 'prog files', 'pre', 'en', 0, [0, 4], [1], [0], [2, 0], []],
        [0, 0, 'Group', 'all', 'p', 'q', 1, [], [], [], [], [2, 0]],
        [5, 0, 'Data', '', '1', '1', 0, [5, 1, 2, 3], [], [1], [5], [1]],
    ]
    aux1 = [[0, 'setup.exe', 'c:\\bin\\zqmaini.exe'], [1, 'readme.txt', 'c:\\docs\\readme.txt'],
            [0, 'old.inf', 'c:\\p\\old.inf'], [0, 'defui', 'c:\\p\\defui.dat'],
            [0, 'zunpack.dll', 'c:\\bin\\zunpack.dll'], [0, 'help', 'c:\\h\\zqmain.hlp'],
            [0, 'lib.dll', 'c:\\lib\\lib.dll'], [0, 'UP.INF', 'c:\\p\\UP.INF']]
    return old22.empty(header=h, files=files, items=items, inis=inis, regs=regs, texts=texts,
                       script=script, dialogs=['dlg1'], labels=['Disk 1', 'Disk 2'],
                       comps=comps, aux1=aux1, aux2=[[0, 'x', 'c:\\x']])


def path(d, n):
    return d + '\\' + n


def expected_events(p):
    """(type, undo, condition, fields) per event, from the upgrade rules."""
    h = p['header']
    out = []
    offsets = {}

    def ev(type_, cond='1', undo=0, **fields):
        out.append((type_, undo, cond, fields))

    for type_, cond, ints, t in p['script']:
        if type_ == 0:
            ev(0, cond, text='\r\n'.join(t))
        elif type_ == 1:
            ev(1, cond, saveinfo=ints[0])
        elif type_ == 2:
            ev(2, cond)
        elif type_ == 3:
            ev(33)
            offsets[3] = len(out)
            for f in p['files']:
                if f[0] == 0:
                    n = f[2]
                    fields = dict(prep=n[1], xfer=n[2], create=n[4], font=n[5], local=f[3],
                                  note=f[4], srcdir=f[5], tgtdir=f[6], srcname=f[7], tgtname=f[8],
                                  cmp=CMPS.get(n[7], 0), files=[], locals=[])
                    ev(3, f[1], 1 if n[3] else 0, **fields)
                elif f[0] == 1:
                    ev(42, f[1], text1=path(f[4], f[6]), text2=path(f[5], f[7]))
                else:
                    ev(43 if f[0] == 2 else 44, f[1], text=path(f[-3], f[-2]))
            ev(34)
        elif type_ == 4:
            ev(35)
            offsets[4] = len(out)
            for i in p['items']:
                ev(4, icon=i[0], item=i[1], group=i[2], cmdline=i[3], iconpath=i[4], workdir=i[5])
            ev(36)
            if p['items']:
                ev(41, group=p['items'][0][2])
        elif type_ == 5:
            ev(37)
            offsets[5] = len(out)
            for e in p['inis']:
                ev(5, action=e[0], file=e[1], section=e[2], key=e[3], value=e[4])
            ev(38)
        elif type_ == 6:
            ev(39)
            offsets[6] = len(out)
            for r in p['regs']:
                ev(6, root=ROOTS.get(r[0], 1), vtype=VTYPES.get(r[3], 0), key=r[1], name=r[2],
                   value=r[4])
            ev(40)
        elif type_ in (7, 21, 22, 29):
            ev({7: 19, 21: 25, 22: 20, 29: 26}[type_], cond, text1=t[0], text2=t[1])
        elif type_ == 24:
            ev(29, cond, text1=t[0], text2=t[1])
        elif type_ == 8:
            ev(7, cond, wait=WAIT_TO_FILE[1 if ints[0] else 0], cmdline=t[0], retvar=t[1])
        elif type_ == 9:
            ev(8, cond, how=ENDINGS[h[3]], now=0, notify=1)
        elif type_ == 10:
            ev(9, cond, text=t[0])
        elif type_ in (11, 12):
            ev(10, cond, autox=h[15][3] if type_ == 11 else h[15][0], config=type_ - 11,
               silent=0, append=1)
        elif type_ == 13:
            ev(11, cond, help=ints[0], prompt='\r\n'.join(t[0:3]))
        elif type_ in (14, 15, 16, 25, 26, 27, 28):
            ev({14: 14, 15: 15, 16: 16, 25: 30, 26: 31, 27: 32, 28: 18}[type_], cond, text=t[0])
        elif type_ == 17:
            ev(17, cond, text2=t[0], text1=t[1])
        elif type_ == 18:
            ev(22, cond, **{'from': 0, 'subdirs': ints[0], 'retvar': t[0], 'pathvar': t[1],
                            'dir': t[2], 'spec': t[3]})
        elif type_ == 19:
            ev(23, cond, dir=t[0], file=t[1], section=t[2], key=t[3], errvar=t[4], valvar=t[5])
        elif type_ == 20:
            ev(24, cond, root=ROOTS.get(ints[0], 0), key=t[0], name=t[1], errvar=t[2], valvar=t[3])
        elif type_ == 23:
            ev(28, cond, help=ints[0], prompt='\r\n'.join(t[1:4]), var=t[0])
        elif type_ == 31:
            ev(27, cond, path=t[0], dirvar=t[1], namevar=t[2])
        elif type_ == 33:
            ev(12, cond, help=ints[0], strtype=1 if ints[1] else 0, chkspace=ints[2], defval=t[0],
               var=t[1], message='\r\n'.join(t[2:6]), space=t[6], makedir=0, title='Query')
        elif type_ == 34:
            ev(8, cond, how=4, now=1, notify=0)
        elif type_ == 35:
            ev(21, cond, casesens=1 if ints[0] else 0, str1=t[0], str2=t[1], var=t[2])
    return out, offsets


def expected_components(p, offsets, nevents):
    comps = []
    for c in p['comps']:
        if c[0]:
            refs = []
            for kind, lst in zip((3, 4, 5, 6), c[7:11]):
                if kind in offsets:
                    refs += [offsets[kind] + k for k in lst if offsets[kind] + k < nevents]
            comps.append([c[1], c[0], 1, c[2], c[3], c[4], c[5], refs, []])
        else:
            comps.append([c[1], 0, c[6], c[2], c[3], '1', '1', [], c[11]])
    return comps


BUILDER_FILES = ('zqmaini.exe', 'zunpack', 'zqmain.hlp', '.inf', 'defui.dat')


def check_project(checks, name, p, saved, outpath):
    h = p['header']
    checks.equal(saved['version'], 302, name + ': version')
    checks.equal(saved['info'], [h[4], h[5], h[8], h[13], h[14], h[15][2]], name + ': general info')
    checks.equal(saved['loader'][2], 0 if h[2][1] == 0 else 1, name + ': call-it-setup')
    want = [[t[0], t[1], t[3], t[2], 1, t[4], t[5], t[6], t[7], t[8], t[9]] for t in p['texts']]
    checks.equal(saved['screen']['texts'], want, name + ': screen texts')
    want = [[a[2], a[1], 1 if a[0] == 0 else 0] for a in p['aux1']
            if not any(n in a[2] for n in BUILDER_FILES)]
    checks.equal(saved['aux']['nodes'], want, name + ': auxiliary files')
    checks.equal(saved['projectfile'], outpath, name + ': project file')
    events, offsets = expected_events(p)
    got = saved['events']
    checks.equal([e[0] for e in got], [e[0] for e in events], name + ': event types')
    for i, (e, w) in enumerate(zip(got, events)):
        checks.equal([e[1], e[3]], [w[1], w[2]], '%s: event %d (type %d) undo and condition'
                     % (name, i, w[0]))
        checks.equal({k: e[5].get(k) for k in w[3]}, w[3], '%s: event %d (type %d) fields'
                     % (name, i, w[0]))
    checks.equal(saved['comps'], expected_components(p, offsets, len(events)), name + ': components')


def convert(checks, tmp, name, p, args=None):
    """Write p, convert it, read the result back; the parsed project or None."""
    folder = os.path.join(tmp, name)
    os.makedirs(folder, exist_ok=True)
    src = os.path.join(folder, 'old.inf')
    with open(src, 'wb') as f:
        f.write(old22.encode(p))
    out = os.path.join(folder, 'v30.inf')
    code = common.upconv(args if args is not None else [common.windows(src)])
    if not checks.expect(code == 0 and os.path.exists(out), '%s: exit %d' % (name, code)):
        return None, out
    with open(out, 'rb') as f:
        saved = common.read_project(f.read())
    checks.equal(sorted(os.listdir(folder)), ['old.inf', 'v30.inf'], name + ': files in the folder')
    return saved, out


def main():
    checks = common.Checks()
    with tempfile.TemporaryDirectory(dir=os.environ.get('QUARN_BUILD')) as tmp:
        p = rich()
        saved, out = convert(checks, tmp, 'rich', p)
        if saved:
            check_project(checks, 'rich', p, saved, common.windows(out))
            ok, counts = common.load(out)
            want = 'events=%d components=%d texts=2 auxfiles=3' % (len(saved['events']),
                                                                    len(p['comps']))
            checks.expect(ok and counts == want, 'rich: the builder loads it: %r' % counts)

        # An empty script stays empty; the screen holds only the old texts.
        p = old22.empty(texts=rich()['texts'][:1])
        saved, out = convert(checks, tmp, 'empty', p)
        if saved:
            checks.equal(saved['events'], [], 'empty: events')
            check_project(checks, 'empty', p, saved, common.windows(out))
            checks.expect(common.load(out)[0], 'empty: the builder loads it')

        # A program-item group without items: two markers, no uninstaller.
        p = old22.empty(script=[old22.script_record(4)])
        saved, out = convert(checks, tmp, 'noitems', p)
        if saved:
            checks.equal([e[0] for e in saved['events']], [35, 36], 'noitems: events')

        # Components name entries of groups the script never made: those
        # references are left out.
        p = rich()
        p['script'] = [old22.script_record(5)]
        saved, out = convert(checks, tmp, 'nogroups', p)
        if saved:
            check_project(checks, 'nogroups', p, saved, common.windows(out))
            checks.expect(common.load(out)[0], 'nogroups: the builder loads it')

        # A path with blanks, as one argument (Wine puts it in quotes) and as
        # the bare command line, blanks and all.
        p = old22.empty(script=[old22.script_record(2)])
        for name, split in (('quoted blank', False), ('bare blank', True)):
            folder = os.path.join(tmp, name)
            src = os.path.join(folder, 'old.inf')
            whole = common.windows(src)
            args = whole.split(' ') if split else [whole]
            saved, out = convert(checks, tmp, name, p, args)
            if saved:
                checks.equal(saved['projectfile'], common.windows(out), name + ': project file')

        # An existing "v30.inf" is replaced by the converted project.
        folder = os.path.join(tmp, 'replace')
        os.makedirs(folder)
        with open(os.path.join(folder, 'v30.inf'), 'wb') as f:
            f.write(b'stale')
        saved, out = convert(checks, tmp, 'replace', old22.empty())
        checks.expect(saved is not None, 'replace: the old v30.inf was replaced')
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())
