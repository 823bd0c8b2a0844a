// The install screen on the display: the screen window with its wallpaper,
// bitmap, metafile and texts, the picture buttons above it and the gauge.
#pragma once

#include "ictrller.h"
#include "dlgbox.h"
#include "progbar.h"
#include "userwnd.h"

class instscr;
class gadbtn;
class gadgau;
class scrpreview;

class scrwnd : public userwnd {
public:
    enum { raiseowned = WM_APP + 1 };
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void paint();
    scrpreview* owner = nullptr;
};

// A picture button: 0 up, 1 pressed over the button, 2 pressed elsewhere.
class picbtn : public userwnd {
public:
    enum { up = 0, pressed = 1, pressedoff = 2 };
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void place();
    void paint();
    void setstate(int s);
    gadbtn* element = nullptr;
    scrpreview* owner = nullptr;
    int state = up;
    HWND lastfocus = 0;
};

// The gauge: a modeless dialog with two vertical bars.
class gaugedlg : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    void step();
    gadgau* element = nullptr;
    scrpreview* owner = nullptr;
    progbar ram;
    progbar cpu;
    int animating = 0;
    DWORD lastchange = 0;
};

class scrpreview {
public:
    enum { exitcmd = 1000, helpcmd = 1001, minimizecmd = 1002 };
    explicit scrpreview(instscr* s) : screen(s) {}
    ~scrpreview() { end(); }
    scrpreview(const scrpreview&) = delete;
    scrpreview& operator=(const scrpreview&) = delete;

    // 0 when a window cannot be made (the caller then calls end).
    int start(ictrller* c);
    void end();
    // One animated gauge step, for an installer that shows the screen while it works.
    void tick();
    int running() const { return ctl != nullptr; }
    // Thousandths of the client to client pixels, and to screen points.
    int pixelx(int v) const;
    int pixely(int v) const;
    POINT toscreen(int x, int y) const;
    void dispatch(int command, HWND focus);
    void placebuttons();
    // The buttons and the gauge over the screen window.
    void raise();

    instscr* screen;
    ictrller* ctl = nullptr;
    scrwnd window;
    picbtn buttons[3];
    gaugedlg gauge;
};
