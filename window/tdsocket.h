// Tab strips over the outside tab control of "tabstrip.dll", and the socket
// that shows a named template's controls inside a frame of a host dialog.
#pragma once

#include "wndobj.h"
#include "dstring.h"
#include "../platform/tabstrip/tabstrip.h"

// Replaces a placeholder item by a tab control with the same place, size,
// id, font and tab order; 0 when the placeholder is missing or the control
// cannot be made (the library is not loaded). The placeholder is gone then.
int maketabctrl(HWND dlg, int placeholder, DWORD style);

class tabctl {
public:
    enum { maxtabs = 30 };

    // Names are unique and not empty; they become tabs when the control is
    // bound. 1 when the name was added.
    int addpage(const char* name);
    int create(HWND dlg, int placeholder, DWORD style);
    void bind(HWND dlg, int id);
    void clear();               // the tabs go, the names stay
    int getcur();
    int select(const char* name);
    void selectnone() { select(""); }
    void selectfirst();
    int iscur(const char* name) const;
    int indexof(const char* name) const;
    void setwidthdu(int n);
    void setheightdu(int n);
    void setwidthpm(int n);
    void setheightpm(int n);

    int current = -1;
    int width = 0;
    int height = 0;
    int count = 0;
    int id = -1;
    wndobj host;
    dstring names[maxtabs];
    HWND control = 0;

private:
    void send(UINT msg, WPARAM wp, LPARAM lp);
};

class tdsocket {
public:
    enum { namesize = 60 };

    void bind(HWND host, int frame);
    // A null or empty name asks whether nothing is shown.
    int shows(const char* name) const;
    void show(const char* name, int visible);
    // 0 when the shown controls were destroyed, 1 when nothing was shown.
    int close();

    int frame = 0;
    int cloned = 0;
    char name[namesize] = "";
    wndobj host;
};
