// The numeric helpers where a result is easy to get wrong.
#include <gtest/gtest.h>
#include <math.h>

// mathfn.h comes after this constant, so the constant is already declared when the header is read.
static const double pi = 3.14159265358979323846;

#include "mathfn.h"

TEST(mathfn, imod_stays_in_range)
{
    // Negative inputs are where C's own remainder differs: -4 % 3 is -1, but imod must give 2. A
    // modulus of 0 must give 0, where a plain % would be undefined.
    struct { int x, m, r; } cases[] = {
        { 7, 3, 1 }, { 2, 3, 2 }, { 0, 3, 0 }, { 3, 3, 0 },
        { -1, 3, 2 }, { -4, 3, 2 }, { -3, 3, 0 }, { -6, 3, 0 },
        { 5, 0, 0 }, { -5, 0, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.r, imod(c.x, c.m)) << c.x << " mod " << c.m;
}

TEST(mathfn, rounding_and_lengths)
{
    EXPECT_EQ(3, iround(2.5));
    EXPECT_EQ(2, iround(2.49));
    EXPECT_EQ(0, iround(-0.7));      // -0.2 truncated toward zero
    EXPECT_EQ(5, ihypot(3, 4));
    EXPECT_EQ(5, idistance(1, 1, 4, 5));
    EXPECT_EQ(1, ihypot(1, 1));      // 1.414 rounds down
    EXPECT_TRUE(inrange(3, 3, 5));
    EXPECT_TRUE(inrange(5, 3, 5));
    EXPECT_FALSE(inrange(6, 3, 5));
    EXPECT_DOUBLE_EQ(180.0, todegrees(pi));
    EXPECT_DOUBLE_EQ(pi / 2, toradians(90));
}

TEST(mathfn, wrapangle_counts_back_from_a_turn)
{
    // Taking off whole turns costs the last bits of a double, so these compare within 1e-12.
    EXPECT_NEAR(1.0, wrapangle(1.0 + 4 * pi), 1e-12);
    EXPECT_NEAR(2 * pi - 1.0, wrapangle(-1.0), 1e-12);
    EXPECT_NEAR(2 * pi - 1.0, wrapangle(-1.0 - 2 * pi), 1e-12);
    // The range is half open: a full turn must come out strictly below 2 * pi.
    EXPECT_LT(wrapangle(2 * pi), 2 * pi);
}

TEST(mathfn, swaps_and_rectangles)
{
    int a[2] = { 1, 2 }, b[2] = { 3, 4 };
    swapintpair(a, b);
    EXPECT_EQ(3, a[0]);
    EXPECT_EQ(4, a[1]);
    EXPECT_EQ(1, b[0]);
    EXPECT_EQ(2, b[1]);
    int r[5] = { 1, 2, 3, 4, 99 }, s[5] = { 0, 0, 0, 0, 0 };
    EXPECT_EQ(s, copyrect(s, r));
    EXPECT_EQ(4, s[3]);
    EXPECT_EQ(0, s[4]);              // exactly one rectangle
}
