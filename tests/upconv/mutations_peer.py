#!/usr/bin/env python3
"""10,000 mutations of old files written by the 2.2 writer each convert or
fail cleanly: no crash, no hang, no partial "v30.inf". The converter runs
them in-process (upconvcheck fuzz), and a sample runs through upconv.exe."""

import os
import random
import sys
import tempfile

import common
import convert_peer
import old22


def long_texts():
    """The rich project with texts in the 4-byte length form."""
    p = convert_peer.rich()
    p['script'].insert(0, old22.script_record(10, texts=['u' * 300]))
    p['files'][0][4] = 'd' * 260
    p['aux1'][1][1] = 'r' * 255
    return p


def mutant(data, r):
    v = bytearray(data)
    for _ in range(r.randint(1, 3)):
        at = r.randrange(len(v))
        if r.random() < 0.5:
            v[at] = r.randrange(256)
        else:
            del v[at:]
        if not v:
            break
    return bytes(v)


def main():
    checks = common.Checks()
    with tempfile.TemporaryDirectory(dir=os.environ.get('QUARN_BUILD')) as tmp:
        seeds = [('rich', convert_peer.rich()), ('long', long_texts())]
        for name, p in seeds:
            seed = os.path.join(tmp, name + '.seed')
            with open(seed, 'wb') as f:
                f.write(old22.encode(p))
            work = os.path.join(tmp, name)
            os.makedirs(work)
            got = common.wine('upconvcheck.exe', ['fuzz', common.windows(seed), '5000',
                                                  common.windows(work)])
            last = got.stdout.strip().splitlines()[-1:] or ['']
            print('%s: %s' % (name, last[0]))
            checks.expect(got.returncode == 0, '%s: %s' % (name, got.stdout[-2000:]))

        r = random.Random(7)
        data = old22.encode(convert_peer.rich())
        for i in range(30):
            folder = os.path.join(tmp, 'exe%02d' % i)
            os.makedirs(folder)
            src = os.path.join(folder, 'old.inf')
            with open(src, 'wb') as f:
                f.write(mutant(data, r))
            code = common.upconv([common.windows(src)])
            names = sorted(os.listdir(folder))
            if code == 0:
                ok = names == ['old.inf', 'v30.inf'] and common.load(os.path.join(folder, 'v30.inf'))[0]
            else:
                ok = code in (2, 3) and names == ['old.inf']
            checks.expect(ok, 'exe mutation %d: exit %#x, files %r' % (i, code & 0xffffffff, names))
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())
