/*
 * Sends pumpmessages calls through one replaceable function pointer, current, which starts out as
 * the plain PeekMessage loop and is never null.
 */
#include "msgpump.h"

#include <windows.h>

namespace {

int plainpump(int all)
{
    int handled = 0;
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit belongs to the outer loop: leave it for that loop.
            PostQuitMessage((int)m.wParam);
            // Looping on would fetch the reposted quit again, so the pump stops here even when all
            // is set.
            return 1;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
        handled = 1;
        if (!all)
            break;
    }
    return handled;
}

pumpfn current = plainpump;

}

void setpump(pumpfn pump)
{
    current = pump ? pump : plainpump;
}

pumpfn currentpump()
{
    return current;
}

int pumpmessages(int all)
{
    return current(all);
}
