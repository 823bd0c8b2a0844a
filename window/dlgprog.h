// The one progress dialog of long operations: a caption, three lines, an
// optional icon, the gauge, and a Cancel that only sets the caller's flag.
#pragma once

#include "dlgbox.h"
#include "progbar.h"

class dlgprog : public dlgbox {
public:
    ~dlgprog() override;

    int create();                       // "DLGPROG", not shown; 1 when it exists
    void close();                       // owner enabled again, window destroyed
    void disableowner(HWND h);          // the dialog's parent when null
    void settitle(const char* format, ...);
    void setline1(const char* format, ...);
    void setline2(const char* format, ...);
    void setline3(const char* format, ...);
    void setcancel(const char* text);
    progbar& gauge() { return bar; }

    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    // Settings written by the caller before create.
    int* cancel = 0;
    int keepactive = 1;
    HWND parent = 0;                    // null: the owner stack's top
    int iconowned = 0;
    HICON icon = 0;
    COLORREF gaugecolour = RGB(128, 128, 128);

    wndobj owner;                       // disabled while the dialog is up
    progbar bar;
    wndobj line1, line2, line3;

private:
    void vsetline(wndobj& line, const char* format, va_list ap);
};

extern dlgprog appprogress;
