// The recent-project list at the end of the File menu; its entries live only
// in the settings file, section "MRU Files" ("nofs" and keys "0", "1", ...).
#pragma once

#include <windows.h>
#include "fpath.h"

class mrulist {
public:
    void init(HWND frame, const abspath& settings, int capacity, int firstid);
    void add(const abspath& path);
    int lookup(int id, varpath* out);   // 1 when the id names an entry
    void rebuild();
    int readcount();                    // clamped to the capacity
    void writecount();
    int get(int index, varpath* out);
    void put(int index, const abspath& path);

    HMENU menu = 0;
    int fixed = 0;
    int firstid = 500;
    int capacity = 8;
    int count = 0;
    stcpath settings;
};

extern mrulist apprecent;
