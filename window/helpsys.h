// Help over WinHelp, and the convention by which a window names its topic:
// WM_COMMAND with id 1234 answers the window's help context (0 = none).
#pragma once

#include "msgloop.h"
#include "fpath.h"

enum { helpquery = 1234 };

// The help context of a window, 0 when it has none.
int helpcontextof(HWND h);

class helpsys {
public:
    void init(HWND owner, const abspath& file, int reserved, int defcontext);
    void quit();
    int onmessage(MSG* msg);        // the F1 filter: 1 when it showed help
    void showactive();
    void showfor(HWND h);
    void context(DWORD n);
    void helponhelp();
    void key(const char* text);
    void partialkey(const char* text);
    void call(UINT command, ULONG_PTR data);

    // Where help calls go instead of WinHelp when set (tests record them).
    typedef void (*recorderfn)(HWND owner, const char* file, UINT command, ULONG_PTR data);
    static recorderfn recorder;

    int reserved = 0;
    int defcontext = 0;
    HWND owner = 0;
    stcpath file;
};

extern helpsys apphelp;

// The F1 filter an application installs in the message loop.
class helpfilter : public msgfilter {
public:
    explicit helpfilter(helpsys* h = &apphelp) : help(h) {}
    int filter(MSG* msg) override { return help->onmessage(msg); }
    helpsys* help;
};
