/*
 * Saves a window's state and position to the settings file and applies them again later. Both
 * directions use the window and path stored by set, which must therefore come first.
 */
#include "wndplace.h"
#include "inifile.h"

static const char section[] = "history";

void wndplace::set(HWND w, const abspath& s)
{
    window.wnd = w;
    settings.set(s.get());
}

void wndplace::restore(int repaint)
{
    switch (inireadint(settings, section, "state", 0)) {
    case 0:
        window.minimize();
        break;
    case 1:
        window.maximize();
        break;
    case 2:
        MoveWindow(window.wnd, inireadint(settings, section, "x", 0),
            inireadint(settings, section, "y", 0), inireadint(settings, section, "w", 0),
            inireadint(settings, section, "h", 0), repaint);
        break;
    }
}

// The minimized and maximized cases return before the rectangle is written, so the last normal
// position in the file survives, and the coordinates of an iconic or zoomed window are never
// stored as normal ones.
void wndplace::save()
{
    if (IsIconic(window.wnd)) {
        iniwriteint(settings, section, "state", 0);
        return;
    }
    if (IsZoomed(window.wnd)) {
        iniwriteint(settings, section, "state", 1);
        return;
    }
    RECT r;
    GetWindowRect(window.wnd, &r);
    iniwriteint(settings, section, "state", 2);
    iniwriteint(settings, section, "x", r.left);
    iniwriteint(settings, section, "y", r.top);
    iniwriteint(settings, section, "w", r.right - r.left);
    iniwriteint(settings, section, "h", r.bottom - r.top);
}
