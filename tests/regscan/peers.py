"""regscan against Wine's own registry tools: a REGEDIT4 file imported with
regedit /s, and a real export made with regedit /e, must give records that
agree with what reg query reads back from the registry."""

import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recfile  # noqa: E402

# Tests run in parallel in one prefix: every key lives below one of our own.
TOP = 'Software\\quarn-test-regscan-%d' % os.getpid()
VALUE = re.compile(r'^    (.*?)    (REG_[A-Z_]+)    (.*)$')


def reg(*args):
    return recfile.wine('reg', *args)


def codepage(name):
    p = reg('query', 'HKLM\\System\\CurrentControlSet\\Control\\Nls\\CodePage', '/v', name)
    for line in p.stdout.decode('ascii', 'replace').splitlines():
        m = VALUE.match(line)
        if m:
            return 'cp' + m.group(3).strip()
    raise AssertionError('no code page %s: %r' % (name, p.stdout))


ACP = codepage('ACP')      # what regedit reads a REGEDIT4 file in
OEMCP = codepage('OEMCP')  # what reg query prints in


def readback(key):
    """Every key below key (itself included) with its values, as reg query
    /s shows them: {key path under the root: {name: (type, data)}}."""
    p = reg('query', key, '/s')
    if p.returncode != 0:
        raise AssertionError('reg query %s failed: %r' % (key, p.stdout))
    tree = {}
    cur = None
    for line in p.stdout.decode(OEMCP).splitlines():
        if line.startswith('HKEY_'):
            cur = line.split('\\', 1)[1] if '\\' in line else ''
            tree[cur] = {}
            continue
        m = VALUE.match(line)
        if m:
            name = '' if m.group(1) == '(Default)' else m.group(1)
            tree[cur][name] = (m.group(2), m.group(3))
    return tree


def shown(vtype, text):
    """What reg query shows for a record's value: (type name, data); None for
    the type of a binary record, which stands for every type but the string
    and dword ones."""
    t = text.decode(ACP)
    if vtype in (0, 1):
        return recfile.TYPES[vtype], t
    if vtype == 2:
        return 'REG_DWORD', '0x%x' % (int(t) & 0xffffffff)
    if vtype == 5:
        return 'REG_MULTI_SZ', '\\0'.join(t.split('\r\n'))
    return None, t.replace(',', '').upper()


class peers(unittest.TestCase):
    def setUp(self):
        self.dir = recfile.scratch()
        self.key = TOP + '\\' + self._testMethodName

    def tearDown(self):
        reg('delete', 'HKCU\\' + TOP, '/f')
        shutil.rmtree(self.dir, ignore_errors=True)

    def scan(self, data):
        out, code, rec = recfile.convert(self.dir, data)
        self.assertEqual((b'', 0), (out, code))
        return recfile.decode(rec)

    def agree(self, records, tree):
        """Each record matches the registry, and each registry value below the
        test's key has its record."""
        values = {}
        for root, key, name, vtype, text in records:
            key, name = key.decode(ACP), name.decode(ACP)
            with self.subTest(key=key, name=name):
                self.assertEqual(recfile.ROOTS.index('HKEY_CURRENT_USER'), root)
                self.assertIn(key, tree)
                if vtype == 6:
                    self.assertEqual({}, tree[key], 'a key-only record for a key with values')
                    continue
                self.assertIn(name, tree[key])
                want_type, want_data = shown(vtype, text)
                got_type, got_data = tree[key][name]
                self.assertEqual(want_data, got_data)
                if want_type:
                    self.assertEqual(want_type, got_type)
                else:
                    self.assertNotIn(got_type, [recfile.TYPES[t] for t in (0, 1, 2, 5)])
                values.setdefault(key, set()).add(name)
        for key, named in tree.items():
            if named:
                self.assertEqual(set(named), values.get(key), key)

    def test_imported_file_reads_back_the_same(self):
        base = 'HKEY_CURRENT_USER\\' + self.key
        text = ('REGEDIT4\r\n\r\n'
                '[%(b)s]\r\n'
                '@="default text"\r\n'
                '"plain"="a\\\\b\\"c"\r\n'
                '"lang"="\u00e9t\u00e9"\r\n'
                '"empty"=""\r\n'
                '"long"="' + 'x' * 300 + '"\r\n'
                '"num"=dword:0000001a\r\n'
                '"neg"=dword:ffffffff\r\n'
                '"bin"=hex:00,01,ab,ff,\\\r\n  10,20\r\n'
                '"nobytes"=hex:\r\n'
                '"exp"=hex(2):25,54,45,4d,50,25,5c,e9,00\r\n'
                '"multi"=hex(7):61,62,00,e9,00,00\r\n'
                '"none"=hex(0):01,02\r\n'
                '"dw"=hex(4):1a,00,00,00\r\n'
                '\r\n'
                '[%(b)s\\bare]\r\n'
                '\r\n'
                '[%(b)s\\parent]\r\n'
                '\r\n'
                '[%(b)s\\parent\\child]\r\n'
                '"x"="1"\r\n') % {'b': base}
        data = text.encode(ACP)
        src = os.path.join(self.dir, 'import.reg')
        with open(src, 'wb') as f:
            f.write(data)
        p = recfile.wine('regedit', '/s', recfile.winpath(src))
        self.assertEqual(0, p.returncode)
        records = self.scan(data)
        # 13 values, the bare key, the child's value; the parent rides on
        # its child.
        self.assertEqual(15, len(records))
        self.assertIn((2, (self.key + '\\bare').encode(), b'', 6, b''), records)
        self.agree(records, readback('HKCU\\' + self.key))

    def test_real_export_converts_with_same_values(self):
        key = 'HKCU\\' + self.key
        adds = [
            (key, ['/ve', '/d', 'default']),
            (key, ['/v', 'quote', '/d', 'a"b\\c']),
            (key, ['/v', 'lang', '/d', '\u00e9t\u00e9']),
            (key, ['/v', 'long', '/d', 'y' * 300]),
            (key, ['/v', 'exp', '/t', 'REG_EXPAND_SZ', '/d', '%TEMP%\\\u00e9']),
            (key, ['/v', 'multi', '/t', 'REG_MULTI_SZ', '/d', 'ab\\0cd']),
            (key, ['/v', 'num', '/t', 'REG_DWORD', '/d', '26']),
            (key, ['/v', 'big', '/t', 'REG_DWORD', '/d', '4294967295']),
            (key, ['/v', 'bin', '/t', 'REG_BINARY', '/d', ''.join('%02x' % i for i in range(60))]),
            (key, ['/v', 'none', '/t', 'REG_NONE', '/d', '']),
            (key + '\\parent\\child', ['/v', 'x', '/d', '1']),
        ]
        for k, args in adds:
            self.assertEqual(0, reg('add', k, *args, '/f').returncode, args)
        src = os.path.join(self.dir, 'export.reg')
        p = recfile.wine('regedit', '/e', recfile.winpath(src), 'HKEY_CURRENT_USER\\' + self.key)
        self.assertEqual(0, p.returncode)
        with open(src, 'rb') as f:
            exported = f.read()
        self.assertEqual(b'\xff\xfe', exported[:2])
        # As exported, it is refused rather than taken for an empty file.
        out, code, rec = recfile.convert(self.dir, exported)
        self.assertNotEqual(0, code)
        self.assertIsNone(rec)
        # Saved as ANSI with its header, its expandable and multi strings
        # stay UTF-16 bytes; saved as UTF-8, its texts are UTF-8: both are
        # refused with what to export, never converted to wrong values.
        text = exported.decode('utf-16')
        for name, data, message in [
                ('ANSI', text.encode(ACP, 'replace'),
                 b'Windows Registry Editor Version 5.00 file not supported: export it as REGEDIT4\n'),
                ('UTF-8', text.encode('utf-8-sig'),
                 b'UTF-8 file not supported: export it as REGEDIT4\n')]:
            with self.subTest(name):
                self.assertTrue(data.startswith(b'Windows Registry Editor Version 5.00\r\n')
                                or data.startswith(b'\xef\xbb\xbf'))
                out, code, rec = recfile.convert(self.dir, data)
                self.assertEqual((message, True, None), (out, code != 0, rec))
        records = self.scan(toansi(exported.decode('utf-16')))
        self.assertEqual(11, len(records))
        self.agree(records, readback(key))


def toansi(text):
    """A UTF-16 export as the ANSI file REGEDIT4 is: the text in the ANSI code
    page, and the UTF-16 strings inside expandable and multi strings too."""
    lines = text.split('\r\n')
    lines[0] = 'REGEDIT4'
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        m = re.match(r'^(.*=hex\(([27])\):)(.*)$', line)
        if m:
            body = m.group(3)
            while body.endswith('\\'):
                i += 1
                body = body[:-1] + lines[i].strip()
            raw = bytes.fromhex(body.replace(',', ''))
            ansi = raw.decode('utf-16-le').encode(ACP)
            line = m.group(1) + ','.join('%02x' % b for b in ansi)
        out.append(line)
        i += 1
    return '\r\n'.join(out).encode(ACP)


if __name__ == '__main__':
    unittest.main(verbosity=2)
