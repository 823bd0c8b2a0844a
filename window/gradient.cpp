/*
 * Blends four corner colours over a rectangle, with one plane for each colour channel.
 */
#include "gradient.h"

void gradplane::set(int av, int b, int c, int d, int width, int height)
{
    ba = b - av;
    xw = width;
    ca = c - av;
    yh = height;
    a = av;
    abcd = av + d - b - c;
    xxw = width;
    yyh = height;
}

int gradplane::at(int x, int y) const
{
    // With corners 0, 100, 50 and 200 over 10 x 10 pixels, abcd is 50 and (5, 5) gives 0 + 50 + 25
    // + 13 = 88; at (10, 10) the sum is 200, the corner d.
    return a + MulDiv(ba, x, xw) + MulDiv(ca, y, yh) + MulDiv(MulDiv(abcd, x, xxw), y, yyh);
}

void gradient::set(const rect& r, const COLORREF* k)
{
    rect n = r;
    n.normalize();
    originx = n.left;
    originy = n.top;
    int w = n.width(), h = n.height();
    red.set(GetRValue(k[0]), GetRValue(k[1]), GetRValue(k[2]), GetRValue(k[3]), w, h);
    green.set(GetGValue(k[0]), GetGValue(k[1]), GetGValue(k[2]), GetGValue(k[3]), w, h);
    blue.set(GetBValue(k[0]), GetBValue(k[1]), GetBValue(k[2]), GetBValue(k[3]), w, h);
    rowsequal = k[0] == k[1] && k[2] == k[3];
    colsequal = k[0] == k[2] && k[1] == k[3];
}

static int clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

COLORREF gradient::colorat(int x, int y) const
{
    x -= originx;
    y -= originy;
    // Points outside the rectangle can take a channel out of 0 to 255, and RGB keeps just the low
    // byte: 256 would turn into 0.
    return RGB(clamp255(red.at(x, y)), clamp255(green.at(x, y)), clamp255(blue.at(x, y)));
}
