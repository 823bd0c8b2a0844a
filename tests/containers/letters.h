// Lists of lettered items for the list tests.
#pragma once

#include <gtest/gtest.h>
#include "sllist.h"

#include <string>

namespace lt {

// Items are polymorphic and their link is not at the start, as in the
// event list: converting between node and item must honour both.
struct shape {
    virtual ~shape() { live--; }
    virtual char name() const = 0;
    int weight = 0;
    slnode link;
    static inline int live = 0;
};

struct square : shape {
    explicit square(char c) : n(c) { live++; }
    char name() const override { return n; }
    char n;
};

typedef sl<shape> shapes;

inline void fill(shapes& l, const char* names)
{
    for (const char* p = names; *p; p++)
        l.append(new square(*p));
}

inline std::string names(const shapes& l)
{
    std::string s;
    int n = 0;
    for (shape* it = l.first(); it; it = shapes::next(it), n++)
        s += it->name();
    EXPECT_EQ(l.count(), n) << "count differs from the linked nodes";
    return s;
}

}
