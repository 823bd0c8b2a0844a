/*
 * Runs a dialog box, modal or modeless, and ties its window to a C++ object. run and create take
 * the top of the owner stack as owner and pass on to runowned and createowned, which give the
 * object to Windows as the creation parameter. dlgproc stores that pointer in the window at
 * WM_INITDIALOG, sends later messages to the object's handle through it, and drops the link at
 * WM_DESTROY. Where si.shellcapable is set, the dialog is built from a changed copy of its
 * template.
 */
#include "dlgbox.h"
#include "msgloop.h"
#include "check.h"
#include "instance.h"
#include "ownerstack.h"
#include "sysinfo.h"

#include <new>
#include <string.h>

static HINSTANCE resmod = 0;

HINSTANCE resmodule()
{
    return resmod ? resmod : (HINSTANCE)appinst();
}

void setresmodule(HINSTANCE h)
{
    resmod = h;
}

int dlgunitsx(int n)
{
    // Four horizontal units make one average character of the system font: with a base width of 8
    // pixels, 10 units give 10 * 8 / 4 = 20.
    return MulDiv(n, LOWORD(GetDialogBaseUnits()), 4);
}

int dlgunitsy(int n)
{
    return MulDiv(n, HIWORD(GetDialogBaseUnits()), 8);
}

dlgbox::~dlgbox()
{
    int alive = wnd && IsWindow(wnd);
    check("DLGBOX", 33, !(reserved && alive));
    // A window that outlives its object must not reach it any more.
    if (alive && (dlgbox*)GetWindowLongPtrA(wnd, DWLP_USER) == this)
        SetWindowLongPtrA(wnd, DWLP_USER, 0);
}

// The copy can be written to, unlike the resource itself, so callers can change its style; they
// free it with delete[]. On failure *length is left untouched.
char* dlgbox::loadtemplate(const char* name, int* length)
{
    HRSRC r = FindResourceA(resmodule(), name, (LPCSTR)RT_DIALOG);
    if (!r)
        return 0;
    HGLOBAL g = LoadResource(resmodule(), r);
    const void* p = g ? LockResource(g) : 0;
    DWORD n = SizeofResource(resmodule(), r);
    if (!p || !n)
        return 0;
    char* copy = new (std::nothrow) char[n];
    if (!copy)
        return 0;
    memcpy(copy, p, n);
    if (length)
        *length = (int)n;
    return copy;
}

// The style word of a template, plain or extended.
static DWORD* templatestyle(char* t)
{
    WORD* w = (WORD*)t;
    // An extended template starts with version 1 and the mark 0xFFFF, then help id and extended
    // style, so its style sits at byte 12.
    if (w[0] == 1 && w[1] == 0xFFFF)
        return (DWORD*)(t + 12);
    return (DWORD*)t;
}

int dlgbox::run(const char* name)
{
    return runowned(appowners.hwnd(), name);
}

int dlgbox::runowned(HWND owner, const char* name)
{
    INT_PTR r;
    if (si.shellcapable) {
        char* t = loadtemplate(name, 0);
        if (!t) {
            check("DLGBOX", 94, 0);
            return -1;
        }
        *templatestyle(t) |= DS_3DLOOK;
        // The template may come from another module, but the window gets the program's instance,
        // which the F1 filter and dlgprog compare against.
        r = DialogBoxIndirectParamA((HINSTANCE)appinst(), (LPCDLGTEMPLATEA)t, owner, dlgproc,
            (LPARAM)this);
        delete[] t;
    } else {
        r = DialogBoxParamA(resmodule(), name, owner, dlgproc, (LPARAM)this);
    }
    if (r == -1)
        check("DLGBOX", 118, 0);
    return (int)r;
}

int dlgbox::create(const char* name)
{
    return createowned(appowners.hwnd(), name);
}

int dlgbox::createowned(HWND owner, const char* name)
{
    HWND h;
    if (si.shellcapable) {
        char* t = loadtemplate(name, 0);
        if (!t) {
            check("DLGBOX", 142, 0);
            return 0;
        }
        *templatestyle(t) |= DS_3DLOOK;
        h = CreateDialogIndirectParamA((HINSTANCE)appinst(), (LPCDLGTEMPLATEA)t, owner, dlgproc,
            (LPARAM)this);
        delete[] t;
    } else {
        h = CreateDialogParamA(resmodule(), name, owner, dlgproc, (LPARAM)this);
    }
    if (!h) {
        check("DLGBOX", 156, 0);
        return 0;
    }
    wnd = h;
    return 1;
}

INT_PTR CALLBACK dlgbox::dlgproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    dlgbox* d;
    if (msg == WM_INITDIALOG) {
        d = (dlgbox*)lp;
        SetWindowLongPtrA(h, DWLP_USER, (LONG_PTR)d);
        d->wnd = h;
    } else {
        // WM_SETFONT, for one, arrives before WM_INITDIALOG, when no object is linked yet.
        d = (dlgbox*)GetWindowLongPtrA(h, DWLP_USER);
        if (!d)
            return FALSE;
    }
    // handle sees WM_DESTROY first, while wnd and the link are still set.
    INT_PTR r = d->handle(msg, wp, lp);
    if (msg == WM_DESTROY) {
        // A modeless dialog that goes without being closed (its owner was
        // destroyed) must not stay registered with the message loop.
        apploop.removedlg(h);
        SetWindowLongPtrA(h, DWLP_USER, 0);
        d->wnd = 0;
    }
    return r;
}
