/*
 * Sets up the editor on a fresh project and plays the author's actions on it through window
 * messages. SetUp() loads the tab strip library and the event kinds before the project, the frame
 * and the view inside it, and TearDown() takes them down in the reverse order. The action helpers
 * send the editor the WM_COMMAND notifications that a user's input would cause, so its own
 * handlers run. script() instead writes to thedoc and then has the editor fill its list and
 * reload.
 */
#include "evhost.h"
#include "evkind.h"
#include "resource.h"
#include "sysinfo.h"

namespace {

class testframe : public mdiframe {
public:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override { return defproc(msg, wp, lp); }
};

testframe theframe;

}

void evfixture::SetUp()
{
    wt::fixture::SetUp();
    si.detect();
    ts::clearchecklog();
    lib = LoadLibraryA("tabstrip.dll");
    ASSERT_TRUE(lib != 0);
    ASSERT_TRUE(initevkinds());
    thedoc.clear();
    ASSERT_TRUE(thedoc.newdoc("Test App", dir.file("test.inf").c_str()));
    // The name doubles as the mark that the class is registered: SetUp() runs for each test, but a
    // window class can be registered only once in a process.
    static wndcls fcls;
    if (!fcls.name) {
        fcls.name = "quarnevframe";
        fcls.background = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        ASSERT_TRUE(fcls.reg());
    }
    mdiparams fp;
    fp.title = "quarn events";
    fp.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    fp.x = 0;
    fp.y = 0;
    fp.width = 900;
    fp.height = 700;
    ASSERT_TRUE(theframe.create(fcls, fp));
    ShowWindow(theframe.wnd, SW_SHOW);
    ASSERT_TRUE(eventsview.open(&theframe));
    MoveWindow(eventsview.wnd, 0, 0, 840, 620, TRUE);
    wt::pumpfor(20);
}

void evfixture::TearDown()
{
    eventsview.close();
    theframe.del();
    thedoc.clear();
    freeevkinds();
    // GoogleTest runs TearDown() even after a failed ASSERT in SetUp(), so lib can still be 0
    // here.
    if (lib)
        FreeLibrary(lib);
    wt::fixture::TearDown();
}

std::string evfixture::line(int i)
{
    char buf[512] = "";
    SendMessageA(item(editvs::idlist), LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
    return buf;
}

std::vector<int> evfixture::selected()
{
    std::vector<int> s;
    for (int i = 0; i < lines(); i++)
        if (SendMessageA(item(editvs::idlist), LB_GETSEL, (WPARAM)i, 0) > 0)
            s.push_back(i);
    return s;
}

void evfixture::select(std::vector<int> which)
{
    HWND l = item(editvs::idlist);
    SendMessageA(l, LB_SETSEL, FALSE, -1);
    for (int i : which)
        SendMessageA(l, LB_SETSEL, TRUE, i);
    // LB_SETSEL sends the parent no notification, so the editor is told here, once, after the
    // whole selection stands.
    SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(editvs::idlist, LBN_SELCHANGE), (LPARAM)l);
}

void evfixture::type(int id, const char* t)
{
    SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(id, EN_SETFOCUS), (LPARAM)item(id));
    // With the change notification, which a multi-line edit does not send
    // for a text set by the program.
    wt::settext(ed().wnd, id, t);
}

void evfixture::pick(int id, int index)
{
    SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(id, CBN_SETFOCUS), (LPARAM)item(id));
    SendMessageA(item(id), CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(ed().wnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)item(id));
}

void evfixture::pick(int id, const char* entry)
{
    int i = (int)SendMessageA(item(id), CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)entry);
    ASSERT_GE(i, 0) << entry;
    pick(id, i);
}

void evfixture::script(std::vector<event*> events)
{
    thedoc.events.clear();
    for (event* e : events)
        thedoc.events.append(e);
    ed().fill();
    ed().reload(0);
}

void evfixture::expecterror(std::string* textout)
{
    // Static because the box comes up only after this function has returned; textout must stay
    // valid until then too.
    static wt::snap box;
    wt::expect(wt::look(&box, [textout](HWND d, int step) {
        *textout = boxtext(box);
        return wt::clickid(idc_msgbutton)(d, step);
    }), "error box");
}

void evfixture::shot(const char* name)
{
    // Kept in the build tree for a person to look at.
    wt::pumpfor(100);
    wt::image img;
    std::string path = wt::shotpath(std::string("evedit-") + name + ".bmp");
    if (wt::grabscreen(theframe.wnd, &img))
        wt::writebmp(img, path.c_str());
}

std::string boxtext(const wt::snap& s)
{
    const wt::item* t = s.find(idc_msgtext);
    return t ? t->text : "(no text)";
}
