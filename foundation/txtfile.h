// A line-oriented text file.
#pragma once

#include <cstdio>

class abspath;

class txtfile {
public:
    txtfile() : written(0), file(0) {}
    ~txtfile() { close(); }
    int open(const abspath& path, int forread);  // "rt" or "wt"
    int close();
    int readline(char* buffer, int size);        // one trailing "\n" removed; 0 at the end
    int writeitem(const char* text);             // "\n" before every item but the first

    int written;
    FILE* file;
};
