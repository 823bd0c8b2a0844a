// Screen metrics, font-family enumeration and small GDI and keyboard-state
// functions.
#pragma once

#include <windows.h>

class dcontext;

// The desktop's size and colour depth.
class scrninfo {
public:
    scrninfo();
    int width;
    int height;
    int colourbits;             // BITSPIXEL x PLANES
};

// Points to desktop pixels through the physical resolution.
int pttopixx(int n);
int pttopixy(int n);

// Passes every font of a family (or every family) to onfont; 0 there stops.
class fontenum {
public:
    virtual ~fontenum() {}
    virtual int onfont(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type) = 0;
    int run(dcontext* dc, const char* family);
};

int bitmapwidth(HBITMAP bmp);
int bitmapheight(HBITMAP bmp);
HGDIOBJ stockobject(int index);
int keydown(int vkey);
int ctrldown();
int shiftdown();
// The MK_ style flags of the mouse buttons, Shift and Ctrl now.
int mouseflags();
