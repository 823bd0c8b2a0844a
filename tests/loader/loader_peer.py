#!/usr/bin/env python3
"""The loader of "install.exe" against packages that an independent peer puts
together here with struct, gzip and zlib.crc32: the loader stub, the 308-byte
header, then icon, decompressor, installer and catalogue. A package carries
the CRC-32 of every piece and of its header in the header's reserved bytes;
one made before those sums (reserved bytes zero) is read as it always was.
A damaged package is refused before anything of it is written or loaded, a
refused /extract leaves its folder as it was, the decompressor that runs is
the one just unpacked, and the folder is the rest of the command line."""
import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "system"))
from peer import BIN, BUILD, WINE, expect, finish, winpath  # noqa: E402


def readbytes(p):
    with open(p, "rb") as f:
        return f.read()


STUB = readbytes(os.path.join(BIN, "ldstub.exe"))
UNZIP = readbytes(os.path.join(BIN, "zunpack.dll"))
MAIN = readbytes(os.path.join(BIN, "zqmain.exe"))
PLANT = readbytes(os.path.join(BIN, "plantunz.dll"))
ICON = bytes(range(256)) * 3 + b"icon"
CATALOGUE = b"catalogue " * 300
PIECES = ("icon", "decompressor", "installer", "catalogue")


def gz(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def package(icon=ICON, unz=UNZIP, main=None, cat=None, sums=True, flip=None):
    """install.exe's bytes; flip = (piece, where) turns one byte of that piece
    (0 first, 1 middle, 2 last) over after the sums were taken, or one byte of
    the header when the piece is "header"."""
    parts = [icon, unz, gz(MAIN) if main is None else main, gz(CATALOGUE) if cat is None else cat]
    head = struct.pack("<2s80sIIIII", b"ZQ", b"Unpacking...", len(parts[0]), 1000, len(parts[1]),
                       len(parts[2]), len(parts[3]))
    if sums:
        head += b"CRCS" + struct.pack("<IIII", *[zlib.crc32(p) for p in parts])
        head += struct.pack("<I", zlib.crc32(head))
    head += bytes(308 - len(head))
    parts = [bytearray(p) for p in parts]
    head = bytearray(head)
    if flip:
        what, where = flip
        b = head if what == "header" else parts[PIECES.index(what)]
        at = (0, len(b) // 2, len(b) - 1)[where] if what != "header" else where
        b[at] ^= 0x5A
    return STUB + bytes(head) + b"".join(bytes(p) for p in parts)


def run(exe, *args, cwd=None):
    return subprocess.run([WINE, exe] + list(args), stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, cwd=cwd)


def snapshot(folder):
    """Every file below folder with its bytes, and every folder (None);
    None when it does not exist."""
    if not os.path.isdir(folder):
        return None
    out = {}
    for root, dirs, files in os.walk(folder):
        for d in dirs:
            out[os.path.relpath(os.path.join(root, d), folder)] = None
        for f in files:
            p = os.path.join(root, f)
            out[os.path.relpath(p, folder)] = readbytes(p)
    return out


def writepkg(work, blob, name="install.exe"):
    p = os.path.join(work, name)
    with open(p, "wb") as f:
        f.write(blob)
    return p


def whole(out, icon=True, tag=""):
    expect(readbytes(os.path.join(out, "zunpack.dll")) == UNZIP, tag + ": extracted zunpack.dll")
    expect(readbytes(os.path.join(out, "zqmain.exe")) == MAIN, tag + ": extracted zqmain.exe")
    expect(readbytes(os.path.join(out, "install.in")) == CATALOGUE, tag + ": extracted install.in")
    if icon:
        expect(readbytes(os.path.join(out, "install.ico")) == ICON, tag + ": extracted install.ico")
    left = sorted(set(os.listdir(out)) - {"zunpack.dll", "zqmain.exe", "install.in", "install.ico"})
    expect(not left, tag + ": no other file is left in the folder: %r" % left)


def sound(work):
    """A whole package with sums extracts; so does one made before the sums."""
    for sums in (True, False):
        for icon in (ICON, b""):
            tag = "sums %d, icon %d" % (sums, len(icon))
            exe = writepkg(work, package(icon=icon, sums=sums))
            out = os.path.join(work, "out%d%d" % (sums, len(icon)))
            r = run(exe, "/extract", winpath(out))
            expect(r.returncode == 0, tag + ": /extract: %d %r" % (r.returncode, r.stderr))
            if r.returncode == 0:
                whole(out, bool(icon), tag)


def flips(work):
    """Every piece's sum is checked before anything is written or loaded."""
    # DIR already holds an earlier extraction, which a refusal must leave alone
    before = os.path.join(work, "prev")
    os.mkdir(before)
    for n in ("zunpack.dll", "zqmain.exe", "install.in", "install.ico"):
        with open(os.path.join(before, n), "wb") as f:
            f.write(b"earlier " + n.encode())
    kept = snapshot(before)
    cases = [(p, w) for p in PIECES for w in (0, 1, 2)] + [("header", 2), ("header", 90), ("header", 110)]
    for piece, where in cases:
        tag = "%s byte %d flipped" % (piece, where)
        exe = writepkg(work, package(flip=(piece, where)))
        fresh = os.path.join(work, "fresh")
        for dest in (before, fresh):
            r = run(exe, "/extract", winpath(dest))
            err = r.stderr.decode(errors="replace")
            expect(r.returncode != 0, "%s: /extract %s refused (%d)" % (tag, dest, r.returncode))
            expect("damaged" in err and piece in err,
                   "%s: the message says what is damaged: %r" % (tag, err))
        expect(snapshot(before) == kept, tag + ": the earlier extraction is as it was")
        expect(not os.path.exists(fresh), tag + ": no folder is made for a refused package")
        report = os.path.join(work, "report.txt")
        r = run(exe, "/report", winpath(report))
        expect(r.returncode != 0 and not os.path.exists(report), tag + ": the installer never runs")


def refusedlate(work):
    """A package made before the sums whose installer or catalogue does not
    decompress is found out only while it is unpacked, and a folder that
    stands where a piece goes only when the pieces are put in place: the
    folder given is as it was (none is left when there was none)."""
    bad = bytearray(gz(MAIN))
    bad[len(bad) // 2] ^= 0xFF
    badcat = bytearray(gz(CATALOGUE))
    badcat[-6] ^= 0x01              # the member's CRC: every byte inflates, the check fails
    cases = [("installer does not decompress", package(main=bytes(bad), sums=False), None),
             ("catalogue does not decompress", package(cat=bytes(badcat), sums=False), None),
             ("a folder in the catalogue's place", package(), "install.in")]
    for i, (what, blob, folder) in enumerate(cases):
        exe = writepkg(work, blob)
        prev = os.path.join(work, "prev%d" % i)
        os.mkdir(prev)
        for n in ("zunpack.dll", "zqmain.exe", "install.in", "other.txt"):
            if n == folder:
                os.makedirs(os.path.join(prev, n, "inside"))
            else:
                with open(os.path.join(prev, n), "wb") as f:
                    f.write(b"kept " + n.encode())
        kept = snapshot(prev)
        fresh = os.path.join(work, "new%d" % i)
        for dest in (prev,) if folder else (prev, fresh):
            r = run(exe, "/extract", winpath(dest))
            expect(r.returncode != 0 and (folder or b"damaged" in r.stderr),
                   "%s: /extract %s refused (%d %r)" % (what, dest, r.returncode, r.stderr))
        expect(snapshot(prev) == kept, "%s: the folder is as it was: %r" % (what, sorted(snapshot(prev))))
        expect(not os.path.exists(fresh), "%s: no folder is left" % what)


def planted(work):
    """A relative /extract folder: the decompressor that runs is the one just
    unpacked, never a "zunpack.dll" beside the package, below it by the same
    relative folder, or in the current folder."""
    pkgdir = os.path.join(work, "pkg")
    cwd = os.path.join(work, "cwd")
    planted = (pkgdir, os.path.join(pkgdir, "rel"), cwd)
    for d in planted:
        os.mkdir(d)
    for sums in (True, False):
        exe = writepkg(pkgdir, package(sums=sums))
        # run beside the package, rel is the planted folder (written over);
        # run elsewhere, rel is a new folder and the planted one is left alone
        for here in (pkgdir, cwd):
            tag = "sums %d, run in %s" % (sums, os.path.basename(here))
            rel = os.path.join(here, "rel")
            if here == cwd:
                shutil.rmtree(rel, ignore_errors=True)
            for d in planted:
                with open(os.path.join(d, "zunpack.dll"), "wb") as f:
                    f.write(PLANT)
            r = run(exe, "/extract", "rel", cwd=here)
            expect(not os.path.exists(os.path.join(here, "planted.ran")),
                   tag + ": the planted zunpack.dll was loaded")
            expect(r.returncode == 0, tag + ": /extract rel: %d %r" % (r.returncode, r.stderr))
            if r.returncode == 0:
                whole(rel, True, tag)
            for d in (pkgdir, cwd):
                p = os.path.join(d, "planted.ran")
                if os.path.exists(p):
                    os.remove(p)


def blanks(work):
    """The folder is the rest of the command line, blanks and all."""
    exe = writepkg(work, package())
    two = os.path.join(work, "two words")
    r = run(exe, "/extract", winpath(os.path.join(work, "two")), "words")
    expect(r.returncode == 0, "unquoted folder with a blank: %d %r" % (r.returncode, r.stderr))
    expect(not os.path.exists(os.path.join(work, "two")), "unquoted folder with a blank: no folder \"two\"")
    if os.path.isdir(two):
        whole(two, True, "unquoted folder with a blank")
    else:
        expect(False, "unquoted folder with a blank: \"two words\" was not made")
    quoted = os.path.join(work, "more words  here")
    r = run(exe, "/extract", winpath(quoted))      # Wine puts it in quotes
    expect(r.returncode == 0 and os.path.isdir(quoted), "quoted folder: %d %r" % (r.returncode, r.stderr))
    if os.path.isdir(quoted):
        whole(quoted, True, "quoted folder")
    # quotes around part of the line name no folder: refused, nothing made
    part = os.path.join(work, "part x")
    r = run(exe, "/extract", winpath(part), "tail")
    expect(r.returncode != 0 and not os.path.exists(part) and not os.path.exists(part + " tail"),
           "a folder quoted in part is refused: %d %r" % (r.returncode, r.stderr))
    r = run(exe, "/extract")
    expect(r.returncode != 0 and b"Usage" in r.stderr, "no folder: usage (%d %r)" % (r.returncode, r.stderr))


def main():
    work = tempfile.mkdtemp(prefix="ldpeer", dir=BUILD)
    try:
        for step in (sound, flips, refusedlate, planted, blanks):
            sub = os.path.join(work, step.__name__)
            os.mkdir(sub)
            step(sub)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    finish()


main()
