#!/usr/bin/env python3
"""Independent peers read what zpack.dll writes (through zpkcli.exe): Python's
gzip, zlib and zipfile, the system gunzip and unzip; objdump reads both DLLs'
export and import tables."""
import gzip
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

BIN = os.environ["QUARN_BIN"]
WINE = os.environ["QUARN_WINE"]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def winpath(p):
    return "Z:" + os.path.abspath(p).replace("/", "\\")


def textinput(n):
    words = ("setup copies each file to its folder and records the step in a log; "
             "the disk holds compressed data and the catalogue lists every entry").split()
    rnd = random.Random(3)
    out = []
    size = 0
    while size < n:
        line = " ".join(rnd.choice(words) for _ in range(rnd.randint(4, 14))) + "\n"
        out.append(line)
        size += len(line)
    return "".join(out).encode()[:n]


INPUTS = {
    "empty": b"",
    "small": b"A small file, a few dozen bytes long.\n" * 3,
    "random": random.Random(5).randbytes(1 << 20),
    "text": textinput(1 << 20),
}


def gzipchecks(tag, data, blob, xfl):
    check(blob[:10] == bytes([0x1F, 0x8B, 8, 0, 0, 0, 0, 0, xfl, 11]), tag + ": header")
    try:
        check(gzip.decompress(blob) == data, tag + ": gzip module reads other data")
    except Exception as e:
        check(False, "%s: gzip module: %s" % (tag, e))
    d = zlib.decompressobj(-15)
    check(d.decompress(blob[10:]) == data and d.eof, tag + ": raw inflate at 10")
    check(d.unused_data == blob[-8:], tag + ": the trailer follows the deflate data")
    crc, isize = struct.unpack("<II", blob[-8:])
    check(crc == zlib.crc32(data), tag + ": CRC")
    check(isize == len(data) & 0xFFFFFFFF, tag + ": ISIZE")
    if not data:
        check(len(blob) == 20, tag + ": an empty stream is 20 bytes")


def zipchecks(tag, data, path, blob, xfl):
    sig, need, flags, method = struct.unpack("<IHHH", blob[:10])
    check((sig, need, flags, method) == (0x04034B50, 19, xfl | 8, 8), tag + ": local header")
    d = zlib.decompressobj(-15)
    check(d.decompress(blob[30:]) == data and d.eof, tag + ": raw inflate at 30")
    check(d.unused_data[:4] == b"PK\x07\x08" and len(d.unused_data) == 84,
          tag + ": descriptor, directory and end record follow the deflate data")
    try:
        with zipfile.ZipFile(path) as zf:
            check(zf.testzip() is None, tag + ": testzip")
            infos = zf.infolist()
            check(len(infos) == 1, tag + ": one entry")
            i = infos[0]
            check(i.filename == "", tag + ": the entry has no name")
            check(i.CRC == zlib.crc32(data), tag + ": CRC")
            check(i.flag_bits == xfl | 8, tag + ": flags %d" % i.flag_bits)
            check(i.compress_type == zipfile.ZIP_DEFLATED, tag + ": method")
            check(i.file_size == len(data), tag + ": uncompressed size")
            check(i.compress_size == len(blob) - 114, tag + ": compressed size")
            check(i.extract_version == 19, tag + ": version needed %d" % i.extract_version)
            check((i.create_system, i.create_version) == (11, 20), tag + ": made by")
            check(zf.read(i) == data, tag + ": zipfile reads other data")
    except Exception as e:
        check(False, "%s: zipfile: %s" % (tag, e))
    if not data:
        check(len(blob) == 116, tag + ": an empty archive is 116 bytes")


def compressions(tmp):
    cli = os.path.join(BIN, "zpkcli.exe")
    for name, data in INPUTS.items():
        src = os.path.join(tmp, name + ".bin")
        with open(src, "wb") as f:
            f.write(data)
        for level in (1, 5, 9):
            xfl = {1: 4, 9: 2}.get(level, 0)
            for fmt, ext in (("gzip", ".gz"), ("zip", ".zip")):
                tag = "%s level %d %s" % (name, level, fmt)
                dst = os.path.join(tmp, "%s%d%s" % (name, level, ext))
                r = subprocess.run([WINE, cli, fmt, str(level), winpath(src), winpath(dst)],
                                   stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                   timeout=120)
                if r.returncode != 0 or not os.path.exists(dst):
                    check(False, "%s: zpkcli failed: %s" % (tag, r.stderr.strip()))
                    continue
                with open(dst, "rb") as f:
                    blob = f.read()
                check(r.stdout.strip() == str(len(blob)), tag + ": Close answered "
                      + r.stdout.strip() + " for %d bytes" % len(blob))
                if fmt == "gzip":
                    gzipchecks(tag, data, blob, xfl)
                    tool = ["gunzip", "-t", dst]
                else:
                    zipchecks(tag, data, dst, blob, xfl)
                    tool = ["unzip", "-t", dst]
                t = subprocess.run(tool, capture_output=True, text=True)
                check(t.returncode == 0, "%s: %s: %s" % (tag, tool[0], (t.stdout + t.stderr).strip()))


SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ntdll.dll"}


def exports(dll, names):
    objdump = shutil.which("x86_64-w64-mingw32-objdump") or "objdump"
    r = subprocess.run([objdump, "-p", os.path.join(BIN, dll)], capture_output=True, text=True)
    check(r.returncode == 0, dll + ": objdump: " + r.stderr.strip())
    text = r.stdout
    base = re.search(r"Ordinal Base (\d+)", text)
    table = text.split("[Ordinal/Name Pointer] Table", 1)
    check(base is not None and len(table) == 2, dll + ": no export table")
    if base is None or len(table) == 2 and not table[1]:
        return
    found = {}
    for m in re.finditer(r"^\s*\[\s*(\d+)\]\s+(\S+)\s*$", table[1].split("\n\n", 1)[0], re.M):
        found[m.group(2)] = int(m.group(1)) + int(base.group(1))
    want = {n: i + 1 for i, n in enumerate(names)}
    check(found == want, "%s: exports %s, not %s" % (dll, found, want))
    imports = {m.lower() for m in re.findall(r"DLL Name: (\S+)", text)}
    check(imports <= SYSTEM_DLLS, "%s imports %s" % (dll, sorted(imports - SYSTEM_DLLS)))


def main():
    tmp = tempfile.mkdtemp(prefix="zpkpeer", dir=os.environ.get("QUARN_BUILD"))
    try:
        compressions(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    exports("zpack.dll", ["ZpkZipAlloc", "ZpkZipCreate", "ZpkZipWrite",
                          "ZpkZipFree", "ZpkZipClose", "ZpkGetError"])
    exports("zunpack.dll", ["ZpkUnzOpen", "ZpkUnzRead", "ZpkUnzClose",
                            "ZpkUnzAlloc", "ZpkUnzFree", "ZpkGetError"])
    for f in failures:
        print("FAILED:", f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
