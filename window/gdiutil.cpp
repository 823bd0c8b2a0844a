/*
 * Wraps Windows queries about the screen, fonts, bitmaps and key states in small functions.
 */
#include "gdiutil.h"
#include "dcontext.h"

scrninfo::scrninfo()
{
    dcontext d(GetDesktopWindow());
    width = d.width();
    height = d.height();
    colourbits = d.hdc() ? d.getdevicecaps(BITSPIXEL) * d.getdevicecaps(PLANES) : 0;
}

static int pttopix(int n, int res, int size)
{
    dcontext d(GetDesktopWindow());
    // Goes from points to whole millimetres (n * 25.4 / 72), then to pixels: 72 points round to 25
    // mm, which on a screen 1920 pixels and 480 mm wide make 100.
    return MulDiv(MulDiv(n, 254, 720), d.getdevicecaps(res), d.getdevicecaps(size));
}

int pttopixx(int n)
{
    return pttopix(n, HORZRES, HORZSIZE);
}

int pttopixy(int n)
{
    return pttopix(n, VERTRES, VERTSIZE);
}

static int CALLBACK fontenumproc(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM p)
{
    // p is the object that run passed in; a 0 from onfont ends the enumeration and becomes the
    // result of run.
    return ((fontenum*)p)->onfont(lf, tm, type);
}

int fontenum::run(dcontext* dc, const char* family)
{
    return EnumFontFamiliesA(dc->hdc(), family, (FONTENUMPROCA)fontenumproc, (LPARAM)this);
}

int bitmapwidth(HBITMAP bmp)
{
    BITMAP b;
    return GetObjectA(bmp, sizeof b, &b) ? b.bmWidth : 0;
}

int bitmapheight(HBITMAP bmp)
{
    BITMAP b;
    return GetObjectA(bmp, sizeof b, &b) ? b.bmHeight : 0;
}

HGDIOBJ stockobject(int index)
{
    return GetStockObject(index);
}

int keydown(int vkey)
{
    // The high bit means down, the low bit toggled. The state is that of the last message taken
    // from the queue, not of the keyboard at this moment.
    return (GetKeyState(vkey) & 0x8000) != 0;
}

int ctrldown()
{
    return keydown(VK_CONTROL);
}

int shiftdown()
{
    return keydown(VK_SHIFT);
}

int mouseflags()
{
    return (keydown(VK_LBUTTON) ? MK_LBUTTON : 0) | (keydown(VK_RBUTTON) ? MK_RBUTTON : 0)
        | (shiftdown() ? MK_SHIFT : 0) | (ctrldown() ? MK_CONTROL : 0)
        | (keydown(VK_MBUTTON) ? MK_MBUTTON : 0);
}
