// The two libraries as the builder binds them: loaded by name from the
// program's folder, every export looked up with GetProcAddress. Plus the
// callbacks and inputs the tests share.
#pragma once

#include <stdint.h>
#include <vector>

#include "zpack.h"
#include "zunpack.h"

typedef std::vector<unsigned char> bytes;

struct zpklib {
    HMODULE zip = 0, unz = 0;
    zpkzipalloc_t alloc = 0;
    zpkzipcreate_t create = 0;
    zpkzipwrite_t write = 0;
    zpkzipfree_t free = 0;
    zpkzipclose_t close = 0;
    zpkgeterror_t error = 0;
    zpkunzopen_t uopen = 0;
    zpkunzread_t uread = 0;
    zpkunzclose_t uclose = 0;
    zpkunzalloc_t ualloc = 0;
    zpkunzfree_t ufree = 0;
    zpkgeterror_t uerror = 0;
    int bound() const;
};

// Both libraries, loaded once for the program.
const zpklib& zpk();

// The put-byte callback keeps what it gets in sink; from the byte numbered
// failat on (counting every call) it refuses with -1.
struct capture {
    bytes got;
    long long calls = 0;
    long long failat = -1;
};
extern capture sink;
int __cdecl sinkput(int byte);
void resetsink(long long failat = -1);

// The get-byte callback serves src from the start, -1 after its end.
struct feed {
    const bytes* data = 0;
    size_t pos = 0;
};
extern feed source;
int __cdecl sourceget();

// A whole stream through zpack: the bytes its callback received. Any
// failure of Create, Write or Close is a test failure.
bytes pack(int format, int level, const bytes& data, size_t block = 65536);

// A gzip member through zunpack, read in blocks of the given size.
struct unpacked {
    int open = -1;
    int lastread = -1;  // 0 at the sound end, -1 on a failure
    int error = -1;     // ZpkGetError after the reads
    int close = -1;
    bytes data;
};
unpacked unpack(const bytes& member, int block = 4096);

// Inputs: deterministic random bytes, and text made of a small vocabulary.
bytes randombytes(size_t n, uint32_t seed = 1);
bytes textbytes(size_t n);

uint32_t le32at(const bytes& b, size_t at);
unsigned le16at(const bytes& b, size_t at);
