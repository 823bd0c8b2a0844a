// The binding of C++ objects to windows of the program's own classes: the
// class descriptor, the creation parameters and the common dispatcher.
#pragma once

#include "wndobj.h"

class thunk;

// What a static window procedure hands the dispatcher: where the owning
// object comes from, and what handles messages before it is attached.
class wndcreator {
public:
    virtual thunk* fromcreate(CREATESTRUCTA* cs) = 0;
    virtual LRESULT defproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) = 0;
};

// An object that handles the messages of one window. While attached, the
// window's first extra word holds the whole object pointer.
class thunk {
public:
    thunk() : wnd(0) {}
    virtual ~thunk();
    virtual LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) = 0;

    void attach(HWND h);
    void detach();
    int del();                          // DestroyWindow; WM_DESTROY detaches
    static thunk* fromhwnd(HWND h);     // null when no object is attached

    static LRESULT dispatch(wndcreator* c, HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK plainproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK mdiproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

    HWND wnd;
};

// A window-class descriptor; the family decides the window procedure.
class wndcls {
public:
    virtual ~wndcls() {}
    virtual WNDPROC wndproc() const { return thunk::plainproc; }
    ATOM reg();                         // the class atom, 0 on failure

    UINT style = 0;
    const char* name = 0;
    const char* menuname = 0;
    HICON icon = 0;
    HBRUSH background = 0;
    HCURSOR cursor = 0;
};

// The class of MDI children.
class mdicls : public wndcls {
public:
    WNDPROC wndproc() const override { return thunk::mdiproc; }
};

struct wndparams {
    int x = (int)CW_USEDEFAULT;
    int y = (int)CW_USEDEFAULT;
    int width = (int)CW_USEDEFAULT;
    int height = (int)CW_USEDEFAULT;
    const char* title = "";
    void* createparam = 0;
    HWND parent = 0;
    DWORD style = 0;
    HMENU menu = 0;                     // or the child id

    HWND create(const char* classname) const;
};

// A report of misuse that must never go unnoticed: a system-modal error box,
// or the check log when one is set (test programs never block on it).
void misusebox(const char* text);
