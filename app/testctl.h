// The controller of the designer's Test: the screen copy's own pictures, no
// button actions, and any key, click or close request ends the test.
#pragma once

#include "ictrller.h"

class instscr;

class testctl : public ictrller {
public:
    testctl(HWND d, instscr* s, int endcmd) : designer(d), screen(s), endcommand(endcmd) {}
    int metafile(varpath* p) override;
    int wallpaper(varpath* p) override;
    int bitmap(varpath* p) override;
    void exit(HWND) override {}
    void help(HWND) override {}
    void minimize() override {}
    const char* title() override { return "Test Screen"; }
    HICON icon() override { return 0; }
    HINSTANCE module() override { return GetModuleHandleA(0); }
    LRESULT wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;

    HWND designer;
    instscr* screen;
    int endcommand;
};
