#!/usr/bin/env python3
"""Pattern expansion of the install-file event, checked against an independent
walk of the same tree: os.walk with case-insensitive fnmatch, and the archive
names that follow from it.

The tree is made here on the Linux side; the Windows helper evexpand.exe gets
its path as Z:\\... and prints one "local path<TAB>archive name" line per file.
"""
import fnmatch
import os
import subprocess
import sys
import tempfile

BIN = os.environ["QUARN_BIN"]
WINE = os.environ["QUARN_WINE"]
HELPER = os.path.join(BIN, "evexpand.exe")

TREE = [
    "a.txt", "b.bak", "README.TXT", "noext", "keep.h",
    "sub/c.txt", "sub/d.bak", "sub/e.h", "sub/F.H",
    "sub/deep/g.txt", "sub/deep/h.bak", "sub/deep/i.log",
    "other/j.txt", "other/k.log",
]


def winpath(p):
    return "Z:" + p.replace("/", "\\")


def linpath(p):
    assert p[:2].upper() == "Z:", p
    return p[2:].replace("\\", "/")


def matches(name, pattern):
    """Windows wildcard rule: a trailing ".*" also matches a name without an
    extension ("*.*" matches everything)."""
    name, pattern = name.lower(), pattern.lower()
    if fnmatch.fnmatchcase(name, pattern):
        return True
    return pattern.endswith(".*") and "." not in name and \
        fnmatch.fnmatchcase(name, pattern[:-2])


def entries(text):
    """The entries of a pattern list: (include, recursive, pattern)."""
    out = []
    i = 0
    while i < len(text) and text[i] in "+-":
        sign = text[i]
        rec = i + 1 < len(text) and text[i + 1] == sign
        i += 2 if rec else 1
        j = i
        while j < len(text) and text[j] not in "+-":
            j += 1
        out.append((sign == "+", rec, text[i:j]))
        i = j
    return out


def resolve(path):
    """The Linux path that a Windows program reaches by a path given in any
    case: each component is matched without regard to case."""
    parts = path.split("/")
    cur = "/"
    for part in parts[1:]:
        if not part:
            continue
        try:
            names = os.listdir(cur)
        except OSError:
            return None
        hit = [n for n in names if n.lower() == part.lower()]
        if not hit:
            return None
        cur = os.path.join(cur, part if part in hit else hit[0])
    return cur


def search(pattern, recursive):
    d, name = os.path.split(pattern)
    d = resolve(d)
    found = []
    if d is None or not os.path.isdir(d):
        return found
    if recursive:
        for top, dirs, files in os.walk(d):
            found += [os.path.join(top, f) for f in files if matches(f, name)]
    else:
        found = [os.path.join(d, f) for f in os.listdir(d)
                 if os.path.isfile(os.path.join(d, f)) and matches(f, name)]
    return found


def expand(localpath):
    """Local files (Linux paths) a local path names, as a sorted list."""
    if not localpath.startswith("+"):
        return [localpath]
    ents = entries(localpath)
    base = os.path.dirname(linpath(ents[0][2]))
    out = []
    for include, rec, pat in ents:
        pat = linpath(pat) if pat is ents[0][2] else \
            os.path.join(base, pat.replace("\\", "/"))
        for f in search(pat, rec):
            key = [o.lower() for o in out]
            if include and f.lower() not in key:
                out.append(f)
            if not include and f.lower() in key:
                del out[key.index(f.lower())]
    return out


def archive(localfile, localpath, srcdir, srcname):
    ents = entries(localpath) if localpath.startswith("+") else []
    if ents and ents[0][0]:
        base = os.path.dirname(linpath(ents[0][2]))
        name = os.path.relpath(localfile, base).replace("/", "\\")
    else:
        name = srcname
    rest = srcdir[3:] if len(srcdir) > 2 else ""
    return rest + "\\" + name if rest else name


def run(localpath, srcdir, srcname):
    r = subprocess.run([WINE, HELPER, localpath, srcdir, srcname],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise AssertionError("evexpand failed for %r: %s" % (localpath, r.stderr))
    got = []
    for line in r.stdout.splitlines():
        if line.strip():
            lp, an = line.rstrip("\r").split("\t")
            got.append((lp, an))
    return got


def main():
    failures = 0
    # A pattern list cannot hold "+" or "-", so the tree goes where the
    # path has neither (the build tree's path may).
    with tempfile.TemporaryDirectory(dir="/tmp", prefix="evx") as root:
        assert "+" not in root and "-" not in root, root
        for f in TREE:
            p = os.path.join(root, f)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w") as fh:
                fh.write(f)
        w = winpath(root)
        cases = [
            # everything below, subdirectories too, less the top level's *.bak
            ("++%s\\*.*-*.bak" % w, "$s\\pkg", "unused"),
            # the same files named twice are listed once
            ("+%s\\sub\\*.txt+*.txt" % w, "$s", "unused"),
            # a recursive exclusion reaches into subdirectories
            ("++%s\\*.*--*.bak" % w, "$s", "unused"),
            # later patterns are relative to the first one's directory
            ("+%s\\*.h+sub\\*.h" % w, "$s\\x\\y", "unused"),
            # case is ignored both in matching and in the exclusion
            ("++%s\\*.TXT-SUB\\C.TXT" % w, "$s", "unused"),
            # a directory that does not exist finds nothing
            ("+%s\\missing\\*.*+other\\*.log" % w, "$s", "unused"),
            # a plain path that names no file still gives one local file
            ("%s\\nofile.dat" % w, "$s\\disk1", "setup.ini"),
            # an exclusion first: no base, archive names are the source name
            ("-%s\\*.bak++other\\*.*" % w, "$s", "same.dat"),
        ]
        for localpath, srcdir, srcname in cases:
            got = run(localpath, srcdir, srcname)
            if localpath.startswith("+"):
                want = sorted(expand(localpath))
                have = sorted(linpath(lp) for lp, _ in got)
                want_l = [p.lower() for p in want]
                have_l = [p.lower() for p in have]
            else:
                want_l = [localpath.lower()]
                have_l = [lp.lower() for lp, _ in got]
            if want_l != have_l:
                failures += 1
                print("FAIL files of %s\n  want %s\n  have %s" % (localpath, want_l, have_l))
                continue
            for lp, an in got:
                lf = linpath(lp) if localpath.startswith("+") else lp
                exp = archive(lf, localpath, srcdir, srcname)
                if exp.lower() != an.lower():
                    failures += 1
                    print("FAIL archive name of %s: want %s have %s" % (lp, exp, an))
            if len(have_l) != len(set(have_l)):
                failures += 1
                print("FAIL duplicates in %s: %s" % (localpath, have_l))
        print("%d cases, %d failures" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
