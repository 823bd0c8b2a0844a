// Pixels of a window or of the screen, and BMP files of them.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <string>
#include <vector>

namespace wt {

struct image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> px;           // 0x00RRGGBB, top row first
    COLORREF at(int x, int y) const;    // as a COLORREF; 0xFFFFFFFF outside
};

// The client area of a window (its window DC), or the whole screen for null.
int grabclient(HWND h, image* out);
// A window with its frame, from its own window DC (what it painted).
int grabwindow(HWND h, image* out);
// A window with its frame, or the whole screen for null, as the screen shows it.
int grabscreen(HWND h, image* out);
// A 24-bit BMP file.
int writebmp(const image& img, const char* path);
// Where a picture for a person to look at is kept: the build tree's "shots"
// folder (made when missing), as a Windows path.
std::string shotpath(const std::string& name);

}
