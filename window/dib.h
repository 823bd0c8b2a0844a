// The device-independent bitmap of the install screen's pictures, loaded
// from a program resource or a ".bmp" file (uncompressed, 1, 4, 8 or 24 bits,
// bottom-up) and drawn whole, stretched, tiled or with a transparent colour.
// Rectangles here are Win32 RECTs (right and bottom exclusive).
#pragma once

#include <windows.h>
#include "fpath.h"

class palobj;

// Where a bitmap comes from: a resource of a module or a file.
class bmploc {
public:
    enum { resource = 0, file = 1 };
    bmploc() : kind(resource), resmodule(0) { resname[0] = 0; }
    explicit bmploc(const abspath& p) : bmploc() { setfile(p); }
    bmploc(HINSTANCE module, const char* name) : bmploc() { setres(module, name); }
    int setfile(const abspath& p);
    // 0 (and no name) for a name over 39 characters: a cut name could find
    // another resource.
    int setres(HINSTANCE module, const char* name);

    int kind;
    char resname[40];
    stcpath path;
    HINSTANCE resmodule;
};

class dib {
public:
    dib() { clear(); }
    ~dib() { free(); }
    dib(const dib&) = delete;
    dib& operator=(const dib&) = delete;

    void clear();
    void free();
    // withbits 0 reads only the headers and colours. Every load answers 0
    // when this one is loaded already, and refuses a bitmap whose headers do
    // not describe what follows them before anything is allocated.
    int load(const bmploc& where, int withbits);
    int loadres(HINSTANCE module, const char* name, int withbits);
    int loadfile(const abspath& path, int withbits);
    int makeinfo();

    int draw(HDC dc, int x, int y, DWORD rop);
    int drawpart(HDC dc, int x, int y, int sx, int sy, int w, int h, DWORD rop);
    int drawinto(HDC dc, const RECT& r, DWORD rop);
    // A transparent bitmap is drawn as a mask and the masked picture; it
    // then stays recoloured and non-transparent.
    int stretch(HDC dc, const RECT& dst, const RECT& src, DWORD rop);
    // Repeated from area's top-left corner; only what meets clip is drawn.
    int tile(HDC dc, const RECT& area, const RECT& clip, DWORD rop);

    void settransparent(int x, int y);
    // Row y from the top. A COLORREF of the colour table for 1 to 8 bits; the
    // stored bytes (blue low) for 24 bits. CLR_INVALID outside the bitmap.
    COLORREF pixelcolour(int x, int y) const;
    void recolour(COLORREF colour, COLORREF match, COLORREF other, int domatch, int doother);
    int copy(const dib& o);
    int topalette(palobj* p) const;

    int loaded;
    int width;
    int height;
    int rowbytes;
    int bitsperpixel;
    int keyx;
    int keyy;
    int transparent;
    int colours;                // 1 << bitsperpixel
    int usedcolours;
    BYTE* bits;                 // bottom-up rows of rowbytes
    RGBQUAD* colourtable;       // colours entries; null for 24 bits
    BITMAPINFO* info;

private:
    int accept(const BITMAPINFOHEADER& h, long long after);
    int allocate(int withbits);
    int complete();
};

// memcpy in pieces of at most 4,096 bytes.
void copychunked(void* dst, const void* src, long long n);
