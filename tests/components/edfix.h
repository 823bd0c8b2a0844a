// What the tests of the list editors share: the shell over a fresh project,
// its menu commands, and a line chosen in an editor's list.
#pragma once

#include "appfix.h"
#include "mainframe.h"

class editorfixture : public appfixture {
protected:
    void SetUp() override
    {
        appfixture::SetUp();
        openfresh();
    }
    void command(int id) { SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

// The line of the editor's list (101) selected, with its notification.
inline void pick(HWND dlg, int line)
{
    HWND l = GetDlgItem(dlg, 101);
    SendMessageA(l, LB_SETCURSEL, (WPARAM)line, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), (LPARAM)l);
}
