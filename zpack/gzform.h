// How the compressor library makes a gzip member, for code that must make
// the same bytes without the library: raw deflate with a 32 KB window and
// zlib's default memory level, and a 10-byte header without name or time.
#pragma once

enum { zpkwindowbits = -15, zpkmemlevel = 8, zpkgzhead = 10 };

// The XFL byte for a level: 4 for the fastest, 2 for the best.
inline unsigned char zpkxfl(int level)
{
    return level == 1 ? 4 : level == 9 ? 2 : 0;
}

// The member's header: magic, deflate, no flags, no time stamp, the XFL
// byte, and NTFS as the system it was made on.
inline unsigned char* zpkgzheader(unsigned char* p, unsigned char xfl)
{
    static const unsigned char head[zpkgzhead] = { 0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 11 };
    for (int i = 0; i < zpkgzhead; i++)
        p[i] = head[i];
    p[8] = xfl;
    return p + zpkgzhead;
}
