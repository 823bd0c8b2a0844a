// What the control tests share: a modeless host dialog that records the
// commands it gets and hands messages to the test, the fixture, and real
// mouse and keyboard input for the tests that need it.
#pragma once

#include "wintest.h"
#include "dlgbox.h"

#include <functional>
#include <string>
#include <vector>

class hostdlg : public dlgbox {
public:
    ~hostdlg() override;
    // Opens a visible modeless dialog of the test's own; 1 when it exists.
    int open(const char* name);
    void close();
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM lp) override;
    HWND item(int id) const { return GetDlgItem(wnd, id); }
    // The commands seen from one item, codes in order.
    std::vector<int> codesfrom(int id) const;

    // Sees every message first; a nonzero answer is what the procedure returns.
    std::function<INT_PTR(UINT, WPARAM, LPARAM)> route;
    std::vector<WPARAM> commands;
};

class ctlfixture : public wt::fixture {
protected:
    void SetUp() override;
};

// Real input through SendInput. Tests that use it hold a lock shared by
// every process of the Wine server, so that their pointers do not cross,
// and put their window topmost at a known place.
class realinput {
public:
    realinput();
    ~realinput();
    // Brings the window to the front at (x, y) and waits until the screen
    // point is over the expected window and the keyboard goes to it;
    // false (the display cannot be had) after a few seconds.
    bool claim(HWND top, int x, int y, HWND expect, POINT at);
    void moveto(POINT screen);
    void button(bool down);
    void keydown(int vk);
    void keyup(int vk);
    // Lets go of every key and button still held.
    void releaseall();
    bool locked() const { return lock != 0; }

private:
    void key(int vk, bool up);
    void* lock = 0;
    bool buttondown = false;
    std::vector<int> held;      // keys down, released when the lock goes
};

// The centre of a list box line in screen coordinates.
POINT linepoint(HWND list, int line);
