/*
 * Runs the whole shell inside the test process for each test and supplies the helpers that drive
 * its dialogs. SetUp starts the application before a test calls openfresh, nostyles or
 * floppystyle, which all change the one global document. The free functions build answers for the
 * harness or play a person's input to a dialog. Tests register an answer first and only then send
 * the command that opens the dialog.
 */
#include "appfix.h"
#include "application.h"
#include "bstyles.h"
#include "filecmds.h"
#include "mainframe.h"
#include "msgloop.h"
#include "zqdoc.h"
#include "../../window/resource.h"

#include <memory>

void appfixture::SetUp()
{
    // The base fixture is set up first and torn down last, so the harness surrounds the whole life
    // of the application.
    wt::fixture::SetUp();
    appsetprogramdir(dir.path().c_str());
    ASSERT_EQ(appinit(GetModuleHandleA(0)), 1);
}

void appfixture::TearDown()
{
    // Whatever the test left is dropped unsaved, and the loop's quit message
    // is taken out of the queue.
    thedoc.clear();
    appquit();
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE))
        ;
    wt::fixture::TearDown();
}

void appfixture::openfresh(const char* name)
{
    std::string p = path(name);
    ASSERT_TRUE(thedoc.newdoc("Test App", p.c_str()));
    ASSERT_TRUE(thedoc.save());
    ASSERT_TRUE(openproject(p.c_str()));
    ASSERT_FALSE(thedoc.modified());
}

void appfixture::nostyles()
{
    // deletestyle takes no index, so the loop relies on each call leaving another style current
    // until none remains.
    while (thedoc.build->currentstyle())
        deletestyle();
    ASSERT_EQ(thedoc.build->styles.count(), 0);
}

void appfixture::floppystyle()
{
    thedoc.build->current = 0;
    thedoc.build->currentstyle()->disktype = 1;
}

int appfixture::enabled(int id)
{
    // Nobody opens the menu here, so the frame is told by hand to bring the item states up to date
    // before they are read.
    SendMessageA(appframe.wnd, WM_INITMENU, (WPARAM)GetMenu(appframe.wnd), 0);
    UINT s = GetMenuState(GetMenu(appframe.wnd), (UINT)id, MF_BYCOMMAND);
    EXPECT_NE(s, (UINT)-1) << "no menu item " << id;
    // A missing item gives -1, which has every bit set, so it also answers as disabled.
    return !(s & (MF_GRAYED | MF_DISABLED));
}

int appfixture::edits()
{
    return thedoc.current.edits;
}

wt::answer steps(std::vector<step> s)
{
    // Copies of the returned lambda share this one vector, which outlives the call.
    auto all = std::make_shared<std::vector<step>>(std::move(s));
    return [all](HWND dlg, int i) {
        (*all)[(size_t)i](dlg);
        // With three steps, i = 0 and 1 answer 1 and i = 2 answers 0, which ends it. The list must
        // not be empty, because step 0 is indexed unchecked.
        return i + 1 < (int)all->size() ? 1 : 0;
    };
}

void enter(HWND dlg, int id, const char* text)
{
    HWND c = GetDlgItem(dlg, id);
    char cls[32] = "";
    GetClassNameA(c, cls, sizeof cls);
    // Combo boxes and edit fields have different focus codes, so the window class decides which
    // one the dialog gets.
    int focus = !_stricmp(cls, "ComboBox") ? CBN_SETFOCUS : EN_SETFOCUS;
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, focus), (LPARAM)c);
    wt::settext(dlg, id, text);
}

void choose(HWND dlg, int id, int index)
{
    HWND c = GetDlgItem(dlg, id);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SETFOCUS), (LPARAM)c);
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand afterwards.
    SendMessageA(c, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)c);
}

void answerbox(std::string* text, int n, const char* what)
{
    // The lambda keeps the pointer, so the string must live until the box is answered; null means
    // the text is not wanted.
    wt::expect([text, n](HWND dlg, int) {
        if (text)
            *text = wt::itemtext(dlg, idc_msgtext);
        wt::click(dlg, idc_msgbutton + n);
        return 0;
    }, what);
}
