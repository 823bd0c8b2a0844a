#!/usr/bin/env python3
"""Writes the drag cursors (32 x 32, monochrome) as .cur files beside this
script: curmove (arrow with a box), curcopy (arrow with a box and a plus),
curstop (a barred circle). Run it again after changing a shape."""
import os
import struct

N = 32


def arrow(px):
    # The standard arrow, tip at (0, 0): outline black, inside white.
    rows = [
        "X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X",
        "X.......X", "X........X", "X.....XXXXX", "X..X..X", "X.X X..X",
        "XX  X..X", "X    X..X", "     X..X", "      X..X", "      XXX",
    ]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c in "X.":
                px[y][x] = c


def box(px, x0, y0, w, h):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            edge = y in (y0, y0 + h - 1) or x in (x0, x0 + w - 1)
            px[y][x] = "X" if edge else "."


def plus(px, cx, cy):
    for d in range(-3, 4):
        px[cy][cx + d] = "X"
        px[cy + d][cx] = "X"


def stop(px):
    c, r = 15.5, 12.0
    for y in range(N):
        for x in range(N):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if r - 3 <= d <= r:
                px[y][x] = "X"
            elif d < r - 3:
                # The bar from upper left to lower right.
                px[y][x] = "X" if abs((x - c) - (y - c)) <= 2 else "."


def cursor(kind):
    px = [[" "] * N for _ in range(N)]
    if kind == "stop":
        stop(px)
        hot = (15, 15)
    else:
        arrow(px)
        box(px, 12, 20, 12, 9)
        if kind == "copy":
            plus(px, 27, 24)
        hot = (0, 0)
    return px, hot


def curfile(px, hot):
    # XOR mask: 1 = white, 0 = black; AND mask: 1 = transparent. Rows bottom up.
    xor, andm = b"", b""
    for y in reversed(range(N)):
        xb = ab = 0
        xr, ar = b"", b""
        for x in range(N):
            c = px[y][x]
            xb = (xb << 1) | (1 if c == "." else 0)
            ab = (ab << 1) | (1 if c == " " else 0)
            if x % 8 == 7:
                xr += bytes([xb])
                ar += bytes([ab])
                xb = ab = 0
        xor += xr
        andm += ar
    header = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + xor + andm
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", N, N, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return icondir + entry + image


here = os.path.dirname(os.path.abspath(__file__))
for kind in ("move", "copy", "stop"):
    px, hot = cursor(kind)
    with open(os.path.join(here, "cur%s.cur" % kind), "wb") as f:
        f.write(curfile(px, hot))
