// The inclusive rectangle of the program's own geometry: right and bottom are
// the last pixel inside. Win32 RECTs (exclusive) are converted at the GDI
// boundary with fromrect / torect.
#pragma once

#include <windows.h>

class rect {
public:
    rect() : left(0), top(0), right(0), bottom(0) {}
    rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    void clear() { left = top = right = bottom = 0; }
    void fromrect(const RECT& r);
    RECT torect() const;                        // right + 1, bottom + 1
    void copy(const rect& o) { *this = o; }
    void set(int l, int t, int r, int b);
    void normalize();
    int isempty() const { return left == right && top == bottom; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }

    // The operations below work on normalised copies and change nothing.
    int clip(const rect& other, rect* out) const;   // 0 when they do not meet
    int touches(const rect& other) const;
    int contains(const rect& other) const;
    int overlapsstrict(const rect& other) const;
    int holdscorner(const rect& other) const;
    int holds(int x, int y) const;
    int holdsraw(int x, int y) const;

    void unite(const rect& other);
    void inflate(int n);

    int left;
    int top;
    int right;
    int bottom;
};
