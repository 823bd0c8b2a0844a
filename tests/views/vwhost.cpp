/*
 * Builds a fresh project, frame and set of five views around each view test and takes them down
 * again afterwards. The helpers act on a view by sending its dialog and controls the window
 * messages an author's action would cause, so the tests run the views' own handlers. The document,
 * the views and the frame are globals shared by all tests, which is why SetUp and TearDown must
 * mirror each other. script bypasses the document's notifications, while edits made through the
 * views are counted by the fixture's observer.
 */
#include "vwhost.h"
#include "evfile.h"
#include "evkind.h"
#include "evpmitem.h"
#include "evsetini.h"
#include "evsetreg.h"
#include "resource.h"
#include "sysinfo.h"

#include <shellapi.h>
#include <shlobj.h>
#include <string.h>

namespace {

class testframe : public mdiframe {
public:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override { return defproc(msg, wp, lp); }
};

testframe theframe;

std::string boxtext(const wt::snap& s)
{
    const wt::item* t = s.find(idc_msgtext);
    return t ? t->text : "(no text)";
}

}

void vwfixture::SetUp()
{
    wt::fixture::SetUp();
    si.detect();
    // Emptied here so that the check in TearDown sees only what this test logged.
    ts::clearchecklog();
    lib = LoadLibraryA("tabstrip.dll");
    ASSERT_TRUE(lib != 0);
    ASSERT_TRUE(initevkinds());
    thedoc.clear();
    ASSERT_TRUE(thedoc.newdoc("Test App", dir.file("test.inf").c_str()));
    // A window class stays registered for the life of the process, so it is made by the first test
    // and kept for the later ones.
    static wndcls fcls;
    if (!fcls.name) {
        fcls.name = "quarnviewsframe";
        fcls.background = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        ASSERT_TRUE(fcls.reg());
    }
    mdiparams fp;
    fp.title = "quarn views";
    fp.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    fp.x = 0;
    fp.y = 0;
    fp.width = 1000;
    fp.height = 740;
    ASSERT_TRUE(theframe.create(fcls, fp));
    ShowWindow(theframe.wnd, SW_SHOW);
    // The program's order: the Events view first, the Files view last (active).
    ASSERT_TRUE(eventsview.open(&theframe));
    for (edview* v : { &regkeysview, &entriesview, &itemsview, &filesview })
        ASSERT_TRUE(v->open(&theframe)) << v->caption;
    // Added after the project and views exist, so their making is not counted.
    thedoc.addobserver(&edits);
    wt::pumpfor(20);
}

void vwfixture::TearDown()
{
    // The observer is a member of the fixture and the document outlives it, so it must be taken
    // off before the fixture goes.
    thedoc.removeobserver(&edits);
    for (edview* v : { &filesview, &itemsview, &entriesview, &regkeysview })
        v->close();
    eventsview.close();
    theframe.del();
    thedoc.clear();
    freeevkinds();
    // TearDown also runs when SetUp stopped at a failed assertion, so lib may still be 0.
    if (lib)
        FreeLibrary(lib);
    // The message is evaluated only on failure, so element 0 is not read from an empty list.
    EXPECT_TRUE(ts::checklines().empty()) << ts::checklines()[0];
    wt::fixture::TearDown();
}

std::string vwfixture::line(dlgevft& d, int i)
{
    char buf[512] = "";
    SendMessageA(d.list.wnd, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
    return buf;
}

std::vector<int> vwfixture::selected(dlgevft& d)
{
    std::vector<int> s;
    for (int i = 0; i < lines(d); i++)
        if (SendMessageA(d.list.wnd, LB_GETSEL, (WPARAM)i, 0) > 0)
            s.push_back(i);
    return s;
}

void vwfixture::select(dlgevft& d, std::vector<int> which)
{
    HWND l = d.list.wnd;
    SendMessageA(l, LB_SETSEL, FALSE, -1);
    for (int i : which)
        SendMessageA(l, LB_SETSEL, TRUE, i);
    // LB_SETSEL sends the parent no notification, so it is sent by hand, once, after the whole
    // selection stands. An empty list of lines just clears the selection.
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(d.listid(), LBN_SELCHANGE), (LPARAM)l);
}

void vwfixture::type(dlgevft& d, int id, const char* t)
{
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(id, EN_SETFOCUS), (LPARAM)item(d, id));
    // With the change notification, which a multi-line edit does not send
    // for a text set by the program.
    wt::settext(d.wnd, id, t);
}

void vwfixture::pick(dlgevft& d, int id, int index)
{
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(id, CBN_SETFOCUS), (LPARAM)item(d, id));
    SendMessageA(item(d, id), CB_SETCURSEL, (WPARAM)index, 0);
    // CB_SETCURSEL does not notify the parent either; without this message the dialog would not
    // learn of the choice.
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)item(d, id));
}

void vwfixture::pick(dlgevft& d, int id, const char* entry)
{
    int i = (int)SendMessageA(item(d, id), CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)entry);
    // CB_FINDSTRINGEXACT gives -1 when the entry is absent; stopping here keeps that from reaching
    // CB_SETCURSEL, where -1 clears the choice.
    ASSERT_GE(i, 0) << entry;
    pick(d, id, i);
}

void vwfixture::script(std::vector<event*> events)
{
    // Working on the list directly tells no observer, so every view is refilled by hand below.
    thedoc.events.clear();
    for (event* e : events)
        thedoc.events.append(e);
    for (dlgevft* d : { (dlgevft*)&vs(), (dlgevft*)&rs(), (dlgevft*)&es(), (dlgevft*)&is(),
                        (dlgevft*)&fs() }) {
        d->fill();
        d->reload(0);
    }
}

void vwfixture::drop(std::vector<std::string> paths, int i)
{
    // The block the shell hands over: the header, then the names one after
    // the other, each ended by 0, and a final 0.
    size_t n = sizeof(DROPFILES) + 1;
    // For "a" and "bc" this adds 2 and 3 to the header's size and the final 0.
    for (const std::string& p : paths)
        n += p.size() + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    ASSERT_TRUE(h != 0);
    DROPFILES* d = (DROPFILES*)GlobalLock(h);
    d->pFiles = sizeof(DROPFILES);
    // FALSE means the point is in client coordinates, hence the mapping from the list to the
    // dialog below.
    d->fNC = FALSE;
    d->fWide = FALSE;
    // The point in the dialog's client area: the middle of the line; else
    // the empty area below the last line, or below the list when it is full.
    RECT r;
    if (i >= 0) {
        SendMessageA(fs().list.wnd, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
    } else {
        GetClientRect(fs().list.wnd, &r);
        RECT last = { 0, 0, 0, 0 };
        int n = lines(fs());
        if (n)
            SendMessageA(fs().list.wnd, LB_GETITEMRECT, (WPARAM)(n - 1), (LPARAM)&last);
        // With the list 100 high and the last line ending at 60, the point is at 98; with it
        // ending at 99 there is no room, and 106 lies below the list.
        r.top = last.bottom + 2 < r.bottom ? r.bottom - 2 : r.bottom + 6;
        r.bottom = r.top;
    }
    POINT pt = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    MapWindowPoints(fs().list.wnd, fs().wnd, &pt, 1);
    d->pt = pt;
    char* s = (char*)(d + 1);
    for (const std::string& p : paths) {
        memcpy(s, p.c_str(), p.size() + 1);
        s += p.size() + 1;
    }
    *s = 0;
    GlobalUnlock(h);
    SendMessageA(fs().wnd, WM_DROPFILES, (WPARAM)h, 0);
}

void vwfixture::expecterror(std::string* textout)
{
    // Static because the callback fills and reads it after this function has returned. The
    // caller's string must likewise live until the box is answered.
    static wt::snap box;
    wt::expect(wt::look(&box, [textout](HWND d, int step) {
        *textout = boxtext(box);
        return wt::clickid(idc_msgbutton)(d, step);
    }), "error box");
}

void vwfixture::shot(edview& v, const char* name)
{
    SendMessageA(theframe.clientwnd, WM_MDIACTIVATE, (WPARAM)v.wnd, 0);
    MoveWindow(v.wnd, 0, 0, 10, 10, TRUE);
    // The child takes its dialog's size.
    RECT r;
    GetWindowRect(v.dlg->wnd, &r);
    RECT w = { 0, 0, r.right - r.left, r.bottom - r.top };
    // Grows the client size to the window size by the frame and caption; left and top turn
    // negative, so the width is right minus left.
    AdjustWindowRectEx(&w, (DWORD)GetWindowLongA(v.wnd, GWL_STYLE), FALSE,
                       (DWORD)GetWindowLongA(v.wnd, GWL_EXSTYLE));
    MoveWindow(v.wnd, 0, 0, w.right - w.left, w.bottom - w.top, TRUE);
    wt::pumpfor(150);
    wt::image img;
    std::string path = wt::shotpath(std::string("views-") + name + ".bmp");
    // What the window painted, whatever other programs show on the display.
    ASSERT_TRUE(wt::grabwindow(v.wnd, &img));
    ASSERT_TRUE(wt::writebmp(img, path.c_str()));
}

event* newfile(const char* local)
{
    evfile* e = new evfile;
    e->local.set(local);
    return e;
}

event* newitem(const char* name)
{
    evpmitem* e = new evpmitem;
    e->item.set(name);
    return e;
}

event* newentry(const char* key)
{
    evsetini* e = new evsetini;
    e->key.set(key);
    return e;
}

event* newregkey(const char* key, int vtype)
{
    evsetreg* e = new evsetreg;
    e->key.set(key);
    e->vtype = vtype;
    return e;
}

// The type must be one getevkind knows, as its result is used at once. The caller owns the event
// until script takes it.
event* newkind(int type)
{
    return getevkind(type)->create();
}
