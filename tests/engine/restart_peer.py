"""A copy onto a file that a program holds open, left to the next restart: the
engine records the rename, and a restart of a private copy of the test prefix
(its own server, so the parallel tests never see it) carries it out."""
import os
import shutil
import subprocess

from engpeer import BIN, QUIET, WINE, engprobe, expect, finish, privateprefix

with privateprefix() as (env, prefix):
    # The program and its libraries inside the private drive C:.
    tools = os.path.join(prefix, 'drive_c', 'engtools')
    os.makedirs(tools)
    for name in ('engprobe.exe', 'zpack.dll', 'zunpack.dll'):
        shutil.copy(os.path.join(BIN, name), tools)
    work = os.path.join(prefix, 'drive_c', 'app dir')
    os.makedirs(work)
    with open(os.path.join(work, 'new.dll'), 'w') as f:
        f.write('new contents')
    target = os.path.join(work, 'app.dll')
    with open(target, 'w') as f:
        f.write('old')
    code, out = engprobe('heldcopy', 'C:\\app dir\\new.dll', 'C:\\app dir\\app.dll', env=env,
                         exe='C:\\engtools\\engprobe.exe')
    expect(code == 0 and 'reboot 1' in out, 'left to the restart: %r' % out)
    with open(target) as f:
        expect(f.read() == 'old', 'nothing replaced before the restart')
    temps = [n for n in os.listdir(work) if n.lower().startswith('tmp')]
    expect(len(temps) == 1, 'one temporary file waits: %r' % temps)

    q = subprocess.run([WINE, 'reg', 'query',
                        'HKLM\\System\\CurrentControlSet\\Control\\Session Manager',
                        '/v', 'PendingFileRenameOperations'], env=env, timeout=120,
                       stdin=subprocess.DEVNULL, capture_output=True, text=True)
    pending = q.stdout.lower()
    expect(temps and ('c:\\app dir\\' + temps[0].lower()) in pending and
           'c:\\app dir\\app.dll' in pending, 'the rename is pending: %r' % q.stdout)

    subprocess.run([WINE, 'wineboot', '-r'], env=env, timeout=200, **QUIET)
    with open(target) as f:
        expect(f.read() == 'new contents', 'the target holds the new file after the restart')
    expect(not [n for n in os.listdir(work) if n.lower().startswith('tmp')],
           'the temporary file is gone')
finish()
