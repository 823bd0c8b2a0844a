/*
 * Runs the Windows file and colour choosers and hands back a choice only when the user confirms
 * it. With hookon set, the object's address travels through lCustData to the static hookproc,
 * which keeps it in window properties and passes the dialog's messages to the virtual hook.
 */
#include "comdlg.h"
#include "fpath.h"
#include "subclr.h"

#include <commdlg.h>

static const char proplo[] = "opnfileobjptrloword";
static const char prophi[] = "opnfileobjptrhiword";

UINT_PTR opnfile::hook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

opnfile* opnfile::fromhwnd(HWND h)
{
    return (opnfile*)getptrprops(h, proplo, prophi);
}

UINT_PTR CALLBACK opnfile::hookproc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG)
        setptrprops(h, proplo, prophi, (void*)((OPENFILENAMEA*)lp)->lCustData);
    opnfile* o = fromhwnd(h);
    UINT_PTR r = o ? o->hook(h, msg, wp, lp) : 0;
    // The properties go only after the hook has seen WM_DESTROY, so an override can still use
    // fromhwnd there.
    if (msg == WM_DESTROY)
        removeptrprops(h, proplo, prophi);
    return r;
}

int opnfile::run(HWND owner, varpath* result)
{
    // The dialog takes the buffer's content as the initial file name, so it must start empty.
    char file[maxpath] = "";
    OPENFILENAMEA ofn;
    ZeroMemory(&ofn, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defext;
    ofn.Flags = OFN_HIDEREADONLY;
    if (hookon) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = hookproc;
        ofn.lCustData = (LPARAM)this;
    }
    if (!open)
        ofn.Flags |= OFN_OVERWRITEPROMPT;
    BOOL ok = open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (!ok)
        return 0;
    return result->set(file);
}

int pickcolour(HWND owner, COLORREF* colour)
{
    COLORREF custom[16];
    // The custom colours live only for this call: those the user defines are white again next
    // time.
    for (int i = 0; i < 16; i++)
        custom[i] = RGB(255, 255, 255);
    CHOOSECOLORA cc;
    ZeroMemory(&cc, sizeof cc);
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = *colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorA(&cc))
        return 0;
    *colour = cc.rgbResult;
    return 1;
}
