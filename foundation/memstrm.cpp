#include "memstrm.h"

#include <stdio.h>
#include <string.h>

// Both streams are open from construction; open starts them over.

ibsmem::ibsmem(const void* data, int n) : at(0), ateof(0), isopen(1)
{
    // Null data or a count below 1 gives an empty stream, whose first getc returns -1.
    if (data && n > 0)
        buf.assign((const unsigned char*)data, (const unsigned char*)data + n);
}

int ibsmem::getc()
{
    if (!isopen || at >= (int)buf.size()) {
        ateof = 1;
        return -1;
    }
    return buf[at++];
}

int ibsmem::open()
{
    at = 0;
    ateof = 0;
    isopen = 1;
    return 1;
}

int ibsmem::close()
{
    isopen = 0;
    return 1;
}

// Like a FILE's indicator: set once a read ran into the end.
int ibsmem::eof()
{
    return ateof || !isopen;
}

int ibsmem::valid()
{
    return isopen;
}

int64_t ibsmem::length()
{
    return (int64_t)buf.size();
}

int ibsmem::read(void* buffer, int n)
{
    if (!isopen || n <= 0)
        return 0;
    int left = (int)buf.size() - at;
    // With 10 bytes and at = 7, asking for 5 copies 3 and sets ateof; asking for exactly 3 leaves
    // it clear.
    if (n > left) {
        n = left;
        ateof = 1;
    }
    if (n > 0)
        memcpy(buffer, buf.data() + at, (size_t)n);
    at += n;
    return n;
}

int ibsmem::seek(int64_t offset, int origin)
{
    long long base;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = at; break;
    case SEEK_END: base = (long long)buf.size(); break;
    default: return 0;
    }
    long long size = (long long)buf.size();
    if (offset > size || offset < -size)
        return 0;
    long long to = base + offset;
    if (!isopen || to < 0 || to > size)
        return 0;
    at = (int)to;
    ateof = 0;
    return 1;
}

obsmem::obsmem(int limit) : limit(limit), isopen(1) {}

int obsmem::putc(int byte)
{
    if (!isopen || (limit >= 0 && (int)buf.size() >= limit))
        return 0;
    buf.push_back((unsigned char)byte);
    return 1;
}

int obsmem::open()
{
    buf.clear();
    isopen = 1;
    return 1;
}

int obsmem::close()
{
    isopen = 0;
    return 1;
}

int obsmem::valid()
{
    return isopen;
}

int obsmem::write(const void* buffer, int n)
{
    if (!isopen || n <= 0)
        return 0;
    // With limit 10 and 8 bytes held, a write of 5 stores 3 and returns 3.
    if (limit >= 0) {
        int room = limit - (int)buf.size();
        if (n > room)
            n = room > 0 ? room : 0;
    }
    const unsigned char* p = (const unsigned char*)buffer;
    buf.insert(buf.end(), p, p + n);
    return n;
}
