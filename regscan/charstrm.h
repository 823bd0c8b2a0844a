// The input of the registry-file parser: its bytes as characters numbered
// from 1, with CR LF read as one CR and NUL past the end.
#pragma once

#include <stddef.h>
#include <vector>

class charstream {
public:
    virtual ~charstream() {}
    int cur() const { return i <= l ? p[i - 1] : 0; }  // 0 to 255; 0 at the end
    void next();                    // by one, or by two over CR LF
    int isutf16() const;            // starts with a byte-order mark of UTF-16
    // UTF-16 without a mark: a first line (up to the first line feed) of two
    // bytes or more in which every second byte is zero.
    int isutf16nomark() const;
    // Line feeds and not one carriage return anywhere: a file with Linux line ends.
    int islfonly() const;
    int isutf8() const;             // starts with the byte-order mark of UTF-8
    // The first line (up to the first CR, LF or NUL, or the end) is text.
    int firstlineis(const char* text) const;

protected:
    void over(const unsigned char* data, size_t n);

private:
    const unsigned char* p = 0;
    size_t i = 1;                   // the current character
    size_t l = 0;                   // the last character
    size_t n = 0;                   // bytes held, NUL included
};

// A character stream over bytes in memory; the caller keeps them alive.
class cstrmmem : public charstream {
public:
    cstrmmem(const void* data, size_t n) { over((const unsigned char*)data, n); }
};

// A character stream over a whole file, read at open.
class cstrmfile : public charstream {
public:
    int open(const char* path);     // 1, or 0 when it cannot be opened or read
private:
    std::vector<unsigned char> f;
};
