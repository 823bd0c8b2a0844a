// Opening and closing the build's progress dialog.
#include "progdlg.h"

#include "build.h"
#include "dlgprog.h"
#include "msgloop.h"
#include "ownerstack.h"

static int owncancel;

int* buildcancel()
{
    return theshell.cancel ? theshell.cancel : &owncancel;
}

int progressdue()
{
    static ULONGLONG shown;
    // Only a call that returns 1 moves the time: first calls at 1000, 1030 and 1050 ms give 1, 0
    // and 1.
    ULONGLONG now = GetTickCount64();
    if (shown && now - shown < 50)
        return 0;
    shown = now;
    return 1;
}

void progresspercent(int n)
{
    progbar& g = appprogress.gauge();
    if (n < 0 || n > 100 || n == g.percent)
        return;
    static ULONGLONG drawn;
    ULONGLONG now = GetTickCount64();
    int draw = n == 100 || !drawn || now - drawn >= 50;
    if (draw)
        drawn = now;
    g.setpercent(n, draw);
}

int cancelled()
{
    return *buildcancel() != 0;
}

progressuse::progressuse()
{
    if (appprogress.hwnd() && IsWindow(appprogress.hwnd()))
        return;
    *buildcancel() = 0;
    appprogress.cancel = buildcancel();
    appprogress.keepactive = 0;
    appprogress.gaugecolour = RGB(0, 255, 0);
    if (!appprogress.create())
        return;
    opened = 1;
    // Over the middle of the frame, as every other dialog; the questions of
    // the build centre over it in turn.
    appprogress.centre(theshell.frame);
    ShowWindow(appprogress.hwnd(), SW_SHOW);
    appprogress.disableowner(theshell.frame);
    appowners.push(appprogress.hwnd());
    apploop.adddlg(appprogress.hwnd());
}

progressuse::~progressuse()
{
    if (!opened)
        return;
    // The reverse of the opening order, before the dialog itself is closed.
    apploop.removedlg(appprogress.hwnd());
    appowners.pop();
    appprogress.close();
}
