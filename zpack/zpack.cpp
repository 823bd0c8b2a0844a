// The compressor library: raw deflate from zlib wrapped in a gzip member or a
// one-entry zip archive, pushed byte by byte through the caller's callback.
// All state is process-global: one stream at a time.
#include "zpack.h"
#include "gzform.h"

#include <stdint.h>
#include <zlib.h>

static zpkputbyte put;          // set while a stream is open
static int format;
static unsigned flags;          // XFL; in zip form XFL | 8, the entry's flags
static uint32_t crc;            // zlib's crc32 (the complemented register)
static uint32_t usize;          // uncompressed bytes, modulo 2^32
static uint32_t csize;          // deflate bytes produced
static uint16_t dostime, dosdate;
static int lasterr;
static int broken;              // the callback refused a byte of this stream
static int lost;                // Free took this stream's deflate state

static z_stream zs;
static int held;                // zs holds its working memory

// Deflate output is gathered here before each byte goes to the callback.
static unsigned char out[32768];

static int take(int lv)
{
    zs.zalloc = Z_NULL;
    zs.zfree = Z_NULL;
    zs.opaque = Z_NULL;
    if (deflateInit2(&zs, lv, Z_DEFLATED, zpkwindowbits, zpkmemlevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    held = 1;
    return 1;
}

static void release()
{
    if (held)
        deflateEnd(&zs);
    held = 0;
}

// 1 when every byte was stored, 0 when the callback refused one.
static int putbytes(const unsigned char* p, unsigned n)
{
    zpkputbyte f = put;
    for (unsigned i = 0; i < n; i++)
        if (f(p[i]) == -1) {
            broken = 1;
            return 0;
        }
    return 1;
}

static unsigned char* le16(unsigned char* p, unsigned v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    return p + 2;
}

static unsigned char* le32(unsigned char* p, uint32_t v)
{
    p = le16(p, v & 0xFFFF);
    return le16(p, v >> 16);
}

// Runs deflate over the pending input (to the end of the stream with
// Z_FINISH) and hands out what it produces: 1, 0 on a refused byte, -1 when
// deflate itself fails.
static int pump(int flush)
{
    for (;;) {
        zs.next_out = out;
        zs.avail_out = sizeof out;
        int r = deflate(&zs, flush);
        if (r == Z_STREAM_ERROR)
            return -1;
        unsigned n = (unsigned)(sizeof out - zs.avail_out);
        csize += n;
        if (!putbytes(out, n))
            return 0;
        if (flush == Z_FINISH ? r == Z_STREAM_END : zs.avail_in == 0 && zs.avail_out != 0)
            return 1;
    }
}

static int header()
{
    unsigned char h[30];
    unsigned char* p = h;
    if (format == zpkgzip) {
        p = zpkgzheader(p, (unsigned char)flags);
    } else {
        flags |= 8;                 // CRC and sizes follow in a data descriptor
        SYSTEMTIME t;
        GetLocalTime(&t);
        dostime = (uint16_t)(t.wHour << 11 | t.wMinute << 5 | t.wSecond / 2);
        dosdate = (uint16_t)((t.wYear - 1980) << 9 | t.wMonth << 5 | t.wDay);
        p = le32(p, 0x04034B50);
        p = le16(p, 19);
        p = le16(p, flags);
        p = le16(p, 8);
        p = le16(p, dostime);
        p = le16(p, dosdate);
        p = le32(p, 0);             // CRC and sizes: in the descriptor
        p = le32(p, 0);
        p = le32(p, 0);
        p = le16(p, 0);             // no name
        p = le16(p, 0);             // no extra field
    }
    return putbytes(h, (unsigned)(p - h));
}

static int trailer()
{
    unsigned char t[84];
    unsigned char* p = t;
    if (format == zpkgzip) {
        p = le32(p, crc);
        p = le32(p, usize);
        return putbytes(t, (unsigned)(p - t));
    }
    p = le32(p, 0x08074B50);        // data descriptor
    p = le32(p, crc);
    p = le32(p, csize);
    p = le32(p, usize);
    p = le32(p, 0x02014B50);        // central directory header
    p = le16(p, 0x0B14);            // made by version 2.0 on NTFS
    p = le16(p, 19);
    p = le16(p, flags);
    p = le16(p, 8);
    p = le16(p, dostime);
    p = le16(p, dosdate);
    p = le32(p, crc);
    p = le32(p, csize);
    p = le32(p, usize);
    for (int i = 0; i < 5; i++)     // name, extra, comment, disk, internal
        p = le16(p, 0);
    p = le32(p, 0);                 // external attributes
    p = le32(p, 0);                 // the local header's offset
    p = le32(p, 0x06054B50);        // end of central directory
    p = le16(p, 0);
    p = le16(p, 0);
    p = le16(p, 1);
    p = le16(p, 1);
    p = le32(p, 46);
    p = le32(p, csize + 46);
    p = le16(p, 0);
    return putbytes(t, (unsigned)(p - t));
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

int WINAPI ZpkZipAlloc(void)
{
    if (held)
        return 0;
    // Every level takes the same memory (window bits and memory level are
    // fixed); Create sets the real level.
    return take(9) ? 0 : 1;
}

int WINAPI ZpkZipCreate(zpkputbyte cb, int fmt, int lv)
{
    if (lv < 1 || lv > 9 || (fmt != zpkzip && fmt != zpkgzip)) {
        lasterr = zpkereserved;
        return zpkereserved;
    }
    // Any stream still open is abandoned here, so that a Create that finds
    // no memory leaves no stream open, not the old callback without a header.
    put = 0;
    format = fmt;
    flags = zpkxfl(lv);
    crc = crc32(0, Z_NULL, 0);
    csize = 0;
    broken = 0;
    lost = 0;
    // Held memory serves the new stream.
    if (held && (deflateReset(&zs) != Z_OK || deflateParams(&zs, lv, Z_DEFAULT_STRATEGY) != Z_OK))
        release();
    if (!held && !take(lv)) {
        lasterr = zpkenomem;
        return zpkenomem;
    }
    put = cb;
    if (!cb || !header()) {
        broken = 1;
        lasterr = zpkewrite;
        return zpkewrite;
    }
    usize = 0;
    return 0;
}

int WINAPI ZpkZipWrite(const void* data, int n)
{
    // After Free the callback may still be set, but the memory is gone, and
    // memory taken again by Alloc holds none of this stream.
    if (!put || !held || lost) {
        lasterr = zpkeinit;
        return -1;
    }
    if (n < 0 || (n > 0 && !data)) {
        lasterr = zpkeinternal;
        return -1;
    }
    // A stream that lost a byte cannot become sound again.
    if (broken) {
        lasterr = zpkewrite;
        return -1;
    }
    if (n == 0)
        return 0;
    crc = crc32(crc, (const Bytef*)data, (uInt)n);
    usize += (uint32_t)n;
    zs.next_in = (Bytef*)data;
    zs.avail_in = (uInt)n;
    int r = pump(Z_NO_FLUSH);
    // The caller's buffer must not be looked at again (by Close) after this.
    zs.next_in = Z_NULL;
    zs.avail_in = 0;
    if (r != 1) {
        broken = 1;
        lasterr = r == 0 ? zpkewrite : zpkeinternal;
        return -1;
    }
    return n;
}

void WINAPI ZpkZipFree(void)
{
    if (put && held)
        lost = 1;
    release();
}

int WINAPI ZpkZipClose(void)
{
    int result = -1;
    if (!put || !held || lost) {
        lasterr = zpkeinit;
    } else if (broken) {
        lasterr = zpkewrite;
    } else {
        int r = pump(Z_FINISH);
        if (r != 1)
            lasterr = r == 0 ? zpkewrite : zpkeinternal;
        else if (!trailer())
            lasterr = zpkewrite;
        else
            result = (int)(csize + (format == zpkgzip ? 18 : 114));
    }
    put = 0;
    release();
    return result;
}

int WINAPI ZpkGetError(void)
{
    return lasterr;
}

}
