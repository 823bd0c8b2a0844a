// The controller of the install screen: everything the screen code asks of
// its host, in slot order.
#ifndef __ICTRLLER_H
#define __ICTRLLER_H

#include "std.h"

class varpath;

class ictrller {
public:
    virtual int metafile(varpath* out) = 0;     // nonzero when there is one
    virtual int wallpaper(varpath* out) = 0;
    virtual int bitmap(varpath* out) = 0;
    virtual void onexit(HWND focus) = 0;
    virtual void onhelp(HWND focus) = 0;
    virtual void onminimize() = 0;
    virtual const char* title() = 0;
    virtual HICON icon() = 0;
    virtual HINSTANCE module() = 0;
    virtual LRESULT wndproc(UINT msg, WPARAM wp, LPARAM lp) = 0;
    virtual ~ictrller() {}
};

#endif
