// The two common dialogs: file open or save, and the colour chooser.
#pragma once

#include <windows.h>

class varpath;

class opnfile {
public:
    virtual ~opnfile() {}
    // Messages of the dialog while the hook is enabled; nonzero handles one.
    virtual UINT_PTR hook(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    // 1 when a file was chosen and the result path took it; 0 for Cancel.
    int run(HWND owner, varpath* result);
    static UINT_PTR CALLBACK hookproc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static opnfile* fromhwnd(HWND h);

    int hookon = 0;
    int open = 1;                       // 0: Save As
    const char* title = 0;
    const char* filter = "All File (*.*)\0*.*\0\0";
    const char* defext = 0;
};

// 1 and the chosen colour, 0 and the colour unchanged when cancelled.
int pickcolour(HWND owner, COLORREF* colour);
