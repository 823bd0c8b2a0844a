// The record file: a count, then for each value of the parsed input, and for
// each key without values of its own, one record of a registry-value event.
#pragma once

#include "regparse.h"

class obstrm;

// The builder's registry value types, as the record file stores them.
enum { regsz = 0, regexpandsz = 1, regdword = 2, regbinary = 3, regmultisz = 5, regnone = 6 };

// The value type and text a value field is written with.
void valuetext(const regkeyfield& v, int* type, std::string* text);

// Whether making the key of h makes the key of c too: the same root, and the
// same path or one below c's (c's path followed by "\").
int carries(const regkeyhead& h, const regkeyhead& c);

// The walk over the element list; the deferred operations write (or count)
// one record each. A pass answers 1, or 0 at the first operation that fails.
class outputreg {
public:
    virtual ~outputreg() {}
    int pass(const reglist& list);

protected:
    virtual int outhd(const regkeyhead& h) = 0;                         // key only
    virtual int outfd(const regkeyhead& h, const regkeyfield& v) = 0;   // a value

private:
    const regkeyhead* c = 0;
    bool isused = false;
};

// Counts the records and the bytes they take, and refuses texts the
// encoding cannot hold.
class outputregcount : public outputreg {
public:
    int64_t n = 0;
    int64_t bytes = 4;              // the count comes first
    const char* msg = 0;

protected:
    int outhd(const regkeyhead& h) override;
    int outfd(const regkeyhead& h, const regkeyfield& v) override;

private:
    int record(const std::string& kp, const std::string& name, const std::string& text);
};

// Writes the records through a binary field stream.
class outputregfile : public outputreg {
public:
    explicit outputregfile(obstrm* s) : os(s) {}
    int64_t n = 0;                  // records written

protected:
    int outhd(const regkeyhead& h) override;
    int outfd(const regkeyhead& h, const regkeyfield& v) override;

private:
    int record(int root, const std::string& kp, const std::string& name, int type,
               const std::string& text);
    obstrm* os;
};

// Writes the record file at path from a completely parsed list: 1, or 0 with
// the message in msg and no file made. A file already at path is replaced
// whole, and only once the new one is complete.
int writerecords(const char* path, const reglist& list, std::string* msg);
