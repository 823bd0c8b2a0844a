// Windows of the program's own classes that are neither MDI frame nor child.
#pragma once

#include "thunk.h"

class userwnd : public thunk, public abswndobj {
public:
    ~userwnd() override;
    HWND hwnd() const override { return wnd; }
    int create(wndcls& cls, wndparams& params);     // 1 when the window exists
    static LRESULT CALLBACK wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
};

// The class of userwnd windows.
class userwndcls : public wndcls {
public:
    WNDPROC wndproc() const override { return userwnd::wndproc; }
};
