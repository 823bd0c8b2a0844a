// The percentage gauge: a subclassed static control painted as a filled bar
// with the percentage written over it. Horizontal when at least as wide as
// high (filled from the left), else vertical (filled from the bottom).
#pragma once

#include "subclr.h"

class progbar : public subclr {
public:
    progbar() : percent(0), fill(RGB(192, 192, 192)) {}
    // 0 to 100; others and the current value ignored. Drawn at once, or with
    // now 0 at the next paint.
    void setpercent(int n, int now = 1);
    void repaint();
    void paint(HDC dc);
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;

    int percent;
    COLORREF fill;
};
