/*
 * Creates the main frame window, routes its commands and keeps its menu in step with the document.
 * cmdallowed() is the one rule for both sides: initmenu() greys items by it and framecommand()
 * refuses commands by it, however they arrive. framecommand() tries the fixed commands, then the
 * recent projects, then the build styles, and gives 0 for other ids, which go on to default
 * processing. Close requests lead to appexit() instead of destroying the window at once.
 */
#include "mainframe.h"
#include "instance.h"
#include "application.h"
#include "bstyles.h"
#include "dlgsets.h"
#include "filecmds.h"
#include "helpsys.h"
#include "later.h"
#include "menuobj.h"
#include "mrulist.h"
#include "appres.h"
#include "zqdoc.h"

mainframe appframe;

namespace {

// What the command rules need to know of the document, computed anew for each question. style is
// set only with open, and floppy only with style, so testing the narrowest one is enough.
struct docstate {
    int open;
    int style;
    int floppy;
    int nstyles;
};

docstate state()
{
    docstate s = { 0, 0, 0, 0 };
    s.open = thedoc.valid && thedoc.build;
    if (!s.open)
        return s;
    s.nstyles = thedoc.build->styles.count();
    bstl* b = thedoc.build->currentstyle();
    s.style = b != nullptr;
    s.floppy = b && b->disktype == 1;
    return s;
}

// The commands of the menu, in the order of its items.
const int menuids[] = {
    CM_FILENEW, CM_FILEOPEN, CM_FILESAVE, CM_FILESAVEAS, CM_FILECLOSE, CM_FILEEXIT,
    CM_EDITSUMMARY, CM_EDITGINFO, CM_EDITLANGUAGES, CM_EDITLOADER, CM_EDITSCREEN,
    CM_EDITUNINST, CM_EDITCOMPONENTS, CM_EDITDIALOGS, CM_EDITAUXFILES,
    CM_RUN, CM_MAKE, CM_BUILD, CM_BUILDDISKSET, CM_ZIP, CM_PURGEUNNEEDED, CM_PURGEALL,
    CM_STYLENEW, CM_STYLEDELETE, CM_STYLEEDIT, CM_STYLEDISKS, CM_LOCUPDATE, CM_LOCVIEW,
    CM_CASCADE, CM_ARRANGE,
    CM_HELPCONTENTS, CM_HELPUSING, CM_HELPSEARCH, CM_HELPABOUT,
};

int isframecommand(int id)
{
    // This command has no entry in menuids, yet the switch in framecommand() handles it. A new
    // command needs an entry there as well as a case, or the switch is never reached.
    if (id == CM_HELPACTIVE)
        return 1;
    for (int m : menuids)
        if (m == id)
            return 1;
    return 0;
}

class aboutdlg : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_INITDIALOG) {
            centre();
            return TRUE;
        }
        if (msg == WM_COMMAND && (cmdid(wp) == IDOK || cmdid(wp) == IDCANCEL)) {
            EndDialog(wnd, 0);
            return TRUE;
        }
        return FALSE;
    }
};

}

int cmdallowed(int id)
{
    docstate s = state();
    switch (id) {
    case CM_FILESAVE:
    case CM_FILESAVEAS:
    case CM_FILECLOSE:
    case CM_EDITLOADER:
    case CM_EDITSUMMARY:
    case CM_EDITLANGUAGES:
    case CM_EDITCOMPONENTS:
    case CM_EDITSCREEN:
    case CM_EDITGINFO:
    case CM_EDITDIALOGS:
    case CM_EDITUNINST:
    case CM_EDITAUXFILES:
    case CM_CASCADE:
    case CM_ARRANGE:
    case CM_STYLENEW:
        // These need an open project but no current build style, so a first style can be created.
        return s.open;
    case CM_RUN:
    case CM_MAKE:
    case CM_BUILD:
    case CM_ZIP:
    case CM_PURGEUNNEEDED:
    case CM_PURGEALL:
    case CM_STYLEEDIT:
    case CM_STYLEDISKS:
    case CM_STYLEDELETE:
    case CM_LOCUPDATE:
    case CM_LOCVIEW:
        return s.style;
    case CM_BUILDDISKSET:
        return s.floppy;
    }
    // Style commands are numbered from CM_FIRSTSTYLE. With three styles the offsets 0 to 2 are
    // allowed and 3 is refused.
    if (id >= CM_FIRSTSTYLE && id < CM_FIRSTSTYLE + MAXSTYLEITEMS)
        return s.style && id - CM_FIRSTSTYLE < s.nstyles;
    // Ids not named above, such as New, Open, Exit and the Help commands, work without a project.
    return 1;
}

int mainframe::createframe()
{
    wndcls cls;
    cls.style = 0;
    cls.name = "wndclassquarn";
    cls.menuname = MAKEINTRESOURCEA(IDM_MAIN);
    cls.icon = LoadIconA((HINSTANCE)appinst(), "ICONQUARN");
    cls.cursor = LoadCursorA(0, (LPCSTR)IDC_ARROW);
    cls.background = (HBRUSH)(INT_PTR)(COLOR_APPWORKSPACE + 1);
    WNDCLASSA had;
    // Registering a class name twice fails, so a class that is already there is used as it is.
    if (!GetClassInfoA((HINSTANCE)appinst(), cls.name, &had) && !cls.reg())
        return 0;
    mdiparams p;
    p.title = "Main Frame";
    p.style = WS_OVERLAPPEDWINDOW;
    p.clientid = ID_MDICLIENT;
    // Counted from 0; the same menu that initmenu() fetches with submenu(4).
    p.windowmenupos = 4;
    p.firstchild = ID_FIRSTCHILD;
    if (!create(cls, p)) {
        // create() can fail after the window was made, and that window must not stay behind.
        if (wnd)
            del();
        return 0;
    }
    return 1;
}

HMENU mainframe::submenu(int pos)
{
    BOOL maximized = FALSE;
    if (clientwnd)
        SendMessageA(clientwnd, WM_MDIGETACTIVE, 0, (LPARAM)&maximized);
    // Windows puts the system menu of a maximized MDI child in front of the menu bar, which moves
    // the others by one: Edit at 1 is then found at 2.
    return GetSubMenu(GetMenu(wnd), pos + (maximized ? 1 : 0));
}

LRESULT mainframe::framehandle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        // A question rather than a command: the answer is the help context of the active child, or
        // 0 without one, so it is taken out before framecommand() sees it.
        if (cmdid(wp) == helpquery) {
            thunk* child = activechild();
            return child ? helpcontextof(child->wnd) : 0;
        }
        if (framecommand(cmdid(wp)))
            return 0;
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this parameter itself, so they are masked off before
        // comparing.
        if ((wp & 0xFFF0) == SC_CLOSE) {
            appexit();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Whoever asks the frame to close gets the orderly shutdown too.
        appexit();
        return 0;
    case WM_INITMENU:
        initmenu();
        return 0;
    }
    return defproc(msg, wp, lp);
}

// The Run menu's commands that read the project's script.
static int makescommand(int id)
{
    switch (id) {
    case CM_RUN: case CM_MAKE: case CM_BUILD: case CM_BUILDDISKSET: case CM_ZIP:
    case CM_PURGEUNNEEDED: case CM_PURGEALL: case CM_LOCUPDATE: case CM_LOCVIEW:
        return 1;
    }
    return 0;
}

int mainframe::framecommand(int id)
{
    if (isframecommand(id)) {
        // A refused command still counts as handled, so it does not go on to the recent projects,
        // the styles or default processing.
        if (!cmdallowed(id))
            return 1;
        // A package is made from what the author typed in the views too; a
        // refused value is shown in its view and the command does not run.
        if (makescommand(id) && !thedoc.settle(0))
            return 1;
        switch (id) {
        case CM_FILEOPEN: fileopen(); break;
        case CM_FILENEW: filenew(); break;
        case CM_FILESAVE: filesave(); break;
        case CM_FILESAVEAS: filesaveas(); break;
        case CM_FILECLOSE: fileclose(); break;
        case CM_FILEEXIT: appexit(); break;
        case CM_EDITLOADER: editloader(); break;
        case CM_EDITSUMMARY: editsummary(); break;
        case CM_EDITLANGUAGES: editlanguages(); break;
        case CM_EDITCOMPONENTS: editcomponents(); break;
        case CM_EDITSCREEN: editscreen(); break;
        case CM_EDITGINFO: editginfo(); break;
        case CM_EDITDIALOGS: edituserdialogs(); break;
        case CM_EDITUNINST: edituninstaller(); break;
        case CM_EDITAUXFILES: editauxfiles(); break;
        case CM_RUN: runproject(); break;
        case CM_MAKE: makeproject(1); break;
        case CM_BUILD: makeproject(0); break;
        case CM_BUILDDISKSET: builddiskset(); break;
        case CM_ZIP: zipproject(); break;
        case CM_PURGEUNNEEDED: purgerundir(1); break;
        case CM_PURGEALL: purgerundir(0); break;
        case CM_STYLENEW: newstyle(); break;
        case CM_STYLEEDIT: editstyle(); break;
        case CM_STYLEDISKS: editdiskdescs(); break;
        case CM_STYLEDELETE: deletestyle(); break;
        case CM_LOCUPDATE: updatefilelocs(1); break;
        case CM_LOCVIEW: viewlocations(); break;
        case CM_HELPCONTENTS: apphelp.context(0); break;
        case CM_HELPUSING: apphelp.helponhelp(); break;
        case CM_HELPSEARCH: apphelp.partialkey(""); break;
        case CM_HELPABOUT: aboutbox(); break;
        case CM_HELPACTIVE: apphelp.showactive(); break;
        case CM_CASCADE: cascade(); break;
        case CM_ARRANGE: arrangeicons(); break;
        }
        return 1;
    }
    stcpath recent;
    if (apprecent.lookup(id, &recent)) {
        // openproject() closes the current project itself, including the question about unsaved
        // changes.
        openproject(recent.get());
        return 1;
    }
    if (id >= CM_FIRSTSTYLE && id < CM_FIRSTSTYLE + MAXSTYLEITEMS) {
        if (cmdallowed(id))
            thedoc.setstyle(id - CM_FIRSTSTYLE);
        return 1;
    }
    return 0;
}

void mainframe::initmenu()
{
    docstate s = state();
    menuobj edit(submenu(1)), run(submenu(2)), style(submenu(3)), window(submenu(4));
    // The submenus get a rough state first and the loop over menuids then corrects single items,
    // so this order must stay: CM_STYLENEW, for one, needs only an open project even while no
    // style is current.
    edit.enableall(s.open);
    window.enableall(s.open);
    run.enableall(s.style);
    style.enableall(s.style);
    // Every item with a command follows the one check, so the menu never
    // offers what the switch refuses.
    menuobj bar(GetMenu(wnd));
    for (int id : menuids)
        bar.enable(id, cmdallowed(id));
    if (!s.open)
        return;
    // The style list is the popup under the first item of the Style menu. It is refilled whenever
    // the menu is about to open, so added, renamed and deleted styles show.
    HMENU current = GetSubMenu(style.menu, 0);
    if (!current)
        return;
    menuobj(current).clear();
    // Only MAXSTYLEITEMS ids are set aside for styles; later styles are not listed.
    int n = s.nstyles < MAXSTYLEITEMS ? s.nstyles : MAXSTYLEITEMS;
    for (int i = 0; i < n; i++) {
        bstl* b = thedoc.build->style(i);
        // A missing style still gets an empty line, so each line's position stays equal to its
        // style's number, which the check mark below relies on.
        AppendMenuA(current, MF_STRING, (UINT_PTR)(CM_FIRSTSTYLE + i), b ? b->name.text() : "");
    }
    int cur = thedoc.build->current;
    // No line is marked when the current style is out of range or beyond the listed ones.
    if (n > 0 && cur >= 0 && cur < n)
        CheckMenuItem(current, (UINT)cur, MF_BYPOSITION | MF_CHECKED);
}

void mainframe::settitle()
{
    printf("Corvane Constructor - [%s]", thedoc.valid ? thedoc.projectfile.get() : "No Document");
}

void mainframe::aboutbox()
{
    aboutdlg d;
    d.run("DLGABOUT32");
}
