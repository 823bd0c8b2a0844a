// The package layout of "install.exe": the loader, then this 308-byte header,
// then the icon, the decompressor, the compressed installer and the compressed
// catalogue, back to back. The builder writes it and the loader reads it; both
// go through this header only. Integers are 32-bit little-endian.
#pragma once

#include <stdint.h>
#include <string.h>

enum {
    zqheadsize = 308,
    zqmsgsize = 80,
    zqoffmsg = 2,
    zqofficon = 82,
    zqofffree = 86,
    zqoffunz = 90,
    zqoffmain = 94,
    zqoffcat = 98
};

struct zqhead {
    char message[zqmsgsize + 1] = "";   // always terminated here
    uint32_t iconsize = 0;
    uint32_t freespace = 0;
    uint32_t unzsize = 0;
    uint32_t mainsize = 0;
    uint32_t catsize = 0;
};

inline void zqput4(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

inline uint32_t zqget4(const unsigned char* p)
{
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// The message is copied bounded to its 80 bytes: a longer one is cut, one of
// exactly 80 fills the field with no zero after it.
inline void zqpack(const char* message, const zqhead& h, unsigned char out[zqheadsize])
{
    memset(out, 0, zqheadsize);
    out[0] = 'Z';
    out[1] = 'Q';
    size_t n = message ? strlen(message) : 0;
    if (n > zqmsgsize)
        n = zqmsgsize;
    if (n)
        memcpy(out + zqoffmsg, message, n);
    zqput4(out + zqofficon, h.iconsize);
    zqput4(out + zqofffree, h.freespace);
    zqput4(out + zqoffunz, h.unzsize);
    zqput4(out + zqoffmain, h.mainsize);
    zqput4(out + zqoffcat, h.catsize);
}

// 0 when the bytes do not begin with "ZQ".
inline int zqunpack(const unsigned char in[zqheadsize], zqhead* h)
{
    if (in[0] != 'Z' || in[1] != 'Q')
        return 0;
    memcpy(h->message, in + zqoffmsg, zqmsgsize);
    h->message[zqmsgsize] = 0;
    h->iconsize = zqget4(in + zqofficon);
    h->freespace = zqget4(in + zqofffree);
    h->unzsize = zqget4(in + zqoffunz);
    h->mainsize = zqget4(in + zqoffmain);
    h->catsize = zqget4(in + zqoffcat);
    return 1;
}
