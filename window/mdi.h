// The MDI frame with its client, MDI children, and the child that hosts
// exactly one modeless dialog filling it.
#pragma once

#include "thunk.h"

struct mdiparams : wndparams {
    int clientid = 1000;
    int windowmenupos = 0;
    int firstchild = 500;
};

class mdiframe : public thunk, public abswndobj {
public:
    mdiframe() : clientwnd(0) {}
    HWND hwnd() const override { return wnd; }
    int create(wndcls& cls, mdiparams& params);    // 1 when frame and client exist
    LRESULT defproc(UINT msg, WPARAM wp, LPARAM lp);

    void tile(int horizontal);
    void cascade();
    void arrangeicons();
    void refreshmenu();
    void setframemenu(HMENU m);
    void setwindowmenu(HMENU m);
    thunk* activechild();
    HWND client() const { return clientwnd; }

    HWND clientwnd;
};

struct mdichildparams : wndparams {
    mdiframe* frame = 0;
};

class mdichild : public thunk, public abswndobj {
public:
    HWND hwnd() const override { return wnd; }
    int create(wndcls& cls, mdichildparams& params);    // 1 when created
    void destroy();
    LRESULT defproc(UINT msg, WPARAM wp, LPARAM lp);
};

class mdidlgchild : public mdichild {
public:
    mdidlgchild() : dialog(0) {}
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual HWND createdlg() = 0;
    virtual void destroydlg() = 0;

    HWND dialog;
};
