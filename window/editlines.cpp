/*
 * Edits a working copy of a text in a modal dialog, so that cancelling leaves the caller's string
 * as it was.
 */
#include "editlines.h"
#include "helpsys.h"
#include "resource.h"

int editlines::run(HWND owner, dstring* t, const char* cap, const char* pr)
{
    caption = cap;
    prompt = pr;
    if (!text.assign(*t))
        return 2;
    int r = runowned(owner, "DLGEDITLINES");
    // handle ends the dialog with 0 for OK and 1 for Cancel; another value, such as -1 from a
    // dialog that could not be made, becomes 2.
    if (r == 0)
        return t->assign(text) ? 0 : 2;
    return r == 1 ? 1 : 2;
}

INT_PTR editlines::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    (void)lp;
    switch (msg) {
    case WM_INITDIALOG:
        EnableWindow(GetDlgItem(wnd, idc_lineshelp), helpctx != 0);
        if (caption)
            SetWindowTextA(wnd, caption);
        if (prompt)
            SetDlgItemTextA(wnd, idc_linesprompt, prompt);
        edit.wnd = GetDlgItem(wnd, idc_linesedit);
        SetWindowTextA(edit.wnd, text.text());
        SetFocus(edit.wnd);
        // FALSE keeps the focus just set; TRUE would let Windows give it to the first control.
        return FALSE;
    case WM_COMMAND:
        switch (cmdid(wp)) {
        case IDOK:
            if (!readtext(edit.wnd, &text)) {
                nomemory();
                return TRUE;
            }
            EndDialog(wnd, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(wnd, 1);
            return TRUE;
        case idc_lineshelp:
            apphelp.showactive();
            return TRUE;
        case helpquery:
            // The return value tells Windows just that the message was handled; the number itself
            // reaches helpcontextof through DWLP_MSGRESULT.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, helpctx);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
