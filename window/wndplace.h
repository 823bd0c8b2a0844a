// The main window's placement kept in the settings file, section "history":
// "state" 0 minimized, 1 maximized, 2 normal with "x", "y", "w", "h".
#pragma once

#include "wndobj.h"
#include "fpath.h"

class wndplace {
public:
    void set(HWND window, const abspath& settings);
    void restore(int repaint);  // no "history" section: minimized
    void save();

    wndobj window;
    dynpath settings;
};
