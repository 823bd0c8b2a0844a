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
    int64_t length() override;
    int read(void* buffer, int n) override;
    int canseek() override { return 1; }
    int seek(int64_t offset, int origin) override;
    int64_t remaining() override { return (int64_t)buf.size() - at; }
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
