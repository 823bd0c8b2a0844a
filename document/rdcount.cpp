/*
 * A count reaches the caller's variable only after fits accepts it, so a failed read leaves that
 * variable unchanged.
 */
#include "rdcount.h"

static int fits(ibstrm* s, int count, int minbytes)
{
    if (count < 0)
        return 0;
    int64_t left = s->remaining();
    if (left < 0 || minbytes <= 0)
        return 1;
    // Widened to 64 bits, the product cannot overflow.
    return (int64_t)count * minbytes <= left;
}

int readcount(ibstrm* s, int* count, int minbytes)
{
    uint32_t v;
    if (!s->read4(&v) || v > 0x7fffffffu || !fits(s, (int)v, minbytes))
        return 0;
    *count = (int)v;
    return 1;
}

int readintcount(ibstrm* s, int* count, int minbytes)
{
    int v;
    if (!s->readint(&v) || !fits(s, v, minbytes))
        return 0;
    *count = v;
    return 1;
}
