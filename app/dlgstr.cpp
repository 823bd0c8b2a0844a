/*
 * Asks for one line of text over the caller's dstring. runon keeps the target and runs the
 * template; WM_INITDIALOG applies the optional caption and label and binds the edit, and OK closes
 * the prompt only when the edit commits.
 */
#include "dlgstr.h"
#include "helpsys.h"
#include "appres.h"

int dlgstr::runon(dstring* text)
{
    target = text;
    return run("DLGSTR") == 0;
}

INT_PTR dlgstr::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        if (label)
            SetDlgItemTextA(wnd, IDC_STRLABEL, label);
        if (caption)
            SetWindowTextA(wnd, caption);
        if (helpctx == -1)
            DestroyWindow(GetDlgItem(wnd, IDC_STRHELP));
        {
            davalid* v = new davalid;
            // The range starts at 0, so OK accepts an empty text.
            v->textlen("", 0, INT_MAX);
            edit.bind(wnd, IDC_STREDIT, v);
            edit.binddstr(target);
        }
        centre();
        return TRUE;
    case WM_COMMAND:
        switch (cmdid(wp)) {
        case IDOK:
            if (edit.commit())
                EndDialog(wnd, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(wnd, 1);
            return TRUE;
        case IDC_STRHELP:
            apphelp.showactive();
            return TRUE;
        case helpquery:
            // The result travels through DWLP_MSGRESULT, as TRUE only means handled.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, helpctx);
            return TRUE;
        }
        return edit.command(msg, wp, lp) ? TRUE : FALSE;
    }
    return FALSE;
}
