"""File times and attributes set through the path objects, checked from Linux
with os.stat, and times set from Linux read back, each in fixed time zones
without daylight saving (Wine takes the zone from TZ, one program at a time)."""
import calendar
import os
import shutil
import time

from peer import expect, finish, probe, scratch, winpath

tmp = scratch()
try:
    path = os.path.join(tmp, 'stamped file.txt')
    with open(path, 'w') as f:
        f.write('x')
    stamp = (2001, 7, 3, 4, 5, 6)
    for tz, hours_east in [('UTC', 0), ('XYZ-3', 3), ('ABC+7', -7)]:
        env = dict(os.environ, TZ=tz)
        code, out = probe('ftime', winpath(path), *[str(v) for v in stamp], env=env)
        expect(code == 0 and out.split() == [str(v) for v in stamp] + ['0'],
               '%s: stamp read back as %r' % (tz, out))
        st = os.stat(path)
        want = calendar.timegm(stamp + (0, 0, 0)) - hours_east * 3600
        expect(int(st.st_mtime) == want, '%s: mtime %d, not %d' % (tz, st.st_mtime, want))
        expect(int(st.st_atime) == want, '%s: atime %d, not %d' % (tz, st.st_atime, want))

        # Set from Linux, read through the path object as local time.
        t = calendar.timegm((1999, 12, 31, 23, 59, 58, 0, 0, 0))
        os.utime(path, (t, t))
        code, out = probe('ftime', winpath(path), env=env)
        local = calendar.timegm((1999, 12, 31, 23, 59, 58, 0, 0, 0)) + hours_east * 3600
        lt = time.gmtime(local)
        want_fields = [str(v) for v in (lt.tm_year, lt.tm_mon, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, 0)]
        expect(out.split() == want_fields, '%s: read %r, not %r' % (tz, out.strip(), want_fields))

    # Attributes: read-only is the write permission, hidden and system are
    # kept by Wine in the extended attribute user.DOSATTRIB.
    try:
        os.listxattr(path)
        have_xattr = True
    except OSError:
        have_xattr = False
    for attr, readback, writable, dosattrib in [
            (1, 0x21, False, None),
            (2, 0x22, True, b'0x2'),
            (4, 0x24, True, b'0x4'),
            (3, 0x23, False, b'0x2'),
            (128, 0x20, True, None)]:
        code, out = probe('attr', winpath(path), str(attr))
        expect(code == 0 and out.strip() == str(readback),
               'attributes %#x read back as %r' % (attr, out.strip()))
        mode = os.stat(path).st_mode
        expect(bool(mode & 0o222) == writable, 'attributes %#x: mode %o' % (attr, mode))
        if have_xattr:
            try:
                got = os.getxattr(path, 'user.DOSATTRIB')
            except OSError:
                got = None
            expect(got == dosattrib, 'attributes %#x: DOSATTRIB %r, not %r' % (attr, got, dosattrib))
finally:
    shutil.rmtree(tmp)
finish()
