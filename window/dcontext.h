// The device-context object: owns or borrows an HDC and knows the size of
// its surface. The thin wrappers call the GDI function of the same name and
// return its result.
#pragma once

#include <windows.h>
#include "rect.h"

class gradient;

// A device by name; an empty driver means the screen.
struct devrec {
    char device[30];
    char driver[20];
    char port[40];
};

class dcontext {
public:
    enum { wrapped = 0, windowdc = 1, devicedc = 2, memorydc = 3, infodc = 4 };

    dcontext(HDC dc, int width, int height);        // borrowed (a paint DC)
    explicit dcontext(HWND window);                 // GetDC, the client size
    dcontext(const devrec& dev, int infoonly, int* ok);
    explicit dcontext(dcontext* other);             // a memory DC like other
    ~dcontext();
    dcontext(const dcontext&) = delete;
    dcontext& operator=(const dcontext&) = delete;

    HDC hdc() const { return dc; }
    int kind() const { return type; }
    int width() const { return w; }
    int height() const { return h; }
    // Left 0, top height - 1, right width - 1, bottom 0.
    void bounds(rect* r) const;

    BOOL textout(int x, int y, const char* text);
    BOOL textoutn(int x, int y, const char* text, int n);
    BOOL gettextmetrics(TEXTMETRICA* tm);
    int getdevicecaps(int index);
    int setbkmode(int mode);
    COLORREF settextcolor(COLORREF c);
    HGDIOBJ selectobject(HGDIOBJ obj);
    BOOL moveto(int x, int y);
    BOOL lineto(int x, int y);
    BOOL polygon(const POINT* points, int n);
    BOOL patblt(int x, int y, int cx, int cy, DWORD rop);
    BOOL bitblt(int x, int y, int cx, int cy, dcontext* src, int sx, int sy, DWORD rop);
    BOOL stretchblt(int x, int y, int cx, int cy, dcontext* src, int sx, int sy, int scx,
        int scy, DWORD rop);
    BOOL setbrushorg(int x, int y);
    HBITMAP createcompatiblebitmap(int cx, int cy);
    int setmapmode(int mode);
    UINT getoutlinetextmetrics(UINT size, OUTLINETEXTMETRICA* otm);
    int gettextface(int size, char* face);
    int escape(int code, int insize, const char* in, void* out);
    int setrop2(int mode);
    BOOL ellipse(int l, int t, int r, int b);
    int setpolyfillmode(int mode);
    UINT settextalign(UINT align);
    BOOL arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    int selectcliprgn(HRGN rgn);
    COLORREF getbkcolor();
    COLORREF setbkcolor(COLORREF c);
    COLORREF setpixel(int x, int y, COLORREF c);
    BOOL getcharabcwidths(UINT first, UINT last, ABC* out);

    // Text extents: GetTextExtentPoint32A, else GetTextExtentPointA; 0 when
    // both fail.
    int textwidth(const char* text);
    int textheight(const char* text);
    int textwidthn(const char* text, int n);
    int textheightn(const char* text, int n);

    // Physical resolution (HORZRES / HORZSIZE) and the logical one (LOGPIXELS).
    void pixelspermm(double* x, double* y);
    double pixelspermmx();
    double pixelspermmy();
    double pixelsperinchx();
    double pixelsperinchy();
    double pixelsperpointx();
    double pixelsperpointy();
    int logpixelsx();
    int logpixelsy();
    double logpixelsperpointx();
    double pixelsperpoint();                // the logical y value: font heights

    // A font of face at a point size in physical pixels per point.
    HFONT createfontpt(const char* face, int points, int weight, int italic);
    // The tmHeight of face at a point size (logical pixels per point).
    int fontpixelheight(const char* face, int points);

    int fillrect(const rect& r, HBRUSH brush);
    int fillsolid(const rect& r, COLORREF c);
    int fillrectcolor(const RECT* r, COLORREF c);
    void fillltgray(const rect& r);
    BOOL rectangle(int l, int t, int r, int b);
    BOOL rectanglerect(const rect& r);
    void clipbox(rect* out);
    void frame(const rect& r, int n);
    void frame3d(const rect& r, int n);
    void arrowright(int x, int y, int halfw, int halfh);
    void arrowdown(int x, int y, int halfw, int halfh);
    // A part of a bitmap (its size from x, y on) at a position.
    int drawbitmap(HBITMAP bmp, int x, int y, int sx, int sy, int cx, int cy);
    int drawbitmapstretched(HBITMAP bmp, const rect& r);
    // The bitmap scaled to xpct / ypct percent and repeated over r.
    int drawbitmaptiled(HBITMAP bmp, const rect& r, int xpct, int ypct);

    // The four-corner gradient (corners top-left, top-right, bottom-left,
    // bottom-right) over r, in cells of cw x ch pixels.
    void gradientfill(const rect& r, const COLORREF* corners, int cw, int ch);
    // The gradient built over area but painted only over paint.
    void gradientfillclip(const rect& area, const rect& paint, const COLORREF* corners, int cw,
        int ch);
    void gradientcells(const rect& r, const gradient& g, int cw, int ch);

private:
    void fillcells(const rect& r, const gradient& g, int cw, int ch);
    int type;
    int w;
    int h;
    HDC dc;
    HWND window;
};
