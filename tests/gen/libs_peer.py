#!/usr/bin/env python3
"""The libraries under the source generator build on each other in one
direction: the event kinds write their installer code through the source
writer and the statement builders, which live below both the events and the
maker, so neither the events (nor the document, which holds them) reach the
maker, and the writer reaches none of the three. Checked twice: by the links
the build declares, and by the symbols the archives really use (nm of the
cross toolchain), each followed through every library in between.

    libs_peer.py NM NAME=ARCHIVE=DEP,DEP,... ..."""
import subprocess
import sys

# (from, to): from must not reach to.
RULES = [("events", "maker"), ("document", "maker"),
         ("srcgen", "events"), ("srcgen", "document"), ("srcgen", "maker")]

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def symbols(nm, archive):
    """The archive's external symbols: (defined, used but defined in none of
    its own members)."""
    out = subprocess.run([nm, "-g", "-P", archive], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            used.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, used - defined


def path(graph, a, b):
    """A chain of libraries from a to b along the graph's edges, or None."""
    seen = {a: None}
    todo = [a]
    while todo:
        n = todo.pop(0)
        if n == b:
            chain = [b]
            while seen[chain[-1]] is not None:
                chain.append(seen[chain[-1]])
            return list(reversed(chain))
        for m in sorted(graph.get(n, ())):
            if m not in seen:
                seen[m] = n
                todo.append(m)
    return None


def main():
    nm = sys.argv[1]
    libs = {}
    for arg in sys.argv[2:]:
        name, archive, deps = arg.split("=", 2)
        libs[name] = (archive, [d for d in deps.split(",") if d])
    declared = {n: set(d for d in deps if d in libs) for n, (a, deps) in libs.items()}
    syms = {n: symbols(nm, a) for n, (a, deps) in libs.items()}
    used = {}
    for n in libs:
        used[n] = set()
        for m in libs:
            if m != n and syms[n][1] & syms[m][0]:
                used[n].add(m)
    check("events" in libs and "maker" in libs, "the events and maker libraries are among %s" % sorted(libs))
    for a, b in RULES:
        if a not in libs or b not in libs:
            continue
        chain = path(declared, a, b)
        check(chain is None, "%s links %s: %s" % (a, b, " -> ".join(chain or [])))
        chain = path(used, a, b)
        if chain:
            first = sorted(syms[chain[0]][1] & syms[chain[1]][0])[:5]
            check(False, "%s uses %s: %s (%s uses %s)" % (a, b, " -> ".join(chain), chain[0], ", ".join(first)))
    if failures:
        sys.exit(1)
    print("ok")


main()
