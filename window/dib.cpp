#include "dib.h"
#include <new>
#include <string.h>
#include "bsfile.h"
#include "palobj.h"

int bmploc::setfile(const abspath& p)
{
    kind = file;
    return path.set(p.get());
}

int bmploc::setres(HINSTANCE module, const char* name)
{
    kind = resource;
    resmodule = module;
    resname[0] = 0;
    // 39 characters fit beside the closing zero; 40 are refused. An integer resource id cannot be
    // passed as name, because strlen reads through it.
    if (!name || strlen(name) >= sizeof resname)
        return 0;
    strcpy(resname, name);
    return 1;
}

void copychunked(void* dst, const void* src, long long n)
{
    BYTE* d = (BYTE*)dst;
    const BYTE* s = (const BYTE*)src;
    // 10,000 bytes go as 4,096, 4,096 and 1,808; a count of 0 or less copies nothing.
    while (n > 0) {
        int k = n < 4096 ? (int)n : 4096;
        memcpy(d, s, k);
        d += k;
        s += k;
        n -= k;
    }
}

// Forgets the pointers without deleting them, so it suits an object that owns nothing yet, as in
// the constructor or after a refused header; otherwise free is the one to call.
void dib::clear()
{
    loaded = width = height = rowbytes = bitsperpixel = 0;
    keyx = keyy = transparent = colours = usedcolours = 0;
    bits = 0;
    colourtable = 0;
    info = 0;
}

// The bits and the colour table are only ever this object's own.
void dib::free()
{
    delete[] (BYTE*)info;
    delete[] bits;
    delete[] colourtable;
    clear();
}

// Room for the colour table (zeroed) and, with withbits, the bits, once the
// headers have been accepted.
int dib::allocate(int withbits)
{
    if (bitsperpixel < 24 && !(colourtable = new (std::nothrow) RGBQUAD[colours]())) {
        free();
        return 0;
    }
    if (withbits && !(bits = new (std::nothrow) BYTE[(size_t)rowbytes * height])) {
        free();
        return 0;
    }
    return 1;
}

int dib::complete()
{
    if (!makeinfo()) {
        free();
        return 0;
    }
    loaded = 1;
    return 1;
}

// Takes the sizes of an info header whose colour table and bits must fit in
// the after bytes that follow it; 0 for anything not drawn here.
int dib::accept(const BITMAPINFOHEADER& h, long long after)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biWidth <= 0
        || h.biHeight <= 0)
        return 0;
    int depth = h.biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return 0;
    int all = depth < 24 ? 1 << depth : 0;
    if (depth < 24 && h.biClrUsed > (DWORD)all)
        return 0;
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 is
    // 8, so 32 bytes.
    long long row = ((long long)h.biWidth * depth + 31) / 32 * 4;
    long long size = row * h.biHeight;
    int used = depth < 24 ? (h.biClrUsed ? (int)h.biClrUsed : all) : 0;
    long long extra = (long long)h.biSize - sizeof(BITMAPINFOHEADER);
    // Keeps both sizes within int, which later products such as rowbytes * height rely on. A 10 by
    // 10 bitmap of 8 bits with a full table needs 1,024 + 120 = 1,144 bytes after a plain header.
    // The fields are set after this last check, so a refusal changes none of them.
    if (row > 0x7fffffff || size > 0x7fffffff || extra + used * 4LL + size > after)
        return 0;
    width = h.biWidth;
    height = h.biHeight;
    bitsperpixel = depth;
    colours = 1 << depth;
    usedcolours = used;
    rowbytes = (int)row;
    return 1;
}

int dib::loadres(HINSTANCE module, const char* name, int withbits)
{
    if (loaded)
        return 0;
    HRSRC r = FindResourceA(module, name, (LPCSTR)RT_BITMAP);
    HGLOBAL g = r ? LoadResource(module, r) : 0;
    const BYTE* p = g ? (const BYTE*)LockResource(g) : 0;
    DWORD n = r ? SizeofResource(module, r) : 0;
    BITMAPINFOHEADER h;
    if (!p || n < sizeof h)
        return 0;
    memcpy(&h, p, sizeof h);
    if (!accept(h, (long long)n - sizeof h)) {
        clear();
        return 0;
    }
    // The table follows the header by its own stated size, which may exceed the struct read above.
    // accept has already made sure that table and bits lie inside the resource.
    const BYTE* table = p + h.biSize;
    if (!allocate(withbits))
        return 0;
    if (colourtable)
        memcpy(colourtable, table, usedcolours * sizeof(RGBQUAD));
    if (bits)
        copychunked(bits, table + usedcolours * sizeof(RGBQUAD), (long long)rowbytes * height);
    return complete();
}

int dib::loadfile(const abspath& path, int withbits)
{
    if (loaded)
        return 0;
    ibsFILE f(path.get());
    if (!f.open())
        return 0;
    int64_t size = f.length();
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER h;
    if (size < (int64_t)(sizeof fh + sizeof h) || !f.readraw(&fh, sizeof fh) || fh.bfType != 0x4D42
        || !f.readraw(&h, sizeof h)
        || !accept(h, size - (int64_t)(sizeof fh + sizeof h))) {
        clear();
        return 0;
    }
    if (!f.skip((int)(h.biSize - sizeof h))) {
        clear();
        return 0;
    }
    if (!allocate(withbits))
        return 0;
    if ((colourtable && !f.readblock(colourtable, usedcolours * (int)sizeof(RGBQUAD)))
        || (bits && !f.readblock(bits, rowbytes * height))) {
        free();
        return 0;
    }
    return complete();
}

int dib::load(const bmploc& where, int withbits)
{
    if (where.kind == bmploc::file)
        return loadfile(where.path, withbits);
    return loadres(where.resmodule, where.resname, withbits);
}

int dib::makeinfo()
{
    int entries = bitsperpixel < 24 ? colours : 0;
    // The old block goes first, so a failed allocation leaves info null and stretch draws nothing.
    delete[] (BYTE*)info;
    info = (BITMAPINFO*)new (std::nothrow) BYTE[sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD)];
    if (!info)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    memset(&h, 0, sizeof h);
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)bitsperpixel;
    h.biCompression = BI_RGB;
    h.biClrUsed = usedcolours;
    if (entries)
        memcpy(info->bmiColors, colourtable, entries * sizeof(RGBQUAD));
    return 1;
}

int dib::drawpart(HDC dc, int x, int y, int sx, int sy, int w, int h, DWORD rop)
{
    RECT d = { x, y, x + w, y + h }, s = { sx, sy, sx + w, sy + h };
    return stretch(dc, d, s, rop);
}

int dib::draw(HDC dc, int x, int y, DWORD rop)
{
    return drawpart(dc, x, y, 0, 0, width, height, rop);
}

int dib::drawinto(HDC dc, const RECT& r, DWORD rop)
{
    RECT s = { 0, 0, width, height };
    return stretch(dc, r, s, rop);
}

int dib::stretch(HDC dc, const RECT& dst, const RECT& src, DWORD rop)
{
    if (!loaded || !bits || !info)
        return 0;
    if (transparent) {
        dib mask;
        if (!mask.copy(*this))
            return 0;
        // copy brought the flag along; left set, mask.stretch would come back into this branch
        // endlessly.
        mask.transparent = 0;
        COLORREF k = pixelcolour(keyx, keyy);
        // In the mask the key colour turns white and the rest black, so SRCAND keeps the target
        // under the key and blackens the remainder. The picture's key colour then turns black, and
        // SRCPAINT adds the picture without touching what was kept. The caller's rop plays no part
        // in this case.
        mask.recolour(k, RGB(255, 255, 255), RGB(0, 0, 0), 1, 1);
        mask.stretch(dc, dst, src, SRCAND);
        recolour(k, RGB(0, 0, 0), 0, 1, 0);
        transparent = 0;
        return stretch(dc, dst, src, SRCPAINT);
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    // StretchDIBits counts source rows from the bottom of a bottom-up bitmap: for height 100, a
    // source from 0 to 20 below the top begins at 100 - 20 = 80.
    return StretchDIBits(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top,
               src.left, height - src.bottom, src.right - src.left, src.bottom - src.top, bits,
               info, DIB_RGB_COLORS, rop)
        != 0;
}

int dib::tile(HDC dc, const RECT& area, const RECT& clip, DWORD rop)
{
    if (!loaded || width <= 0 || height <= 0)
        return 0;
    // Picks the columns and rows that meet clip. With area.left 0, width 20 and clip from 25 to
    // 70, c runs from 1 to 3: column 1 skips 5 source pixels and draws 15 at x 25, column 3 draws
    // 10 at x 60.
    int c0 = (clip.left - area.left) / width, c1 = (clip.right - area.left - 1) / width;
    int r0 = (clip.top - area.top) / height, r1 = (clip.bottom - area.top - 1) / height;
    for (int r = r0; r <= r1; r++)
        for (int c = c0; c <= c1; c++) {
            int x = area.left + c * width, y = area.top + r * height, sx = 0, sy = 0;
            if (x < clip.left) {
                sx = clip.left - x;
                x = clip.left;
            }
            if (y < clip.top) {
                sy = clip.top - y;
                y = clip.top;
            }
            int w = width - sx < clip.right - x ? width - sx : clip.right - x;
            int h = height - sy < clip.bottom - y ? height - sy : clip.bottom - y;
            if (w > 0 && h > 0)
                drawpart(dc, x, y, sx, sy, w, h, rop);
        }
    return 1;
}

void dib::settransparent(int x, int y)
{
    transparent = 1;
    keyx = x;
    keyy = y;
}

static COLORREF quadcolour(const RGBQUAD& q)
{
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

COLORREF dib::pixelcolour(int x, int y) const
{
    if (!bits || x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    const BYTE* row = bits + (size_t)(height - 1 - y) * rowbytes;
    switch (bitsperpixel) {
    case 1:
        // The leftmost pixel sits in the highest bit, and with 4 bits in the upper half of the
        // byte.
        return quadcolour(colourtable[(row[x / 8] >> (7 - x % 8)) & 1]);
    case 4:
        return quadcolour(colourtable[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]);
    case 8:
        return quadcolour(colourtable[row[x]]);
    default:
        return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    }
}

void dib::recolour(COLORREF colour, COLORREF match, COLORREF other, int domatch, int doother)
{
    if (bitsperpixel < 24) {
        if (!colourtable)
            return;
        for (int i = 0; i < colours; i++) {
            RGBQUAD& q = colourtable[i];
            int same = quadcolour(q) == colour;
            if ((same && domatch) || (!same && doother)) {
                COLORREF c = same ? match : other;
                q.rgbRed = GetRValue(c);
                q.rgbGreen = GetGValue(c);
                q.rgbBlue = GetBValue(c);
            }
        }
        // StretchDIBits takes the colours from info, so the new table has no effect on drawing
        // until this rebuild.
        makeinfo();
        return;
    }
    if (!bits)
        return;
    for (int y = 0; y < height; y++) {
        BYTE* p = bits + (size_t)y * rowbytes;
        for (int x = 0; x < width; x++, p += 3) {
            // Colours are compared and written with the first stored byte lowest, the form
            // pixelcolour returns for 24 bits. Black and white read the same in either order.
            int same = (COLORREF)(p[0] | p[1] << 8 | p[2] << 16) == colour;
            if ((same && domatch) || (!same && doother)) {
                COLORREF c = same ? match : other;
                p[0] = (BYTE)c;
                p[1] = (BYTE)(c >> 8);
                p[2] = (BYTE)(c >> 16);
            }
        }
    }
}

int dib::copy(const dib& o)
{
    // o must be a different object, as this one's buffers go first. A failed allocation further
    // down frees everything again and resets loaded.
    free();
    width = o.width;
    height = o.height;
    rowbytes = o.rowbytes;
    bitsperpixel = o.bitsperpixel;
    keyx = o.keyx;
    keyy = o.keyy;
    transparent = o.transparent;
    colours = o.colours;
    usedcolours = o.usedcolours;
    loaded = o.loaded;
    if (o.colourtable) {
        colourtable = new (std::nothrow) RGBQUAD[colours];
        if (!colourtable) {
            free();
            return 0;
        }
        memcpy(colourtable, o.colourtable, colours * sizeof(RGBQUAD));
    }
    if (o.bits) {
        bits = new (std::nothrow) BYTE[(size_t)rowbytes * height];
        if (!bits) {
            free();
            return 0;
        }
        copychunked(bits, o.bits, (long long)rowbytes * height);
    }
    if (o.info && !makeinfo()) {
        free();
        return 0;
    }
    return 1;
}

int dib::topalette(palobj* p) const
{
    p->clear();
    // Other depths count as success with a cleared palette; 0 is returned when the palette cannot
    // be sized to usedcolours entries.
    if (bitsperpixel != 8 || !colourtable)
        return 1;
    if (!p->size(usedcolours))
        return 0;
    for (int i = 0; i < usedcolours; i++)
        p->setentry(i, &colourtable[i]);
    return 1;
}
