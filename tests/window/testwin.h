// What the window tests share: a window of the program's own class that
// records the messages its object sees, and a fixture that makes sure the
// platform is known (dialogs take the 3-D path as on every current system).
#pragma once

#include "wintest.h"
#include "userwnd.h"

#include <functional>
#include <vector>

class probewnd : public userwnd {
public:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override;
    int create(const char* title = "probe", DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = 0);
    int saw(UINT msg) const;            // how often the object saw msg

    std::vector<UINT> msgs;
    std::vector<WPARAM> commands;       // WM_COMMAND wParams
    std::function<void(UINT, WPARAM, LPARAM)> onmsg;
};

class winfixture : public wt::fixture {
protected:
    void SetUp() override;
};
