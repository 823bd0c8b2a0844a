"""Replace on reboot: the helper records the replacement, and a restart of a
private copy of the test prefix (its own server, so that the parallel tests
never see it) carries it out."""
import configparser
import os
import re
import subprocess

from peer import PROBE, QUIET as quiet, WINE, expect, finish, privateprefix

with privateprefix() as (env, prefix):
    work = os.path.join(prefix, 'drive_c', 'replace test')
    os.makedirs(work)
    new, old = os.path.join(work, 'new version.dll'), os.path.join(work, 'old.dll')
    with open(new, 'w') as f:
        f.write('new')
    with open(old, 'w') as f:
        f.write('old')
    r = subprocess.run([WINE, PROBE, 'replaceonreboot', 'C:\\replace test\\new version.dll',
                        'C:\\replace test\\old.dll'], env=env, timeout=120,
                       stdin=subprocess.DEVNULL, capture_output=True)
    expect(r.returncode == 0, 'the helper ran')
    expect(open(old).read() == 'old', 'nothing is replaced before the restart')

    q = subprocess.run([WINE, 'reg', 'query',
                        'HKLM\\System\\CurrentControlSet\\Control\\Session Manager',
                        '/v', 'PendingFileRenameOperations'], env=env, timeout=120,
                       stdin=subprocess.DEVNULL, capture_output=True, text=True)
    pending = q.stdout.lower()
    expect('c:\\replace test\\new version.dll' in pending and 'c:\\replace test\\old.dll' in pending,
           'the rename is pending: %r' % q.stdout)

    subprocess.run([WINE, 'wineboot', '-r'], env=env, timeout=200, **quiet)
    expect(not os.path.exists(new), 'the source is gone after the restart')
    expect(os.path.exists(old) and open(old).read() == 'new', 'the destination holds the source')

    # Where the delayed move is refused (here: an empty source), the entry goes
    # to the "rename" section of wininit.ini, destination = source, in short form.
    wininit = os.path.join(prefix, 'drive_c', 'windows', 'wininit.ini')
    subprocess.run([WINE, PROBE, 'replaceonreboot', '', 'C:\\replace test\\old.dll'], env=env,
                   timeout=120, **quiet)
    cp = configparser.ConfigParser(interpolation=None, delimiters=('=',))
    cp.optionxform = str
    cp.read(wininit)
    entries = dict(cp['rename']) if cp.has_section('rename') else {}
    expect(len(entries) == 1, 'one rename entry in wininit.ini: %r' % entries)
    for dest, src in entries.items():
        expect(re.fullmatch(r'C:\\[^ \\]{1,8}\\OLD\.DLL', dest, re.I) is not None,
               'the destination in short form: %r' % dest)
        expect(src == '', 'the source as given: %r' % src)
finish()
