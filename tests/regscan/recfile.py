"""An independent reader of regscan's record file, and running regscan.

The record file: an int32 count, then per record an int32 root, the key
path, the value name, an int32 value type and the value text; integers are
little-endian and a text is a length byte, or 255 and a 16-bit length, then
the bytes."""

import os
import struct
import subprocess
import tempfile

ROOTS = ['HKEY_LOCAL_MACHINE', 'HKEY_CLASSES_ROOT', 'HKEY_CURRENT_USER', 'HKEY_USERS']
TYPES = {0: 'REG_SZ', 1: 'REG_EXPAND_SZ', 2: 'REG_DWORD', 3: 'REG_BINARY',
         5: 'REG_MULTI_SZ', 6: 'REG_NONE'}


def decode(data):
    """The records as (root, key, name, type, text) tuples, texts as bytes.
    ValueError when the bytes are anything but exactly such a file."""
    pos = 0

    def take(n):
        nonlocal pos
        if pos + n > len(data):
            raise ValueError('file ends inside a field at byte %d' % pos)
        piece = data[pos:pos + n]
        pos += n
        return piece

    def int32():
        return struct.unpack('<i', take(4))[0]

    def text():
        n = take(1)[0]
        if n == 255:
            n = struct.unpack('<H', take(2))[0]
            if n < 255:
                raise ValueError('a text of %d bytes in the long form' % n)
        return take(n)

    count = int32()
    if count < 0:
        raise ValueError('negative count %d' % count)
    records = []
    for _ in range(count):
        root = int32()
        key = text()
        name = text()
        vtype = int32()
        value = text()
        if root not in range(len(ROOTS)) or vtype not in TYPES:
            raise ValueError('root %d or type %d out of range' % (root, vtype))
        records.append((root, key, name, vtype, value))
    if pos != len(data):
        raise ValueError('%d bytes after the last record' % (len(data) - pos))
    return records


def winpath(path):
    """The path as a Windows program under Wine sees it."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def wine(*args, **kw):
    return subprocess.run([os.environ['QUARN_WINE']] + list(args), capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=120, **kw)


def exe():
    return os.path.join(os.environ['QUARN_BIN'], 'regscan.exe')


def scratch():
    """A fresh folder in the build tree's scratch area."""
    base = os.path.join(os.environ.get('QUARN_BUILD', tempfile.gettempdir()), 'tmp')
    os.makedirs(base, exist_ok=True)
    return tempfile.mkdtemp(prefix='regscan-', dir=base)


def convert(folder, data, outname='out.rec'):
    """Runs regscan on the bytes data; (stdout, exit status, record file bytes
    or None when there is none)."""
    src = os.path.join(folder, 'in.reg')
    out = os.path.join(folder, outname)
    with open(src, 'wb') as f:
        f.write(data)
    r = wine(exe(), winpath(src), winpath(out))
    rec = None
    if os.path.exists(out):
        with open(out, 'rb') as f:
            rec = f.read()
    return r.stdout, r.returncode, rec
