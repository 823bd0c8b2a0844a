// The four-corner gradient: its values and the cells it is painted in.
#include <gtest/gtest.h>
#include "canvas.h"
#include "dcontext.h"
#include "gradient.h"

namespace {

// The colour the cell rule gives a pixel: cells are aligned to multiples of
// the cell size, share their edges and the later cell paints them.
COLORREF cellcolour(const gradient& g, int x, int y, int cw, int ch)
{
    // Integer division finds the cell and its middle gives the colour: with cells of 16 x 8, pixel
    // (37, 13) lies in cell (2, 1) and takes the colour at (40, 12). The middle may lie outside
    // the filled rectangle.
    int i = x / cw, k = y / ch;
    return g.colorat(cw * i + cw / 2, ch * k + ch / 2);
}

} // namespace

TEST(gradient, values_stay_within_the_corners_and_reach_them_beyond_the_edge)
{
    struct row {
        COLORREF k[4];
    };
    const row rows[] = {
        { { RGB(0, 0, 160), RGB(0, 0, 32), RGB(0, 0, 32), RGB(0, 0, 32) } },
        { { RGB(255, 0, 255), RGB(0, 255, 0), RGB(0, 0, 0), RGB(255, 255, 255) } },
        { { RGB(10, 250, 3), RGB(200, 7, 99), RGB(45, 45, 200), RGB(0, 128, 255) } },
    };
    // Inclusive, so 100 columns from 7 to 106 and 60 rows from 5 to 64. The far corner colours are
    // reached one pixel beyond, at 107 and 65.
    rect r(7, 5, 7 + 99, 5 + 59);
    for (const row& c : rows) {
        gradient g(r, c.k);
        EXPECT_EQ(c.k[0], g.colorat(7, 5));
        EXPECT_EQ(c.k[1], g.colorat(7 + 100, 5));
        EXPECT_EQ(c.k[2], g.colorat(7, 5 + 60));
        EXPECT_EQ(c.k[3], g.colorat(7 + 100, 5 + 60));
        // Each channel's range starts inverted, so the first corner sets both ends.
        int lo[3] = { 255, 255, 255 }, hi[3] = { 0, 0, 0 };
        for (COLORREF k : c.k) {
            int v[3] = { GetRValue(k), GetGValue(k), GetBValue(k) };
            for (int i = 0; i < 3; i++)
                lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
        }
        // The steps of 3 and 4 land exactly on 65 and 107, so the positions just past the edge are
        // tested too.
        for (int y = 5; y <= 65; y += 3)
            for (int x = 7; x <= 107; x += 4) {
                COLORREF v = g.colorat(x, y);
                int ch[3] = { GetRValue(v), GetGValue(v), GetBValue(v) };
                for (int i = 0; i < 3; i++) {
                    ASSERT_GE(ch[i], lo[i]) << x << "," << y;
                    ASSERT_LE(ch[i], hi[i]) << x << "," << y;
                }
            }
    }
}

TEST(gradient, fills_paint_cells_on_memory_and_other_contexts_alike)
{
    const COLORREF k[4] = { RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(250, 250, 250) };
    rect r(5, 3, 60, 40);
    gradient g(r, k);
    // The background colour marks pixels that the fill has left alone.
    canvas a(70, 50, RGB(1, 1, 1)), b(70, 50, RGB(1, 1, 1));
    dcontext borrowed(a.dc, 70, 50);        // painted off screen
    dcontext screen(GetDesktopWindow());
    dcontext memory(&screen);               // painted directly
    SelectObject(b.dc, b.old);      // a bitmap sits in one DC at a time
    HGDIOBJ old = memory.selectobject(b.bmp);
    ASSERT_TRUE(old != 0);
    borrowed.gradientfill(r, k, 16, 8);
    memory.gradientfill(r, k, 16, 8);
    // The bitmap must leave the memory context before b.dc can select it again, and b.at reads it
    // afterwards.
    memory.selectobject(old);
    SelectObject(b.dc, b.bmp);
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 70; x++) {
            COLORREF want = r.holds(x, y) ? cellcolour(g, x, y, 16, 8) : RGB(1, 1, 1);
            ASSERT_EQ(want, a.at(x, y)) << x << "," << y;
            ASSERT_EQ(want, b.at(x, y)) << x << "," << y;
        }
}

TEST(gradient, clip_paints_only_its_part_of_the_whole_field)
{
    const COLORREF k[4] = { RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255) };
    // The part does not start on a cell edge. Pixel (20, 30) belongs to the cell starting at (16,
    // 16) and takes the colour at (24, 24), which lies above the part. A cell grid or gradient
    // restarted at the part's own corner would give other colours.
    rect area(0, 0, 99, 79), part(20, 30, 50, 61);
    gradient g(area, k);
    canvas c(100, 80, RGB(1, 1, 1));
    dcontext d(c.dc, 100, 80);
    d.gradientfillclip(area, part, k, 16, 16);
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 100; x++) {
            COLORREF want = part.holds(x, y) ? cellcolour(g, x, y, 16, 16) : RGB(1, 1, 1);
            ASSERT_EQ(want, c.at(x, y)) << x << "," << y;
        }
}

TEST(gradient, equal_corners_give_one_colour_and_equal_rows_give_bands)
{
    const COLORREF same[4] = { RGB(9, 80, 7), RGB(9, 80, 7), RGB(9, 80, 7), RGB(9, 80, 7) };
    canvas c(40, 40);
    dcontext d(c.dc, 40, 40);
    d.gradientfill(rect(0, 0, 39, 39), same, 16, 16);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(RGB(9, 80, 7), c.at(x, y));

    // The corners run top left, top right, bottom left, bottom right. Equal colours within each
    // pair leave only a change from top to bottom, so rowsequal is set and colsequal is not.
    const COLORREF rows[4] = { RGB(0, 0, 250), RGB(0, 0, 250), RGB(250, 0, 0), RGB(250, 0, 0) };
    gradient g(rect(0, 0, 39, 99), rows);
    EXPECT_TRUE(g.rowsequal);
    EXPECT_FALSE(g.colsequal);
    canvas b(40, 100);
    dcontext e(b.dc, 40, 100);
    e.gradientfill(rect(0, 0, 39, 99), rows, 16, 10);
    for (int y = 0; y < 100; y++) {
        // Each pixel is compared with column 0 of its row, which the line below checks against the
        // cell rule.
        for (int x = 1; x < 40; x++)
            ASSERT_EQ(b.at(0, y), b.at(x, y)) << x << "," << y;
        ASSERT_EQ(cellcolour(g, 0, y, 16, 10), b.at(0, y)) << y;
    }
    // Rows 5 and 15 lie in different cells of height 10, while 11 and 19 share the cell whose
    // colour is taken at row 15.
    EXPECT_NE(b.at(0, 5), b.at(0, 15));
    EXPECT_EQ(b.at(0, 11), b.at(0, 19));
}
