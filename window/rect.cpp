/*
 * Implements rectangle arithmetic on inclusive edges, so a rectangle from 0 to 9 is 10 pixels
 * wide. The comparing methods first bring copies into order with normalized and so accept corners
 * given either way round. clip relies on touches to rule out an empty result before it takes the
 * inner edges; unite takes the outer ones.
 */
#include "rect.h"

void rect::fromrect(const RECT& r)
{
    // A RECT from 0 to 10 becomes 0 to 9; torect adds the 1 back.
    left = r.left;
    top = r.top;
    right = r.right - 1;
    bottom = r.bottom - 1;
}

RECT rect::torect() const
{
    RECT r = { left, top, right + 1, bottom + 1 };
    return r;
}

void rect::set(int l, int t, int r, int b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

void rect::normalize()
{
    if (left > right) {
        int t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        int t = top;
        top = bottom;
        bottom = t;
    }
}

static rect normalized(const rect& r)
{
    rect n = r;
    n.normalize();
    return n;
}

// Keeps the larger left and top and the smaller right and bottom: 0 to 9 and 5 to 14 give 5 to 9.
// When the result is 0, out is left untouched.
int rect::clip(const rect& other, rect* out) const
{
    rect a = normalized(*this), b = normalized(other);
    if (!a.touches(b))
        return 0;
    out->set(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
        a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    return 1;
}

int rect::touches(const rect& other) const
{
    rect a = normalized(*this), b = normalized(other);
    // One shared pixel is enough: 0 to 9 touches 9 to 12 but not 10 to 12.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int rect::contains(const rect& other) const
{
    rect a = normalized(*this), b = normalized(other);
    return b.left >= a.left && b.right <= a.right && b.top >= a.top && b.bottom <= a.bottom;
}

int rect::overlapsstrict(const rect& other) const
{
    rect a = normalized(*this), b = normalized(other);
    return b.left > a.left && b.left < a.right && b.top > a.top && b.top < a.bottom;
}

// Other needs no normalizing, as swapped sides name the same four corners. Two rectangles that
// cross like a plus sign meet without a corner inside, and give 0.
int rect::holdscorner(const rect& other) const
{
    return holds(other.left, other.top) || holds(other.right, other.top)
        || holds(other.left, other.bottom) || holds(other.right, other.bottom);
}

int rect::holds(int x, int y) const
{
    return normalized(*this).holdsraw(x, y);
}

// Takes the sides as they stand, so a rectangle with swapped sides holds no point.
int rect::holdsraw(int x, int y) const
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

void rect::unite(const rect& other)
{
    // Without this, a cleared rectangle would stretch the union to the origin.
    if (other.isempty())
        return;
    if (isempty()) {
        *this = other;
        return;
    }
    rect a = normalized(*this), b = normalized(other);
    set(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
        a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

// Expects ordered sides. Each side moves by n, so a width of 10 inflated by 2 becomes 14; a
// negative n shrinks.
void rect::inflate(int n)
{
    left -= n;
    top -= n;
    right += n;
    bottom += n;
}
