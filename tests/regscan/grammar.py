"""regscan as a child process: the grammar and every message of the parser,
and what becomes of the record file, as one table of cases."""

import os
import shutil
import struct
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recfile  # noqa: E402

LM, CR_, CU, US = 0, 1, 2, 3
SZ, EXPAND, DWORD, BINARY, MULTI, NONE = 0, 1, 2, 3, 5, 6
H = b'REGEDIT4\r\n\r\n'
K = b'[HKEY_CURRENT_USER\\Software\\t]\r\n'
FAIL = 'nonzero'


def r(root, key, name='', vtype=NONE, text=''):
    as_bytes = (lambda s: s if isinstance(s, bytes) else s.encode('latin-1'))
    return (root, as_bytes(key), as_bytes(name), vtype, as_bytes(text))


def v(name, vtype, text):
    """A value record of the key K."""
    return r(CU, 'Software\\t', name, vtype, text)


def err(message):
    return (message.encode() + b'\n', FAIL, None)


def ok(*records):
    return (b'', 0, list(records))


# name, input bytes, (stdout, exit status, records; None for no record file)
CASES = [
    # Inputs without keys or values: a file that holds only the count.
    ('empty input', b'', ok()),
    ('header only', b'REGEDIT4', ok()),
    # Linux line ends would make one long comment, an empty import: refused.
    ('LF line ends', b'REGEDIT4\n\n[HKEY_USERS\\k]\n"a"="b"\n',
     err('file has LF line ends: save it with CR LF line ends')),
    ('comments and blank lines', H + b'; note\r\n  [indented]\r\n\r\nx\r\n', ok()),

    # Key lines and roots.
    ('root without path', H + b'[HKEY_LOCAL_MACHINE]', ok(r(LM, ''))),
    ('classes root with path', H + b'[HKEY_CLASSES_ROOT\\.txt\\shell]\r\n',
     ok(r(CR_, '.txt\\shell'))),
    ('every root', b'[HKEY_USERS\\k]\r\n[HKEY_CURRENT_USER\\k]\r\n[HKEY_LOCAL_MACHINE\\k]'
     b'\r\n[HKEY_CLASSES_ROOT\\k]\r\n', ok(r(US, 'k'), r(CU, 'k'), r(LM, 'k'), r(CR_, 'k'))),
    ('lone CR is a line end', b'[HKEY_USERS\\k]\r"a"="b"\r', ok(r(US, 'k', 'a', SZ, 'b'))),
    ('key path over a line end', b'[HKEY_USERS\\a\r\nb]\r\n', ok(r(US, 'a\rb'))),
    ('key path taken literally', b'[HKEY_USERS\\a "b" @=;[x]', ok(r(US, 'a "b" @=;[x'))),
    ('NUL ends the input', b'[HKEY_USERS\\k]\r\n\x00[HKEY_USERS\\bad', ok(r(US, 'k'))),
    ('blank after ]', b'[HKEY_USERS\\k] \r\n', err('character mismatch')),
    ('slash after root', b'[HKEY_USERS/k]\r\n', err('] or \\ expected')),
    ('current config', b'[HKEY_CURRENT_CONFIG\\k]\r\n', err('character mismatch')),
    ('root letter unknown', b'[HKEY_DYN_DATA]\r\n', err('bad key root')),
    ('root C unknown', b'[HKEY_CX]\r\n', err('bad key root')),
    ('root name cut short', b'[HKEY_LOCAL_MACHIN]\r\n', err('character mismatch')),
    ('lower-case root', b'[hkey_users\\k]\r\n', err('character mismatch')),
    ('no ] before the end', b'[HKEY_USERS\\k\r\n"a"="b"\r\n', err('character mismatch')),

    # Value names and quoted strings.
    ('at sign and empty name', K + b'@="1"\r\n""="2"\r\n', ok(v('', SZ, '1'), v('', SZ, '2'))),
    ('escapes', K + b'"a\\\\b"="c\\"d\\\\"\r\n', ok(v('a\\b', SZ, 'c"d\\'))),
    ('bytes one to one', K + b'"\xe9"="\xff;\x01"', ok(v(b'\xe9', SZ, b'\xff;\x01'))),
    ('backslash before n', K + b'"a"="x\\ny"\r\n', err('invalid char following backslash')),
    ('string not closed at line end', K + b'"a"="x\r\n"\r\n', err('string not closed')),
    ('name not closed at the end', K + b'"a', err('string not closed')),
    ('blank before =', K + b'"a" ="b"\r\n', err('character mismatch')),
    ('blank after =', K + b'"a"= "b"\r\n', err('bad field value')),
    ('at sign without =', K + b'@x\r\n', err('character mismatch')),
    ('text after the value', K + b'"a"="b" ;x\r\n', err('character mismatch')),
    ('deletion', K + b'"a"=-\r\n', err('bad field value')),
    ('value before any key', H + b'"a"="b"\r\n' + K, err('value line before any key line')),

    # Dwords.
    ('dword values', K + b'"a"=dword:0000001a\r\n"b"=dword:ffffffff\r\n'
     b'"c"=dword:80000000\r\n"d"=dword:00000000\r\n',
     ok(v('a', DWORD, '26'), v('b', DWORD, '-1'), v('c', DWORD, '-2147483648'),
        v('d', DWORD, '0'))),
    ('dword capital digit', K + b'"a"=dword:0000001A\r\n', err('bad hex digit')),
    ('dword seven digits', K + b'"a"=dword:0000001\r\n', err('bad hex digit')),
    ('dword nine digits', K + b'"a"=dword:000000001\r\n', err('character mismatch')),
    ('dword misspelt', K + b'"a"=dwrd:00000001\r\n', err('character mismatch')),

    # Byte lists and their types.
    ('binary', K + b'"a"=hex:01,ab,ff\r\n"b"=hex:\r\n"c"=hex:00,ff,\r\n"d"=hex(0):05',
     ok(v('a', BINARY, '01,ab,ff'), v('b', BINARY, ''), v('c', BINARY, '00,ff'),
        v('d', BINARY, '05'))),
    ('continued byte list', K + b'"a"=hex:01,02,\\\r\n  03\r\n"b"=hex:04, \\\r\n\\\r\n 05\r\n',
     ok(v('a', BINARY, '01,02,03'), v('b', BINARY, '04,05'))),
    ('any type character', K + b'"a"=hex(a):01\r\n"b"=hex(b):02', ok(v('a', BINARY, '01'),
                                                                     v('b', BINARY, '02'))),
    ('expandable string', K + b'"a"=hex(2):25,70,25,00\r\n"b"=hex(2):61,62\r\n',
     ok(v('a', EXPAND, '%p%'), v('b', EXPAND, 'ab'))),
    ('multi string', K + b'"a"=hex(7):61,62,00,63,64,00,00,65\r\n"b"=hex(7):61,00\r\n'
     b'"c"=hex(7):00,00,61\r\n"d"=hex(7):',
     ok(v('a', MULTI, 'ab\r\ncd'), v('b', MULTI, 'a\r\n'), v('c', MULTI, ''), v('d', MULTI, ''))),
    ('string through hex', K + b'"a"=hex(1):61,62,00,63', ok(v('a', SZ, 'ab'))),
    ('dword through hex', K + b'"a"=hex(4):1a,00,00,80\r\n"b"=hex(4):01,02\r\n',
     ok(v('a', DWORD, str(0x8000001a - 2**32)), v('b', BINARY, '01,02'))),
    ('capital byte digit', K + b'"a"=hex:0A\r\n', err('bad hex digit')),
    ('single byte digit', K + b'"a"=hex:1\r\n', err('bad hex digit')),
    ('blank between bytes', K + b'"a"=hex:01 02\r\n', err('bad byte list')),
    ('blank before comma', K + b'"a"=hex:01 ,02\r\n', err('bad byte list')),
    ('backslash not at line end', K + b'"a"=hex:01,\\ 02\r\n', err('character mismatch')),
    ('hex without type', K + b'"a"=hex;01\r\n', err('bad type digit')),
    ('two type characters', K + b'"a"=hex(22):01\r\n', err('character mismatch')),
    ('type without colon', K + b'"a"=hex(2)01\r\n', err('character mismatch')),

    # Key-only records and the extends rule.
    ('parent then child', b'[HKEY_USERS\\A]\r\n[HKEY_USERS\\A\\B]\r\n', ok(r(US, 'A\\B'))),
    # A path extends the one before only where a "\" follows it: Foo is no
    # parent of FooBar, and the package must make both keys.
    ('A then AB', b'[HKEY_USERS\\A]\r\n[HKEY_USERS\\AB]\r\n', ok(r(US, 'A'), r(US, 'AB'))),
    ('Foo then FooBar with a value', b'[HKEY_USERS\\Software\\Foo]\r\n'
     b'[HKEY_USERS\\Software\\FooBar]\r\n"v"="1"\r\n',
     ok(r(US, 'Software\\Foo'), r(US, 'Software\\FooBar', 'v', SZ, '1'))),
    ('A then AB then its child', b'[HKEY_USERS\\A]\r\n[HKEY_USERS\\AB]\r\n[HKEY_USERS\\AB\\C]\r\n',
     ok(r(US, 'A'), r(US, 'AB\\C'))),
    ('the same key twice', b'[HKEY_USERS\\A]\r\n[HKEY_USERS\\A]\r\n"x"="1"\r\n',
     ok(r(US, 'A', 'x', SZ, '1'))),
    ('child then parent', b'[HKEY_USERS\\A\\B]\r\n[HKEY_USERS\\A]\r\n',
     ok(r(US, 'A\\B'), r(US, 'A'))),
    ('value then bare key', b'[HKEY_USERS\\A]\r\n"x"="1"\r\n[HKEY_USERS\\B]\r\n',
     ok(r(US, 'A', 'x', SZ, '1'), r(US, 'B'))),
    ('same path, other root', b'[HKEY_USERS\\A]\r\n[HKEY_CURRENT_USER\\A]\r\n',
     ok(r(US, 'A'), r(CU, 'A'))),
    ('root key then its child', b'[HKEY_USERS]\r\n[HKEY_USERS\\A]\r\n', ok(r(US, 'A'))),
    ('values across comments', K + b'"a"="1"\r\n; c\r\n\r\n"b"="2"\r\n',
     ok(v('a', SZ, '1'), v('b', SZ, '2'))),

    # Lengths at the edges of the text encoding.
    ('texts of 254 and 255 bytes', K + b'"a"="' + b'x' * 254 + b'"\r\n"b"="' + b'y' * 255 + b'"',
     ok(v('a', SZ, 'x' * 254), v('b', SZ, 'y' * 255))),
    ('text of 65535 bytes', K + b'"a"="' + b'x' * 65535 + b'"', ok(v('a', SZ, 'x' * 65535))),
    ('text of 65536 bytes', K + b'"a"="' + b'x' * 65536 + b'"',
     err('text too long for the record file (65535 bytes at most)')),
    ('key path of 65536 bytes', b'[HKEY_USERS\\' + b'k' * 65536 + b']',
     err('text too long for the record file (65535 bytes at most)')),

    # Only the first error, and UTF-16 refused.
    ('first error only', K + b'"a"=dword:1\r\n[HKEY_X]\r\n', err('bad hex digit')),
    ('UTF-16 little-endian', '\ufeffWindows Registry Editor Version 5.00\r\n\r\n'
     '[HKEY_USERS\\k]\r\n'.encode('utf-16-le'),
     err('UTF-16 file not supported: export it as REGEDIT4')),
    ('UTF-16 big-endian', '\ufeffREGEDIT4\r\n'.encode('utf-16-be'),
     err('UTF-16 file not supported: export it as REGEDIT4')),
    # Without the mark, and with Linux line ends: refused, never an empty import.
    ('UTF-16 little-endian without mark', 'REGEDIT4\r\n\r\n[HKEY_USERS\\k]\r\n'.encode('utf-16-le'),
     err('UTF-16 file not supported: export it as REGEDIT4')),
    ('UTF-16 big-endian without mark', 'REGEDIT4\r\n[HKEY_USERS\\k]\r\n'.encode('utf-16-be'),
     err('UTF-16 file not supported: export it as REGEDIT4')),
    ('UTF-16 one line without mark', '[HKEY_USERS\\k]'.encode('utf-16-le'),
     err('UTF-16 file not supported: export it as REGEDIT4')),
    # An 8-bit copy of today's export keeps UTF-16 inside its hex(2) and
    # hex(7) data, and a UTF-8 file's texts would be taken for ANSI: both
    # refused with what to export instead.
    ('version 5 header in an 8-bit file', b'Windows Registry Editor Version 5.00\r\n\r\n'
     b'[HKEY_USERS\\k]\r\n"p"=hex(2):25,00,53,00,00,00\r\n',
     err('Windows Registry Editor Version 5.00 file not supported: export it as REGEDIT4')),
    ('version 5 header alone', b'Windows Registry Editor Version 5.00',
     err('Windows Registry Editor Version 5.00 file not supported: export it as REGEDIT4')),
    ('UTF-8 byte-order mark', b'\xef\xbb\xbfREGEDIT4\r\n\r\n[HKEY_USERS\\k]\r\n"a"="\xc3\xa9"\r\n',
     err('UTF-8 file not supported: export it as REGEDIT4')),
    ('UTF-8 byte-order mark and version 5 header',
     b'\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n[HKEY_USERS\\k]\r\n',
     err('UTF-8 file not supported: export it as REGEDIT4')),
    ('version 5 header past the first line', b'REGEDIT4\r\n; Windows Registry Editor Version 5.00\r\n'
     b'[HKEY_USERS\\k]\r\n', ok(r(US, 'k'))),
    ('LF line end after one line', b'[HKEY_USERS\\k]\n', err('file has LF line ends: save it with CR LF line ends')),
    # CR LF files are as before, a stray line feed among them too.
    ('CR LF with a stray LF in a comment', H + b'; a\nb\r\n[HKEY_USERS\\k]\r\n', ok(r(US, 'k'))),
    ('one line, no line end', b'[HKEY_USERS\\k]', ok(r(US, 'k'))),
]


class grammar(unittest.TestCase):
    def setUp(self):
        self.dir = recfile.scratch()

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_cases(self):
        folders = []
        for i in range(len(CASES)):
            folders.append(os.path.join(self.dir, 'c%02d' % i))
            os.mkdir(folders[-1])
        with ThreadPoolExecutor(8) as pool:
            results = list(pool.map(lambda c: recfile.convert(c[0], c[1][1]),
                                    zip(folders, CASES)))
        for (name, data, (stdout, status, records)), (out, code, rec), folder in zip(
                CASES, results, folders):
            with self.subTest(name):
                self.assertEqual(stdout, out)
                if status == FAIL:
                    self.assertNotEqual(0, code)
                    self.assertIsNone(rec, 'a record file after an error')
                else:
                    self.assertEqual(status, code)
                    self.assertIsNotNone(rec, 'no record file')
                    self.assertEqual(records, recfile.decode(rec))
                # Nothing but the input and the record file is left behind.
                left = sorted(os.listdir(folder))
                self.assertEqual(['in.reg'] + (['out.rec'] if rec is not None else []), left)

    def test_golden_bytes(self):
        _, code, rec = recfile.convert(self.dir, b'[HKEY_USERS\\Ab]\r\n"n"=dword:ffffffff\r\n'
                                       b'[HKEY_LOCAL_MACHINE]')
        self.assertEqual(0, code)
        self.assertEqual(struct.pack('<i', 2)
                         + struct.pack('<i', 3) + b'\x02Ab' + b'\x01n' + struct.pack('<i', 2)
                         + b'\x02-1'
                         + struct.pack('<i', 0) + b'\x00' + b'\x00' + struct.pack('<i', 6)
                         + b'\x00', rec)


class files(unittest.TestCase):
    """The input and the record file as files: what is made, kept or refused."""

    def setUp(self):
        self.dir = recfile.scratch()
        self.src = os.path.join(self.dir, 'in.reg')
        with open(self.src, 'wb') as f:
            f.write(K + b'"a"="b"\r\n')

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_scan(self, *args):
        return recfile.wine(recfile.exe(), *args)

    def test_arguments_other_than_two_do_nothing(self):
        out = os.path.join(self.dir, 'out.rec')
        for args in ([], [recfile.winpath(self.src)],
                     [recfile.winpath(self.src), recfile.winpath(out), 'x']):
            with self.subTest(len(args)):
                p = self.run_scan(*args)
                self.assertEqual((0, b''), (p.returncode, p.stdout))
                self.assertEqual(['in.reg'], os.listdir(self.dir))

    def test_missing_input(self):
        src = recfile.winpath(os.path.join(self.dir, 'none.reg'))
        p = self.run_scan(src, recfile.winpath(os.path.join(self.dir, 'out.rec')))
        self.assertNotEqual(0, p.returncode)
        self.assertEqual(('Unable to open %s\n' % src).encode(), p.stdout)
        self.assertEqual(['in.reg'], os.listdir(self.dir))

    def test_older_file_replaced_whole(self):
        out = os.path.join(self.dir, 'out.rec')
        with open(out, 'wb') as f:
            f.write(b'\xee' * 1000)
        p = self.run_scan(recfile.winpath(self.src), recfile.winpath(out))
        self.assertEqual(0, p.returncode)
        with open(out, 'rb') as f:
            self.assertEqual([v('a', SZ, 'b')], recfile.decode(f.read()))
        self.assertEqual(['in.reg', 'out.rec'], sorted(os.listdir(self.dir)))

    def test_parse_error_leaves_older_file(self):
        out = os.path.join(self.dir, 'out.rec')
        with open(out, 'wb') as f:
            f.write(b'old')
        with open(self.src, 'ab') as f:
            f.write(b'"b"=dword:1\r\n')
        p = self.run_scan(recfile.winpath(self.src), recfile.winpath(out))
        self.assertEqual((b'bad hex digit\n', True), (p.stdout, p.returncode != 0))
        with open(out, 'rb') as f:
            self.assertEqual(b'old', f.read())

    def test_record_file_in_a_deep_folder(self):
        # Every record path the system takes can be written, up to 259
        # characters: the new file is made beside it under a name no longer
        # than its own.
        for length in (248, 253):
            with self.subTest(length):
                deep = os.path.join(self.dir, 'd%d' % length)
                deep += 'x' * (length - len(recfile.winpath(deep)))
                os.mkdir(deep)
                out = os.path.join(deep, 'o.rec')
                self.assertEqual(length + 6, len(recfile.winpath(out)))
                p = self.run_scan(recfile.winpath(self.src), recfile.winpath(out))
                self.assertEqual((0, b''), (p.returncode, p.stdout))
                with open(out, 'rb') as f:
                    self.assertEqual([v('a', SZ, 'b')], recfile.decode(f.read()))
                self.assertEqual(['o.rec'], os.listdir(deep))

    def test_record_file_that_cannot_be_made(self):
        os.mkdir(os.path.join(self.dir, 'sub'))
        cases = [
            # The folder is not there.
            ('missing folder', os.path.join(self.dir, 'none', 'out.rec'), 'Unable to create %s\n'),
            # Written in full, then it cannot take the place of a folder.
            ('a folder', os.path.join(self.dir, 'sub'), 'Unable to write to %s\n'),
        ]
        for name, out, message in cases:
            with self.subTest(name):
                p = self.run_scan(recfile.winpath(self.src), recfile.winpath(out))
                self.assertNotEqual(0, p.returncode)
                self.assertEqual((message % recfile.winpath(out)).encode(), p.stdout)
                self.assertEqual(['in.reg', 'sub'], sorted(os.listdir(self.dir)))
                self.assertEqual([], os.listdir(os.path.join(self.dir, 'sub')))


if __name__ == '__main__':
    unittest.main(verbosity=2)
