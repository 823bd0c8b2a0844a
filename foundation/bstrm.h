// Binary field streams: the input and output stream bases, the interface of
// stored records and the walkers of field tables.
#pragma once

#include <cstdio>
#include <stdint.h>

class dstring;

// The longest text the string encoding holds: its length is 16 bits.
enum { maxstrlen = 65535 };
class abspath;
class varpath;
class strmsrc;

// Input stream. version is free for the owner (the project loader keeps the
// file version there); shortint nonzero stores integers in 2 bytes.
class ibstrm {
public:
    ibstrm() : version(0), shortint(0) {}
    virtual ~ibstrm() {}

    virtual int getc() = 0;                 // next byte 0-255, -1 at the end
    virtual int open() = 0;
    virtual int close() = 0;
    virtual int eof() = 0;
    virtual int valid() = 0;                // open and usable
    // Lengths and positions in bytes are 64-bit: a file may pass 2 GB.
    virtual int64_t length() = 0;           // total length in bytes, -1 when unknown
    virtual int read(void* buffer, int n);  // bytes read; base: through getc
    virtual int canseek() { return 0; }
    virtual int seek(int64_t offset, int origin) { (void)offset; (void)origin; return 0; }
    virtual int64_t remaining() { return -1; } // bytes left, -1 when it cannot tell

    int readraw(void* buffer, int n);       // 1 only when all n bytes came
    int read1(uint8_t* v);
    int read2(uint16_t* v);
    int read4(uint32_t* v);
    int readint(int* v);
    int readunsigned(unsigned* v);
    // The string readers leave their target as it was when they fail.
    int readstr(char* buffer, int size);    // fails when the text does not fit
    int readdstr(dstring* s);
    int readpath(varpath* p);
    int readobj(strmsrc* r);
    int readblock(void* buffer, int n);     // pieces of at most 2048 bytes
    int skip(int n);                        // 0 when the input ends first

    int version;
    int shortint;
};

// Output stream.
class obstrm {
public:
    obstrm() : shortint(0) {}
    virtual ~obstrm() {}

    virtual int putc(int byte) = 0;         // nonzero when written
    virtual int open() = 0;
    virtual int close() = 0;
    virtual int valid() = 0;
    virtual int write(const void* buffer, int n); // bytes written; base: through putc

    int writeraw(const void* buffer, int n);// 1 only when all n bytes were taken
    int write1(uint8_t v);
    int write2(uint16_t v);
    int write4(uint32_t v);
    int writeint(int v);
    int writeunsigned(unsigned v);
    int writestr(const char* text);         // fails for texts over 65,535 bytes
    int writestr(const char* text, int n);  // the first n bytes of text
    int writedstr(const dstring& s);
    int writepath(const abspath& p);
    int writeobj(strmsrc* r);
    int writezeros(int n);

    int shortint;
};

// Anything that can be stored: 1 for success, 0 for failure.
class strmsrc {
public:
    virtual ~strmsrc() {}
    virtual int read(ibstrm* s) = 0;
    virtual int write(obstrm* s) = 0;
};

// A record whose fields come from a table of field adapters (null-terminated).
// fieldtable points the class's static adapters at this object's members, so
// a table is valid only until it is asked for another object of the class.
class strmsrcfix : public strmsrc {
public:
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
    virtual strmsrc** fieldtable() = 0;
};

// Walk a table: 0 at the first failing field (the fields before it stay done).
int readfields(ibstrm* s, strmsrc** table);
int writefields(obstrm* s, strmsrc** table);
