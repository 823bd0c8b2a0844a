// A Windows metafile, with or without the 22-byte placeable header that
// gives its bounds.
#pragma once

#include <windows.h>
#include "fpath.h"

class wmfobj {
public:
    enum { placeablekey = (int)0x9AC6CDD7 };
    wmfobj() : bounds { 0, 0, 0, 0 }, isplaceable(0), handle(0) {}
    ~wmfobj() { unload(); }
    wmfobj(const wmfobj&) = delete;
    wmfobj& operator=(const wmfobj&) = delete;

    // 1 / 0; a file whose metafile header does not describe what follows is
    // refused before anything is allocated.
    int load(const abspath& path);
    void unload();
    int placeable() const { return isplaceable; }
    int width() const { return bounds.right - bounds.left; }
    int height() const { return bounds.bottom - bounds.top; }
    // Played scaled into the w x h area at (x, y); the DC's state is kept.
    int play(HDC dc, int x, int y, int w, int h);

    RECT bounds;
    int isplaceable;
    HMETAFILE handle;
};
