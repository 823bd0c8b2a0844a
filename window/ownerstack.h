// The stack of owner windows: its top owns every dialog and message box
// opened without an explicit owner.
#pragma once

#include "wndobj.h"

class ownerstack : public abswndobj {
public:
    enum { maxitems = 20 };
    HWND hwnd() const override { return count ? items[count - 1] : 0; }
    void push(HWND h);          // ignored when 20 are stacked
    void pop();                 // nothing on an empty stack
    int depth() const { return count; }

private:
    int count = 0;
    HWND items[maxitems] = {};
};

extern ownerstack appowners;
