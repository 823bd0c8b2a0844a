/*
 * Runs the seven-page screen designer on the instscr it was given, and the test display started
 * from it. All the pages work on the same scr, so okcheck must pass before OK closes the dialog or
 * a test starts. The controller gets endtestcmd to report back with, and endtest undoes whatever
 * test has set up.
 */
#include "editscr.h"
#include "check.h"
#include "helpsys.h"
#include "instscr.h"
#include "later.h"
#include "ownerstack.h"
#include "scrwnd.h"
#include "testctl.h"

#include <new>

editscr::~editscr()
{
    endtest();
}

int editscr::run()
{
    check("EDITSCR", 33, GetModuleHandleA("tabstrip.dll") != 0);
    // OK ends the dialog with 0 and Cancel with 1, so the comparison turns them round for the
    // caller.
    return dlgbox::run("DLGISCR") == 0;
}

INT_PTR editscr::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        scrpage* pages[] = { &window, &wall, &texts, &metafile, &bitmap, &buttons, &gauge };
        tabs.clear();
        for (scrpage* p : pages) {
            p->scr = scr;
            tabs.add(p);
        }
        tabs.create(wnd, 199, WS_VISIBLE);
        // Seven tabs in one row: each a seventh of the strip, so that none
        // lies beyond its right edge.
        tabs.tabs.setwidthpm(142);
        tabs.tabs.setheightpm(77);
        if (tabpage* p = tabs.current())
            p->shown();
        centre();
        appowners.push(wnd);
        return TRUE;
    }
    case WM_DESTROY:
        // A running test holds on to this window through the controller, so it ends before the
        // window goes.
        endtest();
        appowners.pop();
        tabs.close();
        return FALSE;
    case WM_COMMAND:
        switch (cmdid(wp)) {
        case IDOK:
            if (okcheck())
                EndDialog(wnd, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(wnd, 1);
            return TRUE;
        case 101:
            apphelp.showactive();
            return TRUE;
        case 102:
            test();
            return TRUE;
        case endtestcmd:
            endtest();
            return TRUE;
        case helpquery:
            // A dialog procedure hands back a message's result through this slot; the TRUE only
            // says that the message was handled.
            SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 11);
            return TRUE;
        }
        break;
    }
    return tabs.command(msg, wp, lp) ? TRUE : FALSE;
}

int editscr::okcheck()
{
    if (!tabs.validate())
        return 0;
    // Sizing the window like the wallpaper needs a wallpaper with a size, which a gradient does
    // not have.
    if (scr->sizemode == instscr::aswallpaper && scr->wallkind == instscr::wallgradient) {
        errorbox("You say window should be as big as wall paper which has never been specified");
        return 0;
    }
    return 1;
}

void editscr::test()
{
    if (preview || !okcheck())
        return;
    controller = new (std::nothrow) testctl(wnd, scr, endtestcmd);
    preview = new (std::nothrow) scrpreview(scr);
    // If only one of the objects could be made, or the start fails, endtest copes with whichever
    // is null.
    if (!controller || !preview || !preview->start(controller)) {
        endtest();
        return;
    }
    EnableWindow(wnd, FALSE);
}

void editscr::endtest()
{
    // Enabled before the preview goes, so that Windows can activate this window again and not
    // another program's.
    if (wnd)
        EnableWindow(wnd, TRUE);
    if (preview)
        preview->end();
    // The preview was started with the controller, so it is deleted first. The pointers are then
    // nulled, which lets a second call, from WM_DESTROY or the destructor, do no harm.
    delete preview;
    delete controller;
    preview = nullptr;
    controller = nullptr;
}

int designscreen(instscr* copy)
{
    editscr d(copy);
    return d.run();
}
