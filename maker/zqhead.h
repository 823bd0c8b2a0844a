// The package layout of "install.exe": the loader, then this 308-byte header,
// then the icon, the decompressor, the compressed installer and the compressed
// catalogue, back to back. The builder writes it and the loader reads it; both
// go through this header only. Integers are 32-bit little-endian.
//
// The reserved bytes after the sizes carry check sums: the four characters
// "CRCS", the CRC-32 of the icon, the decompressor, the compressed installer
// and the compressed catalogue as they lie in the file (an absent icon sums
// to 0), then the CRC-32 of the header's bytes before that last sum. The
// loader checks them all before it writes or loads anything. A package made
// before the sums has zeros there and is read without them.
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
    zqoffcat = 98,
    zqoffsums = 102,            // "CRCS", then the pieces' sums in their order
    zqoffheadsum = 122,         // the sum of the header's first 122 bytes
    zqpieces = 4
};

// The pieces after the header, in their order, as the loader names them.
enum { zqpicon, zqpunz, zqpmain, zqpcat };

struct zqhead {
    char message[zqmsgsize + 1] = "";   // always terminated here
    uint32_t iconsize = 0;
    uint32_t freespace = 0;
    uint32_t unzsize = 0;
    uint32_t mainsize = 0;
    uint32_t catsize = 0;
    int summed = 0;                     // the header carries the sums
    uint32_t sums[zqpieces] = {};       // by zqpicon, zqpunz, zqpmain, zqpcat
};

// The CRC-32 of gzip and zlib (crc starts at 0 and carries on over several
// calls), for the loader, which links no zlib.
inline uint32_t zqcrc32(uint32_t crc, const void* data, size_t n)
{
    static const uint32_t nibble[16] = {
        0x00000000, 0x1db71064, 0x3b6e20c8, 0x26d930ac, 0x76dc4190, 0x6b6b51f4, 0x4db26158, 0x5005713c,
        0xedb88320, 0xf00f9344, 0xd6d6a3e8, 0xcb61b38c, 0x9b64c2b0, 0x86d3d2d4, 0xa00ae278, 0xbdbdf21c
    };
    const unsigned char* p = (const unsigned char*)data;
    crc = ~crc;
    while (n--) {
        crc ^= *p++;
        crc = (crc >> 4) ^ nibble[crc & 15];
        crc = (crc >> 4) ^ nibble[crc & 15];
    }
    return ~crc;
}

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
    if (h.summed) {
        memcpy(out + zqoffsums, "CRCS", 4);
        for (int i = 0; i < zqpieces; i++)
            zqput4(out + zqoffsums + 4 + 4 * i, h.sums[i]);
        zqput4(out + zqoffheadsum, zqcrc32(0, out, zqoffheadsum));
    }
}

// 1 when the header is whole: its own sum is right, or it is a header made
// before the sums (every reserved byte zero).
inline int zqsound(const unsigned char in[zqheadsize])
{
    if (memcmp(in + zqoffsums, "CRCS", 4) == 0)
        return zqget4(in + zqoffheadsum) == zqcrc32(0, in, zqoffheadsum);
    for (int i = zqoffsums; i < zqheadsize; i++)
        if (in[i])
            return 0;
    return 1;
}

// 0 when the bytes do not begin with "ZQ"; whether the header is whole is
// zqsound's to say.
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
    h->summed = memcmp(in + zqoffsums, "CRCS", 4) == 0;
    for (int i = 0; i < zqpieces; i++)
        h->sums[i] = h->summed ? zqget4(in + zqoffsums + 4 + 4 * i) : 0;
    return 1;
}
