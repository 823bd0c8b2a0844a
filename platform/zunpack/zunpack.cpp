// The decompressor stand-in: parses the gzip header and trailer itself and
// inflates the raw deflate data between them with zlib. One member at a time;
// a member is reported sound only when its CRC and size match what was read.
#include "zunpack.h"

#include <stdint.h>
#include <zlib.h>

enum { closed, reading, ended, failed };

static zpkgetbyte get;
static int state = closed;
static int failcode;            // why the member failed, for Close
static uint32_t crc;            // of the bytes produced so far
static uint32_t usize;          // bytes produced, modulo 2^32
static int lasterr;

static z_stream zs;
static int held;

// Input asked of the callback ahead of inflate; at most this many bytes past
// the member's end are taken from the source.
static unsigned char in[512];
static int eof;

static int take()
{
    zs.zalloc = Z_NULL;
    zs.zfree = Z_NULL;
    zs.opaque = Z_NULL;
    zs.next_in = Z_NULL;
    zs.avail_in = 0;
    if (inflateInit2(&zs, -15) != Z_OK)
        return 0;
    held = 1;
    return 1;
}

static void release()
{
    if (held)
        inflateEnd(&zs);
    held = 0;
}

static void fill()
{
    unsigned n = 0;
    while (!eof && n < sizeof in) {
        int c = get();
        if (c < 0)
            eof = 1;
        else
            in[n++] = (unsigned char)c;
    }
    zs.next_in = in;
    zs.avail_in = n;
}

// The next input byte, or -1 at the end of the input.
static int nextbyte()
{
    if (zs.avail_in == 0)
        fill();
    if (zs.avail_in == 0)
        return -1;
    zs.avail_in--;
    return *zs.next_in++;
}

static int fail(int code)
{
    state = failed;
    failcode = code;
    lasterr = code;
    return -1;
}

// The header's bytes run through a CRC of their own for the optional FHCRC.
static uint32_t hcrc;

static int hbyte()
{
    int c = nextbyte();
    if (c >= 0) {
        unsigned char b = (unsigned char)c;
        hcrc = crc32(hcrc, &b, 1);
    }
    return c;
}

// 0, or the error code of a bad header.
static int header()
{
    enum { ftext = 1, fhcrc = 2, fextra = 4, fname = 8, fcomment = 16 };
    hcrc = crc32(0, Z_NULL, 0);
    int b[10];
    for (int i = 0; i < 10; i++)
        if ((b[i] = hbyte()) < 0)
            return zpkeheader;
    if (b[0] != 0x1F || b[1] != 0x8B)
        return zpkemagic;
    if (b[2] != 8 || (b[3] & 0xE0))
        return zpkereserved;
    int flg = b[3];
    if (flg & fextra) {
        int lo = hbyte(), hi = hbyte();
        if (lo < 0 || hi < 0)
            return zpkeheader;
        for (int n = lo | hi << 8; n > 0; n--)
            if (hbyte() < 0)
                return zpkeheader;
    }
    static const int texts[2] = {fname, fcomment};     // zero-ended
    for (int f : texts) {
        if (!(flg & f))
            continue;
        int c;
        while ((c = hbyte()) > 0)
            ;
        if (c < 0)
            return zpkeheader;
    }
    if (flg & fhcrc) {
        unsigned want = hcrc & 0xFFFF;
        int lo = nextbyte(), hi = nextbyte();
        if (lo < 0 || hi < 0)
            return zpkeheader;
        if ((unsigned)(lo | hi << 8) != want)
            return zpkecrc;
    }
    return 0;
}

// Checks the CRC and ISIZE after the deflate data: 0 or the error code.
static int trailer()
{
    uint32_t v[2] = {0, 0};
    for (int i = 0; i < 8; i++) {
        int c = nextbyte();
        if (c < 0)
            return zpkedata;
        v[i / 4] |= (uint32_t)c << (8 * (i % 4));
    }
    if (v[0] != crc)
        return zpkecrc;
    if (v[1] != usize)
        return zpkesize;
    return 0;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

int WINAPI ZpkUnzAlloc(void)
{
    if (held)
        return 0;
    return take() ? 0 : 1;
}

void WINAPI ZpkUnzFree(void)
{
    release();
}

int WINAPI ZpkUnzOpen(zpkgetbyte cb, int format)
{
    state = closed;
    get = 0;
    if (format != 2) {
        lasterr = zpkereserved;
        return zpkereserved;
    }
    if (!cb) {
        lasterr = zpkeinternal;
        return zpkeinternal;
    }
    if (held && inflateReset(&zs) != Z_OK)
        release();
    if (!held && !take()) {
        lasterr = zpkenomem;
        return zpkenomem;
    }
    get = cb;
    eof = 0;
    zs.next_in = in;
    zs.avail_in = 0;
    crc = crc32(0, Z_NULL, 0);
    usize = 0;
    int r = header();
    if (r) {
        get = 0;
        lasterr = r;
        return r;
    }
    state = reading;
    return 0;
}

int WINAPI ZpkUnzRead(void* data, int n)
{
    // After Free a member may still be open, but the memory is gone.
    if (state == closed || (state == reading && !held)) {
        lasterr = zpkeinit;
        return -1;
    }
    if (n < 0 || (n > 0 && !data)) {
        lasterr = zpkeinternal;
        return -1;
    }
    if (state == failed)
        return -1;
    if (state == ended || n == 0)
        return 0;
    zs.next_out = (Bytef*)data;
    zs.avail_out = (uInt)n;
    int r;
    for (;;) {
        if (zs.avail_in == 0)
            fill();
        r = inflate(&zs, Z_NO_FLUSH);
        if (r == Z_STREAM_END || (r == Z_OK && zs.avail_out == 0))
            break;
        if (r == Z_OK)
            continue;
        // No progress with the input at its end: the member was cut short.
        return fail(r == Z_MEM_ERROR ? zpkenomem : zpkedata);
    }
    unsigned got = (unsigned)n - zs.avail_out;
    crc = crc32(crc, (const Bytef*)data, got);
    usize += got;
    if (r == Z_STREAM_END) {
        int t = trailer();
        if (t)
            return fail(t);
        state = ended;
    }
    return (int)got;
}

int WINAPI ZpkUnzClose(void)
{
    int r;
    if (state == closed) {
        lasterr = zpkeinit;
        r = -1;
    } else if (state == ended) {
        r = 0;
    } else if (state == failed) {
        r = failcode;
    } else {
        r = zpkemore;           // closed before the member's end
        lasterr = r;
    }
    state = closed;
    get = 0;
    release();
    return r;
}

int WINAPI ZpkGetError(void)
{
    return lasterr;
}

}
