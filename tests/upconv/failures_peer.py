#!/usr/bin/env python3
"""The table of old files the reader must refuse or take: each gives its exit
status, and a refused one leaves no "v30.inf" (an existing one stays as it
was) and nothing else behind."""

import os
import struct
import sys
import tempfile

import common
import old22

BAD, NOMEM, SAVEFAIL = 2, 3, 4


def with_header(**rows):
    return old22.encode(old22.empty(header=old22.header({int(k[1:]): v for k, v in rows.items()})))


def project(**parts):
    return old22.encode(old22.empty(**parts))


def install(ints=None, source='c:\\a.exe'):
    return [0, '1', ints or [0] * 9, source, '', '', '', '', '']


def leaf(files=(), subs=()):
    return [1, 0, 'c', '', '1', '1', 0, list(files), [], [], [], list(subs)]


def prep(n):
    v = [0] * 9
    v[n[0]] = n[1]
    return v


def script(*types):
    return [old22.script_record(t) for t in types]


def last_count(data, value):
    """The file with the component count (three counts before its end) set."""
    return data[:-12] + struct.pack('<i', value) + data[-8:]


# (what, file bytes, exit status, event types of the result or None)
CASES = [
    ('empty file', b'', BAD, None),
    ('one byte', b'\xd2', BAD, None),
    ('two bytes', b'\xd2\x00', BAD, None),
    ('three bytes', b'\xd2\x00\x00', BAD, None),
    ('magic only', struct.pack('<i', 210), BAD, None),
    ('magic 211', with_header(r1=211), BAD, None),
    ('end mode 4', with_header(r3=4), BAD, None),
    ('end mode 3', with_header(r3=3), 0, []),
    ('minimum copy time -1', with_header(r4=-1), BAD, None),
    ('sixth value 0', with_header(r6=0), BAD, None),
    ('seventh value 0', with_header(r7=0), BAD, None),
    ('tenth value 3', with_header(r10=3), BAD, None),
    ('install on disk 0 without labels', project(files=[install()]), BAD, None),
    ('install on disk 0 with one label', project(files=[install()], labels=['Disk 1'],
                                                 script=script(3)), 0, [33, 3, 34]),
    ('install on disk 1 with one label', project(files=[install(prep((0, 1)))],
                                                 labels=['Disk 1']), BAD, None),
    ('file index equal to the count', project(files=[install()], labels=['L'],
                                              comps=[leaf(files=[1])]), BAD, None),
    ('file index below the count', project(files=[install()], labels=['L'],
                                           comps=[leaf(files=[0])]), 0, []),
    ('sub-component index equal to the count', project(comps=[leaf(subs=[1])]), BAD, None),
    ('sub-component later in the file', project(comps=[leaf(subs=[1]), leaf()]), 0, []),
    ('script type above 35', project(script=script(36, 2, 1000, -5, 2)), 0, [2, 2]),
    ('300-byte text announced by 255', project(script=[old22.script_record(10, texts=['x' * 300])]),
     0, [9]),
    ('254-byte text in its length byte', project(script=[old22.script_record(10, texts=['y' * 254])]),
     0, [9]),
    ('300-byte text cut short', project(aux2=[[0, 't', 'z' * 300]])[:-1], BAD, None),
    ('text announcing 2 GB', project()[:-4] + struct.pack('<iiBi', 1, 0, 255, 0x7fffffff),
     BAD, None),
    ('2 G components', last_count(project(), 0x7fffffff), BAD, None),
    ('negative component count', last_count(project(), -1), BAD, None),
    ('negative file count', with_header()[:-44] + struct.pack('<i', -1) + with_header()[-40:],
     BAD, None),
    ('file entry kind 4', project(files=[[4, '1', 0, 'd', 'n', 'k']]), BAD, None),
    ('preparation 3', project(files=[install(prep((1, 3)))], labels=['L']), BAD, None),
    ('transfer 2', project(files=[install(prep((2, 2)))], labels=['L']), BAD, None),
    ("don't-undo flag 2", project(files=[install(prep((3, 2)))], labels=['L']), BAD, None),
    ('create mode 2', project(files=[install(prep((4, 2)))], labels=['L']), BAD, None),
    ('comparison 5', project(files=[install(prep((7, 5)))], labels=['L']), BAD, None),
    ('comparison 4', project(files=[install(prep((7, 4)))], labels=['L']), 0, []),
    ('source path of 259', project(files=[install(source='s' * 259)], labels=['L']), 0, []),
    ('source path of 260', project(files=[install(source='s' * 260)], labels=['L']), NOMEM, None),
    ('backup value 3', project(files=[[3, '1', 3, 'd', 'n', 'k']]), BAD, None),
    ('INI mode 3', project(inis=[[3, 'f', 's', 'e', 'v']]), BAD, None),
    ('screen text effect 3', project(texts=[[0, 0, 10, 10, 3, 0, 0, 't', 'f', 0]]), BAD, None),
    ('icon index -1', project(items=[[-1, 'i', 'g', 'c', '', '']]), BAD, None),
    ('component check of leaf 1 of 1', project(comps=[leaf(), [0, 0, 'g', '', '1', '1', 0,
                                                               [], [], [], [], [0]]],
                                               script=[old22.script_record(32, ints=[1])]),
     BAD, None),
    ('component check of leaf 0 of 1', project(comps=[leaf()],
                                               script=[old22.script_record(32, ints=[0])]), 0, []),
    # An auxiliary file whose source is 300 characters long is no damage: it
    # is left out with a word (refusals_peer.py).
    ('bytes after the last list', project() + b'trailing', 0, []),
]


def main():
    checks = common.Checks()
    with tempfile.TemporaryDirectory(dir=os.environ.get('QUARN_BUILD')) as tmp:
        for i, (what, data, status, events) in enumerate(CASES):
            folder = os.path.join(tmp, 'case%02d' % i)
            os.makedirs(folder)
            src = os.path.join(folder, 'old.inf')
            with open(src, 'wb') as f:
                f.write(data)
            code = common.upconv([common.windows(src)])
            checks.equal(code, status, what + ': exit status')
            names = sorted(os.listdir(folder))
            if status:
                checks.equal(names, ['old.inf'], what + ': files left')
                continue
            if not checks.equal(names, ['old.inf', 'v30.inf'], what + ': files left'):
                continue
            with open(os.path.join(folder, 'v30.inf'), 'rb') as f:
                saved = common.read_project(f.read())
            checks.equal([e[0] for e in saved['events']], events, what + ': events')
            if what.startswith('300-byte'):
                checks.equal(saved['events'][0][5]['text'], 'x' * 300, what + ': the text')

        # A refused file leaves an existing "v30.inf" as it was.
        folder = os.path.join(tmp, 'keep')
        os.makedirs(folder)
        with open(os.path.join(folder, 'old.inf'), 'wb') as f:
            f.write(with_header(r1=211))
        with open(os.path.join(folder, 'v30.inf'), 'wb') as f:
            f.write(b'the last good project')
        code = common.upconv([common.windows(os.path.join(folder, 'old.inf'))])
        checks.equal(code, BAD, 'keep: exit status')
        with open(os.path.join(folder, 'v30.inf'), 'rb') as f:
            checks.equal(f.read(), b'the last good project', 'keep: v30.inf unchanged')

        # A save that cannot put "v30.inf" in place fails and leaves no
        # temporary file.
        folder = os.path.join(tmp, 'nosave')
        os.makedirs(os.path.join(folder, 'v30.inf'))
        with open(os.path.join(folder, 'old.inf'), 'wb') as f:
            f.write(project(script=script(2)))
        code = common.upconv([common.windows(os.path.join(folder, 'old.inf'))])
        checks.equal(code, SAVEFAIL, 'nosave: exit status')
        checks.equal(sorted(os.listdir(folder)), ['old.inf', 'v30.inf'], 'nosave: files left')
        checks.equal(os.listdir(os.path.join(folder, 'v30.inf')), [], 'nosave: the folder in the way')
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())
