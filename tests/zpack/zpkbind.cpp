/*
 * Loads the two DLLs on the first zpk() call and wraps them for the tests: pack() runs the
 * compressor into the global sink, unpack() feeds the decompressor from the global source. The
 * callbacks get no context argument, so these globals carry the data, and each run starts by
 * resetting its own. Neither helper looks at bound(), so a caller must have checked it first.
 */
#include "zpkbind.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string.h>

template <class F>
static void bind(HMODULE h, F& f, const char* name)
{
    f = h ? (F)(void*)GetProcAddress(h, name) : 0;
}

int zpklib::bound() const
{
    return alloc && create && write && free && close && error &&
        uopen && uread && uclose && ualloc && ufree && uerror;
}

const zpklib& zpk()
{
    static zpklib l;
    static int done;
    if (!done) {
        // Set before loading, so a failed load is not tried again; its fields stay 0 and bound()
        // answers 0.
        done = 1;
        l.zip = LoadLibraryA("zpack.dll");
        l.unz = LoadLibraryA("zunpack.dll");
        bind(l.zip, l.alloc, "ZpkZipAlloc");
        bind(l.zip, l.create, "ZpkZipCreate");
        bind(l.zip, l.write, "ZpkZipWrite");
        bind(l.zip, l.free, "ZpkZipFree");
        bind(l.zip, l.close, "ZpkZipClose");
        bind(l.zip, l.error, "ZpkGetError");
        bind(l.unz, l.uopen, "ZpkUnzOpen");
        bind(l.unz, l.uread, "ZpkUnzRead");
        bind(l.unz, l.uclose, "ZpkUnzClose");
        bind(l.unz, l.ualloc, "ZpkUnzAlloc");
        bind(l.unz, l.ufree, "ZpkUnzFree");
        bind(l.unz, l.uerror, "ZpkGetError");
    }
    return l;
}

capture sink;

int __cdecl sinkput(int byte)
{
    // With failat 2, calls 0 and 1 are kept and the third gets -1. Refused calls count too, so it
    // goes on refusing until resetsink().
    if (sink.failat >= 0 && sink.calls >= sink.failat) {
        sink.calls++;
        return -1;
    }
    sink.calls++;
    sink.got.push_back((unsigned char)byte);
    return byte;
}

void resetsink(long long failat)
{
    sink.got.clear();
    sink.calls = 0;
    sink.failat = failat;
}

feed source;

int __cdecl sourceget()
{
    if (!source.data || source.pos >= source.data->size())
        return -1;
    // Bytes come out as 0 to 255, so 0xFF is 255 and can't be taken for the -1 at the end.
    return (*source.data)[source.pos++];
}

bytes pack(int format, int level, const bytes& data, size_t block)
{
    const zpklib& z = zpk();
    resetsink();
    EXPECT_EQ(0, z.create(sinkput, format, level));
    // block must not be 0, or at never advances. 150000 bytes in blocks of 65536 go as 65536,
    // 65536 and 18928; empty data makes no write at all.
    for (size_t at = 0; at < data.size(); at += block) {
        int n = (int)std::min(block, data.size() - at);
        EXPECT_EQ(n, z.write(data.data() + at, n));
    }
    int size = z.close();
    EXPECT_EQ((int)sink.got.size(), size);
    return sink.got;
}

unpacked unpack(const bytes& member, int block)
{
    const zpklib& z = zpk();
    unpacked u;
    source.data = &member;
    source.pos = 0;
    u.open = z.uopen(sourceget, zpkgzip);
    if (u.open == 0) {
        std::vector<unsigned char> buf(block);
        while ((u.lastread = z.uread(buf.data(), block)) > 0)
            u.data.insert(u.data.end(), buf.begin(), buf.begin() + u.lastread);
        // Asked before uclose(), so it holds the code the reads left. If the open failed,
        // lastread, error and close keep their -1.
        u.error = z.uerror();
        u.close = z.uclose();
    }
    return u;
}

bytes randombytes(size_t n, uint32_t seed)
{
    bytes b(n);
    // Xorshift never leaves zero, so seed 0 is replaced and gives the same bytes as seed 1.
    uint32_t x = seed ? seed : 1;
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b[i] = (unsigned char)(x >> 24);
    }
    return b;
}

bytes textbytes(size_t n)
{
    static const char* words[] = {"the", "package", "installs", "files", "into", "a",
        "folder", "and", "records", "each", "step", "of", "setup", "disk", "entry",
        "value", "\n", "compressed", "with", "level", "nine", "."};
    const int nw = sizeof words / sizeof words[0];
    bytes b;
    b.reserve(n);
    uint32_t x = 7;
    while (b.size() < n) {
        x = x * 1103515245u + 12345u;
        // The low bits of this generator repeat quickly, so the word is picked from the high ones.
        const char* w = words[(x >> 16) % nw];
        b.insert(b.end(), w, w + strlen(w));
        b.push_back(' ');
    }
    // The last word may overshoot n; the cut makes the length exact.
    b.resize(n);
    return b;
}

uint32_t le32at(const bytes& b, size_t at)
{
    // Low byte first: 78 56 34 12 gives 0x12345678. The cast keeps a top byte of 0x80 or more out
    // of int's sign bit. The caller makes sure at + 3 is inside b.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

unsigned le16at(const bytes& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}
