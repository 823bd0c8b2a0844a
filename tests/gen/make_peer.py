#!/usr/bin/env python3
"""A make of a style with a compiler, from the outside: quarn.exe p.inf -m -x
in a program folder of its own (its own quarn.ini names the compile script),
the "Make Project" prompt answered by a helper program as an author would
(Launch, then OK once zqmain.exe is new). The package is then read with
struct and gzip: the installer piece of install.exe must inflate to exactly
the zqmain.exe just compiled, and the loader's copy of it, run under Wine,
must report the script's code cases."""
import gzip
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make"))
from mkpeers import BIN, BUILD, WINE, check, failures, readbytes, report, winpath  # noqa: E402


def programfolder(prog):
    """quarn.exe with what it loads and what the make copies, beside it."""
    os.makedirs(prog)
    for f in os.listdir(BIN):
        src = os.path.join(BIN, f)
        if os.path.isdir(src):
            if f in ("src", "b45", "v20"):
                shutil.copytree(src, os.path.join(prog, f))
        elif f.endswith((".dll", ".hlp")) or f in ("quarn.exe", "ldstub.exe", "zqmain.exe", "movfix.exe", "zqcc"):
            shutil.copy2(src, prog)
    with open(os.path.join(prog, "quarn.ini"), "w") as ini:
        ini.write("[compiler-path]\r\n1=%s\r\n[compiler-pext]\r\n1=ide\r\n" % winpath(os.path.join(prog, "zqcc")))


def main():
    # quarn reads "_" on its command line as a blank: the folder's name holds none.
    n = 0
    while True:
        work = os.path.join(BUILD, "tmp", "genmake%d-%d" % (os.getpid(), n))
        try:
            os.makedirs(work)
            break
        except FileExistsError:
            n += 1
    prog = os.path.join(work, "prog")
    proj = os.path.join(work, "proj")
    os.makedirs(proj)
    programfolder(prog)
    inf = os.path.join(proj, "p.inf")
    r = subprocess.run([WINE, os.path.join(BIN, "gentool.exe"), "make:" + winpath(proj), winpath(inf),
                        winpath(os.path.join(proj, "first.cpp"))], capture_output=True, text=True)
    check(r.returncode == 0, "gentool: %s" % r.stderr)
    user = os.path.join(proj, "user")

    r = subprocess.run([WINE, os.path.join(BIN, "answer.exe"), winpath(user), "200",
                        winpath(os.path.join(prog, "quarn.exe")), winpath(inf), "-m", "-x"],
                       capture_output=True, text=True, timeout=280)
    ini = os.path.join(prog, "quarn.ini")
    check(r.returncode == 0, "quarn -m -x with its prompt answered: %s\nits settings afterwards:\n%s"
          % (r.stderr, open(ini).read() if os.path.exists(ini) else "(none)"))
    exe = os.path.join(user, "zqmain.exe")
    if not check(os.path.exists(exe), "no zqmain.exe was compiled"):
        log = os.path.join(user, "zqcc.log")
        if os.path.exists(log):
            print(open(log).read())
        return work
    compiled = readbytes(exe)
    check(readbytes(os.path.join(user, "zqtcom.cpp")).replace(b"\r\n", b"\n")
          == readbytes(os.path.join(proj, "first.cpp")).replace(b"\r\n", b"\n"),
          "the make generated the same source as the generator alone")

    package = readbytes(os.path.join(proj, "temp", "install.exe"))
    stub = readbytes(os.path.join(prog, "ldstub.exe"))
    check(package[:len(stub)] == stub, "install.exe starts with the loader")
    h = package[len(stub):len(stub) + 308]
    magic, msg, icon, free, unz, main_, cat = struct.unpack("<2s80sIIIII", h[:102])
    check(magic == b"ZQ", "header magic")
    at = len(stub) + 308 + icon + unz
    check(gzip.decompress(package[at:at + main_]) == compiled,
          "the installer piece of install.exe is the freshly compiled zqmain.exe")
    check(compiled != readbytes(os.path.join(prog, "zqmain.exe")), "not the prebuilt installer")
    at += main_
    catalogue = gzip.decompress(package[at:at + cat])
    check(catalogue == readbytes(inf), "the catalogue piece is the saved project")

    out = os.path.join(work, "out")
    r = subprocess.run([WINE, os.path.join(proj, "temp", "install.exe"), "/extract", winpath(out)],
                       capture_output=True, timeout=120)
    check(r.returncode == 0, "the loader unpacks the package")
    report = os.path.join(work, "report.txt")
    r = subprocess.run([WINE, os.path.join(out, "zqmain.exe"), winpath(os.path.join(out, "install.in")),
                        "/report", winpath(report)], capture_output=True, timeout=120)
    check(r.returncode == 0, "the installer runs (%d)" % r.returncode)
    text = open(report, newline="").read().replace("\r\n", "\n") if os.path.exists(report) else ""
    for want in ["doitcom 3 type 9 = 1 r 1\n", 'welcome msg = "Hello Ann, welcome!"\n', "int isyes = 70\n",
                 'text user = "Ann"\ndone\n']:
        check(want in text, "the report holds %r:\n%s" % (want, text))

    # A make that stops (its compile prompt answered with Cancel) ends
    # quarn -m -x by itself with exit code 1: nothing unsaved is left to ask
    # about, and no further box comes.
    os.remove(exe)
    r = subprocess.run([WINE, os.path.join(BIN, "mkpeer.exe"), "answer", "200", "press:Make Project=2",
                        winpath(os.path.join(prog, "quarn.exe")), winpath(inf), "-m", "-x"],
                       capture_output=True, text=True, timeout=280)
    boxes = [l for l in r.stderr.splitlines() if l.startswith("BOX ")]
    check(r.returncode == 1 and len(boxes) == 1 and boxes[0].startswith("BOX Make Project|"),
          "a cancelled make: quarn -m -x ends with exit code 1 (%d): %s" % (r.returncode, r.stderr))
    return work


work = main()
if failures:
    print("work folder kept:", work)
else:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(report())
