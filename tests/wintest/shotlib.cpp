/*
 * Copies pixels from a device context into memory and writes them as BMP files. The public grab
 * functions choose a DC and a rectangle, then leave the copying to grab(), which goes through a
 * temporary 32-bit DIB and fills the image only if the copy succeeded. Rows stay top first in
 * memory, and writebmp() reverses them for the file. Failure is answered with 0.
 */
#include "shotlib.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace wt {

COLORREF image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0xFFFFFFFF;
    uint32_t v = px[(size_t)y * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Copies w x h pixels at (x, y) of a DC into a top-down 32-bit DIB.
static int grab(HDC src, int x, int y, int w, int h, image* out)
{
    if (w <= 0 || h <= 0)
        return 0;
    BITMAPINFO bi;
    ZeroMemory(&bi, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so the first row in bits is the top one, as image
    // expects.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = 0;
    HBITMAP bmp = CreateDIBSection(src, &bi, DIB_RGB_COLORS, &bits, 0, 0);
    if (!bmp)
        return 0;
    HDC mem = CreateCompatibleDC(src);
    HGDIOBJ old = SelectObject(mem, bmp);
    int ok = BitBlt(mem, 0, 0, w, h, src, x, y, SRCCOPY) != 0;
    // GDI may batch drawing calls, so the copy must be completed before bits is read directly.
    GdiFlush();
    if (ok) {
        out->width = w;
        out->height = h;
        out->px.assign((uint32_t*)bits, (uint32_t*)bits + (size_t)w * h);
        // The top byte of a BI_RGB pixel has no defined value. Clearing it lets pixels be compared
        // as plain numbers.
        for (auto& p : out->px)
            p &= 0xFFFFFF;
    }
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    return ok;
}

int grabclient(HWND h, image* out)
{
    if (!h)
        return grabscreen(0, out);
    RECT r;
    GetClientRect(h, &r);
    HDC dc = GetDC(h);
    int ok = grab(dc, 0, 0, r.right, r.bottom, out);
    ReleaseDC(h, dc);
    return ok;
}

int grabwindow(HWND h, image* out)
{
    RECT r;
    GetWindowRect(h, &r);
    HDC dc = GetWindowDC(h);
    int ok = grab(dc, 0, 0, r.right - r.left, r.bottom - r.top, out);
    ReleaseDC(h, dc);
    return ok;
}

int grabscreen(HWND h, image* out)
{
    RECT r;
    if (h)
        GetWindowRect(h, &r);
    else
        SetRect(&r, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    HDC dc = GetDC(0);
    int ok = grab(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, out);
    ReleaseDC(0, dc);
    return ok;
}

std::string shotpath(const std::string& name)
{
    const char* b = getenv("QUARN_BUILD");
    std::string dir = std::string(b && *b ? b : ".") + "/shots";
    for (char& c : dir)
        if (c == '/')
            c = '\\';
    // A path from the root needs a drive: "/b" has become "\b\shots" by now and turns into
    // "Z:\b\shots".
    if (dir[0] == '\\')
        dir = "Z:" + dir;
    CreateDirectoryA(dir.c_str(), 0);
    return dir + "\\" + name;
}

int writebmp(const image& img, const char* path)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get 16.
    int stride = (img.width * 3 + 3) & ~3;
    uint32_t size = (uint32_t)stride * img.height;
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    ZeroMemory(&fh, sizeof fh);
    ZeroMemory(&ih, sizeof ih);
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + size;
    ih.biSize = sizeof ih;
    ih.biWidth = img.width;
    ih.biHeight = img.height;           // bottom-up rows
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = size;
    FILE* f = fopen(path, "wb");
    if (!f)
        return 0;
    int ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&ih, sizeof ih, 1, f) == 1;
    std::vector<unsigned char> row((size_t)stride, 0);
    for (int y = img.height - 1; ok && y >= 0; y--) {
        for (int x = 0; x < img.width; x++) {
            uint32_t p = img.px[(size_t)y * img.width + x];
            // The file wants blue, green, red. Padding bytes keep the 0 that row was filled with.
            row[x * 3] = p & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = (p >> 16) & 0xFF;
        }
        ok = fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    // fclose stands first so that the file is closed after a failed write too, and a failure to
    // flush counts.
    return fclose(f) == 0 && ok;
}

}
