// Edit > Screen: the seven-page designer over a copy of the install screen,
// and its Test, which shows the screen as the installer will.
#pragma once

#include "dlgbox.h"
#include "scrpages.h"

class instscr;
class scrpreview;
class testctl;

class editscr : public dlgbox {
public:
    enum { endtestcmd = 999 };
    explicit editscr(instscr* s) : scr(s) {}
    ~editscr() override;
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    // 1 when the dialog ended with OK.
    int run();
    int okcheck();
    void test();
    void endtest();

    instscr* scr;
    winpage window;
    wallpage wall;
    textpage texts;
    wmfpage metafile;
    bmppage bitmap;
    btnpage buttons;
    gaugepage gauge;
    subdlgtab tabs;
    testctl* controller = nullptr;
    scrpreview* preview = nullptr;
};
