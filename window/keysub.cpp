/*
 * Lets keys pressed in a dialog control reach another window as posted commands: attach stores the
 * target and the ids before it subclasses the control, and handle passes what it does not consume
 * to the old procedure.
 */
#include "keysub.h"

int insdelsub::attach(HWND dlg, int item, HWND t, int ins, int del)
{
    insid = ins;
    delid = del;
    target.wnd = t;
    HWND h = GetDlgItem(dlg, item);
    return h && subclr::attach(h);
}

LRESULT insdelsub::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_KEYDOWN && (wp == VK_INSERT || wp == VK_DELETE)) {
        target.postcommand(0, wp == VK_INSERT ? insid : delid, 0);
        return 0;
    }
    if (msg == WM_CHAR)
        return 0;
    return callold(h, msg, wp, lp);
}

int clipsub::attach(HWND dlg, int item, HWND t, int cut, int copy, int paste)
{
    cutid = cut;
    copyid = copy;
    pasteid = paste;
    target.wnd = t;
    HWND h = GetDlgItem(dlg, item);
    return h && subclr::attach(h);
}

LRESULT clipsub::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000)) {
        // An id of 0 stands for no command, so such a key goes on to the control.
        int id = wp == 'X' ? cutid : wp == 'C' ? copyid : wp == 'V' ? pasteid : 0;
        if (id) {
            target.postcommand(0, id, 0);
            return 0;
        }
    }
    return callold(h, msg, wp, lp);
}
