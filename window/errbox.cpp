// The common error reports of every window object.
#include "msgbox.h"

#include <stdio.h>

int abswndobj::errorbox(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = verrorbox(format, ap);
    va_end(ap);
    return r;
}

int abswndobj::verrorbox(const char* format, va_list ap)
{
    char buf[512];
    vsnprintf(buf, sizeof buf, format, ap);
    msgbox m;
    // The text is already expanded, so it goes in as an argument; a % in it would otherwise be
    // read as a format.
    m.printf("%s", buf);
    m.setstdicon(MB_ICONEXCLAMATION);
    m.setbuttons(MB_OK);
    return m.runowned(hwnd(), "Error", 1, 1);
}

int abswndobj::itemerror(int id, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = verrorbox(format, ap);
    va_end(ap);
    // The focus moves once the box has been answered, so the user lands in the field concerned.
    SetFocus(GetDlgItem(hwnd(), id));
    return r;
}

int abswndobj::fielderror(const char* format, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    // This is called on the control itself; reporting through its parent makes the dialog the
    // owner of the box.
    wndobj dlg(GetParent(hwnd()));
    return dlg.itemerror(GetDlgCtrlID(hwnd()), "%s", buf);
}

void abswndobj::nomemory()
{
    MessageBoxA(hwnd(), "Fatal error: Out of memory", 0, MB_SYSTEMMODAL | MB_ICONERROR);
}
