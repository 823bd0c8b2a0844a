// The four-corner colour field of the install screen's wallpaper. Corners
// are given top-left (a), top-right (b), bottom-left (c), bottom-right (d);
// the far corners are reached one pixel beyond the rectangle.
#pragma once

#include <windows.h>
#include "rect.h"

// One colour channel over a rectangle of width x height pixels.
class gradplane {
public:
    void set(int a, int b, int c, int d, int width, int height);
    int at(int x, int y) const;     // relative to the top-left corner

    int ba = 0;                     // b - a
    int xw = 1;
    int ca = 0;                     // c - a
    int yh = 1;
    int a = 0;
    int abcd = 0;                   // a + d - b - c
    int xxw = 1;
    int yyh = 1;
};

class gradient {
public:
    gradient() {}
    gradient(const rect& r, const COLORREF* corners) { set(r, corners); }
    void set(const rect& r, const COLORREF* corners);
    COLORREF colorat(int x, int y) const;

    int originx = 0;
    int originy = 0;
    gradplane red;
    gradplane green;
    gradplane blue;
    int rowsequal = 1;              // a = b and c = d
    int colsequal = 1;              // a = c and b = d
};
