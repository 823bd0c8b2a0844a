#!/usr/bin/env python3
"""Compiles the generated installer source of the test projects for real
(MinGW-w64 g++ through the compile script, with the runtime stand-in), runs
the installers under Wine and checks what they report: the code cases in
script order, the user code's effect on the variables, and the texts that
the statement builders made, byte for byte."""
import os
import shutil
import subprocess
import sys
import tempfile

BIN = os.environ["QUARN_BIN"]
WINE = os.environ["QUARN_WINE"]
BUILD = os.environ["QUARN_BUILD"]

# The texts of the "tricky" scene (scenes.cpp), with their variables' values
# name = World and name2 = x%sy, as the installer must print them.
TRICKY = [
    "Hello World!",
    "100% sure",
    "$5 and a $ alone, at the end $",
    'say "hi"',
    "C:\\dir\\file\\",
    "tab\there",
    "line1\r\nline2\n",
    "Worlds and x%sy",
    "%s%n%d",
    "$1 $_ $World",
    'ok ??/"); ExitProcess(7); //',
    "??= ??( ??) ??< ??> ??- ??' ??! ???",
]

# The texts of the "ints" scene with count = 42, neg = -7, least = INT_MIN
# (integers) and name = x%dy (a text).
INTS = [
    "Copied 42 files",
    "42",
    "42%",
    "x%dy: 42, -7$",
    "42-7",
    "-2147483648",
]

failures = []
logs = {}


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def winpath(p):
    return "Z:" + p.replace("/", "\\")


def logtext(s):
    """The report's quoting of a text (rtlogtext)."""
    out = ""
    for c in s:
        out += {"\r": "\\r", "\n": "\\n", "\t": "\\t", "\\": "\\\\", '"': '\\"'}.get(c, c)
    return '"' + out + '"'


def build(scene, work, flags=""):
    """The scene's installer, compiled with the extra compiler options
    flags, run; its report's lines. The compile's log is kept in logs."""
    d = os.path.join(work, scene)
    os.makedirs(d)
    r = subprocess.run([WINE, os.path.join(BIN, "gentool.exe"), scene, winpath(d + "/p.inf"),
                        winpath(d + "/zqtcom.cpp")], capture_output=True, text=True)
    check(r.returncode == 0, "%s: gentool failed: %s" % (scene, r.stderr))
    for f in os.listdir(os.path.join(BIN, "src")):
        shutil.copy(os.path.join(BIN, "src", f), d)
    for f in os.listdir(os.path.join(BIN, "b45")):
        shutil.copy(os.path.join(BIN, "b45", f), d)
    env = dict(os.environ, QUARN_CXXFLAGS=flags)
    r = subprocess.run([os.path.join(BIN, "zqcc"), os.path.join(d, "zqmain.ide")], env=env)
    log = open(os.path.join(d, "zqcc.log")).read() if os.path.exists(os.path.join(d, "zqcc.log")) else ""
    logs[scene] = log
    check(r.returncode == 0 and os.path.exists(os.path.join(d, "zqmain.exe")),
          "%s: the compile failed:\n%s" % (scene, log))
    report = os.path.join(d, "report.txt")
    r = subprocess.run([WINE, os.path.join(d, "zqmain.exe"), winpath(d + "/p.inf"), "/report", winpath(report)])
    check(r.returncode == 0, "%s: the installer ended with %d" % (scene, r.returncode))
    with open(report, newline="") as f:
        return [l[:-2] if l.endswith("\r\n") else l.rstrip("\n") for l in f]


def calls(lines):
    return [l for l in lines if l.startswith("doitcom ")]


def welcomes(lines):
    return [l[len("welcome msg = "):] for l in lines if l.startswith("welcome msg = ")]


def main():
    os.makedirs(os.path.join(BUILD, "tmp"), exist_ok=True)
    work = tempfile.mkdtemp(prefix="gencc", dir=os.path.join(BUILD, "tmp"))
    try:
        lines = build("empty", work)
        check(lines == ["done"], "empty: %r" % lines)

        lines = build("full", work)
        expect = [
            "doitcom 0 type 14 = 1 r 1",
            "doitcom 1 type 28 = 1 r 1",
            "doitcom 2 type 12 = 1 r 1",
            "doitcom 3 type 9 = 1 r 1",
            "welcome sfm 0",
            'welcome msg = "Hello Ann, welcome!"',
            "doitcom 4 type 0 = 1 r 1",
            "selcomps",
            "doitcom 5 type 2 = 1 r 1",
            "moddos config 1 silent 0 append 1",
            'moddos lines = "SET USER=Ann\\r\\nREM 70 times"',
            "doitcom 6 type 10 = 1 r 1",
            "welcome sfm 1",
            'welcome msg = "Ann"',
            "doitcom 7 type 0 = 1 r 1",
            "doitcom 8 type 8 = 1 r 1",
            'text windir = ""',
            "int isyes = 70",
            'text user = "Ann"',
            "done",
        ]
        check(lines == expect, "full: report\n%s" % "\n".join(lines))

        # The generated code itself gives the compiler nothing to warn about.
        check(logs["full"] == "", "full: the compiler warned:\n%s" % logs["full"])

        # A compiler that reads trigraphs reads the texts as they are.
        lines = build("tricky", work, "-trigraphs")
        msgs = welcomes(lines)
        check(msgs == [logtext(t) for t in TRICKY],
              "tricky: got\n%s\nwanted\n%s" % ("\n".join(msgs), "\n".join(logtext(t) for t in TRICKY)))
        check(len(calls(lines)) == 3 + len(TRICKY), "tricky: calls %r" % calls(lines))

        # User code whose last line ends in a line splice joins only an empty
        # line to it: each case ends where it should and each welcome shows
        # once. The compiler's warning about it is in the log.
        lines = build("splice", work, "-trigraphs")
        expect = ["doitcom 0 type 12 = 1 r 1"]
        for i, msg in enumerate(["a", "two", "three"]):
            expect += ["doitcom %d type 9 = 1 r 1" % (1 + 2 * i), "welcome sfm 0", "welcome msg = " + logtext(msg),
                       "doitcom %d type 0 = 1 r 1" % (2 + 2 * i)]
        expect += ['text name = "a"', "done"]
        check(lines == expect, "splice: report\n%s" % "\n".join(lines))
        check("multi-line comment" in logs["splice"], "splice: no warning in the log:\n%s" % logs["splice"])

        # Integer variables named in texts print their decimal values.
        lines = build("ints", work)
        msgs = welcomes(lines)
        check(msgs == [logtext(t) for t in INTS],
              "ints: got\n%s\nwanted\n%s" % ("\n".join(msgs), "\n".join(logtext(t) for t in INTS)))
        check(calls(lines) == ["doitcom %d type %d = 1 r 1" % (i, t)
                               for i, t in enumerate([28, 12, 28, 28, 9] + [0] * len(INTS))],
              "ints: calls %r" % calls(lines))
        check(lines[-5:] == ["int count = 42", 'text name = "x%dy"', "int neg = -7",
                             "int least = -2147483648", "done"], "ints: variables %r" % lines[-5:])
    finally:
        if not failures:
            shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("work folder kept:", work)
        sys.exit(1)
    print("ok")


main()
