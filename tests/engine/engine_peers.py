"""The engine's compressed and decompressed copies checked with Python's gzip,
and the INI version record read back with configparser."""
import configparser
import gzip
import os
import random
import shutil

from engpeer import engprobe, expect, finish, scratch, winpath as win

probe = engprobe
work = scratch()
try:
    rnd = random.Random(7)
    data = b''.join(
        (b'setup copies the files of the package ' * 200) if i % 2 else
        bytes(rnd.getrandbits(8) for _ in range(5000)) for i in range(40))
    src = os.path.join(work, 'data.bin')
    with open(src, 'wb') as f:
        f.write(data)

    # Compressed copy: one sound gzip member that Python reads back whole.
    packed = os.path.join(work, 'data.bi_')
    code, out = probe('compress', win(src), win(packed))
    expect(code == 0, 'compress: %r' % out)
    with open(packed, 'rb') as f:
        z = f.read()
    expect(z[:2] == b'\x1f\x8b', 'a gzip header')
    expect(gzip.decompress(z) == data, 'gzip reads back the data')
    expect(int.from_bytes(z[-4:], 'little') == len(data), 'the size trailer')

    # Over an existing file: the new member replaces it whole.
    with open(packed, 'wb') as f:
        f.write(b'previous contents')
    code, out = probe('compress', win(src), win(packed))
    with open(packed, 'rb') as f:
        expect(gzip.decompress(f.read()) == data, 'compressed over an existing file')
    expect(not [n for n in os.listdir(work) if n.startswith('tmp')], 'no temporary file left')

    # Decompressed copy of a member Python wrote.
    member = os.path.join(work, 'py.gz')
    with open(member, 'wb') as f:
        f.write(gzip.compress(data, 9))
    back = os.path.join(work, 'back.bin')
    code, out = probe('decompress', win(member), win(back))
    expect(code == 0 and out.startswith('status 0'), 'decompress: %r' % out)
    with open(back, 'rb') as f:
        expect(f.read() == data, 'the decompressed copy is the data')

    # A damaged member is refused and leaves no file; an old target survives.
    raw = bytearray(gzip.compress(data, 9))
    raw[-7] ^= 0xff
    with open(member, 'wb') as f:
        f.write(raw)
    bad = os.path.join(work, 'bad.bin')
    code, out = probe('decompress', win(member), win(bad))
    expect(code != 0 and out.startswith('status 2'), 'damaged member refused: %r' % out)
    expect(not os.path.exists(bad), 'no partial file')
    with open(bad, 'wb') as f:
        f.write(b'old')
    probe('decompress', win(member), win(bad))
    with open(bad, 'rb') as f:
        expect(f.read() == b'old', 'the previous file survives a damaged member')
    with open(member, 'wb') as f:
        f.write(bytes(raw[:len(raw) // 2]))
    code, out = probe('decompress', win(member), win(bad))
    expect(code != 0, 'a cut member is refused: %r' % out)

    # The INI version record, as configparser reads it.
    ini = os.path.join(work, 'versions.ini')
    target = os.path.join(work, 'app', 'app.dll')
    code, out = probe('iniversion', win(ini), win(target), win(src), '0x00020003', '0x00040005')
    expect(code == 0, 'first install: %r' % out)
    cp = configparser.ConfigParser(interpolation=None, delimiters=('=',))
    cp.optionxform = str
    cp.read(ini)
    expect(cp.has_section('iniversion'), 'section iniversion')
    expect(cp.get('iniversion', win(target), fallback=None) == '2.3.4.5',
           'the version recorded for the target: %r' % dict(cp.items('iniversion')))
    code, out = probe('iniversion', win(ini), win(target), win(src), '0x00020003', '0x00040005')
    expect(code != 0 and out.startswith('status 1'), 'the same version is skipped: %r' % out)
    code, out = probe('iniversion', win(ini), win(target), win(src), '0x00020003', '0x00040004')
    expect(out.startswith('status 1'), 'an older version is skipped: %r' % out)
    code, out = probe('iniversion', win(ini), win(target), win(src), '0x00030000', '0')
    expect(code == 0, 'a newer version is copied: %r' % out)
    cp.read(ini)
    expect(cp.get('iniversion', win(target)) == '3.0.0.0', 'and recorded')
finally:
    shutil.rmtree(work, ignore_errors=True)

finish()
