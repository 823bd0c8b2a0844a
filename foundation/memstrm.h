// In-memory streams, for tests and for records kept in memory.
#pragma once

#include "bstrm.h"
#include <vector>

// Reads a copy of a byte block.
class ibsmem : public ibstrm {
public:
    ibsmem(const void* data, int n);
    int getc() override;
    int open() override;
    int close() override;
    int eof() override;
    int valid() override;
    long length() override;
    int read(void* buffer, int n) override;
    int canseek() override { return 1; }
    int seek(long offset, int origin) override;
    long remaining() override { return (long)buf.size() - at; }
    int pos() const { return at; }
private:
    std::vector<unsigned char> buf;
    int at;
    int ateof;
    int isopen;
};

// Collects what is written; with a limit, fails every byte past it.
class obsmem : public obstrm {
public:
    explicit obsmem(int limit = -1);
    int putc(int byte) override;
    int open() override;
    int close() override;
    int valid() override;
    int write(const void* buffer, int n) override;
    const unsigned char* data() const { return buf.data(); }
    int size() const { return (int)buf.size(); }
    const std::vector<unsigned char>& bytes() const { return buf; }
private:
    std::vector<unsigned char> buf;
    int limit;
    int isopen;
};
