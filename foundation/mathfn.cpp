/*
 * Plain arithmetic for pixels, distances and angles, free of shared state; the integer distance
 * functions compute in double and round once at the end, so ihypot(3, 4) gives 5.
 */
#include "mathfn.h"

#include <math.h>
#include <string.h>

static const double pi = 3.14159265358979323846;

int imin(int a, int b) { return a < b ? a : b; }
int imax(int a, int b) { return a > b ? a : b; }
int inrange(int x, int lo, int hi) { return lo <= x && x <= hi; }
int iround(double x) { return (int)(x + 0.5); }
double dhypot(double a, double b) { return sqrt(a * a + b * b); }

double ddistance(double x1, double y1, double x2, double y2)
{
    return dhypot(x2 - x1, y2 - y1);
}

int ihypot(int dx, int dy) { return iround(dhypot(dx, dy)); }

int idistance(int x1, int y1, int x2, int y2)
{
    return iround(ddistance(x1, y1, x2, y2));
}

double dmin(double a, double b) { return a < b ? a : b; }
double dmax(double a, double b) { return a > b ? a : b; }
int dinrange(double x, double lo, double hi) { return lo <= x && x <= hi; }
double dabs(double x) { return x < 0 ? -x : x; }
double todegrees(double x) { return x * 180 / pi; }
double toradians(double x) { return x * pi / 180; }

// Keeps the result non-negative for a positive m, where C++'s % would follow the sign of x:
// imod(-7, 3) takes 7 % 3 = 1 and returns 3 - 1 = 2.
int imod(int x, int m)
{
    if (m == 0)
        return 0;
    if (x >= 0)
        return x < m ? x : x % m;
    int r = -x % m;
    return r ? m - r : 0;   // a whole multiple of m is 0, not m
}

double wrapangle(double a)
{
    // fmod keeps the sign of a, so a negative remainder needs one more turn: -pi/2 becomes 3 pi/2.
    double r = fmod(a, 2 * pi);
    if (r < 0)
        r += 2 * pi;
    return r;
}

void swapint(int* a, int* b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

void swapintpair(int* a, int* b)
{
    swapint(a, b);
    swapint(a + 1, b + 1);
}

// The two rectangles must not overlap, as memcpy requires.
void* copyrect(void* dst, const void* src)
{
    memcpy(dst, src, 16);
    return dst;
}

intptr_t lparamof(const void* p) { return (intptr_t)p; }
