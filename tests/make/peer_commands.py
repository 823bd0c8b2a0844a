#!/usr/bin/env python3
"""The commands that use a made package, checked from outside: Build Disk Set
onto a drive letter that Wine's mount manager defines as removable over a
scratch folder (and refused on a fixed one), Zip through the Debian zip
program named in quarn.ini and read back with Python's zipfile (and with a
zip program that cannot start, or a purge that is refused: the old zip
stays), and `quarn PROJECT -m -x` making a fixture project, whose exit code
says whether the make succeeded."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

from mkpeers import BIN, DRIVEC, check, readbytes, report, unixpath, wine, winpath, workroot

ROOT = workroot()

serial = [0]


def scratch(tag):
    # Letters and digits only: quarn's command line reads '_' as a blank, and
    # an install-file pattern list reads '+' and '-' as its signs.
    serial[0] += 1
    d = os.path.join(ROOT, "mk%s%d%d" % (tag, os.getpid(), serial[0]))
    shutil.rmtree(d, ignore_errors=True)
    os.mkdir(d)
    return d


def files(root):
    out = {}
    for dp, dn, fn in os.walk(root):
        for f in fn:
            p = os.path.join(dp, f)
            out[os.path.relpath(p, root).replace("/", "\\").lower()] = readbytes(p)
    return out


def diskset():
    work = scratch("disks")
    drive = os.path.join(work, "drive")
    os.mkdir(drive)
    try:
        for dtype, removable in ((2, True), (3, False)):
            with open(os.path.join(drive, "old.txt"), "w") as f:
                f.write("left from before")
            r = wine(os.path.join(BIN, "mkpeer.exe"), "definedrive", "q", str(dtype), drive)
            if not check(r.returncode == 0, "the scratch drive q: could not be defined: %r" % r.stderr):
                return
            r = wine(os.path.join(BIN, "mkpeer.exe"), "drivetype", "q:\\")
            check(r.stdout.strip() == str(dtype).encode(), "q: has drive type %d" % dtype)
            proj = os.path.join(work, "p%d" % dtype)
            os.mkdir(proj)
            r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(proj), "diskset", "q")
            log = r.stderr.decode(errors="replace").splitlines()
            boxes = [l[4:] for l in log if l.startswith("BOX ")]
            if removable:
                if not check(r.returncode == 0, "Build Disk Set failed: %s" % "\n".join(log)):
                    continue
                info = json.loads(readbytes(os.path.join(proj, "locations.json")))
                run = unixpath(info["rundir"])
                disks = sorted(d for d in os.listdir(run) if d.startswith("disk"))
                check(len(disks) >= 2, "the fixture spans diskettes")
                prompts = [b for b in boxes if b.startswith("Insert Disk|")]
                check(len(prompts) == len(disks), "one prompt per diskette: %r" % boxes)
                for i, p in enumerate(prompts):
                    n = i + 1
                    suffix = "th" if n % 100 in (11, 12, 13) else {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
                    check(p.startswith("Insert Disk|Please insert the %d%s disk" % (n, suffix)), "prompt %r" % p)
                    check("Q:\\" in p and "deleted" in p, "the prompt names the drive and the deletion: %r" % p)
                # what the drive held when the next disk was asked for is the previous disk
                held = []
                cur = None
                for l in log:
                    if l.startswith("BOX Insert Disk|"):
                        cur = {}
                        held.append(cur)
                    elif l.startswith("FILE ") and cur is not None:
                        name, size = l[5:].rsplit(" ", 1)
                        cur[name.lower()] = int(size)
                check(held and held[0] == {"old.txt": 16}, "the drive held the old file first: %r" % (held[:1],))
                for i in range(1, len(held)):
                    want = {k: len(v) for k, v in files(os.path.join(run, disks[i - 1])).items()}
                    check(held[i] == want, "the drive held %s when disk %d was asked for" % (disks[i - 1], i + 1))
                check(files(drive) == files(os.path.join(run, disks[-1])), "the drive holds the last diskette")
            else:
                check(r.returncode != 0, "Build Disk Set onto a fixed drive fails")
                check(any("not a removable drive" in b for b in boxes), "the refusal is shown: %r" % boxes)
                check(os.path.exists(os.path.join(drive, "old.txt")), "nothing was deleted on a fixed drive")
    finally:
        wine(os.path.join(BIN, "mkpeer.exe"), "definedrive", "q", "1")
        shutil.rmtree(work, ignore_errors=True)


def zipcommand():
    work = scratch("zip")
    try:
        prog = os.path.join(work, "prog")
        os.mkdir(prog)
        for pat in ("mkpeer.exe", "ldstub.exe", "zunpack.dll", "zpack.dll", "zqmain.exe", "movfix.exe",
                    "zq???.dll", "zq???.hlp"):
            for f in glob.glob(os.path.join(BIN, pat)):
                shutil.copy2(f, prog)
        wrap = os.path.join(work, "zipwrap.sh")
        with open(wrap, "w") as f:
            f.write("#!/bin/sh\n"
                    "# zipwrap ZIP DIR\\*.*: the Debian zip over the Windows paths it is given\n"
                    "c='%s'\n"
                    "z=$(printf '%%s' \"$1\" | sed \"s/^[Zz]://; s#^[Cc]:#$c#; s#\\\\\\\\#/#g\")\n"
                    "d=$(printf '%%s' \"$2\" | sed \"s/^[Zz]://; s#^[Cc]:#$c#; s#\\\\\\\\#/#g; s#/\\\\*\\\\.\\\\*\\$##\")\n"
                    "cd \"$d\" && zip -q -r \"$z\" . ; touch \"$z.done\"\n" % DRIVEC)
        os.chmod(wrap, 0o755)
        with open(os.path.join(prog, "quarn.ini"), "w") as f:
            f.write("[general]\r\nzipcmdl=%s\r\n" % winpath(wrap))
        proj = os.path.join(work, "p")
        os.mkdir(proj)
        r = wine(os.path.join(prog, "mkpeer.exe"), winpath(proj), "zip")
        if not check(r.returncode == 0, "Zip failed: %r" % r.stderr):
            return
        zpath = os.path.join(proj, "tmp", "Test.zip")
        deadline = time.time() + 120
        while not os.path.exists(zpath + ".done") and time.time() < deadline:
            time.sleep(0.2)
        if not check(os.path.exists(zpath), "the zip program wrote %s" % zpath):
            return
        with zipfile.ZipFile(zpath) as z:
            check(z.testzip() is None, "the zip file reads back sound")
            got = {n.replace("/", "\\").lower(): z.read(n) for n in z.namelist() if not n.endswith("/")}
        check(got == files(os.path.join(proj, "run")), "the zip holds the run directory: %r" % sorted(got))
        check(any(n.endswith("readme.tx_") for n in got), "the zip holds the archives")

        # A zip program that never starts, and a purge that is refused,
        # fail the command with a message and leave the old zip as it was.
        missing = "Z:\\nowhere%d\\zipper.exe" % os.getpid()
        for tag, cmdl, extra, said in (("no program", missing, [], "Unable to start the zip program"),
                                       ("purge refused", winpath(wrap), ["insideproject"], "nothing was purged")):
            with open(os.path.join(prog, "quarn.ini"), "w") as f:
                f.write("[general]\r\nzipcmdl=%s\r\n" % cmdl)
            proj = os.path.join(work, "p" + tag.replace(" ", ""))
            os.makedirs(os.path.join(proj, "tmp"))
            zpath = os.path.join(proj, "tmp", "Test.zip")
            with open(zpath, "wb") as f:
                f.write(b"the old zip")
            r = wine(os.path.join(prog, "mkpeer.exe"), winpath(proj), "zip", *extra)
            boxes = [l[4:] for l in r.stderr.decode(errors="replace").splitlines() if l.startswith("BOX ")]
            check(r.returncode == 9, "%s: Zip fails (%d): %r" % (tag, r.returncode, boxes))
            check(any(said in b for b in boxes), "%s: the failure is told: %r" % (tag, boxes))
            check(os.path.exists(os.path.join(proj, "run" if not extra else "", "setup.exe")),
                  "%s: the make before it ran" % tag)
            time.sleep(1)
            check(os.path.exists(zpath) and readbytes(zpath) == b"the old zip",
                  "%s: the old zip is left as it was" % tag)
            check(not os.path.exists(zpath + ".done"), "%s: no zip program ran" % tag)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def quarnmake():
    work = scratch("quarn")
    try:
        r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(work), "fixture")
        if not check(r.returncode == 0, "fixture: %r" % r.stderr):
            return
        check(not os.path.exists(os.path.join(work, "run")), "nothing made yet")
        r = wine(os.path.join(BIN, "mkpeer.exe"), "answer", "200", winpath(os.path.join(BIN, "quarn.exe")),
                 winpath(os.path.join(work, "p.inf")), "-m", "-x")
        check(r.returncode == 0, "quarn -m -x ended with %d: %r" % (r.returncode, r.stderr))
        check(b"BOX " not in r.stderr, "a good make asks nothing: %r" % r.stderr)
        made = files(os.path.join(work, "run"))
        check("setup.exe" in made and "readme.tx_" in made and "sub\\notes.tx_" in made,
              "quarn -m made the package: %r" % sorted(made))
        out = os.path.join(work, "x")
        r = wine(os.path.join(work, "run", "setup.exe"), "/extract", winpath(out))
        check(r.returncode == 0, "the made package unpacks")
        check(readbytes(os.path.join(out, "install.in")) == readbytes(os.path.join(work, "p.inf")),
              "its catalogue is the project quarn saved")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # A make that fails (its run directory holds its sources, so the make is
    # refused) ends quarn with exit code 1 after its message, and "-x" has
    # nothing unsaved to ask about.
    work = scratch("quarnfail")
    try:
        r = wine(os.path.join(BIN, "mkpeer.exe"), winpath(work), "fixture-insrc")
        if not check(r.returncode == 0, "fixture: %r" % r.stderr):
            return
        src = files(os.path.join(work, "src"))
        r = wine(os.path.join(BIN, "mkpeer.exe"), "answer", "200", winpath(os.path.join(BIN, "quarn.exe")),
                 winpath(os.path.join(work, "p.inf")), "-m", "-x")
        boxes = [l[4:] for l in r.stderr.decode(errors="replace").splitlines() if l.startswith("BOX ")]
        check(r.returncode == 1, "a failed make: quarn -m -x ended with %d: %r" % (r.returncode, boxes))
        check(len(boxes) == 1 and "would be written over the source" in boxes[0],
              "the one box is the refusal, no question after it: %r" % boxes)
        check(files(os.path.join(work, "src")) == src, "the sources are as they were")
    finally:
        shutil.rmtree(work, ignore_errors=True)


diskset()
zipcommand()
quarnmake()
sys.exit(report())
