// A binary stream on a C FILE: 4-byte integers; strings are a length byte
// where 255 announces a 4-byte length.
#pragma once

#include <cstdio>
#include <stdint.h>

class abspath;
class varpath;
class dstring;
class keypath;

class fstrm {
public:
    enum { ok = 0, short_io = 1, refused = 2 }; // values of error

    fstrm() : file(0), error(0) {}
    fstrm(int* ok, const abspath& path, const char* mode);
    ~fstrm() { close(); }

    int open(const abspath& path, const char* mode);
    int close();                            // 0 (error 1) when the last bytes could not be written
    int eof();
    int seek(long offset, int origin);      // fseek's own result: 0 when it moved
    int read(void* buffer, int n);
    int write(const void* buffer, int n);
    int readbyte(uint8_t* b);
    int writebyte(uint8_t b);
    int readint(int* v);
    int readlong(int32_t* v);
    int writeint(int v);
    int writelong(int32_t v);
    int readstr(dstring* s);                // error 1 for a length the file cannot hold
    int readpath(varpath* p);
    int writestr(const char* text);
    int writedstr(const dstring& s);
    int writepath(const abspath& p);
    int readblock(void* buffer, int n);
    int readkey(keypath* k);
    int writekey(const keypath& k);

    FILE* file;
    int error;
};
