// Inclusive rectangles and their conversion at the GDI boundary.
#include <gtest/gtest.h>
#include "canvas.h"
#include "dcontext.h"
#include "rect.h"

TEST(rect, win32_rectangles_convert_to_inclusive_and_fill_the_same_pixels)
{
    RECT w = { 0, 0, 10, 10 };
    rect r;
    // A RECT leaves out its right and bottom edge and a rect includes them, so 10 becomes 9. The
    // width is then 9 - 0 + 1 = 10, the same as before.
    r.fromrect(w);
    EXPECT_EQ(9, r.right);
    EXPECT_EQ(9, r.bottom);
    EXPECT_EQ(10, r.width());
    canvas c(12, 12);
    dcontext d(c.dc, 12, 12);
    ASSERT_TRUE(d.fillsolid(r, RGB(0, 0, 255)));
    EXPECT_EQ(RGB(0, 0, 255), c.at(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), c.at(9, 9));
    EXPECT_EQ(RGB(255, 255, 255), c.at(10, 9));
    EXPECT_EQ(RGB(255, 255, 255), c.at(9, 10));
    // This call takes the Win32 form and must cover the same pixels, 0 to 9, without the caller
    // converting anything.
    ASSERT_TRUE(d.fillrectcolor(&w, RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 255, 0), c.at(9, 9));
    EXPECT_EQ(RGB(255, 255, 255), c.at(10, 10));
}

TEST(rect, clip_and_the_geometry_tests)
{
    struct row {
        rect a, b;
        int meets;
        rect clipped;
        // strict asks for more than meeting: it is 0 for a shared edge, for identical rectangles
        // and for a b that surrounds a, although clip succeeds in all three.
        int contains, strict;
    };
    const row rows[] = {
        // Sharing only an edge column: that one-pixel column.
        { { 0, 0, 10, 10 }, { 10, 2, 20, 5 }, 1, { 10, 2, 10, 5 }, 0, 0 },
        { { 0, 0, 10, 10 }, { 11, 0, 20, 10 }, 0, {}, 0, 0 },
        { { 0, 0, 10, 10 }, { 2, 3, 4, 5 }, 1, { 2, 3, 4, 5 }, 1, 1 },
        // Unnormalised arguments are taken as normalised and left alone.
        { { 10, 10, 0, 0 }, { 5, 20, 15, 5 }, 1, { 5, 5, 10, 10 }, 0, 1 },
        { { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, 1, { 0, 0, 10, 10 }, 1, 0 },
        { { 0, 0, 10, 10 }, { -5, -5, 20, 20 }, 1, { 0, 0, 10, 10 }, 0, 0 },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.b.left << "," << r.b.top << "," << r.b.right << ","
                                        << r.b.bottom);
        // out starts with values that no row expects, so a clip that reported success without
        // storing its result would be caught.
        rect a = r.a, out(99, 99, 99, 99);
        EXPECT_EQ(r.meets, a.clip(r.b, &out));
        EXPECT_EQ(r.meets, a.touches(r.b));
        if (r.meets) {
            EXPECT_EQ(r.clipped.left, out.left);
            EXPECT_EQ(r.clipped.top, out.top);
            EXPECT_EQ(r.clipped.right, out.right);
            EXPECT_EQ(r.clipped.bottom, out.bottom);
        }
        EXPECT_EQ(r.contains, a.contains(r.b));
        EXPECT_EQ(r.strict, a.overlapsstrict(r.b));
        // a must keep its corners as given, even in the row that passes them the wrong way round.
        EXPECT_EQ(r.a.left, a.left);
        EXPECT_EQ(r.a.right, a.right);
    }
    // holds puts the corners in order first and so finds (10, 0) on the edge. holdsraw compares
    // them as they stand, and no x is both at least 10 and at most 0.
    rect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.holds(10, 0));
    EXPECT_FALSE(flipped.holdsraw(5, 5));
    EXPECT_FALSE(flipped.holds(11, 0));
    // The corner (8, 8) lies inside. The second rectangle covers everything but has all its
    // corners outside, so overlapping alone is not enough.
    EXPECT_TRUE(rect(0, 0, 10, 10).holdscorner(rect(8, 8, 30, 30)));
    EXPECT_FALSE(rect(0, 0, 10, 10).holdscorner(rect(-5, -5, 20, 20)));
}

TEST(rect, unite_treats_empty_rectangles_as_nothing)
{
    rect r;
    // Uniting into an empty rectangle gives the other one unchanged; the empty one's own
    // coordinates must not pull on the result.
    r.unite(rect(5, 6, 7, 8));
    EXPECT_EQ(5, r.left);
    EXPECT_EQ(8, r.bottom);
    r.unite(rect());
    EXPECT_EQ(5, r.left);
    r.unite(rect(9, 2, 1, 3));      // normalised: 1..9, 2..3
    // Each side takes the outer value of 5..7 by 6..8 and 1..9 by 2..3, which gives 1..9 by 2..8.
    EXPECT_EQ(1, r.left);
    EXPECT_EQ(2, r.top);
    EXPECT_EQ(9, r.right);
    EXPECT_EQ(8, r.bottom);
    // Each edge moves outwards by 2, so the width grows by 4, from 9 to 13.
    r.inflate(2);
    EXPECT_EQ(-1, r.left);
    EXPECT_EQ(11, r.right);
    r.clear();
    EXPECT_TRUE(r.isempty());
}
