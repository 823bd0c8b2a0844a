#include "bstrm.h"
#include "dstring.h"
#include "fpath.h"

#include <new>
#include <string.h>

// The string encoding: a length byte, 255 announcing a 2-byte length.
enum { longlen = 255, maxstr = maxstrlen, piece = 2048 };

int ibstrm::read(void* buffer, int n)
{
    unsigned char* p = (unsigned char*)buffer;
    int got = 0;
    while (got < n) {
        int c = getc();
        if (c < 0)
            break;
        p[got++] = (unsigned char)c;
    }
    return got;
}

int ibstrm::readraw(void* buffer, int n)
{
    if (n < 0)
        return 0;
    // Zero bytes succeed even at the end of the input. After a short read the bytes that did come
    // are used up and already in the buffer.
    return n == 0 || read(buffer, n) == n;
}

int ibstrm::read1(uint8_t* v)
{
    return readraw(v, 1);
}

int ibstrm::read2(uint16_t* v)
{
    // The bytes 34 12 give 0x1234. The target is assigned only once both have come, so a failed
    // read leaves it alone.
    unsigned char b[2];
    if (!readraw(b, 2))
        return 0;
    *v = (uint16_t)(b[0] | b[1] << 8);
    return 1;
}

int ibstrm::read4(uint32_t* v)
{
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more would
    // run into the sign bit of an int.
    unsigned char b[4];
    if (!readraw(b, 4))
        return 0;
    *v = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    return 1;
}

// An integer of the stream's width: 2 bytes (sign- or zero-extended) in
// short-integer streams, else 4.
static int readinteger(ibstrm* s, uint32_t* v, int sign)
{
    if (!s->shortint)
        return s->read4(v);
    // Stored bytes FF FF come back as -1 through readint and as 65535 through readunsigned.
    uint16_t w;
    if (!s->read2(&w))
        return 0;
    *v = sign ? (uint32_t)(int32_t)(int16_t)w : w;
    return 1;
}

int ibstrm::readint(int* v)
{
    uint32_t d;
    if (!readinteger(this, &d, 1))
        return 0;
    *v = (int32_t)d;
    return 1;
}

int ibstrm::readunsigned(unsigned* v)
{
    uint32_t d;
    if (!readinteger(this, &d, 0))
        return 0;
    *v = d;
    return 1;
}

// The length of the next string; it can never exceed 65,535.
static int readlength(ibstrm* s, int* n)
{
    uint8_t b;
    if (!s->read1(&b))
        return 0;
    // Lengths 0 to 254 fit the one byte. 255 is taken by the marker, so a text of 255 bytes starts
    // FF FF 00 and one of 300 starts FF 2C 01.
    if (b != longlen) {
        *n = b;
        return 1;
    }
    uint16_t w;
    if (!s->read2(&w))
        return 0;
    *n = w;
    return 1;
}

// Reads n bytes into a new block with a terminator; null when they don't come.
static char* readtext(ibstrm* s, int n)
{
    char* block = new (std::nothrow) char[n + 1];
    if (!block)
        return 0;
    if (!s->readraw(block, n)) {
        delete[] block;
        return 0;
    }
    block[n] = 0;
    return block;
}

// Both string readers go through a block of their own, so that a failed
// field keeps its old text.
int ibstrm::readstr(char* buffer, int size)
{
    // size includes the terminator: a buffer of 10 takes at most 9 bytes. After a failure the
    // stream may stand inside the field, so the next field cannot be read from there.
    int n;
    if (!buffer || size <= 0 || !readlength(this, &n))
        return 0;
    // A stored text that does not fit the caller's buffer fails the field.
    if (n >= size)
        return 0;
    char* block = readtext(this, n);
    if (!block)
        return 0;
    memcpy(buffer, block, (size_t)n + 1);
    delete[] block;
    return 1;
}

int ibstrm::readdstr(dstring* s)
{
    int n;
    if (!s || !readlength(this, &n))
        return 0;
    if (n == 0)
        return s->clear();
    char* block = readtext(this, n);
    if (!block)
        return 0;
    // The string owns the block from here on, so it is not deleted. adopt answers the length, not
    // success, and is therefore not returned.
    s->adopt(block);
    return 1;
}

int ibstrm::readpath(varpath* p)
{
    // The text goes to a temporary first, so the path is touched only when the whole field has
    // come.
    dstring t;
    if (!p || !readdstr(&t))
        return 0;
    return p->set(t.text()) ? 1 : 0;
}

int ibstrm::readobj(strmsrc* r)
{
    return r ? r->read(this) : 0;
}

int ibstrm::readblock(void* buffer, int n)
{
    unsigned char* p = (unsigned char*)buffer;
    if (n < 0)
        return 0;
    // A block of 5000 bytes is read as 2048, 2048 and 904.
    while (n > 0) {
        int k = n < piece ? n : piece;
        if (!readraw(p, k))
            return 0;
        p += k;
        n -= k;
    }
    return 1;
}

int ibstrm::skip(int n)
{
    unsigned char buf[piece];
    if (n < 0)
        return 0;
    // Reading and discarding works on streams that cannot seek, and it notices when the input ends
    // early.
    while (n > 0) {
        int k = n < piece ? n : piece;
        if (!readraw(buf, k))
            return 0;
        n -= k;
    }
    return 1;
}

int obstrm::write(const void* buffer, int n)
{
    const unsigned char* p = (const unsigned char*)buffer;
    int put = 0;
    while (put < n && putc(p[put]))
        put++;
    return put;
}

int obstrm::writeraw(const void* buffer, int n)
{
    if (n < 0)
        return 0;
    return n == 0 || write(buffer, n) == n;
}

int obstrm::write1(uint8_t v)
{
    return writeraw(&v, 1);
}

int obstrm::write2(uint16_t v)
{
    unsigned char b[2] = { (unsigned char)v, (unsigned char)(v >> 8) };
    return writeraw(b, 2);
}

int obstrm::write4(uint32_t v)
{
    unsigned char b[4] = { (unsigned char)v, (unsigned char)(v >> 8),
                           (unsigned char)(v >> 16), (unsigned char)(v >> 24) };
    return writeraw(b, 4);
}

int obstrm::writeint(int v)
{
    // To come back unchanged from a short-integer stream, a value must lie between -32768 and
    // 32767; only the low 16 bits are stored.
    return shortint ? write2((uint16_t)v) : write4((uint32_t)v);
}

int obstrm::writeunsigned(unsigned v)
{
    return shortint ? write2((uint16_t)v) : write4((uint32_t)v);
}

int obstrm::writestr(const char* text)
{
    // Counting stops one byte past the limit, which is enough for the other overload to refuse the
    // text. A null text is stored as an empty one, a single zero byte.
    return writestr(text, text ? (int)strnlen(text, maxstr + 1) : 0);
}

int obstrm::writestr(const char* text, int n)
{
    // A longer text has no encoding: refuse it before a byte is written,
    // rather than store a length the reader would take for another.
    if (n < 0 || n > maxstr)
        return 0;
    if (n < longlen) {
        if (!write1((uint8_t)n))
            return 0;
    } else if (!write1(longlen) || !write2((uint16_t)n)) {
        return 0;
    }
    return writeraw(text, n);
}

int obstrm::writedstr(const dstring& s)
{
    return writestr(s.text());
}

int obstrm::writepath(const abspath& p)
{
    return writestr(p.get());
}

int obstrm::writeobj(strmsrc* r)
{
    return r ? r->write(this) : 0;
}

int obstrm::writezeros(int n)
{
    static const unsigned char zeros[piece] = { 0 };
    if (n < 0)
        return 0;
    while (n > 0) {
        int k = n < piece ? n : piece;
        if (!writeraw(zeros, k))
            return 0;
        n -= k;
    }
    return 1;
}

int strmsrcfix::read(ibstrm* s)
{
    return readfields(s, fieldtable());
}

int strmsrcfix::write(obstrm* s)
{
    return writefields(s, fieldtable());
}

int readfields(ibstrm* s, strmsrc** table)
{
    // A missing table is a failure, but a table holding only its terminator succeeds with nothing
    // read.
    if (!s || !table)
        return 0;
    for (; *table; table++)
        if (!(*table)->read(s))
            return 0;
    return 1;
}

int writefields(obstrm* s, strmsrc** table)
{
    if (!s || !table)
        return 0;
    for (; *table; table++)
        if (!(*table)->write(s))
            return 0;
    return 1;
}
