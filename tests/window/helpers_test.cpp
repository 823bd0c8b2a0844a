// The helpers of window objects: number and text input, text lines, the
// timer, geometry, the update lock, template cloning, key subclasses, menus
// and the "Edit Text Lines" dialog.
#include "testwin.h"
#include "testres.h"
#include "testsupport.h"
#include "crlfiter.h"
#include "dlgbox.h"
#include "dstring.h"
#include "editlines.h"
#include "keysub.h"
#include "menuobj.h"
#include "msgbox.h"
#include "resource.h"
#include "timer.h"

#include <string>

// Checks small window helpers against real controls, dialogs, menus and cursors of the test
// program. Most tests walk a table of cases, with SCOPED_TRACE naming the failing one. Where a
// dialog is involved, its answer is queued with wt::expect or wt::expectleave before the dialog is
// made, and the test looks at the results afterwards. Fixtures clean up in the reverse order of
// their setup, and shared state such as the timer's clock, the check log and the keyboard state is
// set or put back by the test that uses it.
typedef winfixture helpers;

namespace {

// Notes the id of each WM_COMMAND whatever its notification code, so an edit's change notice would
// be listed like a button click. FALSE leaves the message to the dialog's default handling.
class plaindlg : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_INITDIALOG)
            return TRUE;
        if (msg == WM_COMMAND)
            commands.push_back(cmdid(wp));
        return FALSE;
    }
    std::vector<int> commands;
};

}

TEST_F(helpers, numberfieldsacceptonenumberinrange)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    wndobj edit(CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, w.wnd, 0, 0, 0));
    // Signed and unsigned reading have separate expectations because their ranges differ:
    // 2147483648 fits just the unsigned one, and a minus sign is refused there even for "-0".
    // Blanks around the number are accepted, but not between sign and digits.
    const struct {
        const char* text;
        int intok, intv;
        int uintok;
        unsigned uintv;
    } cases[] = {
        { "12", 1, 12, 1, 12 },
        { "  12 \t", 1, 12, 1, 12 },
        { "+7", 1, 7, 1, 7 },
        { "-1", 1, -1, 0, 0 },
        { "-0", 1, 0, 0, 0 },
        { "12a", 0, 0, 0, 0 },
        { "12 13", 0, 0, 0, 0 },
        { "", 0, 0, 0, 0 },
        { " ", 0, 0, 0, 0 },
        { "- 5", 0, 0, 0, 0 },
        { "0x10", 0, 0, 0, 0 },
        { "2147483647", 1, 2147483647, 1, 2147483647u },
        { "2147483648", 0, 0, 1, 2147483648u },
        { "-2147483648", 1, (-2147483647 - 1), 0, 0 },
        { "-2147483649", 0, 0, 0, 0 },
        { "4294967295", 0, 0, 1, 4294967295u },
        { "4294967296", 0, 0, 0, 0 },
        { "99999999999999999999", 0, 0, 0, 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetWindowTextA(edit.wnd, c.text);
        // 555 marks a variable that was not written: a refused text must leave the caller's value
        // alone.
        int i = 555;
        unsigned u = 555;
        long l = 555;
        EXPECT_EQ(edit.getint(&i), c.intok);
        EXPECT_EQ(i, c.intok ? c.intv : 555);
        EXPECT_EQ(edit.getlong(&l), c.intok);
        EXPECT_EQ(l, c.intok ? (long)c.intv : 555L);
        EXPECT_EQ(edit.getuint(&u), c.uintok);
        EXPECT_EQ(u, c.uintok ? c.uintv : 555u);
    }
    w.del();
}

TEST_F(helpers, textinputreadsthewholetext)
{
    plaindlg d;
    // Queued before create, because the answer goes to the dialog made next.
    wt::expectleave();
    ASSERT_TRUE(d.create("TESTKEYS"));
    wndobj edit(GetDlgItem(d.wnd, idt_keysedit));
    SendMessageA(edit.wnd, EM_LIMITTEXT, 0, 0);
    // The text is 302 characters long, with the number at its very end, so a read that stops at
    // 255 would miss it.
    std::string longtext(300, 'a');
    SetWindowTextA(edit.wnd, (longtext + " 5").c_str());
    dstring s;
    EXPECT_TRUE(edit.gettext(&s));
    EXPECT_EQ(std::string(s.text()), longtext + " 5");
    int n = 0;
    // The long word is skipped by %*s, which does not count as a converted field, so the result is
    // 1 and not 2.
    EXPECT_EQ(edit.scanf("%*s %d", &n), 1);
    EXPECT_EQ(n, 5);

    // printf cuts at 511 characters.
    std::string huge(700, 'p');
    edit.printf("%s", huge.c_str());
    EXPECT_EQ(wt::text(edit.wnd), std::string(511, 'p'));

    // A blank required text is reported on the field; without a message a
    // blank text is fine.
    SetWindowTextA(edit.wnd, "   ");
    EXPECT_TRUE(edit.gettext(&s));
    wt::snap box;
    wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)));
    EXPECT_FALSE(edit.gettext(&s, "The name must not be blank"));
    EXPECT_EQ(box.find(idc_msgtext)->text, "The name must not be blank");
    // The box belongs to the dialog that holds the edit, not to the edit itself.
    EXPECT_EQ(box.owner, d.wnd);
    DestroyWindow(d.wnd);
}

TEST_F(helpers, crlfiteratorlines)
{
    // The number of lines is the number of CR LF pairs plus one: "\r\n\r\n" has two pairs and so
    // three empty lines. A null text has no lines at all, while an empty one has a single empty
    // line. A lone CR or LF is ordinary text and stays within its line.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        { nullptr, {} },
        { "", { "" } },
        { "one", { "one" } },
        { "one\r\ntwo", { "one", "two" } },
        { "one\r\n", { "one", "" } },
        { "\r\n\r\n", { "", "", "" } },
        { "a\nb\rc", { "a\nb\rc" } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // Counting, stepping and direct access by index are all held to the same list, so they
        // cannot drift apart.
        EXPECT_EQ(crlfiter::count(c.text), (int)c.lines.size());
        std::vector<std::string> got;
        crlfiter it;
        char buf[64];
        for (it.begin(c.text); it.more(); it.next()) {
            it.get(buf, sizeof buf);
            got.push_back(buf);
        }
        EXPECT_EQ(got, c.lines);
        for (size_t i = 0; i < c.lines.size(); i++) {
            ASSERT_TRUE(crlfiter::getline(c.text, (int)i, buf, sizeof buf));
            EXPECT_EQ(std::string(buf), c.lines[i]);
        }
        strcpy(buf, "untouched");
        // The index equal to the count is the first one out of range. It must be refused without
        // touching the buffer.
        EXPECT_FALSE(crlfiter::getline(c.text, (int)c.lines.size(), buf, sizeof buf));
        EXPECT_STREQ(buf, "untouched");
    }
    // A line longer than the buffer is cut to fit.
    char small[5];
    // Five bytes hold four characters and the closing zero.
    ASSERT_TRUE(crlfiter::getline("abcdefgh\r\nx", 0, small, sizeof small));
    EXPECT_STREQ(small, "abcd");
}

namespace {

// The tick the next reading will return. Unsigned, so adding to it wraps to 0 as the system's tick
// count does.
DWORD fakenow;
int fakecalls;
// Time moves on just by being read, which lets a sleeping timer run out without a real wait.
DWORD fakeclock()
{
    fakecalls++;
    DWORD t = fakenow;
    fakenow += 50;
    return t;
}

}

TEST_F(helpers, timerexpiresacrossthetickwrap)
{
    timer t;
    t.begin = 0xFFFFFF00u;      // 256 ms before the wrap
    t.duration = 600;           // ends at 0x158 after it
    // Expiry depends on the unsigned distance from begin, and a distance equal to the duration is
    // still in time. At 0x158 the distance is 0x258, or 600, and at 0x159 it is 601. At 0x7FFFFFFF
    // it is 0x800000FF, which a signed comparison would take for negative and so not expired. At
    // 0xFFFFFEFF, one tick before begin, it is 0xFFFFFFFF.
    const struct {
        DWORD now;
        int expired;
    } cases[] = {
        { 0xFFFFFF00u, 0 }, { 0xFFFFFFFFu, 0 }, { 0, 0 }, { 0x158, 0 }, { 0x159, 1 },
        { 0x7FFFFFFF, 1 }, { 0xFFFFFEFFu, 1 },
    };
    for (auto& c : cases)
        EXPECT_EQ(t.expiredat(c.now), c.expired) << std::hex << c.now;
    timer u;
    u.begin = 1000;
    u.duration = 600;
    EXPECT_EQ(u.expiredat(1600), 0);
    EXPECT_EQ(u.expiredat(1601), 1);
    // One tick before begin counts as almost a full turn of the counter after it, not as a time
    // still to come.
    EXPECT_EQ(u.expiredat(999), 1);

    // sleep across the wrap with a clock that moves 50 ms per reading.
    fakenow = 0xFFFFFF00u;
    fakecalls = 0;
    // The clock is shared by all timers, so the real one is put back straight after the sleep,
    // before any result is checked.
    timer::clock = fakeclock;
    timer s;
    EXPECT_EQ(s.sleep(600), 1);
    timer::clock = GetTickCount;
    EXPECT_EQ(s.begin, 0xFFFFFF00u);
    EXPECT_EQ(fakecalls, 14);   // start, 12 readings within 600 ms, the one past it
}

TEST_F(helpers, centreatkeepsthewindowonthescreen)
{
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Each case gives the wanted centre and the corner expected after the window is pushed back on
    // the screen. On a screen 1920 wide, a centre at 1910 would put a window of 200 at 1810 to
    // 2010, so its left moves to 1720. A window too large to fit keeps its left and top at 0, and
    // the overhang goes to the right and bottom.
    const struct {
        const char* name;
        int w, h, x, y, left, top;
    } cases[] = {
        { "middle", 200, 100, sw / 2, sh / 2, sw / 2 - 100, sh / 2 - 50 },
        { "past the right and bottom", 200, 100, sw - 10, sh - 10, sw - 200, sh - 100 },
        { "past the left and top", 200, 100, 10, 10, 0, 0 },
        { "larger than the screen", sw + 300, sh + 200, sw / 2, sh / 2, 0, 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup without caption or border gets exactly the size asked for, so the outer
        // rectangle can be compared with it.
        wndobj w(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, c.w, c.h, 0, 0, 0, 0));
        ASSERT_TRUE(w.wnd != 0);
        w.centreat(c.x, c.y);
        RECT r;
        GetWindowRect(w.wnd, &r);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.w);
        DestroyWindow(w.wnd);
    }
}

TEST_F(helpers, clientsizeandcentredresize)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    for (int hasmenu : { 0, 1 }) {
        SCOPED_TRACE(hasmenu);
        HMENU m = 0;
        if (hasmenu) {
            m = CreateMenu();
            AppendMenuA(m, MF_STRING, 1, "&File");
            SetMenu(w.wnd, m);
        }
        // The menu bar takes its height from the client area, so the outer window must be taller
        // in the second pass to reach the same 177.
        w.setclientsize(333, 177, hasmenu);
        EXPECT_EQ(w.clientwidth(), 333);
        EXPECT_EQ(w.clientheight(), 177);
        // The menu is taken off before it is destroyed, so that the window does not keep a dead
        // handle. Once detached, it is no longer destroyed with the window and must be freed here.
        SetMenu(w.wnd, 0);
        if (m)
            DestroyMenu(m);
    }
    RECT before, after;
    GetWindowRect(w.wnd, &before);
    // Half of each change goes to either side: 40 narrower moves the left edge 20 to the right,
    // and 20 taller moves the top edge 10 up.
    w.resizecentred(w.width() - 40, w.height() + 20, 1);
    GetWindowRect(w.wnd, &after);
    EXPECT_EQ(after.left, before.left + 20);
    EXPECT_EQ(after.top, before.top - 10);
    EXPECT_EQ(after.right - after.left, before.right - before.left - 40);
    w.resizecentred(0, 50, 1);      // nothing
    EXPECT_EQ(w.width(), after.right - after.left);
    w.del();
}

TEST_F(helpers, lockupdatenestsandreportsasecondwindow)
{
    probewnd a, b;
    ASSERT_TRUE(a.create("a"));
    ASSERT_TRUE(b.create("b"));
    // The log is compared as a whole further down, so entries from earlier work must go first.
    ts::clearchecklog();
    a.lockupdate(1);
    // A second lock by the same window nests, and it takes two unlocks to let go.
    a.lockupdate(1);
    EXPECT_EQ(abswndobj::lockedwindow(), a.wnd);
    b.lockupdate(1);
    // The second window's request is logged as a failed check and changes nothing: the first
    // window still holds the lock.
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 72 in file AWNDOBJ" });
    EXPECT_EQ(abswndobj::lockedwindow(), a.wnd);
    b.lockupdate(0);                // refused as well: the lock stays
    a.lockupdate(0);
    EXPECT_EQ(abswndobj::lockedwindow(), a.wnd);
    a.lockupdate(0);
    EXPECT_EQ(abswndobj::lockedwindow(), (HWND)0);
    b.lockupdate(1);                // free again
    EXPECT_EQ(abswndobj::lockedwindow(), b.wnd);
    b.lockupdate(0);
    a.del();
    b.del();
}

namespace {

// Gives each test a visible host dialog whose placeholder marks where cloned controls are to go. A
// failed create ends SetUp with a fatal failure, and the test body is then not run.
class clonehost : public winfixture {
protected:
    void SetUp() override
    {
        winfixture::SetUp();
        wt::expectleave("host dialog");
        ASSERT_TRUE(host.create("TESTHOST"));
        ShowWindow(host.wnd, SW_SHOW);
        ph = GetDlgItem(host.wnd, idt_placeholder);
    }
    void TearDown() override
    {
        // The host goes before the base fixture is torn down, the reverse of the order in SetUp.
        DestroyWindow(host.wnd);
        winfixture::TearDown();
    }
    // The ids of the windows after the placeholder, in z-order.
    std::vector<int> following()
    {
        // Reading the siblings by handle shows both where the clones were put in and whether a
        // stray one was left behind.
        std::vector<int> ids;
        for (HWND h = GetWindow(ph, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
            ids.push_back(GetDlgCtrlID(h));
        return ids;
    }
    plaindlg host;
    HWND ph = 0;
};

}

namespace {

// The styles asked for at creation: Wine's edit and combo box keep their
// border and scroll bar out of their window style afterwards.
std::vector<std::pair<int, DWORD>> created;
HHOOK createhook;
// Called before each window on the hooked thread is created. For a child window the menu field
// holds its control id. The result of the next hook is passed on because a nonzero value here
// would stop the window from being made.
LRESULT CALLBACK oncreate(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_CREATEWND) {
        CREATESTRUCTA* cs = ((CBT_CREATEWNDA*)lp)->lpcs;
        created.push_back({ (int)(INT_PTR)cs->hMenu, cs->style });
    }
    return CallNextHookEx(createhook, code, wp, lp);
}

// The last window made with the id: the clone, not the template's own.
DWORD stylemade(int id)
{
    // The result stays 0 when no window with the id was made, which fails the check for a control
    // with a wanted style.
    DWORD style = 0;
    for (auto& c : created)
        if (c.first == id)
            style = c.second;
    return style;
}

}

TEST_F(clonehost, clonescopiesafterthemarker)
{
    created.clear();
    // The hook covers this thread alone, so no module handle is needed. It is removed right after
    // the cloning, so the dialog made further down for comparison adds nothing to the list.
    createhook = SetWindowsHookExA(WH_CBT, oncreate, 0, GetCurrentThreadId());
    EXPECT_EQ(host.clonectls("TESTCLONE", idt_placeholder, 1), 3);
    UnhookWindowsHookEx(createhook);
    // The clones sit between the placeholder and the control that followed it, in template order.
    // That matters beyond looks, since the Tab key walks a dialog's controls in z-order.
    EXPECT_EQ(following(), (std::vector<int>{ idt_cloneedit, idt_clonecombo, idt_clonebutton, idt_after }));

    RECT p;
    wndobj(ph).rectinparent(&p);
    // Template positions relative to the marker at (5, 5), in dialog units.
    const struct {
        int id;
        RECT du;            // left, top, width, height
        const char* cls;
        DWORD style;
    } cases[] = {
        { idt_cloneedit, { 5, 3, 60, 12 }, "Edit", WS_BORDER },
        { idt_clonecombo, { 5, 19, 60, 60 }, "ComboBox", WS_VSCROLL },
        { idt_clonebutton, { 75, 3, 40, 14 }, "Button", 0 },
    };
    // A control made by hand starts with the system font, so the clones have to be given the
    // host's.
    HFONT font = (HFONT)SendMessageA(ph, WM_GETFONT, 0, 0);
    for (auto& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND h = GetDlgItem(host.wnd, c.id);
        ASSERT_TRUE(h != 0);
        // The table holds width and height where a RECT has right and bottom: { 5, 19, 60, 60 }
        // becomes 5, 19, 65, 79 before it is turned into pixels. Rounding of the separate edges is
        // why the comparisons allow one pixel.
        RECT want = { c.du.left, c.du.top, c.du.left + c.du.right, c.du.top + c.du.bottom };
        MapDialogRect(host.wnd, &want);
        RECT r;
        wndobj(h).rectinparent(&r);
        // Positions are taken from the placeholder, as the clones are laid out around it and not
        // from the dialog's corner.
        EXPECT_NEAR(r.left - p.left, want.left, 1);
        EXPECT_NEAR(r.top - p.top, want.top, 1);
        EXPECT_NEAR(r.right - r.left, want.right - want.left, 1);
        if (c.id == idt_clonecombo) {
            // The dropped-down height, not the closed box's, the same as the
            // template's (Wine answers CB_GETDROPPEDCONTROLRECT with the
            // list's height alone, without the closed box above it).
            RECT drop, tdrop, closed;
            SendMessageA(h, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&drop);
            GetWindowRect(h, &closed);
            // A real dialog from the same template supplies the height to compare with, so the
            // check does not depend on font or system.
            plaindlg t;
            ASSERT_TRUE(t.createowned(host.wnd, "TESTCLONE"));
            SendDlgItemMessageA(t.wnd, idt_clonecombo, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&tdrop);
            DestroyWindow(t.wnd);
            int height = drop.bottom - drop.top, theight = tdrop.bottom - tdrop.top;
            EXPECT_NEAR(height, theight, 1);
            // A clone sized from the closed box would have no room for its list. More than twice
            // the closed height rules that out.
            EXPECT_GT(height, 2 * (closed.bottom - closed.top));
        } else {
            EXPECT_NEAR(r.bottom - r.top, want.bottom - want.top, 1);
        }
        char cls[40];
        GetClassNameA(h, cls, sizeof cls);
        EXPECT_STRCASEEQ(cls, c.cls);
        DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
        EXPECT_EQ(stylemade(c.id) & c.style, c.style);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_EQ((HFONT)SendMessageA(h, WM_GETFONT, 0, 0), font);
    }
    EXPECT_EQ(wt::itemtext(host.wnd, idt_clonebutton), "Press");
    // The host's own procedure hears the clones under their template ids.
    wt::click(host.wnd, idt_clonebutton);
    // The whole list is compared, so a notification sent while the clones were being made would
    // fail here too.
    EXPECT_EQ(host.commands, std::vector<int>{ idt_clonebutton });

    // A run of them moved by the distance between two anchors, and hidden.
    RECT a, before, after;
    wndobj(GetDlgItem(host.wnd, idt_after)).rectinparent(&a);
    wndobj(GetDlgItem(host.wnd, idt_clonecombo)).rectinparent(&before);
    host.movegroup(idt_cloneedit, 3, idt_placeholder, idt_after, 0);
    wndobj(GetDlgItem(host.wnd, idt_clonecombo)).rectinparent(&after);
    // The combo box stands for the group: it must shift by exactly the distance from the
    // placeholder to the control after the clones.
    EXPECT_EQ(after.left - before.left, a.left - p.left);
    EXPECT_EQ(after.top - before.top, a.top - p.top);
    for (int id : { idt_cloneedit, idt_clonecombo, idt_clonebutton })
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(host.wnd, id))) << id;
    // The control right behind the third clone stays visible, so the count of 3 does end the run.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(host.wnd, idt_after)));

    host.destroyctls(idt_placeholder, 3);
    EXPECT_EQ(following(), std::vector<int>{ idt_after });
}

TEST_F(clonehost, hiddenclonesmarkeronlyandmissingtemplates)
{
    EXPECT_EQ(host.clonectls("TESTCLONE", idt_placeholder, 0), 3);
    // The style bit is read directly because IsWindowVisible also depends on the parent windows.
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(host.wnd, idt_cloneedit), GWL_STYLE) & WS_VISIBLE);
    host.destroyctls(idt_placeholder, 3);

    // A template with nothing but the marker and a template that does not exist both give 0. The
    // check log tells them apart: the first leaves it empty, the second adds a line.
    ts::clearchecklog();
    EXPECT_EQ(host.clonectls("TESTMARKER", idt_placeholder, 1), 0);
    EXPECT_EQ(following(), std::vector<int>{ idt_after });
    EXPECT_TRUE(ts::checklines().empty());

    EXPECT_EQ(host.clonectls("NOSUCHPAGE", idt_placeholder, 1), 0);
    EXPECT_EQ(following(), std::vector<int>{ idt_after });
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 142 in file DLGBOX" });
}

TEST_F(helpers, editlinesreplacesthetextonlyonok)
{
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    std::string longline(400, 'z');
    // run gives 0 for OK and 1 for Cancel, and the caller's text changes just in the first case.
    const struct {
        const char* name;
        int button;
        int result;
    } cases[] = {
        { "OK", IDOK, 0 },
        { "Cancel", IDCANCEL, 1 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        dstring text("one\r\ntwo");
        editlines e;
        wt::snap s;
        // The line of 400 characters has to come back in one piece, without a cut or an added
        // break.
        std::string edited = "alpha\r\n" + longline + "\r\ngamma";
        // The snapshot is taken before this action runs, so it still shows the old text that is
        // checked below.
        wt::expect(wt::look(&s, [&](HWND dlg, int) {
            wt::settext(dlg, idc_linesedit, edited.c_str());
            wt::click(dlg, c.button);
            return 0;
        }), "Edit Text Lines");
        EXPECT_EQ(e.run(owner.wnd, &text, "Description", "Lines of the description:"), c.result);
        EXPECT_EQ(s.caption, "Description");
        EXPECT_EQ(s.owner, owner.wnd);
        EXPECT_EQ(s.find(idc_linesprompt)->text, "Lines of the description:");
        EXPECT_EQ(s.find(idc_linesedit)->text, "one\r\ntwo");
        EXPECT_FALSE(s.find(idc_lineshelp)->enabled);
        EXPECT_EQ(std::string(text.text()), c.result == 0 ? edited : std::string("one\r\ntwo"));
    }
    // The template's own caption and prompt when none are given.
    dstring text;
    editlines e;
    // A nonzero help context enables the Help button, which was disabled in the runs above.
    e.helpctx = 4;
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(IDOK)));
    EXPECT_EQ(e.run(owner.wnd, &text), 0);
    EXPECT_EQ(s.caption, "Edit Text Lines");
    EXPECT_EQ(s.find(idc_linesprompt)->text, "Edit the text lines:");
    EXPECT_TRUE(s.find(idc_lineshelp)->enabled);
    EXPECT_EQ(std::string(text.text()), "");
    owner.del();
}

TEST_F(helpers, keysubclassespostcommands)
{
    plaindlg d;
    wt::expectleave();
    ASSERT_TRUE(d.create("TESTKEYS"));
    probewnd target;
    ASSERT_TRUE(target.create("target"));
    HWND list = GetDlgItem(d.wnd, idt_keyslist);
    for (const char* s : { "apple", "banana", "cherry" })
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)s);
    SendMessageA(list, LB_SETCURSEL, 0, 0);

    insdelsub keys;
    // Insert is to become command 301 and Delete 302. Both are posted to the target, so they
    // arrive only once messages are pumped.
    ASSERT_TRUE(keys.attach(d.wnd, idt_keyslist, target.wnd, 301, 302));
    SendMessageA(list, WM_KEYDOWN, VK_INSERT, 1);
    SendMessageA(list, WM_KEYDOWN, VK_DELETE, 1);
    // Left to the list box, this letter would move the selection to "banana". The selection
    // checked below must still be at 0.
    SendMessageA(list, WM_CHAR, 'b', 1);        // no type-ahead
    wt::pumpfor(30);
    ASSERT_EQ(target.commands.size(), 2u);
    EXPECT_EQ(target.commands[0], makecmd(301, 0));
    EXPECT_EQ(target.commands[1], makecmd(302, 0));
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    SendMessageA(list, WM_KEYDOWN, VK_DOWN, 1);  // other keys still reach the list
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);

    clipsub clip;
    // A second subclass goes on top of the first on the same list. They are detached in reverse
    // order, as stacked window procedures have to be.
    ASSERT_TRUE(clip.attach(d.wnd, idt_keyslist, target.wnd, 401, 402, 403));
    BYTE state[256];
    GetKeyboardState(state);
    // The high bit marks the key as held in this thread's keyboard state. Sending WM_KEYDOWN
    // directly does not set it.
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    target.commands.clear();
    for (int k : { 'X', 'C', 'V' })
        SendMessageA(list, WM_KEYDOWN, k, 1);
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    // With Ctrl up again, the same key must post nothing, so exactly three commands are expected.
    SendMessageA(list, WM_KEYDOWN, 'C', 1);
    wt::pumpfor(30);
    EXPECT_EQ(target.commands, (std::vector<WPARAM>{ makecmd(401, 0), makecmd(402, 0), makecmd(403, 0) }));
    clip.detach();
    keys.detach();
    target.del();
    DestroyWindow(d.wnd);
}

TEST_F(helpers, menuenablingandclearing)
{
    HMENU m = CreatePopupMenu();
    for (int id = 1; id <= 3; id++)
        AppendMenuA(m, MF_STRING, id, "item");
    // Items can be reached by command id or by position, and the two differ here: position 0 is
    // the item with id 1.
    menuobj mo(m);
    mo.enable(2, 0);
    EXPECT_TRUE(GetMenuState(m, 2, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(m, 1, MF_BYCOMMAND) & MF_GRAYED);
    mo.enableall(0);
    for (int pos = 0; pos < 3; pos++)
        EXPECT_TRUE(GetMenuState(m, pos, MF_BYPOSITION) & MF_GRAYED) << pos;
    mo.enablepos(0, 1);
    EXPECT_FALSE(GetMenuState(m, 0, MF_BYPOSITION) & MF_GRAYED);
    // Clearing removes the items but not the menu, whose handle must still be destroyed.
    mo.clear();
    EXPECT_EQ(GetMenuItemCount(m), 0);
    DestroyMenu(m);
}

TEST_F(helpers, dragcursorsload)
{
    // The hot spot is the pixel that counts as the mouse position: the top left corner for two of
    // the cursors, near the middle of the 32 pixels for "curstop".
    const struct {
        const char* name;
        DWORD x, y;
    } cases[] = { { "curmove", 0, 0 }, { "curcopy", 0, 0 }, { "curstop", 15, 15 } };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HCURSOR h = LoadCursorA(GetModuleHandleA(0), c.name);
        ASSERT_TRUE(h != 0);
        ICONINFO ii;
        ASSERT_TRUE(GetIconInfo(h, &ii));
        EXPECT_FALSE(ii.fIcon);
        EXPECT_EQ(ii.xHotspot, c.x);
        EXPECT_EQ(ii.yHotspot, c.y);
        BITMAP bm;
        ASSERT_TRUE(GetObjectA(ii.hbmMask, sizeof bm, &bm));
        // Just the width is checked, since the mask of a monochrome cursor is twice as high as the
        // cursor.
        EXPECT_EQ(bm.bmWidth, 32);
        // GetIconInfo makes new bitmaps that the caller must delete. A monochrome cursor has no
        // colour bitmap, hence the test.
        DeleteObject(ii.hbmMask);
        if (ii.hbmColor)
            DeleteObject(ii.hbmColor);
    }
}
