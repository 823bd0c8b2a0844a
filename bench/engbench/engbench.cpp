// engbench DATAFILE WORKDIR: the engine's compressed copy of DATAFILE
// (file source, zpack.dll, byte callback, output stream, message pump)
// against zlib level 9 called directly on the same file in this process,
// with the pump throttled (as shipped) and consulted at every 129th byte
// without a throttle. Also what one clock read and one empty pump cost.
#include "../benchclock.h"
#include "installr.h"
#include "zbind.h"

#include <stdint.h>
#include <stdio.h>
#include <string>
#include <vector>
#include <zlib.h>

// zlib's raw deflate at level 9 into a gzip member, file to file, in blocks.
static int64_t zlibcopy(const char* from, const char* to)
{
    FILE* in = fopen(from, "rb");
    FILE* out = fopen(to, "wb");
    if (!in || !out)
        return -1;
    static const unsigned char head[10] = { 0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 0 };
    fwrite(head, 1, sizeof head, out);
    z_stream z = {};
    // The negative window size asks for raw deflate without a wrapper, which is why the gzip head
    // and tail are written by hand.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> ib(65536), ob(65536);
    uLong crc = crc32(0, 0, 0);
    int64_t total = 10, size = 0;
    for (;;) {
        size_t n = fread(ib.data(), 1, ib.size(), in);
        crc = crc32(crc, ib.data(), (uInt)n);
        size += n;
        z.next_in = ib.data();
        z.avail_in = (uInt)n;
        // The end of the file shows as an empty read, which switches deflate to finishing. An
        // empty block leaves the checksum as it was.
        int flush = n ? Z_NO_FLUSH : Z_FINISH;
        int r;
        // A full output buffer means deflate may hold more, so it is called again with the same
        // input. Space left over means this block is done.
        do {
            z.next_out = ob.data();
            z.avail_out = (uInt)ob.size();
            r = deflate(&z, flush);
            size_t got = ob.size() - z.avail_out;
            fwrite(ob.data(), 1, got, out);
            total += got;
        } while (z.avail_out == 0);
        if (!n || r == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    unsigned char tail[8];
    // Checksum and length go out lowest byte first, the length cut to 32 bits: 0x012345 is written
    // as 45 23 01 00.
    for (int i = 0; i < 4; i++) {
        tail[i] = (unsigned char)(crc >> (8 * i));
        tail[4 + i] = (unsigned char)(size >> (8 * i));
    }
    fwrite(tail, 1, 8, out);
    fclose(in);
    fclose(out);
    // total began at 10 for the head and has counted the deflate data; the 8 bytes of the tail are
    // added here.
    return total + 8;
}

static int64_t sizeof_(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a))
        return -1;
    return (int64_t)a.nFileSizeHigh << 32 | a.nFileSizeLow;
}

// Counts the engine's consultations of the message pump; main hands the function over as a watch
// and reads the total after each copy.
static int64_t consults = 0;
static void countconsult() { consults++; }

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: engbench DATAFILE WORKDIR\n");
        return 2;
    }
    std::string data = argv[1], dir = argv[2];
    std::string zout = dir + "\\zlib.gz", eout = dir + "\\engine.gz", uout = dir + "\\nothrottle.gz";
    double mb = (double)sizeof_(data.c_str()) / 1048576.0;

    // What the throttle's clock read and an empty pump cost here.
    const int reads = 2000000, peeks = 20000;
    double t0 = seconds();
    ULONGLONG sum = 0;
    for (int i = 0; i < reads; i++)
        sum += GetTickCount64();
    double t1 = seconds();
    MSG m;
    for (int i = 0; i < peeks; i++)
        PeekMessageA(&m, 0, 0, 0, PM_REMOVE);
    double t2 = seconds();
    printf("GetTickCount64   %8.1f ns a read (%llu)\n", (t1 - t0) / reads * 1e9,
           (unsigned long long)(sum & 1));
    printf("empty PeekMessage %7.1f us a call\n", (t2 - t1) / peeks * 1e6);

    double a = seconds();
    int64_t zsize = zlibcopy(data.c_str(), zout.c_str());
    double b = seconds();
    installr eng;
    eng.quiet = 1;
    setconsultwatch(countconsult);
    int ok1 = eng.compresscopy(data.c_str(), eout.c_str());
    double c = seconds();
    int64_t throttled = consults;
    consults = 0;
    setpumpgap(0);
    int ok2 = eng.compresscopy(data.c_str(), uout.c_str());
    double d = seconds();
    setpumpgap(10);
    setconsultwatch(0);
    if (zsize < 0 || !ok1 || !ok2) {
        fprintf(stderr, "a compression failed\n");
        return 1;
    }
    double tz = b - a, te = c - b, tu = d - c;
    printf("zlib level 9 direct          %7.3f s  %6.1f MB/s  %10lld bytes\n", tz, mb / tz,
           (long long)zsize);
    printf("engine compress-copy         %7.3f s  %6.1f MB/s  %10lld bytes  %lld consults\n",
           te, mb / te, (long long)sizeof_(eout.c_str()), (long long)throttled);
    printf("engine, pump not throttled   %7.3f s  %6.1f MB/s  %10lld bytes  %lld consults\n",
           tu, mb / tu, (long long)sizeof_(uout.c_str()), (long long)consults);
    printf("ratio engine / zlib          %7.3f (goal at most 1.3)\n", te / tz);
    printf("ratio unthrottled / zlib     %7.3f\n", tu / tz);
    DeleteFileA(zout.c_str());
    DeleteFileA(eout.c_str());
    DeleteFileA(uout.c_str());
    return te / tz <= 1.3 ? 0 : 1;
}
