// The field kinds of field tables: each adapter reads and writes one member.
#pragma once

#include "bstrm.h"

class dstring;
class filetime;

// int: an integer (4 bytes, or 2 sign-extended with short integers).
class strmsrci : public strmsrc {
public:
    int* m = 0;
    strmsrci& bind(int& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// unsigned: an integer (4 bytes, or 2 zero-extended with short integers).
class strmsrcu : public strmsrc {
public:
    unsigned* m = 0;
    strmsrcu& bind(unsigned& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A 32-bit value (colours, flags): always 4 raw bytes.
class strmsrcd : public strmsrc {
public:
    uint32_t* m = 0;
    strmsrcd& bind(uint32_t& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A second 4-byte raw value, for signed members.
class strmsrcl : public strmsrc {
public:
    int32_t* m = 0;
    strmsrcl& bind(int32_t& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A 16-bit raw value: 2 raw bytes.
class strmsrcw : public strmsrc {
public:
    uint16_t* m = 0;
    strmsrcw& bind(uint16_t& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A dstring: a string.
class strmsrcx : public strmsrc {
public:
    dstring* m = 0;
    strmsrcx& bind(dstring& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A char buffer of size bytes: a string; a stored text that does not fit fails.
class strmsrcs : public strmsrc {
public:
    char* m = 0;
    int size = 0;
    strmsrcs& bind(char* buffer, int n) { m = buffer; size = n; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A path object: a string, read through its set and written from its get.
class strmsrcp : public strmsrc {
public:
    varpath* m = 0;
    strmsrcp& bind(varpath& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A nested record: whatever it reads and writes, with no framing.
class strmsrcc : public strmsrc {
public:
    strmsrc* m = 0;
    strmsrcc& bind(strmsrc& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};

// A file time stamp: six integers.
class strmsrct : public strmsrc {
public:
    filetime* m = 0;
    strmsrct& bind(filetime& v) { m = &v; return *this; }
    int read(ibstrm* s) override;
    int write(obstrm* s) override;
};
