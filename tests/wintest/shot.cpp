// shot OUT.bmp [WINDOW]: writes the whole screen, or one top-level window
// found by its exact title (or by a handle such as 0x1a2b), to a BMP file.
#include "shotlib.h"

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: shot OUT.bmp [window title | 0xHANDLE]\n");
        return 2;
    }
    HWND h = 0;
    if (argc == 3) {
        char* end;
        unsigned long long v = strtoull(argv[2], &end, 0);
        h = (argv[2][0] == '0' && (argv[2][1] == 'x' || argv[2][1] == 'X') && !*end)
            ? (HWND)(uintptr_t)v : FindWindowA(0, argv[2]);
        if (!h || !IsWindow(h)) {
            fprintf(stderr, "shot: no window %s\n", argv[2]);
            return 1;
        }
    }
    wt::image img;
    if (!wt::grabscreen(h, &img)) {
        fprintf(stderr, "shot: cannot read the screen\n");
        return 1;
    }
    if (!wt::writebmp(img, argv[1])) {
        fprintf(stderr, "shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
