// The update lock and the cloning of a template's controls into a dialog.
#include "dlgbox.h"
#include "dactl.h"
#include "check.h"
#include "ctl3dobj.h"
#include "dstring.h"
#include "instance.h"

static HWND lockedwnd = 0;
static int lockdepth = 0;

void abswndobj::lockupdate(int on)
{
    if (lockedwnd && lockedwnd != hwnd()) {
        check("AWNDOBJ", 72, 0);
        return;
    }
    if (on) {
        if (lockdepth == 0) {
            LockWindowUpdate(hwnd());
            lockedwnd = hwnd();
        }
        lockdepth++;
    } else if (lockdepth > 0) {
        if (--lockdepth == 0) {
            LockWindowUpdate(0);
            lockedwnd = 0;
        }
    }
}

HWND abswndobj::lockedwindow()
{
    return lockedwnd;
}

namespace {

// A template dialog that is only read: it answers nothing.
class tmpldlg : public dlgbox {
public:
    INT_PTR handle(UINT, WPARAM, LPARAM) override { return 0; }
};

}

int abswndobj::clonectls(const char* name, int placeholder, int visible)
{
    HWND host = hwnd();
    HWND ph = GetDlgItem(host, placeholder);
    if (!ph)
        return 0;
    // Made as a child of the host: a child template cannot be made without
    // a parent. It is destroyed before anything is drawn.
    tmpldlg t;
    if (!t.createowned(host, name))
        return 0;
    ShowWindow(t.wnd, SW_HIDE);
    RECT pr;
    wndobj(ph).rectinparent(&pr);
    HFONT font = (HFONT)SendMessageA(ph, WM_GETFONT, 0, 0);

    int made = 0;
    HWND marker = GetWindow(t.wnd, GW_CHILD);
    if (marker) {
        RECT mr;
        wndobj(marker).rectinparent(&mr);
        HWND after = ph;
        for (HWND c = GetWindow(marker, GW_HWNDNEXT); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wndobj child(c);
            char cls[40];
            if (!GetClassNameA(c, cls, sizeof cls))
                break;
            dstring text;
            if (!readtext(c, &text))
                break;
            RECT cr;
            child.rectinparent(&cr);
            DWORD ext = child.dropextent();
            DWORD style = (DWORD)GetWindowLongA(c, GWL_STYLE);
            if (!lstrcmpiA(cls, "EDIT"))
                style |= WS_BORDER;
            else if (!lstrcmpiA(cls, "COMBOBOX"))
                style |= WS_VSCROLL;
            if (visible)
                style |= WS_VISIBLE;
            else
                style &= ~WS_VISIBLE;
            int id = GetDlgCtrlID(c) & 0xFFFF;
            HWND n = CreateWindowExA(0, cls, text.text(), style,
                pr.left + cr.left - mr.left, pr.top + cr.top - mr.top, LOWORD(ext), HIWORD(ext),
                host, (HMENU)(INT_PTR)id, (HINSTANCE)appinst(), 0);
            if (!n)
                break;
            if (!lstrcmpiA(cls, "COMBOBOX"))
                wndobj(n).setdropextent(LOWORD(ext), HIWORD(ext));
            ctl3d.subclassctl(n);
            SetWindowPos(n, after, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
            SendMessageA(n, WM_SETFONT, (WPARAM)font, 0);
            after = n;
            made++;
        }
        InvalidateRect(host, &pr, TRUE);
    }
    DestroyWindow(t.wnd);
    return made;
}

int abswndobj::clonectlsid(int id, int placeholder, int visible)
{
    return clonectls(MAKEINTRESOURCEA(id), placeholder, visible);
}

void abswndobj::destroyctls(int placeholder, int count)
{
    HWND ph = GetDlgItem(hwnd(), placeholder);
    if (!ph)
        return;
    // A data-aware control's companion check box sits right after its control
    // (its id + companionoffset): it goes with the control and is not one of
    // the clones counted.
    HWND next = GetWindow(ph, GW_HWNDNEXT);
    for (int i = 0; next && i < count; i++) {
        HWND h = next;
        next = GetWindow(h, GW_HWNDNEXT);
        int companion = (GetDlgCtrlID(h) + dactl::companionoffset) & 0xFFFF;
        while (next && GetDlgCtrlID(next) == companion) {
            HWND c = next;
            next = GetWindow(c, GW_HWNDNEXT);
            DestroyWindow(c);
        }
        DestroyWindow(h);
    }
}
