"""Drive kinds and the first CD-ROM drive on drives of every kind: a private
copy of the test prefix gets floppy, network and CD-ROM drives (links in its
dosdevices, their kinds in Wine's drive table), and the engine names each."""
import os
import subprocess

from engpeer import QUIET, WINE, engprobe, expect, finish, privateprefix

# Letter, Wine's kind, the engine's answer: 0 removable, 1 fixed, 2 remote, 3 CD-ROM.
DRIVES = [('f', 'floppy', 0), ('n', 'network', 2), ('r', 'cdrom', 3), ('s', 'cdrom', 3),
          ('t', 'hd', 1)]

with privateprefix() as (env, prefix):
    # Other tests map scratch drives (q: and the like) in the shared prefix
    # while they run; the copy keeps only the system's own drives.
    devices = os.path.join(prefix, 'dosdevices')
    for name in os.listdir(devices):
        if len(name) == 2 and name[1] == ':' and name[0] not in 'cz':
            os.remove(os.path.join(devices, name))
    root = os.path.join(os.path.dirname(prefix), 'drives')
    for letter, kind, _ in DRIVES:
        folder = os.path.join(root, letter)
        os.makedirs(folder)
        os.symlink(folder, os.path.join(prefix, 'dosdevices', letter + ':'))
        subprocess.run([WINE, 'reg', 'add', 'HKLM\\Software\\Wine\\Drives', '/v', letter + ':',
                        '/t', 'REG_SZ', '/d', kind, '/f'], env=env, timeout=120, **QUIET)
    # The drive table is read when Wine's services start: a new server.
    server = dict(env, WINEPREFIX=prefix, TMPDIR=os.path.join(os.path.dirname(prefix), 'tmp'))
    subprocess.run(['/usr/lib/wine/wineserver', '-k'], env=server, **QUIET)
    subprocess.run(['/usr/lib/wine/wineserver', '-p'], env=server, **QUIET)
    subprocess.run([WINE, 'cmd.exe', '/c', 'exit'], env=env, timeout=120, **QUIET)

    code, out = engprobe('drives', env=env)
    expect(code == 0, 'drives: exit %d' % code)
    kinds = dict(line.split() for line in out.splitlines() if line.strip())
    expect(kinds.get('c') == '1', 'c: is fixed (%r)' % kinds.get('c'))
    for letter, kind, want in DRIVES:
        expect(kinds.get(letter) == str(want), '%s: (%s) is %d, the engine says %r' %
               (letter, kind, want, kinds.get(letter)))
    expect(kinds.get('q') == '-1', 'q:, no drive, is -1 (%r)' % kinds.get('q'))
    expect(kinds.get('first') == str(ord('r') - ord('a')), 'the first CD-ROM is r: (%r)' % kinds.get('first'))
finish()
