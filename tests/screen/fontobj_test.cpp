// Fonts in device contexts and on windows, point sizes, fitted widths, and
// the device contexts' kinds and sizes.
#include <gtest/gtest.h>
#include <string.h>
#include "canvas.h"
#include "dcontext.h"
#include "fontobj.h"
#include "gdiutil.h"

namespace {

// The font that was in the DC goes back before returning, so the caller may delete f straight
// afterwards. The count passed is strlen, without the terminator, and an empty text gives 0.
int measure(HDC dc, HFONT f, const char* text)
{
    HGDIOBJ old = SelectObject(dc, f);
    SIZE s = { 0, 0 };
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &s);
    SelectObject(dc, old);
    return s.cx;
}

} // namespace

TEST(fontobj, points_become_pixels_of_the_logical_resolution)
{
    dcontext d(GetDesktopWindow());
    int dpi = d.logpixelsy();
    ASSERT_GT(dpi, 0);
    struct row {
        int points, pixels96;
    };
    // The second column holds only at 96 dpi: 10 points are 10 * 96 / 72 = 13.33, so 13 pixels,
    // and 9 points are exactly 12. The sign is kept and 0 stays 0.
    const row rows[] = { { 10, 13 }, { -10, -13 }, { 0, 0 }, { 9, 12 }, { -9, -12 }, { 72, 96 } };
    for (const row& r : rows) {
        fontobj f("Arial", r.points, 0, 0, 0);
        ASSERT_TRUE(f.pointstopixelsdc(&d));
        // Rounding works on the magnitude and the sign is put back afterwards, so 10 and -10 give
        // mirrored heights. Adding 0.5 to -13.33 directly would truncate to -12 instead of -13.
        // Zero takes the second branch, where 0.5 truncates to 0.
        int want = r.points > 0 ? (int)(dpi * r.points / 72.0 + 0.5)
                                : -(int)(dpi * -r.points / 72.0 + 0.5);
        EXPECT_EQ(want, f.height) << r.points;
        if (dpi == 96) {
            EXPECT_EQ(r.pixels96, f.height) << r.points;
        }
        EXPECT_TRUE(f.handle() != 0);
    }
}

TEST(fontobj, select_twice_keeps_the_first_previous_font_and_restore_puts_it_back)
{
    canvas c(10, 10);
    dcontext d(c.dc, 10, 10);
    HGDIOBJ original = GetCurrentObject(c.dc, OBJ_FONT);
    fontobj f("Arial", 20, 1, 0, 0);
    f.select(&d);                       // no font made yet: nothing happens
    EXPECT_EQ(nullptr, f.dc);
    ASSERT_TRUE(f.create(0));
    f.select(&d);
    EXPECT_EQ(f.handle(), GetCurrentObject(c.dc, OBJ_FONT));
    // On this second call the DC already holds f's own font. Were that stored as previous, restore
    // would select f's font again and the original would be lost.
    f.select(&d);
    EXPECT_EQ(original, f.previous);
    f.restore();
    EXPECT_EQ(original, GetCurrentObject(c.dc, OBJ_FONT));
    EXPECT_EQ(nullptr, f.dc);
    // The font is out of the DC by now; GDI does not properly delete a font that is still
    // selected.
    f.destroy();
    EXPECT_EQ(nullptr, f.handle());
}

TEST(fontobj, a_window_gets_its_old_font_back_even_the_system_font)
{
    HWND w = CreateWindowA("STATIC", "x", WS_POPUP, 0, 0, 50, 20, 0, 0, 0, 0);
    ASSERT_TRUE(w != 0);
    // WM_GETFONT answers 0 for a window that uses the system font, so here 0 is a valid earlier
    // font to go back to and not a sign that none was saved.
    ASSERT_EQ(0, SendMessageA(w, WM_GETFONT, 0, 0));
    {
        fontobj f("Arial", 16, 0, 1, 0);
        ASSERT_TRUE(f.create(0));
        f.setonwindow(w);
        EXPECT_EQ((LRESULT)f.handle(), SendMessageA(w, WM_GETFONT, 0, 0));
        // No restore comes first: destroy itself has to give the window its earlier font.
        f.destroy();
        // Never left holding the deleted font.
        EXPECT_EQ(0, SendMessageA(w, WM_GETFONT, 0, 0));
    }
    fontobj first("Arial", 12, 0, 0, 0), second("Courier New", 14, 0, 0, 0);
    ASSERT_TRUE(first.create(0));
    ASSERT_TRUE(second.create(0));
    first.setonwindow(w);
    second.setonwindow(w);
    EXPECT_EQ((LRESULT)second.handle(), SendMessageA(w, WM_GETFONT, 0, 0));
    // What comes back is the font found when second was set, which is first's handle. That is why
    // first must still exist here and is destroyed only later.
    second.restore();
    EXPECT_EQ((LRESULT)first.handle(), SendMessageA(w, WM_GETFONT, 0, 0));
    first.destroy();
    second.destroy();
    DestroyWindow(w);
}

TEST(fontobj, text_extents_and_fitted_widths)
{
    dcontext d(GetDesktopWindow());
    const char* text = "Installation of Mistral";
    fontobj f("Times New Roman", 30, 1, 1, 0);
    // f has no handle yet, so textwidth has to make a font for the call and drop it again.
    int natural = f.textwidth(&d, text);
    EXPECT_EQ(nullptr, f.handle());     // made for the measurement only
    // The same request as f, made by hand: height 30, bold as weight 700, italic. Width 0 lets GDI
    // pick the natural character width.
    HFONT mine = CreateFontA(30, 0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    EXPECT_EQ(measure(d.hdc(), mine, text), natural);
    DeleteObject(mine);
    EXPECT_GT(f.textheight(&d, text), 0);
    // The tolerance below has a fixed part of 2 pixels, so very small targets would prove little.
    ASSERT_GT(natural, 50);
    for (int target : { natural * 2, natural / 2 }) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(f.fitwidth(&d, text, target));
        int got = measure(d.hdc(), f.handle(), text);
        // GDI takes a whole number as the average character width, so the rounding error adds up
        // over the characters and an exact hit can't be expected. A target of 200 allows 27 pixels
        // either way.
        EXPECT_NEAR(target, got, target / 8 + 2);
        EXPECT_EQ(got, f.textwidth(&d, text));
        EXPECT_EQ(nullptr, f.dc);       // measuring a made font leaves it unselected
    }
    // An empty text measures nothing and keeps the natural width.
    ASSERT_TRUE(f.fitwidth(&d, "", 100));
    // The last round left the font at about half width, so the natural width here also shows that
    // fitwidth does not build on the earlier fit.
    EXPECT_EQ(natural, measure(d.hdc(), f.handle(), text));
    EXPECT_EQ(0, d.textwidth(""));
    EXPECT_EQ(d.textwidthn(text, 4), d.textwidth("Inst"));
}

TEST(dcontext, kinds_know_their_surface)
{
    RECT desk;
    GetClientRect(GetDesktopWindow(), &desk);
    dcontext win(GetDesktopWindow());
    EXPECT_EQ(dcontext::windowdc, win.kind());
    EXPECT_EQ(desk.right, win.width());
    EXPECT_EQ(desk.bottom, win.height());
    rect b;
    win.bounds(&b);
    EXPECT_EQ(0, b.left);
    // The bounds are inclusive and have y upside down: top is the largest y and bottom is 0. A
    // surface of 1920 x 1080 gives right 1919 and top 1079.
    EXPECT_EQ(win.height() - 1, b.top);
    EXPECT_EQ(win.width() - 1, b.right);
    EXPECT_EQ(0, b.bottom);

    dcontext mem(&win);
    EXPECT_EQ(dcontext::memorydc, mem.kind());
    EXPECT_TRUE(mem.hdc() != 0);
    EXPECT_EQ(win.width(), mem.width());

    devrec screen = {};
    int ok = 0;
    for (int infoonly = 0; infoonly <= 1; infoonly++) {
        dcontext dev(screen, infoonly, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(infoonly ? dcontext::infodc : dcontext::devicedc, dev.kind());
        EXPECT_EQ(GetDeviceCaps(dev.hdc(), HORZRES), dev.width());
        EXPECT_EQ(GetDeviceCaps(dev.hdc(), VERTRES), dev.height());
    }
    // A device that can't be opened is reported through ok; the object is still constructed.
    devrec nodevice = { "no such printer", "nodriver", "" };
    dcontext none(nodevice, 0, &ok);
    EXPECT_FALSE(ok);

    canvas c(30, 20);
    dcontext wrapped(c.dc, 30, 20);
    EXPECT_EQ(dcontext::wrapped, wrapped.kind());
    EXPECT_EQ(30, wrapped.width());

    scrninfo s;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), s.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), s.height);
    HDC dc = GetDC(0);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), s.colourbits);
    ReleaseDC(0, dc);
}

TEST(dcontext, frames_and_arrows_draw_where_asked)
{
    canvas c(20, 20);
    dcontext d(c.dc, 20, 20);
    HGDIOBJ pen = SelectObject(c.dc, GetStockObject(BLACK_PEN));
    // The rectangle includes 12, so a frame 2 thick covers columns and rows 2, 3, 11 and 12. Pixel
    // 4 is the first one inside and 13 the first one outside.
    d.frame(rect(2, 2, 12, 12), 2);
    SelectObject(c.dc, pen);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    EXPECT_EQ(black, c.at(2, 2));
    EXPECT_EQ(black, c.at(12, 12));
    EXPECT_EQ(black, c.at(3, 11));
    EXPECT_EQ(black, c.at(11, 3));
    EXPECT_EQ(white, c.at(4, 4));
    EXPECT_EQ(white, c.at(13, 13));

    // On black both edge colours show: white on the left and top, grey on the right and bottom.
    c.clear(RGB(0, 0, 0));
    d.frame3d(rect(1, 1, 8, 8), 1);
    EXPECT_EQ(white, c.at(1, 5));
    EXPECT_EQ(white, c.at(5, 1));
    EXPECT_EQ(RGB(127, 127, 127), c.at(8, 5));
    EXPECT_EQ(RGB(127, 127, 127), c.at(5, 8));

    c.clear(white);
    HGDIOBJ brush = SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    d.arrowright(15, 10, 3, 4);
    SelectObject(c.dc, brush);
    EXPECT_EQ(black, c.at(13, 10));
    EXPECT_EQ(white, c.at(17, 10));
    EXPECT_EQ(white, c.at(13, 15));
}
