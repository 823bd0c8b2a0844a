// The application's message loop: every wait of the program goes through
// its dispatch, so accelerators, keyboard navigation in modeless dialogs and
// the F1 filter work everywhere.
#pragma once

#include <windows.h>

// Sees each message first; nonzero consumes it.
class msgfilter {
public:
    virtual ~msgfilter() {}
    virtual int filter(MSG* msg) = 0;
};

class msgloop {
public:
    enum { maxdlgs = 20 };

    void setaccel(HWND target, const char* table);
    void setmdiclient(HWND client);
    void setfilter(msgfilter* f) { filt = f; }
    // 0 (reported, not added) when 20 are registered. A dialog of the
    // framework leaves the table when its window is destroyed.
    int adddlg(HWND dlg);
    void removedlg(HWND dlg);       // the others keep their order
    int dlgcount() const { return count; }
    HWND dlgat(int i) const { return i >= 0 && i < count && i < maxdlgs ? dialogs[i] : 0; }

    void dispatch(MSG* msg);
    int run();                      // until WM_QUIT; its exit code
    // One message (all = 0) or the whole queue: 1 when anything was handled.
    // A WM_QUIT met here is posted again, so the program still ends.
    int pump(int all);

private:
    int count = 0;
    HWND acceltarget = 0;
    HWND mdiclient = 0;
    HWND dialogs[maxdlgs] = {};
    HACCEL accel = 0;
    msgfilter* filt = 0;
};

extern msgloop apploop;
