#include "fontobj.h"
#include <string.h>
#include "dcontext.h"
#include "mathfn.h"

fontobj::fontobj()
    : height(0), escapement(0), bold(0), italic(0), window(0), font(0), previous(0), dc(0)
{
    face[0] = 0;
}

fontobj::fontobj(const char* f, int h, int b, int i, int e)
    : height(h), escapement(e), bold(b), italic(i), window(0), font(0), previous(0), dc(0)
{
    lstrcpynA(face, f ? f : "", sizeof face);
}

int fontobj::create(int width)
{
    destroy();
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lstrcpynA(lf.lfFaceName, face, sizeof lf.lfFaceName);
    font = CreateFontIndirectA(&lf);
    return font != 0;
}

void fontobj::select(dcontext* d)
{
    if (!font || dc || window)
        return;
    dc = d;
    previous = (HFONT)d->selectobject(font);
}

void fontobj::setonwindow(HWND w)
{
    if (!font || dc || window)
        return;
    window = w;
    previous = (HFONT)SendMessageA(w, WM_GETFONT, 0, 0);
    SendMessageA(w, WM_SETFONT, (WPARAM)font, TRUE);
}

void fontobj::restore()
{
    if (dc && previous)
        dc->selectobject(previous);
    // A window that had the system font (no previous) gets it back: it must
    // never be left holding a font that destroy deletes.
    if (window)
        SendMessageA(window, WM_SETFONT, (WPARAM)previous, TRUE);
    dc = 0;
    window = 0;
    previous = 0;
}

void fontobj::destroy()
{
    restore();
    if (font)
        DeleteObject(font);
    font = 0;
}

int fontobj::pointstopixels(HWND w)
{
    dcontext d(w);
    return pointstopixelsdc(&d);
}

int fontobj::pointstopixelsdc(dcontext* d)
{
    double pp = d->pixelsperpoint();
    height = height > 0 ? iround(pp * height) : -iround(pp * -height);
    return create(0);
}

SIZE fontobj::measure(dcontext* d, const char* text)
{
    SIZE s = { 0, 0 };
    int made = 0;
    if (!font) {
        if (!create(0))
            return s;
        made = 1;
    }
    // Selected straight into d and back, so that a font already selected
    // elsewhere or set on a window keeps that state.
    HGDIOBJ old = d->selectobject(font);
    s.cx = d->textwidth(text);
    s.cy = d->textheight(text);
    if (old)
        d->selectobject(old);
    if (made)
        destroy();
    return s;
}

int fontobj::textwidth(dcontext* d, const char* text)
{
    return measure(d, text).cx;
}

int fontobj::textheight(dcontext* d, const char* text)
{
    return measure(d, text).cy;
}

int fontobj::fitwidth(dcontext* d, const char* text, int width)
{
    if (!create(0))
        return 0;
    select(d);
    int measured = d->textwidth(text);
    TEXTMETRICA tm;
    int avg = d->gettextmetrics(&tm) ? tm.tmAveCharWidth : 0;
    destroy();
    // A text that measures nothing keeps the natural width (MulDiv by 0 is -1).
    return create(measured > 0 && avg > 0 ? MulDiv(avg, width, measured) : 0);
}
