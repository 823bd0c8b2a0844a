"""A tree delete and a folder clear refuse every spelling of a root, judged on
the path the system resolves: on a scratch drive P: (a link in the prefix's
dosdevices to a folder of the build tree, removed afterwards) no spelling of
its root ("p:\\.", "p:\\sub\\..", "P:/.", "p:." and "." from the root, the
"\\\\?\\" form) deletes anything, while a real folder on it still goes."""
import os
import shutil

from peer import BUILD, expect, finish, probe, scratch

DEVICES = os.path.join(os.environ.get('WINEPREFIX', os.path.join(BUILD, 'wineprefix')), 'dosdevices')
LINK = os.path.join(DEVICES, 'p:')

tmp = scratch()
drive = os.path.join(tmp, 'drive')
kept = [os.path.join(drive, 'keep.txt'), os.path.join(drive, 'sub', 'keep2.txt'),
        os.path.join(drive, 'sub', 'deeper', 'keep3.txt')]


def fill():
    for name in kept:
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with open(name, 'w') as f:
            f.write('keep')


def intact(what):
    expect(os.path.isdir(drive), '%s: the drive\'s root folder survived' % what)
    for name in kept:
        expect(os.path.isfile(name), '%s: %s survived' % (what, os.path.relpath(name, drive)))


if os.path.lexists(LINK) and not os.path.realpath(LINK).startswith(os.path.realpath(BUILD) + os.sep):
    # Never touch a P: that is not a scratch drive of this build tree.
    expect(False, 'P: is taken in the prefix (%s): not a scratch drive' % os.path.realpath(LINK))
    shutil.rmtree(tmp)
    finish()

try:
    fill()
    if os.path.lexists(LINK):
        os.remove(LINK)
    os.symlink(drive, LINK)
    code, out = probe('attr', 'p:\\keep.txt')
    expect(code == 0, 'the scratch drive P: is seen (attr answered %d)' % code)

    roots = ['p:\\', 'p:', 'p:\\.', 'p:\\sub\\..', 'P:/.', 'p:/', 'p:\\sub/../.', 'p:\\sub\\deeper\\..\\..\\',
             'p:.', 'p:\\.\\', 'p:\\. ', 'p:\\...', '\\\\?\\p:\\', '\\\\?\\p:\\sub\\..', '\\\\?\\P:\\.']
    for op in ('rmtree', 'clear'):
        for spelling in roots:
            code, out = probe(op, spelling, 'p:\\')
            expect(code == 0 and out.strip() == '0',
                   '%s %r refused (exit %d, answer %r)' % (op, spelling, code, out.strip()))
            intact('%s %r' % (op, spelling))
            fill()
        # Relative spellings from a current folder on the drive.
        for spelling, cwd in (('.', 'p:\\'), ('.\\', 'p:\\'), ('..', 'p:\\sub'), ('sub\\..', 'p:\\'),
                              ('p:.', 'p:\\'), ('p:..', 'p:\\sub'), ('\\', 'p:\\sub'),
                              ('..\\..', 'p:\\sub\\deeper'), ('../.', 'p:\\sub')):
            code, out = probe(op, spelling, cwd)
            expect(code == 0 and out.strip() == '0',
                   '%s %r from %s refused (exit %d, answer %r)' % (op, spelling, cwd, code, out.strip()))
            intact('%s %r from %s' % (op, spelling, cwd))
            fill()

    # A folder that is no root is still emptied and removed, whatever its spelling.
    code, out = probe('clear', '.', 'p:\\sub')
    expect(out.strip() == '1', 'clear "." from p:\\sub answers 1 (%r)' % out.strip())
    expect(os.path.isdir(os.path.join(drive, 'sub')) and not os.listdir(os.path.join(drive, 'sub')),
           'clear "." from p:\\sub emptied p:\\sub and kept it')
    expect(os.path.isfile(kept[0]), 'clear "." from p:\\sub left the root\'s file')
    fill()
    code, out = probe('rmtree', 'P:/sub/deeper/../.', 'p:\\')
    expect(out.strip() == '1', 'rmtree "P:/sub/deeper/../." answers 1 (%r)' % out.strip())
    expect(not os.path.exists(os.path.join(drive, 'sub')), 'rmtree "P:/sub/deeper/../." removed p:\\sub')
    expect(os.path.isfile(kept[0]) and os.path.isdir(drive), 'and nothing above it')
finally:
    if os.path.islink(LINK):
        os.remove(LINK)
    shutil.rmtree(tmp)
finish()
