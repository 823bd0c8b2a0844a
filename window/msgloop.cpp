/*
 * Offers each message in turn to the filter, the MDI client, the accelerators and the registered
 * dialogs; the first to take it ends the round, and what is left is translated and dispatched
 * normally. run() is the main loop, while pump() serves code that must stay responsive during
 * other work.
 */
#include "msgloop.h"
#include "check.h"
#include "instance.h"

msgloop apploop;

void msgloop::setaccel(HWND target, const char* table)
{
    acceltarget = target;
    accel = LoadAcceleratorsA((HINSTANCE)appinst(), table);
}

void msgloop::setmdiclient(HWND client)
{
    mdiclient = client;
}

int msgloop::adddlg(HWND dlg)
{
    // A full table is reported: the dialog would get no keyboard navigation.
    if (count >= maxdlgs) {
        check("MSGLOOP", 19, 0);
        return 0;
    }
    dialogs[count++] = dlg;
    return 1;
}

void msgloop::removedlg(HWND dlg)
{
    for (int i = 0; i < count; i++) {
        if (dialogs[i] != dlg)
            continue;
        for (int j = i + 1; j < count; j++)
            dialogs[j - 1] = dialogs[j];
        dialogs[--count] = 0;
        // Removes one entry per call; adddlg() does not look for duplicates.
        return;
    }
}

void msgloop::dispatch(MSG* msg)
{
    if (filt && filt->filter(msg))
        return;
    if (mdiclient && TranslateMDISysAccel(mdiclient, msg))
        return;
    if (acceltarget && accel && TranslateAcceleratorA(acceltarget, accel, msg))
        return;
    for (int i = 0; i < count; i++)
        if (IsDialogMessageA(dialogs[i], msg))
            return;
    TranslateMessage(msg);
    DispatchMessageA(msg);
}

int msgloop::run()
{
    MSG msg;
    // An error (-1) ends the loop as WM_QUIT does.
    while (GetMessageA(&msg, 0, 0, 0) > 0)
        dispatch(&msg);
    return (int)msg.wParam;
}

int msgloop::pump(int all)
{
    MSG msg;
    int handled = 0;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            // Stopping here matters: peeking again would meet the reposted WM_QUIT forever.
            break;
        }
        dispatch(&msg);
        handled = 1;
        if (!all)
            break;
    }
    return handled;
}
