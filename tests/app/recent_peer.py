"""The recent-project list of the real quarn.exe against the profile API:
the program opens projects given on its command line and ends with "-x";
what it wrote to "quarn.ini" is read back with Python's configparser."""
import configparser
import os
import shutil
import subprocess
import sys

wine = os.environ["QUARN_WINE"]
bindir = os.environ["QUARN_BIN"]
build = os.environ["QUARN_BUILD"]
failures = []
serial = [0]
made = []


def winpath(p):
    return "Z:" + p.replace("/", "\\")


def folder():
    # No "_" in the name: the command line reads it as a blank.
    serial[0] += 1
    d = os.path.join(build, "scratch", "recent%d-%d" % (os.getpid(), serial[0]))
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    made.append(d)
    for f in ("quarn.exe", "zpack.dll", "zunpack.dll", "tabstrip.dll"):
        shutil.copy(os.path.join(bindir, f), d)
    return d


def seed(d, entries, count=None):
    lines = ["[MRU Files]", "nofs=%d" % (len(entries) if count is None else count)]
    lines += ["%d=%s" % (i, e) for i, e in enumerate(entries)]
    with open(os.path.join(d, "quarn.ini"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def project(d, name):
    # Made where it stays: a project opened from another place than it was
    # saved at counts as changed, and "-x" would ask about saving it.
    p = winpath(os.path.join(d, name))
    r = subprocess.run([wine, os.path.join(bindir, "mksample.exe"), p], capture_output=True,
                       text=True, timeout=120)
    if r.returncode != 0:
        raise SystemExit("mksample %s failed: %s" % (p, r.stderr))
    return p


def run(d, *args):
    r = subprocess.run([wine, os.path.join(d, "quarn.exe")] + list(args) + ["-x"], cwd=d,
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        failures.append("quarn.exe %s ended with %d" % (" ".join(args), r.returncode))


def recent(d):
    c = configparser.ConfigParser(interpolation=None)
    c.read(os.path.join(d, "quarn.ini"), encoding="latin-1")
    s = c["MRU Files"]
    n = int(s["nofs"])
    return n, [s.get(str(i)) for i in range(n)]


def check(what, got, want):
    if got != want:
        failures.append("%s:\n  got  %r\n  want %r" % (what, got, want))


subprocess.run([wine, "reg", "add", r"HKCU\Software\Wine\AppDefaults\quarn.exe\X11 Driver",
                "/v", "Managed", "/d", "N", "/f"], capture_output=True, timeout=120)

# Projects opened in turn: the latest first.
d = folder()
a, b, c = project(d, "a.inf"), project(d, "b.inf"), project(d, "c.inf")
run(d, a, b, c)
check("three opened", recent(d), (3, [c, b, a]))

# Opening entry 3 moves it to the front; the others move down, the count stays.
d = folder()
names = [project(d, "p%d.inf" % i) for i in range(4)]
seed(d, names)
run(d, names[3])
check("entry 3 to the front", recent(d), (4, [names[3], names[0], names[1], names[2]]))

# A ninth project drops the oldest; the count stays 8.
d = folder()
old = [winpath(os.path.join(d, "old%d.inf" % i)) for i in range(8)]
seed(d, old)
ninth = project(d, "ninth.inf")
run(d, ninth)
check("the ninth", recent(d), (8, [ninth] + old[:7]))

# Paths that differ only in case are one entry, with the later text.
d = folder()
p = project(d, "mixed.inf")
upper = p.upper().replace("Z:", "Z:")
seed(d, [upper, winpath(os.path.join(d, "other.inf"))])
run(d, p)
check("case-insensitive merge", recent(d), (2, [p, winpath(os.path.join(d, "other.inf"))]))

# A count above the capacity in the file is taken as 8.
d = folder()
many = [winpath(os.path.join(d, "m%d.inf" % i)) for i in range(12)]
seed(d, many)
fresh = project(d, "fresh.inf")
run(d, fresh)
check("count above 8", recent(d), (8, [fresh] + many[:7]))

# A project that is not there leaves the list as it was.
d = folder()
kept = [winpath(os.path.join(d, "k%d.inf" % i)) for i in range(2)]
seed(d, kept)
r = subprocess.Popen([wine, os.path.join(d, "quarn.exe"), "-x"], cwd=d)
r.wait(timeout=120)
check("nothing opened", recent(d), (2, kept))

for d in made:
    shutil.rmtree(d, ignore_errors=True)
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("recent projects: all cases hold")
