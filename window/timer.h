// A millisecond timer on the tick counter that survives its wrap, and a wait
// that keeps the windows alive.
#pragma once

#include <windows.h>

class timer {
public:
    void start(DWORD ms);
    int expired() const;
    int expiredat(DWORD now) const;     // now outside the circle from start to end
    int wait();                         // pumps until expired; 1
    int sleep(DWORD ms);

    // The tick counter; tests put a clock of their own in its place.
    typedef DWORD (*clockfn)();
    static clockfn clock;

    DWORD begin = 0;
    DWORD duration = 0;
};
