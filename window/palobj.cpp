/*
 * Builds a logical palette in memory and lends it to a device context for one paint. The calls go
 * in order: size allocates zeroed entries, setentry fills them, select creates and realizes the
 * GDI palette, and unselect puts the old one back.
 */
#include "palobj.h"
#include <new>
#include <string.h>

void palobj::clear()
{
    delete[] (BYTE*)entries;
    dc = 0;
    // size calls this too, so setbackground has to follow size.
    background = 0;
    previous = 0;
    created = 0;
    entries = 0;
}

int palobj::size(int n)
{
    clear();
    if (n < 0 || n > 0xffff)
        return 0;
    // LOGPALETTE already contains one entry: 256 colours add 255 more, and n = 0 adds none.
    size_t bytes = sizeof(LOGPALETTE) + (n ? n - 1 : 0) * sizeof(PALETTEENTRY);
    entries = (LOGPALETTE*)new (std::nothrow) BYTE[bytes];
    if (!entries)
        return 0;
    memset(entries, 0, bytes);
    entries->palVersion = 0x300;
    entries->palNumEntries = (WORD)n;
    return 1;
}

void palobj::setentry(int i, const RGBQUAD* q)
{
    if (!entries || i < 0 || i >= entries->palNumEntries)
        return;
    PALETTEENTRY& e = entries->palPalEntry[i];
    e.peRed = q->rgbRed;
    e.peGreen = q->rgbGreen;
    e.peBlue = q->rgbBlue;
    e.peFlags = 0;
}

int palobj::select(HDC d)
{
    // No entries counts as success, as there is nothing to select.
    if (!entries)
        return 1;
    if (!(GetDeviceCaps(d, RASTERCAPS) & RC_PALETTE))
        return 0;
    created = CreatePalette(entries);
    if (!created)
        return 0;
    dc = d;
    previous = SelectPalette(d, created, background);
    UINT mapped = RealizePalette(d);
    return mapped != 0 && mapped != GDI_ERROR;
}

void palobj::unselect()
{
    if (!entries || !created)
        return;
    // The old palette goes back first, since a palette still selected must not be deleted.
    SelectPalette(dc, previous, FALSE);
    DeleteObject(created);
    created = 0;
    previous = 0;
}
