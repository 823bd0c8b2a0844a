"""A writer of the older 2.2 project file (magic 210), with struct only.

A project is a dict of plain values; encode() lays it out in file order.
Each record is a list in the order of its fields, so a test can spoil any
single value of it."""

import struct

MAGIC = 210

# Script types and the ints and texts their frames carry.
FRAMES = {0: (0, 5), 1: (2, 0), 7: (0, 2), 8: (1, 2), 10: (0, 1), 13: (1, 3), 14: (0, 1),
          15: (0, 1), 16: (0, 1), 17: (0, 2), 18: (1, 4), 19: (0, 6), 20: (1, 4), 21: (0, 2),
          22: (0, 2), 23: (1, 4), 24: (0, 2), 25: (0, 1), 26: (0, 1), 27: (0, 1), 28: (0, 1),
          29: (0, 2), 30: (0, 1), 31: (0, 3), 32: (1, 1), 33: (3, 7), 35: (1, 3)}


def frame(type_):
    return FRAMES.get(type_, (0, 0))


class Writer:
    def __init__(self):
        self.b = bytearray()

    def int(self, v):
        self.b += struct.pack('<i', v)

    def ints(self, vs):
        for v in vs:
            self.int(v)

    def text(self, s):
        t = s.encode('latin-1') if isinstance(s, str) else s
        if len(t) < 255:
            self.b += bytes([len(t)])
        else:
            self.b += bytes([255]) + struct.pack('<i', len(t))
        self.b += t

    def texts(self, ts):
        for t in ts:
            self.text(t)


def header(over=None):
    """The header values by row, changed by over: 2 is four ints, 12 and 16
    raw bytes, 15 the four texts."""
    h = {1: MAGIC, 2: [0, 1, 0, 0], 3: 0, 4: 0, 5: 1, 6: 1, 7: 1, 8: 1, 9: 0, 10: 0, 11: 0,
         12: bytes(16), 13: 0, 14: 0, 15: ['', '', 'Old Application', ''], 16: bytes(48)}
    h.update(over or {})
    return h


def empty(**over):
    p = {'header': header(), 'files': [], 'items': [], 'inis': [], 'regs': [], 'texts': [],
         'script': [], 'dialogs': [], 'labels': [], 'comps': [], 'aux1': [], 'aux2': []}
    p.update(over)
    return p


# Records, as lists in field order:
#   file entry:  [0, cond, [nine ints], source, desc, srcdir, tgtdir, srcname, tgtname]
#                [1, cond, int, text, olddir, newdir, oldname, newname]
#                [2, cond, dir, name, text]
#                [3, cond, int, dir, name, text]
#   item:        [icon, name, group, cmdline, iconpath, workdir]
#   INI entry:   [mode, file, section, entry, value]
#   registry:    [root, key, name, type, value]
#   screen text: [x, y, h, w, effect, bold, italic, text, font, colour]
#   script:      [type, cond, [ints], [texts]]
#   component:   [leaf, exclusive, name, desc, pre, enabled, expanded,
#                 files, items, inis, regs, subs]
#   aux file:    [uncompressed, target, source]

def write_file_entry(w, f):
    w.int(f[0])
    w.text(f[1])
    if f[0] == 0:
        w.ints(f[2])
        w.texts(f[3:9])
    elif f[0] == 1:
        w.int(f[2])
        w.texts(f[3:8])
    elif f[0] == 2:
        w.texts(f[2:5])
    else:
        w.int(f[2])
        w.texts(f[3:6])


def write_script(w, v):
    w.int(v[0])
    w.text(v[1])
    w.ints(v[2])
    w.texts(v[3])


def encode(p):
    w = Writer()
    h = p['header']
    w.int(h[1])
    w.ints(h[2])
    for row in range(3, 12):
        w.int(h[row])
    w.b += h[12]
    w.int(h[13])
    w.int(h[14])
    w.texts(h[15])
    w.b += h[16]

    def records(items, each):
        w.int(len(items))
        for r in items:
            each(r)

    records(p['files'], lambda f: write_file_entry(w, f))
    records(p['items'], lambda i: (w.int(i[0]), w.texts(i[1:6])))
    records(p['inis'], lambda e: (w.int(e[0]), w.texts(e[1:5])))
    records(p['regs'], lambda r: (w.int(r[0]), w.texts(r[1:3]), w.int(r[3]), w.text(r[4])))
    records(p['texts'], lambda t: (w.ints(t[0:7]), w.texts(t[7:9]), w.int(t[9])))
    records(p['script'], lambda v: write_script(w, v))
    records(p['dialogs'], w.text)
    records(p['labels'], w.text)

    def component(c):
        w.ints(c[0:2])
        w.texts(c[2:6])
        w.int(c[6])
        lists = c[7:12]
        w.ints([len(l) for l in lists])
        for l in lists:
            w.ints(l)

    records(p['comps'], component)
    for key in ('aux1', 'aux2'):
        records(p[key], lambda a: (w.int(a[0]), w.texts(a[1:3])))
    return bytes(w.b)


def script_record(type_, cond='1', ints=None, texts=None):
    """A script record whose frame is filled with distinct values."""
    ni, nt = frame(type_)
    if ints is None:
        ints = [type_ * 10 + i + 1 for i in range(ni)]
    if texts is None:
        texts = ['t%d.%d' % (type_, i + 1) for i in range(nt)]
    return [type_, cond, ints, texts]
