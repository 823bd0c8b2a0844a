// A modeless status box: a text, an icon, an optional OK button, and a
// minimum time it stays up. No command of the system shows one yet.
#pragma once

#include "dlgbox.h"
#include "timer.h"

class msgdlg : public dlgbox {
public:
    // Shown under the owner (or the owner stack's top), centred over it or
    // with its top left corner at (x, y); the minimum time starts now.
    int create(HWND owner = 0);
    void printf(const char* format, ...);   // replaces the text, 1023 characters at most
    void close();                           // after the minimum time, pumping
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;

    // Settings written before create.
    char caption[80] = "";
    char text[1024] = "";
    HICON icon = 0;
    int showok = 0;
    int centred = 1;
    int x = 0, y = 0;
    DWORD mintime = 0;

    int done = 0;           // OK or Cancel was pressed
    timer shown;
};
