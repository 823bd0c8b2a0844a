// The font object: a face, a size and a style, made into an HFONT on demand
// and put into one device context or onto one window at a time.
#pragma once

#include <windows.h>

class dcontext;

class fontobj {
public:
    fontobj();
    fontobj(const char* face, int height, int bold, int italic, int escapement);
    ~fontobj() { destroy(); }
    fontobj(const fontobj&) = delete;
    fontobj& operator=(const fontobj&) = delete;

    // CreateFontIndirectA with the given width (0: natural); 1 when made.
    int create(int width);
    void select(dcontext* dc);
    void setonwindow(HWND w);
    // Put back what select or setonwindow displaced.
    void restore();
    void destroy();
    // height from points to LOGFONT pixels (h <= 0: a character height), then create.
    int pointstopixels(HWND w);
    int pointstopixelsdc(dcontext* dc);
    // Re-create the font so that text comes out width pixels wide.
    int fitwidth(dcontext* dc, const char* text, int width);
    int textwidth(dcontext* dc, const char* text);
    int textheight(dcontext* dc, const char* text);
    HFONT handle() const { return font; }

    int height;
    int escapement;             // tenths of a degree
    int bold;
    int italic;
    char face[40];
    HWND window;                // the window the font is set on
    HFONT font;
    HFONT previous;             // what it displaced
    dcontext* dc;               // the context it is selected into

private:
    SIZE measure(dcontext* d, const char* text);
};
