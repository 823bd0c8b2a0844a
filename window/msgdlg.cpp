/*
 * Shows a status box that the caller updates while it works and then closes. Pressing OK or Cancel
 * only sets done, so the caller has to look at it and call close() itself.
 */
#include "msgdlg.h"
#include "resource.h"

#include <stdio.h>

int msgdlg::create(HWND owner)
{
    done = 0;
    if (!(owner ? createowned(owner, "DLGMSGDLG") : dlgbox::create("DLGMSGDLG")))
        return 0;
    SetWindowTextA(wnd, caption);
    // Text formatted before create() was only stored and appears now.
    SetDlgItemTextA(wnd, idc_stattext, text);
    HWND ic = GetDlgItem(wnd, idc_staticon);
    if (icon)
        SendMessageA(ic, STM_SETICON, (WPARAM)icon, 0);
    ShowWindow(ic, icon ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(wnd, IDOK), showok ? SW_SHOW : SW_HIDE);
    if (centred)
        centre(GetWindow(wnd, GW_OWNER));
    else
        SetWindowPos(wnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(wnd, SW_SHOW);
    UpdateWindow(wnd);
    shown.start(mintime);
    return 1;
}

void msgdlg::printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (wnd) {
        SetDlgItemTextA(wnd, idc_stattext, text);
        // Repaints at once, so the new text shows even if the caller is not pumping messages.
        UpdateWindow(GetDlgItem(wnd, idc_stattext));
    }
}

void msgdlg::close()
{
    if (!wnd)
        return;
    shown.wait();
    // The wait pumps messages, and one of them may have destroyed the box, hence the second test.
    if (wnd)
        DestroyWindow(wnd);
}

INT_PTR msgdlg::handle(UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && (cmdid(wp) == IDOK || cmdid(wp) == IDCANCEL)) {
        done = 1;
        return TRUE;
    }
    return FALSE;
}
