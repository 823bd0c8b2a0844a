// Value collectors for editing several records at once: each remembers the
// first value it is given, counts the values and flags when a later one
// differs from the first.
#pragma once

#include "dstring.h"

class abspath;

class collector {
public:
    int count() const { return n; }
    int differs() const { return mixed; }
protected:
    void note(int same);    // one more value, the first when count is 0
    int n = 0;
    int mixed = 0;
};

class collecti : public collector {
public:
    void add(int v);
    int value() const { return first; }
private:
    int first = 0;
};

// Texts: add answers 0 (nothing counted) when the first text cannot be kept.
class collecttext : public collector {
public:
    const char* value() const { return first.text(); }
protected:
    explicit collecttext(int nocase) : ignorecase(nocase) {}
    int addtext(const char* text);
private:
    dstring first;
    int ignorecase;
};

// A dstring; case counts.
class collectx : public collecttext {
public:
    collectx() : collecttext(0) {}
    int add(const dstring& s) { return addtext(s.text()); }
};

// A char buffer; case counts.
class collects : public collecttext {
public:
    collects() : collecttext(0) {}
    int add(const char* buffer) { return addtext(buffer); }
};

// The text of a path, compared ignoring case as file names are.
class collectp : public collecttext {
public:
    collectp() : collecttext(1) {}
    int add(const abspath& p);
};
