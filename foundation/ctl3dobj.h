// The run-time binding of the 3-D controls library ctl3d32.dll. The use count
// and the module are shared by every instance.
#pragma once

#include <windows.h>

class ctl3dobj {
public:
    int reg();                  // 1 when the library is registered
    void unreg();
    void subclassctl(HWND control);
    static int loaded();        // the library is loaded

    int registered = 0;
};

extern ctl3dobj ctl3d;
