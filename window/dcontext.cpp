/*
 * Draws on and measures one GDI device context held in dc, mostly by handing the call straight to
 * GDI. The constructors record in type how the handle was obtained, and the destructor reads it to
 * decide how to give the handle back. Bitmap drawing selects the source into a short-lived memory
 * context made to match this one. Gradients go through gradientcells, which has fillcells paint
 * off screen where it can and then copies the result over. Rects here include their right and
 * bottom edges, whereas GDI leaves them out.
 */
#include "dcontext.h"
#include <string.h>
#include "fontobj.h"
#include "gradient.h"
#include "mathfn.h"

dcontext::dcontext(HDC d, int width, int height)
    : type(wrapped), w(width), h(height), dc(d), window(0)
{
}

// The window is kept because ReleaseDC needs the same handle that GetDC was given. If the client
// size cannot be read, w and h stay 0.
dcontext::dcontext(HWND wnd) : type(windowdc), w(0), h(0), dc(GetDC(wnd)), window(wnd)
{
    RECT r;
    if (GetClientRect(wnd, &r)) {
        w = r.right - r.left;
        h = r.bottom - r.top;
    }
}

// With an empty driver name, "display" is opened and the record's device and port are passed as
// null. *ok is written either way; after a failure dc is null, the size stays 0 by 0 and the
// destructor does nothing.
dcontext::dcontext(const devrec& dev, int infoonly, int* ok)
    : type(infoonly ? infodc : devicedc), w(0), h(0), dc(0), window(0)
{
    const char* driver = dev.driver[0] ? dev.driver : "display";
    const char* device = dev.driver[0] ? dev.device : 0;
    const char* port = dev.driver[0] ? dev.port : 0;
    dc = infoonly ? CreateICA(driver, device, port, 0) : CreateDCA(driver, device, port, 0);
    if (dc) {
        w = GetDeviceCaps(dc, HORZRES);
        h = GetDeviceCaps(dc, VERTRES);
    }
    *ok = dc != 0;
}

// w and h are taken from other, not from a bitmap: a new memory context holds a single monochrome
// pixel until a bitmap is selected into it, so nothing useful can be drawn before that.
dcontext::dcontext(dcontext* other)
    : type(memorydc), w(other->w), h(other->h), dc(CreateCompatibleDC(other->dc)), window(0)
{
}

dcontext::~dcontext()
{
    if (!dc)
        return;
    // What GetDC handed out must go back through ReleaseDC, while contexts that were created are
    // deleted. A wrapped one still belongs to whoever passed it in.
    if (type == windowdc)
        ReleaseDC(window, dc);
    else if (type != wrapped)
        DeleteDC(dc);
}

void dcontext::bounds(rect* r) const
{
    r->set(0, h - 1, w - 1, 0);
}

BOOL dcontext::textout(int x, int y, const char* text)
{
    return TextOutA(dc, x, y, text, (int)strlen(text));
}

BOOL dcontext::textoutn(int x, int y, const char* text, int n) { return TextOutA(dc, x, y, text, n); }
BOOL dcontext::gettextmetrics(TEXTMETRICA* tm) { return GetTextMetricsA(dc, tm); }
int dcontext::getdevicecaps(int index) { return GetDeviceCaps(dc, index); }
int dcontext::setbkmode(int mode) { return SetBkMode(dc, mode); }
COLORREF dcontext::settextcolor(COLORREF c) { return SetTextColor(dc, c); }
HGDIOBJ dcontext::selectobject(HGDIOBJ obj) { return SelectObject(dc, obj); }
BOOL dcontext::moveto(int x, int y) { return MoveToEx(dc, x, y, 0); }
BOOL dcontext::lineto(int x, int y) { return LineTo(dc, x, y); }
BOOL dcontext::polygon(const POINT* p, int n) { return Polygon(dc, p, n); }
BOOL dcontext::patblt(int x, int y, int cx, int cy, DWORD rop) { return PatBlt(dc, x, y, cx, cy, rop); }

BOOL dcontext::bitblt(int x, int y, int cx, int cy, dcontext* src, int sx, int sy, DWORD rop)
{
    return BitBlt(dc, x, y, cx, cy, src->dc, sx, sy, rop);
}

BOOL dcontext::stretchblt(int x, int y, int cx, int cy, dcontext* src, int sx, int sy, int scx,
    int scy, DWORD rop)
{
    return StretchBlt(dc, x, y, cx, cy, src->dc, sx, sy, scx, scy, rop);
}

BOOL dcontext::setbrushorg(int x, int y) { return SetBrushOrgEx(dc, x, y, 0); }
HBITMAP dcontext::createcompatiblebitmap(int cx, int cy) { return CreateCompatibleBitmap(dc, cx, cy); }
int dcontext::setmapmode(int mode) { return SetMapMode(dc, mode); }

UINT dcontext::getoutlinetextmetrics(UINT size, OUTLINETEXTMETRICA* otm)
{
    return GetOutlineTextMetricsA(dc, size, otm);
}

int dcontext::gettextface(int size, char* face) { return GetTextFaceA(dc, size, face); }

int dcontext::escape(int code, int insize, const char* in, void* out)
{
    return Escape(dc, code, insize, in, out);
}

int dcontext::setrop2(int mode) { return SetROP2(dc, mode); }
BOOL dcontext::ellipse(int l, int t, int r, int b) { return Ellipse(dc, l, t, r, b); }
int dcontext::setpolyfillmode(int mode) { return SetPolyFillMode(dc, mode); }
UINT dcontext::settextalign(UINT align) { return SetTextAlign(dc, align); }

BOOL dcontext::arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    return Arc(dc, l, t, r, b, x1, y1, x2, y2);
}

int dcontext::selectcliprgn(HRGN rgn) { return SelectClipRgn(dc, rgn); }
COLORREF dcontext::getbkcolor() { return GetBkColor(dc); }
COLORREF dcontext::setbkcolor(COLORREF c) { return SetBkColor(dc, c); }
COLORREF dcontext::setpixel(int x, int y, COLORREF c) { return SetPixel(dc, x, y, c); }

BOOL dcontext::getcharabcwidths(UINT first, UINT last, ABC* out)
{
    return GetCharABCWidthsA(dc, first, last, out);
}

static SIZE extent(HDC dc, const char* text, int n)
{
    SIZE s = { 0, 0 };
    if (!GetTextExtentPoint32A(dc, text, n, &s) && !GetTextExtentPointA(dc, text, n, &s))
        s.cx = s.cy = 0;
    return s;
}

int dcontext::textwidth(const char* text) { return extent(dc, text, (int)strlen(text)).cx; }
int dcontext::textheight(const char* text) { return extent(dc, text, (int)strlen(text)).cy; }
int dcontext::textwidthn(const char* text, int n) { return extent(dc, text, n).cx; }
int dcontext::textheightn(const char* text, int n) { return extent(dc, text, n).cy; }

static double ratio(int num, int den)
{
    // The cast comes before the division to keep the fraction: 1920 pixels over 508 mm give about
    // 3.78, not 3. A size reported as 0 yields 0.0 in place of a division by zero.
    return den ? (double)num / den : 0.0;
}

void dcontext::pixelspermm(double* x, double* y)
{
    *x = ratio(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, HORZSIZE));
    *y = ratio(GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, VERTSIZE));
}

double dcontext::pixelspermmx() { return ratio(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, HORZSIZE)); }
double dcontext::pixelspermmy() { return ratio(GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, VERTSIZE)); }
// An inch is 25.4 mm or 72 points, so 1920 pixels over 508 mm become 96 pixels per inch and about
// 1.33 per point.
double dcontext::pixelsperinchx() { return pixelspermmx() * 25.4; }
double dcontext::pixelsperinchy() { return pixelspermmy() * 25.4; }
double dcontext::pixelsperpointx() { return pixelsperinchx() / 72; }
double dcontext::pixelsperpointy() { return pixelsperinchy() / 72; }
int dcontext::logpixelsx() { return GetDeviceCaps(dc, LOGPIXELSX); }
int dcontext::logpixelsy() { return GetDeviceCaps(dc, LOGPIXELSY); }
double dcontext::logpixelsperpointx() { return logpixelsx() / 72.0; }
double dcontext::pixelsperpoint() { return logpixelsy() / 72.0; }

HFONT dcontext::createfontpt(const char* face, int points, int weight, int italic)
{
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    // A negative lfHeight asks for the character height without internal leading; a positive one
    // would mean the whole cell. At 1.5 pixels per point, 12 points give -18.
    lf.lfHeight = -iround(pixelsperpointy() * points);
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lstrcpynA(lf.lfFaceName, face, sizeof lf.lfFaceName);
    return CreateFontIndirectA(&lf);
}

// The font has to be selected before measuring, because GetTextMetricsA reports on whichever font
// is current. Answers 0 if the font cannot be made or measured.
int dcontext::fontpixelheight(const char* face, int points)
{
    fontobj f(face, -iround(pixelsperpoint() * points), 0, 0, 0);
    if (!f.create(0))
        return 0;
    f.select(this);
    TEXTMETRICA tm;
    int h = GetTextMetricsA(dc, &tm) ? tm.tmHeight : 0;
    f.destroy();
    return h;
}

int dcontext::fillrect(const rect& r, HBRUSH brush)
{
    RECT x = r.torect();
    return FillRect(dc, &x, brush);
}

int dcontext::fillsolid(const rect& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    if (!b)
        return 0;
    int done = fillrect(r, b);
    DeleteObject(b);
    return done;
}

int dcontext::fillrectcolor(const RECT* r, COLORREF c)
{
    rect x;
    x.fromrect(*r);
    return fillsolid(x, c);
}

void dcontext::fillltgray(const rect& r)
{
    HGDIOBJ old = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    PatBlt(dc, r.left, r.top, r.width(), r.height(), PATCOPY);
    SelectObject(dc, old);
}

BOOL dcontext::rectangle(int l, int t, int r, int b) { return Rectangle(dc, l, t, r, b); }

BOOL dcontext::rectanglerect(const rect& r)
{
    return Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

void dcontext::clipbox(rect* out)
{
    RECT r;
    if (GetClipBox(dc, &r) == ERROR)
        out->clear();
    else
        out->fromrect(r);
}

// One-pixel outlines of r, r shrunk by one, ... while the rect is not empty.
static void frames(HDC dc, rect r, int n, HPEN topleft, HPEN bottomright)
{
    for (int i = 0; i < n && r.left <= r.right && r.top <= r.bottom && !r.isempty(); i++) {
        HGDIOBJ old = topleft ? SelectObject(dc, topleft) : 0;
        // LineTo leaves out its end point, so each leg starts on the corner that the one before
        // did not draw, and the closed path covers all four. With two pens the top-right corner
        // gets the second pen, the bottom-left one the first.
        MoveToEx(dc, r.left, r.bottom, 0);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right, r.top);
        if (bottomright)
            SelectObject(dc, bottomright);
        LineTo(dc, r.right, r.bottom);
        LineTo(dc, r.left, r.bottom);
        if (old)
            SelectObject(dc, old);
        r.inflate(-1);
    }
}

void dcontext::frame(const rect& r, int n)
{
    frames(dc, r, n, 0, 0);
}

void dcontext::frame3d(const rect& r, int n)
{
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(127, 127, 127));
    if (!grey)
        return;
    frames(dc, r, n, (HPEN)GetStockObject(WHITE_PEN), grey);
    DeleteObject(grey);
}

void dcontext::arrowright(int x, int y, int halfw, int halfh)
{
    POINT p[3] = { { x, y }, { x - 2 * halfw, y - halfh }, { x - 2 * halfw, y + halfh } };
    Polygon(dc, p, 3);
}

void dcontext::arrowdown(int x, int y, int halfw, int halfh)
{
    POINT p[3] = { { x, y }, { x - halfw, y - 2 * halfh }, { x + halfw, y - 2 * halfh } };
    Polygon(dc, p, 3);
}

// The bitmap selected into a memory context for one blit.
class bitmapsource {
public:
    bitmapsource(dcontext* target, HBITMAP bmp) : mem(target), old(0)
    {
        if (mem.hdc())
            old = SelectObject(mem.hdc(), bmp);
    }
    ~bitmapsource()
    {
        // Runs before mem is destroyed, so the bitmap is out of the context by the time that is
        // deleted and can be selected elsewhere again.
        if (old)
            SelectObject(mem.hdc(), old);
    }
    int ok() const { return old != 0; }
    dcontext mem;
    HGDIOBJ old;
};

int dcontext::drawbitmap(HBITMAP bmp, int x, int y, int sx, int sy, int cx, int cy)
{
    bitmapsource s(this, bmp);
    return s.ok() && BitBlt(dc, x, y, cx, cy, s.mem.hdc(), sx, sy, SRCCOPY);
}

int dcontext::drawbitmapstretched(HBITMAP bmp, const rect& r)
{
    BITMAP b;
    if (!GetObjectA(bmp, sizeof b, &b))
        return 0;
    bitmapsource s(this, bmp);
    return s.ok() && StretchBlt(dc, r.left, r.top, r.width(), r.height(), s.mem.hdc(), 0, 0,
        b.bmWidth, b.bmHeight, SRCCOPY);
}

int dcontext::drawbitmaptiled(HBITMAP bmp, const rect& r, int xpct, int ypct)
{
    BITMAP b;
    if (!GetObjectA(bmp, sizeof b, &b))
        return 0;
    // A 64-pixel bitmap at 50 percent gives 32-pixel tiles. A tile of 0 or less is refused, since
    // the loops below step by tw and th and would never end.
    int tw = MulDiv(b.bmWidth, xpct, 100), th = MulDiv(b.bmHeight, ypct, 100);
    if (tw <= 0 || th <= 0)
        return 0;
    bitmapsource s(this, bmp);
    if (!s.ok())
        return 0;
    // Tiles at the right and bottom edges can reach past r, so drawing is clipped to it. The clip
    // region found here is saved first and put back after the loops; selecting null removes the
    // clip when there was none.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    int hadclip = clip && GetClipRgn(dc, clip) == 1;
    IntersectClipRect(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    SetStretchBltMode(dc, COLORONCOLOR);
    for (int y = r.top; y <= r.bottom; y += th)
        for (int x = r.left; x <= r.right; x += tw)
            StretchBlt(dc, x, y, tw, th, s.mem.hdc(), 0, 0, b.bmWidth, b.bmHeight, SRCCOPY);
    SelectClipRgn(dc, hadclip ? clip : 0);
    if (clip)
        DeleteObject(clip);
    return 1;
}

void dcontext::gradientfill(const rect& r, const COLORREF* corners, int cw, int ch)
{
    gradient g(r, corners);
    gradientcells(r, g, cw, ch);
}

void dcontext::gradientfillclip(const rect& area, const rect& paint, const COLORREF* corners,
    int cw, int ch)
{
    gradient g(area, corners);
    gradientcells(paint, g, cw, ch);
}

void dcontext::gradientcells(const rect& target, const gradient& g, int cw, int ch)
{
    rect r = target;
    r.normalize();
    if (cw < 1 || ch < 1)
        return;
    int rw = r.width(), rh = r.height();
    // Drawn off screen (unless this already is a memory context) so that a
    // repaint does not flicker; directly when the bitmap cannot be made.
    if (type != memorydc) {
        HBITMAP bmp = CreateCompatibleBitmap(dc, rw + 1, rh + 1);
        if (bmp) {
            dcontext mem(this);
            HGDIOBJ old = mem.hdc() ? SelectObject(mem.hdc(), bmp) : 0;
            if (old) {
                // Lets mem use the target's coordinates: r.left, r.top lands on the bitmap's first
                // pixel. The brush origin is shifted alike, so a dithered colour keeps the pattern
                // it would have on the target.
                SetWindowOrgEx(mem.hdc(), r.left, r.top, 0);
                mem.setbrushorg(-r.left, -r.top);
                mem.fillcells(r, g, cw, ch);
                BitBlt(dc, r.left, r.top, rw, rh, mem.hdc(), r.left, r.top, SRCCOPY);
                SelectObject(mem.hdc(), old);
                DeleteObject(bmp);
                return;
            }
            DeleteObject(bmp);
        }
    }
    fillcells(r, g, cw, ch);
}

void dcontext::fillcells(const rect& r, const gradient& g, int cw, int ch)
{
    // Cells lie on a grid counted from coordinate 0, not from r, so that a partial repaint hits
    // the same cells as a full one. Division rounds toward zero, hence the extra cell on each
    // side: with ch 8 and top -5, -5 / 8 is 0, and it takes k -1 to cover rows -8 to 0.
    int k0 = r.top / ch - 1, k1 = r.bottom / ch + 1;
    int i0 = r.left / cw - 1, i1 = r.right / cw + 1;
    for (int k = k0; k <= k1; k++) {
        if (g.rowsequal) {
            // Row k 1 with ch 8 spans 8 to 16, cut to 10 to 16 when r.top is 10. Row 0 would
            // become 10 to 8, upside down, and is skipped by the test below.
            rect band(r.left, r.top > ch * k ? r.top : ch * k, r.right,
                r.bottom < ch * (k + 1) ? r.bottom : ch * (k + 1));
            if (band.top <= band.bottom)
                fillsolid(band, g.colorat(0, ch * k + ch / 2));
            continue;
        }
        for (int i = i0; i <= i1; i++) {
            rect cell(cw * i, ch * k, cw * (i + 1), ch * (k + 1)), part;
            // The colour comes from the middle of the whole cell, not of the clipped part, so it
            // does not depend on where the paint area cuts.
            if (r.clip(cell, &part))
                fillsolid(part, g.colorat(cw * i + cw / 2, ch * k + ch / 2));
        }
    }
}
