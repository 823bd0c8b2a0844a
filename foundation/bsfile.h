// FILE-backed streams: the owner sets the path, opens, uses and closes.
#pragma once

#include "bstrm.h"
#include "fpath.h"

class ibsFILE : public ibstrm {
public:
    ibsFILE() : file(0) {}
    explicit ibsFILE(const char* p) : file(0) { path.set(p); }
    ~ibsFILE() override { close(); }
    int getc() override;
    int open() override;                    // fopen (path, "rb")
    int close() override;
    int eof() override;
    int valid() override;
    int64_t length() override;
    int read(void* buffer, int n) override;
    int canseek() override { return 1; }
    int seek(int64_t offset, int origin) override;
    int64_t remaining() override;

    FILE* file;
    stcpath path;
};

class obsFILE : public obstrm {
public:
    obsFILE() : file(0) {}
    explicit obsFILE(const char* p) : file(0) { path.set(p); }
    ~obsFILE() override { close(); }
    int putc(int byte) override;
    int open() override;                    // fopen (path, "wb")
    int close() override;                   // 0 when buffered bytes could not be written
    int valid() override;
    int write(const void* buffer, int n) override;

    FILE* file;
    stcpath path;
};
