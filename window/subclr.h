// Subclassing of windows of other classes (dialog items, controls). Several
// objects may subclass one window: the latest handles each message first and
// passes on what it does not consume.
#pragma once

#include "wndobj.h"

class subclr : public abswndobj {
public:
    subclr() : wnd(0), oldproc(0), previous(0) {}
    HWND hwnd() const override { return wnd; }
    virtual LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) = 0;

    int attach(HWND h);
    int detach();               // in the reverse order of attaching
    LRESULT callold(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    int isattached() const;
    static subclr* fromhwnd(HWND h);
    static LRESULT CALLBACK wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

    HWND wnd;
    WNDPROC oldproc;
    subclr* previous;
};

// A whole object pointer kept in two window properties, the low and the
// high 32 bits, under the given names.
int setptrprops(HWND h, const char* lo, const char* hi, void* p);
void* getptrprops(HWND h, const char* lo, const char* hi);
void removeptrprops(HWND h, const char* lo, const char* hi);
