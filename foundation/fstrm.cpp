/*
 * Reads and writes binary values on a C FILE, putting integers together byte by byte, lowest
 * first, so the stored form does not depend on the machine. Strings are built on the byte and long
 * calls, and paths on strings. A failed transfer in the typed calls answers 0 and leaves a code in
 * error, while read, write and seek only hand back their result. Opening again does not reset
 * error.
 */
#include "fstrm.h"
#include "fileclose.h"
#include "dstring.h"
#include "fpath.h"

#include <limits.h>
#include <new>
#include <string.h>

// fstrm::readkey and fstrm::writekey live with the registry key paths.

enum { longlen = 255, piece = 2048, smallstr = 65536 };

fstrm::fstrm(int* ok, const abspath& path, const char* mode) : file(0), error(0)
{
    int r = open(path, mode);
    if (ok)
        *ok = r;
}

int fstrm::open(const abspath& path, const char* mode)
{
    // An earlier file is closed first; if its last bytes are lost, that shows only in error, as
    // the result is dropped here.
    close();
    file = mode ? fopen(path.get(), mode) : 0;
    return file != 0;
}

int fstrm::close()
{
    int ok = flushclose(file);
    if (!ok)
        error = short_io;
    return ok;
}

int fstrm::eof()
{
    // No file counts as the end, so a loop that reads until eof stops.
    return file ? feof(file) != 0 : 1;
}

int fstrm::seek(long offset, int origin)
{
    return file ? fseek(file, offset, origin) : -1;
}

int fstrm::read(void* buffer, int n)
{
    if (!file || n <= 0)
        return 0;
    return (int)fread(buffer, 1, (size_t)n, file);
}

int fstrm::write(const void* buffer, int n)
{
    if (!file || n <= 0)
        return 0;
    return (int)fwrite(buffer, 1, (size_t)n, file);
}

// The bytes between the position and the end of the file, or -1 when the
// file cannot tell.
static long long remaining(FILE* f)
{
    // Measures by moving to the end and back, in 64 bits so that files over 2 GB work. A position
    // beyond the end also answers -1.
    long long at = _ftelli64(f);
    if (at < 0 || _fseeki64(f, 0, SEEK_END) != 0)
        return -1;
    long long end = _ftelli64(f);
    if (_fseeki64(f, at, SEEK_SET) != 0 || end < at)
        return -1;
    return end - at;
}

int fstrm::readbyte(uint8_t* b)
{
    // c stays an int so that a stored byte 255 differs from EOF.
    int c = file ? fgetc(file) : EOF;
    if (c == EOF) {
        error = short_io;
        return 0;
    }
    *b = (uint8_t)c;
    return 1;
}

int fstrm::writebyte(uint8_t b)
{
    if (!file || fputc(b, file) == EOF) {
        error = short_io;
        return 0;
    }
    return 1;
}

int fstrm::readlong(int32_t* v)
{
    // The bytes 01 02 00 00 give 1 + 2 * 256 = 513. A short read leaves *v alone.
    unsigned char b[4];
    if (read(b, 4) != 4) {
        error = short_io;
        return 0;
    }
    *v = (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
    return 1;
}

int fstrm::readint(int* v)
{
    int32_t d;
    if (!readlong(&d))
        return 0;
    *v = d;
    return 1;
}

int fstrm::writelong(int32_t v)
{
    // Shifting the unsigned copy is well defined for negative numbers too; -1 is stored as four
    // bytes of 255.
    uint32_t u = (uint32_t)v;
    unsigned char b[4] = { (unsigned char)u, (unsigned char)(u >> 8),
                           (unsigned char)(u >> 16), (unsigned char)(u >> 24) };
    if (write(b, 4) != 4) {
        error = short_io;
        return 0;
    }
    return 1;
}

int fstrm::writeint(int v)
{
    return writelong(v);
}

int fstrm::readstr(dstring* s)
{
    uint8_t b;
    if (!s || !readbyte(&b))
        return 0;
    long long n = b;
    if (b == longlen) {
        int32_t d;
        if (!readlong(&d))
            return 0;
        n = d;
    }
    // A stored length is only believed as far as the file holds bytes: a
    // damaged or negative one must not ask for gigabytes. Short texts need
    // no look at the file's end; their read simply comes up short.
    if (n < 0 || n > INT_MAX || (n > smallstr && n > remaining(file))) {
        error = short_io;
        return 0;
    }
    if (n == 0)
        return s->clear() ? 1 : (error = refused, 0);
    char* block = new (std::nothrow) char[(size_t)n + 1];
    if (!block) {
        error = refused;
        return 0;
    }
    // Reading into a block of its own leaves s as it was when the file runs short.
    if (read(block, (int)n) != (int)n) {
        delete[] block;
        error = short_io;
        return 0;
    }
    block[n] = 0;
    // The block passes to s here, so only the failure path above deletes it.
    s->adopt(block);
    return 1;
}

int fstrm::readpath(varpath* p)
{
    dstring t;
    if (!p || !readstr(&t))
        return 0;
    if (!p->set(t.text())) {
        error = refused;
        return 0;
    }
    return 1;
}

int fstrm::writestr(const char* text)
{
    if (!text)
        text = "";
    size_t len = strlen(text);
    if (len > INT_MAX) {
        error = short_io;
        return 0;
    }
    int n = (int)len;
    // 254 is the longest length in one byte: 300 is written as 255, then 44 1 0 0, and 255 itself
    // also takes the long form. The text follows only when its length was written.
    int ok = n < longlen ? writebyte((uint8_t)n) : writebyte(longlen) && writelong(n);
    if (ok && n > 0 && write(text, n) != n)
        ok = 0;
    if (!ok)
        error = short_io;
    return ok;
}

int fstrm::writedstr(const dstring& s)
{
    return writestr(s.text());
}

int fstrm::writepath(const abspath& p)
{
    return writestr(p.get());
}

int fstrm::readblock(void* buffer, int n)
{
    unsigned char* p = (unsigned char*)buffer;
    if (n < 0)
        return 0;
    // 5000 bytes go as 2048, 2048 and 904. When a piece fails, the earlier ones are already in the
    // buffer; n = 0 succeeds without reading.
    while (n > 0) {
        int k = n < piece ? n : piece;
        if (read(p, k) != k) {
            error = short_io;
            return 0;
        }
        p += k;
        n -= k;
    }
    return 1;
}
