// What the install-screen preview asks of its host: the picture files, the
// button actions, title, icon, the module of the button pictures and the
// answer to every message of the screen window the screen code leaves alone.
// The builder's test provides one here; the installer's generated code derives
// from the runtime's header of the same name, which is compiled on its own
// with the runtime's headers and never meets this one in a program.
#pragma once

#include <windows.h>

class varpath;

class ictrller {
public:
    virtual ~ictrller() {}
    // Nonzero when there is such a file; the path is set to it.
    virtual int metafile(varpath* p) = 0;
    virtual int wallpaper(varpath* p) = 0;
    virtual int bitmap(varpath* p) = 0;
    // The picture buttons; the window that had the focus before the click.
    virtual void exit(HWND focus) = 0;
    virtual void help(HWND focus) = 0;
    virtual void minimize() = 0;
    virtual const char* title() = 0;
    virtual HICON icon() = 0;
    virtual HINSTANCE module() = 0;
    // Every other message of the screen window h.
    virtual LRESULT wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) = 0;
};
