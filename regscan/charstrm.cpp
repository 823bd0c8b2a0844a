/*
 * Steps through a byte buffer for the parser and tests its raw bytes for encodings and line ends.
 * The walk and firstlineis stop at l, before the first NUL; the other tests go by n, NULs
 * included.
 */
#include "charstrm.h"

#include <stdio.h>
#include <string.h>

void charstream::over(const unsigned char* data, size_t count)
{
    p = data;
    n = count;
    i = 1;
    // A NUL byte ends the input: nothing after it is ever looked at.
    const void* z = count ? memchr(data, 0, count) : 0;
    l = z ? (size_t)((const unsigned char*)z - data) : count;
}

void charstream::next()
{
    if (i > l)
        return;
    // For "a\r\nb" i goes 1, 2, 4, so that LF is never current; a lone CR or LF is one step.
    if (p[i - 1] == '\r' && i < l && p[i] == '\n')
        i += 2;
    else
        i += 1;
}

// Looked at in the raw bytes: a NUL among the first two would hide the mark.
int charstream::isutf16() const
{
    if (n < 2)
        return 0;
    return (p[0] == 0xff && p[1] == 0xfe) || (p[0] == 0xfe && p[1] == 0xff);
}

int charstream::isutf16nomark() const
{
    const void* lf = n ? memchr(p, '\n', n) : 0;
    size_t len = lf ? (size_t)((const unsigned char*)lf - p) : n;
    if (len < 2)
        return 0;
    // Either byte order counts: '[', 0, LF, 0 gives len 2 and passes with first = 1.
    for (size_t first = 0; first < 2; first++) {
        size_t k = first;
        while (k < len && p[k] == 0)
            k += 2;
        if (k >= len)
            return 1;
    }
    return 0;
}

int charstream::islfonly() const
{
    return n && memchr(p, '\n', n) && !memchr(p, '\r', n);
}

int charstream::isutf8() const
{
    return n >= 3 && p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf;
}

int charstream::firstlineis(const char* text) const
{
    size_t k = strlen(text);
    if (l < k || memcmp(p, text, k) != 0)
        return 0;
    // The k == l test comes first because p[k] may lie past the buffer.
    return k == l || p[k] == '\r' || p[k] == '\n';
}

int cstrmfile::open(const char* path)
{
    FILE* fp = fopen(path, "rb");
    if (!fp)
        return 0;
    f.clear();
    unsigned char buf[65536];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, fp)) > 0)
        f.insert(f.end(), buf, buf + got);
    int ok = !ferror(fp);
    fclose(fp);
    if (!ok)
        return 0;
    // Set after the last insert, since a growing vector can move its bytes.
    over(f.data(), f.size());
    return 1;
}
