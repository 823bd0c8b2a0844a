/*
 * Keeps a modeless progress window up while the caller works. create makes the dialog and ties the
 * lines and the gauge to their controls, so the setters need it to have succeeded first; parent,
 * icon and gauge colour are taken from the fields at that moment. Cancel and the close box just
 * raise the caller's flag, and the window stays until close or the destructor takes it down.
 */
#include "dlgprog.h"
#include "check.h"
#include "instance.h"
#include "ownerstack.h"
#include "resource.h"

#include <stdio.h>

dlgprog appprogress;

dlgprog::~dlgprog()
{
    // Closing here, before the base destructor runs, lets WM_DESTROY still reach this class's
    // handle. The icon is destroyed after the window that shows it.
    close();
    if (icon && iconowned)
        DestroyIcon(icon);
    icon = 0;
    bar.detach();
}

int dlgprog::create()
{
    if (!createowned(parent ? parent : appowners.hwnd(), "DLGPROG"))
        return 0;
    line1.wnd = GetDlgItem(wnd, idc_progline1);
    line2.wnd = GetDlgItem(wnd, idc_progline2);
    line3.wnd = GetDlgItem(wnd, idc_progline3);
    bar.fill = gaugecolour;
    bar.percent = 0;            // a dialog made again starts empty
    bar.attach(GetDlgItem(wnd, idc_proggauge));
    HWND ic = GetDlgItem(wnd, idc_progicon);
    if (icon)
        SendMessageA(ic, STM_SETICON, (WPARAM)icon, 0);
    else
        ShowWindow(ic, SW_HIDE);
    return 1;
}

void dlgprog::close()
{
    if (owner.wnd) {
        // Enabled before the window goes: with its owner still disabled, Windows could activate
        // another program's window.
        EnableWindow(owner.wnd, TRUE);
        owner.wnd = 0;
    }
    bar.detach();
    if (wnd)
        DestroyWindow(wnd);
}

void dlgprog::disableowner(HWND h)
{
    owner.wnd = h ? h : GetParent(wnd);
    EnableWindow(owner.wnd, FALSE);
}

void dlgprog::settitle(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
}

void dlgprog::vsetline(wndobj& line, const char* format, va_list ap)
{
    line.vprintf(format, ap);
    // Paints the line at once, without waiting for the caller to get back to a message loop.
    UpdateWindow(line.wnd);
}

void dlgprog::setline1(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsetline(line1, format, ap);
    va_end(ap);
}

void dlgprog::setline2(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsetline(line2, format, ap);
    va_end(ap);
}

void dlgprog::setline3(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsetline(line3, format, ap);
    va_end(ap);
}

void dlgprog::setcancel(const char* text)
{
    HWND b = GetDlgItem(wnd, IDCANCEL);
    check("DLGPROG", 96, b != 0);
    if (!b)
        return;
    SetWindowTextA(b, text);
    UpdateWindow(b);
}

INT_PTR dlgprog::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    (void)lp;
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (cmdid(wp) != IDOK && cmdid(wp) != IDCANCEL)
            return FALSE;
        if (cancel)
            *cancel = 1;
        return TRUE;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits itself, so 0xF063 still counts as SC_CLOSE, 0xF060.
        if ((wp & 0xFFF0) != SC_CLOSE)
            return FALSE;
        if (cancel)
            *cancel = 1;
        return TRUE;
    case WM_NCACTIVATE: {
        if (wp || !keepactive)
            return FALSE;
        // Another window of the program keeps the caption drawn active.
        HWND now = GetActiveWindow();
        if (!now || (HINSTANCE)GetWindowLongPtrA(now, GWLP_HINSTANCE) != (HINSTANCE)appinst())
            return FALSE;
        // A caption about to go inactive (wp is 0) is drawn with 1 instead; the message result 1
        // lets the change of activation go on.
        DefWindowProcA(wnd, WM_NCACTIVATE, 1, lp);
        SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    }
    return FALSE;
}
