// A 24-bit top-down DIB section in a memory DC whose pixels the tests probe.
#pragma once

#include <windows.h>
#include <string.h>

class canvas {
public:
    canvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : w(w), h(h)
    {
        BITMAPINFO bi;
        memset(&bi, 0, sizeof bi);
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        bi.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(0);
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void**)&bits, 0, 0);
        old = SelectObject(dc, bmp);
        stride = (w * 3 + 3) & ~3;
        clear(fill);
    }
    ~canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    void clear(COLORREF c)
    {
        GdiFlush();
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                BYTE* p = bits + y * stride + 3 * x;
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
    }
    COLORREF at(int x, int y) const
    {
        GdiFlush();
        const BYTE* p = bits + y * stride + 3 * x;
        return RGB(p[2], p[1], p[0]);
    }
    int w, h, stride;
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    BYTE* bits = 0;
};
