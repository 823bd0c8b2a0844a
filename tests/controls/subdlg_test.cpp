// Tab strips over the real tabstrip.dll and without it, the template socket,
// keyed sub-dialog pages and tabbed pages.
#include "ctlhost.h"
#include "ctlres.h"
#include "dactl.h"
#include "subdlg.h"
#include "testsupport.h"

#include <string>
#include <vector>

namespace {

std::string failedat(int line, const char* file)
{
    return "Check failed at line " + std::to_string(line) + " in file " + file;
}

// Opens the host dialog for each test but leaves the library unloaded, so that a test decides with
// load() whether the strip's window class exists.
class subdlgs : public ctlfixture {
protected:
    void SetUp() override
    {
        ctlfixture::SetUp();
        ASSERT_TRUE(d.open("CTLTABHOST"));
    }

    void TearDown() override
    {
        // The dialog goes before the library: a strip still living in it would need window code
        // that FreeLibrary may already have unmapped.
        d.close();
        if (lib)
            FreeLibrary(lib);
        ctlfixture::TearDown();
    }

    // Has to run before create, because the window class is there only while the library is
    // loaded.
    void load()
    {
        lib = LoadLibraryA("tabstrip.dll");
        ASSERT_TRUE(lib != 0);
    }

    // IsWindowVisible also looks at the parents, so this needs the host dialog itself to be on
    // display. An id without a control counts as not visible.
    bool visible(int id) { return IsWindowVisible(d.item(id)) != 0; }

    // Stays 0 in the tests that run without the library; TearDown then has nothing to free.
    HMODULE lib = 0;
    hostdlg d;
};

// A tab page that says what happened to it.
class testtab : public tabpage {
public:
    // Only the pointers are kept: the name and the log have to outlive the page. Pages sharing one
    // log show the order of calls between them.
    testtab(const char* n, std::vector<std::string>* l) : name(n), log(l) {}
    void shown() override { log->push_back(std::string("shown ") + name); }
    void hidden() override { log->push_back(std::string("hidden ") + name); }
    // Leaves no log entry; the tests look at host to see whether the page was set up.
    void init(HWND h) override { host = h; }
    void close() override { log->push_back(std::string("close ") + name); }
    int validate() override
    {
        // Logged before the answer, so a refusal leaves its entry as well.
        log->push_back(std::string("validate ") + name);
        return valid;
    }
    int handle(UINT, WPARAM, LPARAM) override { return 0; }
    const char* tabname() override { return name; }

    const char* name;
    std::vector<std::string>* log;
    HWND host = 0;
    // What validate answers; 0 makes the page refuse to be left.
    int valid = 1;
};

// A keyed page over a socket template.
class testpage : public subdlgpage {
public:
    testpage(int k, const char* t) : k(k), tmpl(t) {}
    int key() override { return k; }
    void attach(HWND h) override
    {
        host = h;
        // Counted rather than flagged, so that a second attach of the same page can be told from
        // none.
        attached++;
    }
    void close() override { closed++; }
    // Reload and commit answer different odd numbers, which shows that the set passes on the
    // answer of the right method.
    int reload() override { return 11; }
    int commit() override { return 12; }
    int validate() override { return valid; }
    // Claims a single message, so a test can see whether the set forwarded it to the page.
    int handle(UINT msg, WPARAM, LPARAM) override { return msg == WM_USER + 99; }
    const char* templatename() override { return tmpl; }

    int k;
    const char* tmpl;
    HWND host = 0;
    int attached = 0;
    int closed = 0;
    int valid = 1;
};

}

TEST_F(subdlgs, tabnamesarecheckedwhenadded)
{
    tabctl t;
    // Thirty names fit and report nothing; the thirty-first is refused and leaves the count at 30.
    for (int i = 0; i < 30; i++)
        EXPECT_TRUE(t.addpage(("page" + std::to_string(i)).c_str()));
    EXPECT_TRUE(ts::checklines().empty());
    EXPECT_FALSE(t.addpage("page30"));
    EXPECT_EQ(t.count, 30);
    tabctl u;
    EXPECT_FALSE(u.addpage(""));
    EXPECT_TRUE(u.addpage("Name"));
    // Names are compared without regard to case, so this one is a duplicate of "Name".
    EXPECT_FALSE(u.addpage("NAME"));
    EXPECT_EQ(u.count, 1);
    // Selecting the first tab of a strip without names is reported too. The expected lines follow
    // the calls: strip full, empty name, duplicate, nothing to select.
    tabctl none;
    none.selectfirst();
    EXPECT_EQ(ts::checklines(), (std::vector<std::string>{ failedat(34, "TDSOCKET"),
        failedat(36, "TDSOCKET"), failedat(40, "TDSOCKET"), failedat(121, "TDSOCKET") }));
}

TEST_F(subdlgs, tabstripdrivesthecontrol)
{
    load();
    // Neighbour and rectangle are read before create, which puts the control in the placeholder's
    // place under the same id.
    HWND before = GetWindow(d.item(idt_tabs), GW_HWNDPREV);
    RECT place;
    wndobj(d.item(idt_tabs)).rectinparent(&place);
    tabctl t;
    t.addpage("one");
    t.addpage("Two");
    ASSERT_TRUE(t.create(d.wnd, idt_tabs, WS_VISIBLE));
    t.addpage("three");     // a name added later becomes a tab at once
    HWND c = d.item(idt_tabs);
    ASSERT_EQ(c, t.control);
    char cls[32];
    GetClassNameA(c, cls, sizeof cls);
    EXPECT_STREQ(cls, TABSTRIP_CLASS);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), before);      // same place in the tab order
    RECT r;
    wndobj(c).rectinparent(&r);
    EXPECT_TRUE(EqualRect(&r, &place));
    EXPECT_EQ(t.width, place.right - place.left);

    // Creating the control and adding tabs makes none of them current.
    EXPECT_EQ(t.getcur(), -1);
    EXPECT_EQ(t.select("TWO"), 1);
    EXPECT_EQ(SendMessageA(c, tsm_getcur, 0, 0), 1);
    EXPECT_TRUE(t.iscur("two"));
    EXPECT_FALSE(t.iscur("one"));
    // An unknown name does not keep the old tab: the selection goes from 1 to none, in the control
    // as well.
    EXPECT_EQ(t.select("none such"), -1);
    EXPECT_EQ(SendMessageA(c, tsm_getcur, 0, 0), -1);
    EXPECT_FALSE(t.iscur(""));
    EXPECT_EQ(t.select("three"), 2);
    t.selectnone();
    EXPECT_EQ(t.getcur(), -1);

    // Emptied so that only what selectfirst causes is counted: a single command with code 0,
    // looked for after the message loop has run.
    d.commands.clear();
    t.selectfirst();
    EXPECT_EQ(t.getcur(), 0);
    wt::pumpfor(30);
    EXPECT_EQ(d.codesfrom(idt_tabs), std::vector<int>{ 0 });

    // Takes the tabs out of the control only; the three names remain in t.
    t.clear();
    EXPECT_EQ(SendMessageA(c, tsm_delete, 0, 0), 0);   // no tab left
    EXPECT_EQ(t.count, 3);                             // the names stay
    EXPECT_TRUE(ts::checklines().empty());
}

namespace {

// Two tab pages in a container, with what happens to them.
class tabbed : public subdlgs {
protected:
    void SetUp() override
    {
        subdlgs::SetUp();
        tabs.clear();
        tabs.add(&a);
        tabs.add(&b);
    }
    // Declared before the pages that hold its address, so it is destroyed after them.
    std::vector<std::string> log;
    testtab a{ "CTLTABA", &log }, b{ "CTLTABB", &log };
    subdlgtab tabs;
};

}

// Without the window class create fails and reports a check, yet both pages are still given their
// host and the first one is current.
TEST_F(tabbed, withoutthelibrarythefirstpagestays)
{
    EXPECT_FALSE(tabs.create(d.wnd, idt_tabs, WS_VISIBLE));
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ failedat(55, "TDSOCKET") });
    EXPECT_EQ(d.item(idt_tabs), (HWND)0);       // the placeholder is gone, nothing in its place
    EXPECT_EQ(a.host, d.wnd);
    EXPECT_EQ(b.host, d.wnd);
    EXPECT_EQ(tabs.current(), &a);
    // With no control to ask, the strip still remembers the index chosen. Neither page is told of
    // being shown or hidden, as the empty log proves.
    tabs.select(1);
    EXPECT_EQ(tabs.tabs.getcur(), 1);
    tabs.select(0);
    EXPECT_EQ(tabs.current(), &a);
    EXPECT_TRUE(log.empty());
}

TEST_F(tabbed, pagesswitchandkeeptheircontrols)
{
    load();
    // The strip notifies its parent, the dialog; this hands the messages on to the container.
    // Without it a click would ask no page and switch none.
    d.route = [&](UINT m, WPARAM w, LPARAM l) { return (INT_PTR)tabs.command(m, w, l); };
    ASSERT_TRUE(tabs.create(d.wnd, idt_tabs, WS_VISIBLE));
    HWND c = tabs.tabs.control;
    // Fixed tab sizes let click() compute its point: tab 1 is hit at x = 1 * 50 + 10 = 60, y = 8.
    SendMessageA(c, tsm_tabwidth, 50, 0);
    SendMessageA(c, tsm_tabheight, 20, 0);
    EXPECT_EQ(tabs.current(), &a);
    EXPECT_TRUE(visible(idp_aedit));
    EXPECT_FALSE(visible(idp_bedit));
    HWND aedit = d.item(idp_aedit), bedit = d.item(idp_bedit);
    SetWindowTextA(aedit, "typed on A");

    auto click = [&](int i) {
        SendMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(i * 50 + 10, 8));
        SendMessageA(c, WM_LBUTTONUP, 0, MAKELPARAM(i * 50 + 10, 8));
    };
    // A page that refuses its check keeps its tab.
    a.valid = 0;
    // Only the page being left is asked. Its refusal stops the change before either page hears of
    // hiding or showing.
    click(1);
    EXPECT_EQ(log, std::vector<std::string>{ "validate CTLTABA" });
    EXPECT_EQ(tabs.current(), &a);
    EXPECT_EQ(SendMessageA(c, tsm_getcur, 0, 0), 0);
    EXPECT_TRUE(visible(idp_aedit));

    log.clear();
    a.valid = 1;
    click(1);
    // The order matters: the old page agrees and is hidden before the new one is shown.
    EXPECT_EQ(log, (std::vector<std::string>{ "validate CTLTABA", "hidden CTLTABA", "shown CTLTABB" }));
    EXPECT_EQ(tabs.current(), &b);
    EXPECT_FALSE(visible(idp_aedit));
    EXPECT_TRUE(visible(idp_bedit));
    EXPECT_EQ(tabs.validate(), 1);

    // Back again: the same windows, with what was typed.
    click(0);
    // Equal handles prove that the controls were hidden and not made anew, which is why the typed
    // text survives.
    EXPECT_EQ(d.item(idp_aedit), aedit);
    EXPECT_EQ(d.item(idp_bedit), bedit);
    EXPECT_EQ(wt::text(aedit), "typed on A");
    EXPECT_TRUE(visible(idp_aedit));

    log.clear();
    // Closing reaches every page in the order added, not just the current one, and removes their
    // controls from the host.
    tabs.close();
    EXPECT_EQ(log, (std::vector<std::string>{ "close CTLTABA", "close CTLTABB" }));
    EXPECT_EQ(d.item(idp_aedit), (HWND)0);
}

// A notification with an index that names no page must not reach a page.
TEST_F(subdlgs, notificationindexesarechecked)
{
    load();
    std::vector<std::string> log;
    testtab a("CTLTABA", &log);
    subdlgtab tabs;
    tabs.clear();
    tabs.add(&a);
    ASSERT_TRUE(tabs.create(d.wnd, idt_tabs, WS_VISIBLE));
    HWND c = tabs.tabs.control;
    // The control has tabs the container has no page for, beyond its 30.
    for (int i = 0; i < 40; i++)
        SendMessageA(c, tsm_append, 0, (LPARAM)"stray");
    // The control now holds 41 tabs, so 35 is a good index to it although the container has a
    // single page.
    SendMessageA(c, tsm_select, 35, 0);
    tsnotify n = { (WORD)idt_tabs, tsn_changed, 1, 35 };
    // The message is claimed as handled, but the current page becomes null instead of something
    // read past the pages.
    EXPECT_EQ(tabs.command(tsm_notify, idt_tabs, (LPARAM)&n), 1);
    EXPECT_EQ(tabs.current(), (tabpage*)0);
    // With no page current there is nobody to object: the answer stays 1 and the page's validate
    // is not called.
    tsnotify ask = { (WORD)idt_tabs, tsn_changing, 1, 0 };
    EXPECT_EQ(tabs.command(tsm_notify, idt_tabs, (LPARAM)&ask), 1);
    EXPECT_EQ(ask.answer, 1);
    // The id inside the notification decides, not the message's wParam, which still names the
    // strip.
    tsnotify other = { (WORD)(idt_tabs + 1), tsn_changed, 1, 0 };
    EXPECT_EQ(tabs.command(tsm_notify, idt_tabs, (LPARAM)&other), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(subdlgs, socketshowsonetemplateatatime)
{
    tdsocket s;
    s.bind(d.wnd, idt_frame);
    // A socket that shows nothing counts as showing the empty name, and closing it answers 1.
    EXPECT_TRUE(s.shows(""));
    EXPECT_EQ(s.close(), 1);
    s.show("CTLSOCKA", 1);
    HWND edit = d.item(idp_sedit);
    ASSERT_TRUE(edit != 0);
    // The clones are put right behind the frame, which gives them its place in the tab order.
    EXPECT_EQ(GetWindow(d.item(idt_frame), GW_HWNDNEXT), edit);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_TRUE(s.shows("ctlsocka"));
    // The same template again, in any case: the same windows.
    s.show("CtlSockA", 1);
    EXPECT_EQ(d.item(idp_sedit), edit);
    EXPECT_EQ(s.cloned, 1);
    // The second argument 0 creates the clones hidden; the template shown before is removed first
    // or last, but gone on return.
    s.show("CTLSOCKB", 0);
    EXPECT_EQ(d.item(idp_sedit), (HWND)0);
    ASSERT_TRUE(d.item(idp_s2edit) != 0);
    ASSERT_TRUE(d.item(idp_s2combo) != 0);
    EXPECT_FALSE(IsWindowVisible(d.item(idp_s2edit)));
    EXPECT_EQ(s.cloned, 2);
    // An empty name clears the socket. The host's own button must survive, and a null name then
    // matches just as the empty one does.
    s.show("", 1);
    EXPECT_EQ(d.item(idp_s2edit), (HWND)0);
    EXPECT_EQ(d.item(idp_s2combo), (HWND)0);
    EXPECT_TRUE(IsWindow(d.item(idt_hostok)));
    EXPECT_TRUE(s.shows(0));
}

// Controls of the socket that carry a companion check box: closing it takes
// every clone and every companion, and leaves the host's own items.
TEST_F(subdlgs, closingasocketwithcompanionsleavesnothing)
{
    // Lists the children in window order, so comparing two lists finds a changed order as well as
    // a leftover or lost window.
    auto children = [this]() {
        std::vector<HWND> all;
        for (HWND c = GetWindow(d.wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            all.push_back(c);
        return all;
    };
    std::vector<HWND> before = children();
    tdsocket s;
    s.bind(d.wnd, idt_frame);
    s.show("CTLSOCKB", 1);
    ASSERT_EQ(s.cloned, 2);
    daedit e;
    dacombo c;
    e.bind(d.wnd, idp_s2edit, new davalid);
    c.bind(d.wnd, idp_s2combo, new davalid);
    int n = 1, k = 0;
    darefint on, pick;
    // The optional flag is what brings the companion check box, found under the control's own id
    // plus 3000. One value is nonzero and the other 0, to cover both.
    on.value = &n, on.optional = 1;
    pick.value = &k, pick.optional = 1;
    e.attach(&on);
    c.attach(&pick);
    ASSERT_TRUE(d.item(idp_s2edit + 3000) != 0);
    ASSERT_TRUE(d.item(idp_s2combo + 3000) != 0);
    // The socket cloned two controls, yet four windows have to go: the clones and the companions
    // made later.
    EXPECT_EQ(s.close(), 0);
    EXPECT_EQ(d.item(idp_s2edit), (HWND)0);
    EXPECT_EQ(d.item(idp_s2combo), (HWND)0);
    EXPECT_EQ(d.item(idp_s2edit + 3000), (HWND)0);
    EXPECT_EQ(d.item(idp_s2combo + 3000), (HWND)0);
    EXPECT_EQ(before, children());
}

TEST_F(subdlgs, keyedpagesshareonesocket)
{
    subdlgset set;
    set.init();
    set.socket.bind(d.wnd, idt_frame);
    testpage one(1, "CTLSOCKA"), two(2, "CTLSOCKB");
    set.add(&one);
    set.add(&two);
    // A second page with a key already present is reported and not added. With no page current,
    // validate answers 1 and command 0.
    set.add(&one);
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ failedat(30, "SUBDLG") });
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(set.validate(), 1);
    EXPECT_EQ(set.command(WM_USER + 99, 0, 0), 0);

    set.show(1, 1);
    EXPECT_EQ(set.current, &one);
    EXPECT_EQ(one.attached, 1);
    EXPECT_EQ(one.host, d.wnd);
    EXPECT_TRUE(d.item(idp_sedit) != 0);
    // Asking for the page already shown does nothing; a second attach would make the count 2.
    set.show(1, 1);
    EXPECT_EQ(one.attached, 1);
    EXPECT_EQ(set.reload(), 11);
    EXPECT_EQ(set.commit(), 12);
    EXPECT_EQ(set.command(WM_USER + 99, 0, 0), 1);

    set.show(2, 1);
    EXPECT_EQ(one.closed, 1);
    EXPECT_EQ(two.attached, 1);
    EXPECT_EQ(d.item(idp_sedit), (HWND)0);
    EXPECT_TRUE(d.item(idp_s2edit) != 0);
    two.valid = 0;
    EXPECT_EQ(set.validate(), 0);

    // Hidden, the page is shown again when asked for again.
    set.hide();
    // Hiding closes the page and removes its controls, but the page stays in the set, so the next
    // show attaches it a second time.
    EXPECT_EQ(two.closed, 1);
    EXPECT_EQ(d.item(idp_s2edit), (HWND)0);
    set.show(2, 1);
    EXPECT_EQ(two.attached, 2);
    EXPECT_TRUE(d.item(idp_s2edit) != 0);

    // A key without a page hides what is shown.
    set.show(99, 1);
    EXPECT_EQ(set.current, (subdlgpage*)0);
    EXPECT_EQ(two.closed, 2);
    EXPECT_EQ(d.item(idp_s2edit), (HWND)0);
}

TEST_F(subdlgs, pagelimitsarereported)
{
    subdlgset set;
    set.init();
    std::vector<testpage*> pages;
    // Keys 0 to 200 with empty templates: one page more than the set takes, and no controls
    // involved.
    for (int i = 0; i < 201; i++)
        pages.push_back(new testpage(i, ""));
    for (int i = 0; i < 200; i++)
        set.add(pages[i]);
    EXPECT_TRUE(ts::checklines().empty());
    set.add(pages[200]);
    EXPECT_EQ(set.count, 200);
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ failedat(25, "SUBDLG") });
    // Disposes of the 200 pages the set accepted; the refused one still belongs to the test, which
    // deletes it itself.
    set.deleteall();
    EXPECT_EQ(set.count, 0);
    delete pages[200];

    std::vector<std::string> log;
    subdlgtab tabs;
    tabs.clear();
    std::vector<testtab*> many;
    for (int i = 0; i < 31; i++) {
        // Each page keeps only a pointer to its name, so every one needs a buffer of its own that
        // lasts beyond the loop.
        static char names[31][8];
        snprintf(names[i], sizeof names[i], "t%d", i);
        many.push_back(new testtab(names[i], &log));
        tabs.add(many.back());
    }
    EXPECT_EQ(tabs.tabs.count, 30);
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(tabs.pages[i], many[i]);
    // Unlike the keyed set, the container is not asked to delete its pages: all 31 are freed here,
    // the refused one included.
    for (auto* t : many)
        delete t;
}
