#include "progbar.h"

#include <stdio.h>
#include <string.h>

void progbar::setpercent(int n, int now)
{
    if (n < 0 || n > 100 || n == percent)
        return;
    percent = n;
    if (!wnd)
        return;
    InvalidateRect(wnd, 0, FALSE);
    if (now)
        UpdateWindow(wnd);
}

void progbar::repaint()
{
    if (!wnd)
        return;
    HDC dc = GetDC(wnd);
    if (!dc)
        return;
    paint(dc);
    ReleaseDC(wnd, dc);
}

void progbar::paint(HDC dc)
{
    RECT r;
    GetClientRect(wnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    int horizontal = w >= h;
    RECT done = r, rest = r;
    if (horizontal) {
        // Both parts share this edge and leave no gap: 200 pixels at 25 percent are filled from 0
        // to 50, the rest from 50 to 200.
        done.right = r.left + MulDiv(w, percent, 100);
        rest.left = done.right;
    } else {
        done.top = r.bottom - MulDiv(h, percent, 100);
        rest.bottom = done.top;
    }
    HBRUSH b = CreateSolidBrush(fill);
    if (b) {
        FillRect(dc, &done, b);
        DeleteObject(b);
    }
    FillRect(dc, &rest, (HBRUSH)GetStockObject(WHITE_BRUSH));

    char text[8];
    snprintf(text, sizeof text, "%d%%", percent);
    // Nine points in pixels, rounded: at 96 dpi 9 * 96 / 72 gives 12. The minus sign asks for
    // character height rather than cell height.
    int height = -(int)(9.0 * GetDeviceCaps(dc, LOGPIXELSY) / 72.0 + 0.5);
    // Angles are in tenths of a degree, so 900 turns the text upright. That needs a scalable face,
    // hence Arial for the vertical bar.
    HFONT f = CreateFontA(height, 0, horizontal ? 0 : 900, horizontal ? 0 : 900, FW_NORMAL,
        0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, horizontal ? "MS Sans Serif" : "Arial");
    HGDIOBJ old = f ? SelectObject(dc, f) : 0;
    SIZE ext = { 0, 0 };
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &ext);
    int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    int x, y;
    if (horizontal) {
        x = mx - ext.cx / 2;
        y = my - ext.cy / 2;
    } else {
        // The rotated text runs upwards from its start point.
        x = mx - ext.cy / 2;
        // Turned text swaps its extents: cy now spans the width, and half of cx below the middle
        // is where it starts.
        y = my + ext.cx / 2;
    }
    int oldmode = SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, x, y, text, (int)strlen(text));
    SetBkMode(dc, oldmode);
    // The font must leave the DC before it can be deleted.
    if (old)
        SelectObject(dc, old);
    if (f)
        DeleteObject(f);
}

LRESULT progbar::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (dc)
            paint(dc);
        EndPaint(h, &ps);
        return 0;
    }
    return callold(h, msg, wp, lp);
}
