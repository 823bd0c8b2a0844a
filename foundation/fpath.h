// Path objects: every file path in the system is passed as one of these.
#pragma once

#include "dstring.h"

enum { maxpath = 260 };   // buffer size of a path: at most 259 characters

// A read-only path.
class abspath {
public:
    virtual ~abspath() {}
    virtual const char* get() const = 0;
};

// A path that can be set; set answers 1 when stored, 0 when refused.
class varpath : public abspath {
public:
    virtual int set(const char* text) = 0;
};

// A path with a buffer of its own; texts of 260 characters or more are refused.
class stcpath : public varpath {
public:
    stcpath() { buf[0] = 0; }
    explicit stcpath(const char* text) { buf[0] = 0; set(text); }
    const char* get() const override { return buf; }
    int set(const char* text) override;
private:
    char buf[maxpath];
};

// A path over a writable buffer of its owner; texts that do not fit are refused.
class borpath : public varpath {
public:
    borpath(char* buffer, int size) : buf(buffer), cap(size) {}
    const char* get() const override { return buf; }
    int set(const char* text) override;
private:
    char* buf;
    int cap;
};

// A path over a dstring; set fails only when memory runs out.
class dynpath : public varpath {
public:
    dynpath() {}
    explicit dynpath(const char* text) { str.set(text); }
    const char* get() const override { return str.text(); }
    int set(const char* text) override { return str.set(text); }
    dstring& text() { return str; }
    const dstring& text() const { return str; }
private:
    dstring str;
};

// A path over a constant text, made on the spot where an abspath is wanted.
class conpath : public abspath {
public:
    explicit conpath(const char* text) : txt(text ? text : "") {}
    const char* get() const override { return txt; }
private:
    const char* txt;
};

// Copy text into a buffer of size bytes; 0 (buffer untouched) when it does not fit.
int copybounded(char* buffer, int size, const char* text);
