// The MDI child that hosts one filtered list editor of the install script:
// its window class, icon, title and dialog template.
#pragma once

#include "dlgevft.h"
#include "mdi.h"

class stcpath;

class edview : public mdidlgchild {
public:
    edview(dlgevft* d, const char* wndclass, const char* icon, const char* title, const char* tpl)
        : dlg(d), clsname(wndclass), iconname(icon), caption(title), templ(tpl) {}

    // Register the window class once and make the child in the frame's client.
    int open(mdiframe* frame);
    void close();
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    HWND createdlg() override;
    void destroydlg() override;

    dlgevft* dlg;
    const char* clsname;
    const char* iconname;
    const char* caption;
    const char* templ;
    mdicls cls;
};

// The views' Import buttons: an existing file chosen with the open-file
// dialog; 0 when the author cancelled or named a file that is not there.
int pickexisting(HWND owner, const char* title, const char* filter, const char* ext, stcpath* path);
