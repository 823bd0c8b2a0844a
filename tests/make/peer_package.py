#!/usr/bin/env python3
"""Independent peers read made packages: the package header parsed with
struct, every piece cut at its recorded size and inflated by Python's gzip,
every file location sliced from its recorded disk and offset and compared
with its source; then the loader itself unpacks the package and refuses
damaged copies of it. A make whose run directory's file system fills up
stops with its message and leaves the previous package whole or no loader,
and the make after it writes the whole package again."""
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

from mkpeers import BIN, check, failures, readbytes, report, unixpath, wine, winpath, workroot

ROOT = workroot()
STUB = readbytes(os.path.join(BIN, "ldstub.exe"))
UNZIP = readbytes(os.path.join(BIN, "zunpack.dll"))
MAIN = readbytes(os.path.join(BIN, "zqmain.exe"))


def pieces(exe, tag):
    """The header and pieces of an install.exe, read with struct."""
    check(exe[:len(STUB)] == STUB, tag + ": the loader stub leads install.exe (%d bytes, the stub %d)" % (len(exe), len(STUB)))
    h = exe[len(STUB):len(STUB) + 308]
    magic, msg, icon, free, unz, main, cat = struct.unpack("<2s80sIIIII", h[:102])
    check(magic == b"ZQ", tag + ": header magic")
    check(h[102:106] == b"CRCS", tag + ": the header carries check sums")
    sums = struct.unpack("<5I", h[106:126])
    check(sums[4] == zlib.crc32(h[:122]), tag + ": the header's own CRC-32")
    check(h[126:] == bytes(182), tag + ": the rest of the reserved header bytes are zero")
    at = len(STUB) + 308
    for i, n in enumerate((icon, unz, main, cat)):
        check(zlib.crc32(exe[at:at + n]) == sums[i], tag + ": the CRC-32 of piece %d" % i)
        at += n
    check(msg.split(b"\0")[0] == b"Copying temporary support file. Please wait...", tag + ": loader message")
    at = len(STUB) + 308 + icon
    check(icon == 0, tag + ": no icon, so the decompressor follows the header")
    check(exe[at:at + unz] == UNZIP, tag + ": the decompressor piece is zunpack.dll")
    at += unz
    inst = gzip.decompress(exe[at:at + main])
    check(inst == MAIN, tag + ": zqmain.ex_ inflates to zqmain.exe")
    at += main
    catalogue = gzip.decompress(exe[at:at + cat])
    at += cat
    return catalogue, at


def located(loc):
    """A location's stored bytes: its chunks put together from its offset."""
    stored = loc["compsize"] if loc["stored"] else loc["origsize"]
    data = b""
    for i, c in enumerate(loc["chunks"]):
        b = readbytes(unixpath(c))
        data += b[loc["offset"]:] if i == 0 else b
    return data[:stored]


def checkpackage(layout, remake=False):
    tag = layout
    # letters and digits only: an install-file pattern list reads '+' and '-' as signs
    work = os.path.join(ROOT, "mk%s%d" % (layout.replace("-", ""), os.getpid()))
    shutil.rmtree(work, ignore_errors=True)
    os.mkdir(work)
    try:
        args = [os.path.join(BIN, "mkpeer.exe"), winpath(work), layout] + (["remake"] if remake else [])
        r = wine(*args)
        if not check(r.returncode == 0, "%s: mkpeer failed: %s" % (tag, r.stderr.decode(errors="replace"))):
            return
        verify(work, layout, tag)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def verify(work, layout, tag):
    """The package that work's locations.json describes, read back."""
    info = json.loads(readbytes(os.path.join(work, "locations.json")))
    locs = info["locations"]
    project = readbytes(unixpath(info["project"]))
    first = locs[0]
    names = {l["archive"].lower() for l in locs}
    check({"readme.txt", "random.bin", "pattern.dat", "empty.txt", "one.bin", "sub\\notes.txt"} <= names,
          tag + ": every source file has a location: %r" % sorted(names))
    check(first["archive"].lower() in ("install.exe", "setup.exe"), tag + ": the first location is the loader")
    exe = located(first)
    catalogue, end = pieces(exe, tag)
    check(catalogue == project, tag + ": install.in_ inflates to the saved project file")
    built = readbytes(os.path.join(unixpath(info["tempdir"]), "install.exe"))
    check(exe == built, tag + ": the loader's location holds the assembled install.exe")
    check(len(built) - end < 64, tag + ": at most 63 bytes of padding after the catalogue")
    check(built[end:] == bytes(len(built) - end), tag + ": padding is zero bytes")
    spans = 0
    for loc in locs:
        src = readbytes(unixpath(loc["local"]))
        stored = loc["compsize"] if loc["stored"] else loc["origsize"]
        data = located(loc)
        check(len(data) == stored, "%s: %s: the chunks hold its %d stored bytes" % (tag, loc["archive"], stored))
        back = gzip.decompress(data) if loc["stored"] else data
        check(back == src, "%s: %s: the bytes at its location give back the source" % (tag, loc["archive"]))
        check(loc["origsize"] == len(src), "%s: %s: recorded size" % (tag, loc["archive"]))
        check(loc["valid"] == 1, "%s: %s: recorded valid" % (tag, loc["archive"]))
        spans += loc["diskcount"] > 1
        for i, c in enumerate(loc["chunks"]):
            name = c.split("\\")[-1]
            folder = c[len(info["rundir"]) + 1:].split("\\")[0]
            if info["diskette"]:
                check(folder == "disk%03d" % (loc["firstdisk"] + i + 1), "%s: %s in %s" % (tag, name, folder))
            if info["selfextract"]:
                base = first["archive"].split(".")[0]
                want = base + (".exe" if loc["firstdisk"] + i == 0 else ".%03d" % (loc["firstdisk"] + i))
                check(name == want, "%s: stream chunk %s named %s" % (tag, name, want))
            elif i > 0:
                check(name.endswith(".%03d" % i), "%s: later chunk %s" % (tag, name))
            elif loc["stored"]:
                check(name.endswith("_"), "%s: compressed archive %s ends in _" % (tag, name))
    if info["diskette"]:
        check(spans > 0, tag + ": some file spans diskettes")
        run = unixpath(info["rundir"])
        for d in sorted(os.listdir(run)):
            check(re.fullmatch(r"disk\d{3}", d) is not None, "%s: folder %s" % (tag, d))
        # Only the chunks the locations name count: a later pass may leave
        # stale chunks of an earlier one behind (Purge Unneeded takes them).
        chunks = {}
        for loc in locs:
            for i, c in enumerate(loc["chunks"]):
                chunks.setdefault(loc["firstdisk"] + i, set()).add(unixpath(c))
        used = {d: sum((os.path.getsize(c) + 511) // 512 * 512 for c in cs) for d, cs in chunks.items()}
        for d, n in sorted(used.items()):
            check(n <= 24 * 512, "%s: disk%03d holds %d bytes of chunks, more than a diskette" % (tag, d + 1, n))
    if layout == "files":
        loader(exe, info, locs, work)


def loader(exe, info, locs, work):
    """The loader unpacks its own package and refuses damaged ones."""
    project = readbytes(unixpath(info["project"]))
    pkg = os.path.join(work, "pkg.exe")
    shutil.copy(unixpath(locs[0]["chunks"][0]), pkg)
    check(readbytes(pkg) == exe, "the loader of the per-file layout is one whole file")
    out = os.path.join(work, "out")
    r = wine(pkg, "/extract", winpath(out))
    if check(r.returncode == 0, "ldstub /extract failed: " + r.stderr.decode(errors="replace")):
        check(readbytes(os.path.join(out, "zunpack.dll")) == UNZIP, "extracted zunpack.dll")
        check(readbytes(os.path.join(out, "zqmain.exe")) == MAIN, "extracted zqmain.exe")
        check(readbytes(os.path.join(out, "install.in")) == project, "extracted install.in")
    # run: the installer stand-in reports every location
    report = os.path.join(work, "report.txt")
    r = wine(pkg, "/report", winpath(report))
    if check(r.returncode == 0 and os.path.exists(report), "the loader's run failed: " + r.stderr.decode(errors="replace")):
        lines = readbytes(report).decode().splitlines()
        check(len(lines) == len(locs), "report: one line per location")
        for line, loc in zip(lines, locs):
            f = line.split("\t")
            check(f[1:] == [loc["archive"], str(loc["origsize"]), str(loc["firstdisk"] + 1), str(loc["offset"])],
                  "report line %r" % line)
    stub = len(STUB)
    damaged = {
        "truncated": exe[:len(exe) - 40],
        "flipped magic": exe[:stub] + b"ZR" + exe[stub + 2:],
        "size past the end": exe[:stub + 98] + struct.pack("<I", len(exe)) + exe[stub + 102:],
        "flipped installer byte": exe[:stub + 308 + len(UNZIP) + 40] + bytes([exe[stub + 308 + len(UNZIP) + 40] ^ 0xFF])
        + exe[stub + 308 + len(UNZIP) + 41:],
    }
    for what, blob in damaged.items():
        bad = os.path.join(work, "bad.exe")
        with open(bad, "wb") as f:
            f.write(blob)
        dest = os.path.join(work, "bad_" + what.replace(" ", "_"))
        r = wine(bad, "/extract", winpath(dest))
        check(r.returncode != 0 and b"damaged" in r.stderr, "%s package: /extract refused (%d %r)" % (what, r.returncode, r.stderr))
        rep = os.path.join(work, "bad_report.txt")
        r = wine(bad, "/report", winpath(rep))
        check(r.returncode != 0 and not os.path.exists(rep), "%s package: never run" % what)


def tree(root):
    out = {}
    for dp, dn, fn in os.walk(root):
        for f in fn:
            p = os.path.join(dp, f)
            out[os.path.relpath(p, root).lower()] = readbytes(p)
    return out


def diskfull(layout, loaderroom):
    """The run directory on a small file system that the next make fills:
    at once, or (loaderroom) once the new loader is written."""
    tag = layout + " on a full disk" + (" with room for the new loader" if loaderroom else "")
    work = os.path.join(ROOT, "mkfull%s%d%d" % (layout, loaderroom, os.getpid()))
    small = os.path.join(work, "small")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(small)
    mounted = os.geteuid() == 0 and subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", small],
                                                   capture_output=True).returncode == 0
    if not mounted:
        print("%s: skipped, no small file system can be mounted here" % tag)
        shutil.rmtree(work, ignore_errors=True)
        return
    try:
        run = os.path.join(small, "run")
        r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(work), layout, "make", winpath(run))
        if not check(r.returncode == 0, "%s: the first make failed: %s" % (tag, r.stderr.decode(errors="replace"))):
            return
        before = tree(run)
        loader = "setup.exe"
        check(loader in before, tag + ": the first make made the loader")
        # a few KB left (beside the new loader's room), and a source grown by
        # 200 KB of bytes that do not compress
        st = os.statvfs(small)
        filler = os.path.join(small, "filler")
        room = 6000 + (len(before[loader]) + 4096 if loaderroom else 0)
        with open(filler, "wb") as f:
            f.write(bytes(max(0, st.f_bavail * st.f_frsize - room)))
        with open(os.path.join(work, "src", "random.bin"), "wb") as f:
            f.write(os.urandom(200000))
        r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(work), "again")
        boxes = [l[4:] for l in r.stderr.decode(errors="replace").splitlines() if l.startswith("BOX ")]
        check(r.returncode == 4, "%s: the make fails (%d): %r" % (tag, r.returncode, boxes))
        check(any(b.startswith("Error|") for b in boxes), "%s: the failure is told: %r" % (tag, boxes))
        now = tree(run)
        now.pop("filler", None)
        print("%s: the stopped make left %s" % (tag, "the previous package whole" if now == before else
                                                  "no loader" if loader not in now else "a loader over a mixed set"))
        check(now == before or loader not in now,
              "%s: the previous package whole or no loader, never a loader over a mixed set: %r"
              % (tag, sorted(now)))
        os.remove(filler)
        r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(work), "again")
        if check(r.returncode == 0, "%s: the make with room again: %s" % (tag, r.stderr.decode(errors="replace"))):
            verify(work, layout, tag)
    finally:
        subprocess.run(["umount", small], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


for layout in ("files", "stream", "floppy-files", "floppy-stream"):
    checkpackage(layout, remake=layout == "files")
for layout, loaderroom in (("files", 0), ("files", 1), ("stream", 0)):
    diskfull(layout, loaderroom)

sys.exit(report())
