// placeprobe save INI minimized|maximized|normal X Y W H
// placeprobe restore INI
// A top-level window whose placement is saved to or restored from the
// settings file; restore prints "minimized", "maximized" or "normal X Y W H".
#include "unmanage.h"
#include "wndplace.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND makewindow(int x, int y, int w, int h)
{
    HWND wnd = CreateWindowExA(0, "STATIC", "placeprobe", WS_OVERLAPPEDWINDOW, x, y, w, h, 0, 0,
        GetModuleHandleA(0), 0);
    if (wnd)
        ShowWindow(wnd, SW_SHOWNORMAL);
    return wnd;
}

int main(int argc, char** argv)
{
    wt::unmanage();
    wndplace place;
    if (argc == 8 && !strcmp(argv[1], "save")) {
        HWND w = makewindow(atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atoi(argv[7]));
        if (!w)
            return 1;
        if (!strcmp(argv[3], "minimized"))
            ShowWindow(w, SW_MINIMIZE);
        else if (!strcmp(argv[3], "maximized"))
            ShowWindow(w, SW_MAXIMIZE);
        place.set(w, conpath(argv[2]));
        place.save();
        DestroyWindow(w);
        return 0;
    }
    if (argc == 3 && !strcmp(argv[1], "restore")) {
        HWND w = makewindow(10, 10, 200, 150);
        if (!w)
            return 1;
        place.set(w, conpath(argv[2]));
        place.restore(1);
        RECT r;
        GetWindowRect(w, &r);
        if (IsIconic(w))
            printf("minimized\n");
        else if (IsZoomed(w))
            printf("maximized\n");
        else
            printf("normal %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        DestroyWindow(w);
        return 0;
    }
    fprintf(stderr, "usage: placeprobe save INI STATE X Y W H | placeprobe restore INI\n");
    return 2;
}
