// zpkbench DATAFILE: 64 MB of mixed data (text, random bytes, runs) through
// zpack.dll at level 9 and through zlib called directly with the same
// parameters; prints times, sizes and ratios and checks that the deflate data
// is the same. The data is left in DATAFILE for other compressors.
#include "benchclock.h"
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <vector>
#include <zlib.h>

#include "zpack.h"

typedef std::vector<unsigned char> bytes;

// Builds 64 chunks of 1 MB, cycling through three kinds of data. The generator starts from a fixed
// number, so each run of the program compresses the same bytes and results can be compared.
static bytes mixed()
{
    const size_t total = 64u << 20, chunk = 1u << 20;
    static const char* words[] = {"install", "the", "files", "into", "folder", "with",
        "setup", "and", "record", "each", "step", "disk", "package", "entry", "of", "a"};
    bytes b;
    b.reserve(total);
    uint32_t x = 12345;
    // Three shifts and exclusive ors step the 32-bit state. A state of 0 would stay 0 for good, so
    // the seed must not be 0.
    auto next = [&x]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    for (size_t c = 0; b.size() < total; c++) {
        size_t end = b.size() + chunk;
        switch (c % 3) {
        case 0:     // text of a small vocabulary, in lines
            while (b.size() < end) {
                const char* w = words[next() % 16];
                b.insert(b.end(), w, w + strlen(w));
                // A remainder of 0 out of 9 ends the line, so lines average about nine words.
                b.push_back(next() % 9 ? ' ' : '\n');
            }
            break;
        case 1:     // random bytes
            while (b.size() < end)
                b.push_back((unsigned char)(next() >> 24));
            break;
        default:    // runs of one byte, 1 to 300 long
            while (b.size() < end)
                b.insert(b.end(), 1 + next() % 300, (unsigned char)(next() >> 24));
        }
        // The last word or run can go past the chunk's end, a run by up to 299 bytes; the surplus
        // is cut so that each chunk is exactly 1 MB.
        b.resize(end);
    }
    return b;
}

// The callback receives nothing but the byte, so the buffer and its fill count have to be static.
static bytes sink;
static size_t sinklen;

static int __cdecl putbyte(int byte)
{
    // A full buffer is reported as -1 instead of growing, so no allocation happens within the
    // measured time.
    if (sinklen == sink.size())
        return -1;
    sink[sinklen++] = (unsigned char)byte;
    return byte;
}

static int zpackrun(HMODULE lib, const bytes& in)
{
    auto create = (zpkzipcreate_t)(void*)GetProcAddress(lib, "ZpkZipCreate");
    auto write = (zpkzipwrite_t)(void*)GetProcAddress(lib, "ZpkZipWrite");
    auto close = (zpkzipclose_t)(void*)GetProcAddress(lib, "ZpkZipClose");
    if (!create || !write || !close)
        return -1;
    // Each round writes from the start of the buffer again, so what main compares is the last
    // round's output.
    sinklen = 0;
    if (create(putbyte, zpkgzip, 9) != 0)
        return -1;
    const size_t block = 65536;
    for (size_t at = 0; at < in.size(); at += block) {
        int n = (int)(in.size() - at < block ? in.size() - at : block);
        if (write(in.data() + at, n) != n)
            return -1;
    }
    // The value of close is passed on: main takes a negative one as failure and otherwise as the
    // size of the gzip output.
    return close();
}

static bytes zlibrun(const bytes& in)
{
    z_stream s;
    memset(&s, 0, sizeof s);
    bytes out;
    if (deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    // deflateBound gives the worst case for this input, so one call with Z_FINISH can complete the
    // stream. If it does not, the result is empty.
    out.resize(deflateBound(&s, (uLong)in.size()));
    s.next_in = (Bytef*)in.data();
    s.avail_in = (uInt)in.size();
    s.next_out = out.data();
    s.avail_out = (uInt)out.size();
    int r = deflate(&s, Z_FINISH);
    out.resize(r == Z_STREAM_END ? s.total_out : 0);
    deflateEnd(&s);
    return out;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: zpkbench DATAFILE\n");
        return 2;
    }
    HMODULE lib = LoadLibraryA("zpack.dll");
    if (!lib) {
        fprintf(stderr, "Unable to load the zip DLL\n");
        return 1;
    }
    const bytes in = mixed();
    FILE* f = fopen(argv[1], "wb");
    if (!f || fwrite(in.data(), 1, in.size(), f) != in.size() || fclose(f) != 0) {
        fprintf(stderr, "Unable to write to %s\n", argv[1]);
        return 1;
    }
    sink.resize(in.size() + in.size() / 100 + 1024);

    // Best of two runs each, taken in turn, against a busy machine's noise.
    double tzlib = 1e30, tzpack = 1e30;
    bytes ref;
    int size = -1;
    for (int round = 0; round < 2; round++) {
        double t = seconds();
        ref = zlibrun(in);
        t = seconds() - t;
        if (t < tzlib)
            tzlib = t;
        t = seconds();
        size = zpackrun(lib, in);
        t = seconds() - t;
        if (t < tzpack)
            tzpack = t;
    }
    double mb = (double)in.size() / (1 << 20);
    printf("input           %zu bytes (text, random bytes and runs, 1 MB each in turn)\n", in.size());
    printf("zlib directly   %7.3f s  %6.1f MB/s  %10zu bytes deflate  ratio %.4f\n",
        tzlib, mb / tzlib, ref.size(), (double)ref.size() / in.size());
    if (size < 0) {
        printf("zpack.dll       failed\n");
        return 1;
    }
    printf("zpack.dll       %7.3f s  %6.1f MB/s  %10d bytes gzip     ratio %.4f\n",
        tzpack, mb / tzpack, size, (double)size / in.size());
    double cost = tzpack / tzlib;
    printf("zpack/zlib      %.3fx the time (goal: at most 1.3x)%s\n", cost,
        cost <= 1.3 ? "" : "  OVER THE GOAL");
    int same = (size_t)size == sinklen && sinklen >= 18 && sinklen - 18 == ref.size() &&
        memcmp(sink.data() + 10, ref.data(), ref.size()) == 0;
    printf("deflate data    %s\n", same ? "identical to zlib's" : "DIFFERS from zlib's");
    FreeLibrary(lib);
    return same ? 0 : 1;
}
