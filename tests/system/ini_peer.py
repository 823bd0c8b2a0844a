"""Settings files: what the accessors write, Python's configparser reads, and
what configparser writes, the accessors read."""
import configparser
import os
import shutil

from peer import expect, finish, probe, scratch, winpath

tmp = scratch()
try:
    # Written by the accessors, read by configparser.
    written = os.path.join(tmp, 'written.ini')
    code, _ = probe('iniwrite', winpath(written))
    expect(code == 0, 'iniwrite answers 0, got %d' % code)
    cp = configparser.ConfigParser(interpolation=None)
    cp.read(written)
    for section, key, value in [
            ('general', 'dirinc', 'c:\\include dir'),
            ('history', 'state', '2'),
            ('history', 'x', '-120'),
            ('compiler-path', '0', 'c:\\cc\\bin\\cc.exe'),
            ('compiler-pext', '1', '17')]:
        got = cp.get(section, key, fallback=None)
        expect(got == value, '[%s] %s is %r, not %r' % (section, key, got, value))

    # Written by configparser (blanks around "="), read by the accessors.
    given = os.path.join(tmp, 'given.ini')
    cp = configparser.ConfigParser(interpolation=None)
    cp.optionxform = str
    cp['general'] = {'dirrcc': 'd:\\rc dir\\bin', 'count': '12', 'suffix': '12abc',
                     'letters': 'abc', 'negative': '-40'}
    cp['MRU Files'] = {'1': 'c:\\projects\\a.inf'}
    with open(given, 'w') as f:
        cp.write(f)
    for section, key, text, asint, aslong in [
            ('general', 'dirrcc', 'd:\\rc dir\\bin', 0, -1),
            ('general', 'count', '12', 12, 12),
            ('general', 'suffix', '12abc', 12, 12),
            ('general', 'letters', 'abc', 0, -1),
            ('general', 'negative', '-40', -40, -40),
            ('MRU Files', '1', 'c:\\projects\\a.inf', 0, -1),
            ('general', 'missing', '<none>', -1, -1)]:
        code, out = probe('iniread', winpath(given), section, key)
        want = '%s|%d|%d' % (text, asint, aslong)
        expect(out.strip() == want, 'read [%s] %s: %r, not %r' % (section, key, out.strip(), want))
finally:
    shutil.rmtree(tmp)
finish()
