/*
 * Supplies the screen's own pictures and turns a key press, a click or a close request into a
 * command posted to the designer, so the message handler returns first.
 */
#include "testctl.h"
#include "instscr.h"

int testctl::metafile(varpath* p)
{
    return p->set(screen->metafile.path.get());
}

int testctl::wallpaper(varpath* p)
{
    return screen->wallpaper.pick(p);
}

int testctl::bitmap(varpath* p)
{
    return screen->bitmap.picture.pick(p);
}

LRESULT testctl::wndproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        PostMessageA(designer, WM_COMMAND, MAKEWPARAM(endcommand, 0), 0);
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wp itself, so they are masked off.
        if ((wp & 0xFFF0) == SC_CLOSE) {
            PostMessageA(designer, WM_COMMAND, MAKEWPARAM(endcommand, 0), 0);
            return 0;
        }
        break;
    }
    return DefWindowProcA(h, msg, wp, lp);
}
