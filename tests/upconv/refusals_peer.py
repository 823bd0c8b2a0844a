#!/usr/bin/env python3
"""What the converter refuses, and what it leaves out, it says: the old file
that is "v30.inf" itself (however the path reaches it) is refused and stays
as it was; a text longer than a current project holds refuses the whole
conversion, naming the text; an auxiliary file whose path no path holds is
left out of a project that is otherwise whole, naming the record. Each has
an exit status of its own. The converter runs in-process (upconvcheck run),
which prints what the program shows in its box."""

import os
import sys
import tempfile

import common
import old22

LEFTOUT, SELF, TOOLONG = 5, 6, 7
SELF_TEXT = ('Unable to convert %s: the converted project "v30.inf" would replace it. '
             'Rename the old project and convert it again.')


def project(**parts):
    return old22.encode(old22.empty(**parts))


def script(*records):
    return [old22.script_record(*r) for r in records]


def run(path_arg):
    got = common.wine('upconvcheck.exe', ['run', path_arg])
    return got.returncode, [t[:-1] if t.endswith('\n') else t
                            for t in got.stdout.split('told: ')[1:]]


def aux(n, source='c:\\f.dll', target='f.dll'):
    return [0, target, source]


def leftout_line(n, what, length):
    return ('Auxiliary file %d: its %s has %d characters, more than the 259 a path holds'
            % (n, what, length))


# (what, old file, exit status, the told text's lines after its first, or
#  for a refusal the rest of "Unable to convert PATH: ...", the events and
#  auxiliary sources of the result)
CASES = [
    ('auxiliary source of 300', project(aux1=[[0, 't', 'a' * 300], aux(2)]), LEFTOUT,
     [leftout_line(1, 'source path', 300)], ['c:\\f.dll']),
    ('auxiliary target of 260', project(aux1=[aux(1), [1, 'n' * 260, 'c:\\g.dll']],
                                        script=script((2,))),
     LEFTOUT, [leftout_line(2, 'target name', 260)], ['c:\\f.dll']),
    ('both of one record', project(aux1=[[0, 'n' * 261, 's' * 262]]), LEFTOUT,
     [leftout_line(1, 'source path', 262), leftout_line(1, 'target name', 261)], []),
    ('twenty-two left out', project(aux1=[[0, 't', 'b' * 270]] * 22 + [aux(23)]), LEFTOUT,
     [leftout_line(i, 'source path', 270) for i in range(1, 21)]
     + ['and 2 more for the same reason'], ['c:\\f.dll']),
    ('source path of 259 kept', project(aux1=[[0, 't', 'c' * 259]]), 0, None, ['c' * 259]),
    ('user code of 65,536 bytes', project(script=script((2,), (10, '1', None, ['u' * 65536]))),
     TOOLONG, 'the text of script record 2 (ExecuteUserCode(...)) has 65536 bytes, and a text '
     'of a current project holds at most 65,535 bytes.', None),
    ('user code of 65,535 bytes kept', project(script=script((10, '1', None, ['u' * 65535]))),
     0, None, []),
    ('welcome texts joined past 65,535', project(script=script((0, '1', None, ['w' * 13107] * 5))),
     TOOLONG, 'the text of script record 1 (Welcome()) has 65543 bytes, and a text of a current '
     'project holds at most 65,535 bytes.', None),
    ('condition of 70,000 bytes', project(script=script((2,), (34, 'c' * 70000))), TOOLONG,
     'the text of script record 2 (AbortInstall()) has 70000 bytes, and a text of a current '
     'project holds at most 65,535 bytes.', None),
    ('INI value', project(inis=[[0, 'f', 's', 'e', 'v'], [0, 'f', 's', 'e', 'v' * 65536]],
                          script=script((5,))), TOOLONG,
     'the text of INI entry 2 has 65536 bytes, and a text of a current project holds at most '
     '65,535 bytes.', None),
    ('screen text', project(texts=[[0, 0, 10, 10, 0, 0, 0, 't' * 66000, 'f', 0]]), TOOLONG,
     'the text of screen text 1 has 66000 bytes, and a text of a current project holds at most '
     '65,535 bytes.', None),
    ('component description', project(comps=[[1, 0, 'c', 'd' * 65536, '1', '1', 0,
                                              [], [], [], [], []]]), TOOLONG,
     'the text of component 1 has 65536 bytes, and a text of a current project holds at most '
     '65,535 bytes.', None),
    ('application name', old22.encode(old22.empty(header=old22.header({15: ['', '', 'a' * 65536, '']}))),
     TOOLONG, 'the text of the application name has 65536 bytes, and a text of a current project '
     'holds at most 65,535 bytes.', None),
]


def main():
    checks = common.Checks()
    with tempfile.TemporaryDirectory(dir=os.environ.get('QUARN_BUILD')) as tmp:
        for i, (what, data, status, told, result) in enumerate(CASES):
            folder = os.path.join(tmp, 'case%02d' % i)
            os.makedirs(folder)
            src = os.path.join(folder, 'old.inf')
            with open(src, 'wb') as f:
                f.write(data)
            code, texts = run(common.windows(src))
            checks.equal(code, status, what + ': exit status')
            out = os.path.join(folder, 'v30.inf')
            if status == TOOLONG:
                checks.equal(texts, ['Unable to convert %s: %s' % (common.windows(src), told)],
                             what + ': told')
                checks.equal(sorted(os.listdir(folder)), ['old.inf'], what + ': files left')
                continue
            if status == LEFTOUT:
                checks.equal(texts, ['%s was converted into %s without these records:\n%s'
                                     % (common.windows(src), common.windows(out),
                                        '\n'.join(told))], what + ': told')
            else:
                checks.equal(texts, [], what + ': told')
            if not checks.equal(sorted(os.listdir(folder)), ['old.inf', 'v30.inf'],
                                what + ': files left'):
                continue
            with open(out, 'rb') as f:
                saved = common.read_project(f.read())
            checks.equal([n[0] for n in saved['aux']['nodes']], result, what + ': auxiliary files')
            checks.expect(common.load(out)[0], what + ': the builder loads it')

        # The old file is the output: refused before anything is read or
        # written, however the path names it.
        valid = project(script=script((2,)))
        spellings = [
            ('named v30.inf', 'v30.inf', lambda d: os.path.join(d, 'v30.inf')),
            ('named V30.INF', 'V30.INF', lambda d: os.path.join(d, 'V30.INF')),
            ('through a folder and back', 'v30.inf', lambda d: os.path.join(d, 'sub', '..', 'v30.inf')),
        ]
        for i, (what, name, arg) in enumerate(spellings):
            folder = os.path.join(tmp, 'self%d' % i)
            os.makedirs(os.path.join(folder, 'sub'))
            src = os.path.join(folder, name)
            with open(src, 'wb') as f:
                f.write(valid)
            code, texts = run(common.windows(arg(folder)))
            checks.equal(code, SELF, what + ': exit status')
            checks.equal(texts, [SELF_TEXT % common.windows(src)], what + ': told')
            checks.equal(sorted(os.listdir(folder)), sorted([name, 'sub']), what + ': files left')
            with open(src, 'rb') as f:
                checks.equal(f.read(), valid, what + ': the old file unchanged')

        # An old file that is a link to the folder's "v30.inf" is that file.
        folder = os.path.join(tmp, 'link')
        os.makedirs(folder)
        with open(os.path.join(folder, 'v30.inf'), 'wb') as f:
            f.write(valid)
        os.symlink('v30.inf', os.path.join(folder, 'old.inf'))
        src = common.windows(os.path.join(folder, 'old.inf'))
        code, texts = run(src)
        checks.equal(code, SELF, 'link: exit status')
        checks.equal(texts, [SELF_TEXT % src], 'link: told')
        with open(os.path.join(folder, 'v30.inf'), 'rb') as f:
            checks.equal(f.read(), valid, 'link: the old file unchanged')
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())
