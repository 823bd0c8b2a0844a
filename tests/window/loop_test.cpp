// The message loop's dispatch, the registration of modeless dialogs, pump,
// the owner stack, and help through F1.
#include "testwin.h"
#include "testres.h"
#include "testsupport.h"
#include "dlgbox.h"
#include "helpsys.h"
#include "msgbox.h"
#include "msgloop.h"
#include "ownerstack.h"
#include "resource.h"
#include "subclr.h"

#include <string>

// Drives the program's message loop with real messages and checks who gets each of them. A key
// passes the filter first, then the accelerators, then the registered dialogs, and reaches its own
// window only if none of them takes it. The tests share the global loop, owner stack and help
// object, so each one takes back the filters, dialogs and owners it has set. The limits of the
// dialog list and the owner stack are checked with made-up handles.
typedef winfixture loop;

namespace {

// The modeless "Keys" dialog, noting the commands it gets.
class keysdlg : public dlgbox {
public:
    INT_PTR handle(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg == WM_INITDIALOG)
            return TRUE;
        // The code is compared so that an edit's focus and change notices stay out of the list,
        // which is later compared as a whole.
        if (msg == WM_COMMAND && cmdcode(wp) == BN_CLICKED)
            commands.push_back(cmdid(wp));
        return FALSE;
    }
    std::vector<int> commands;
};

// Counts key presses whether or not it takes them, so a test can see that the filter was asked
// even when the key went on.
class recordfilter : public msgfilter {
public:
    int filter(MSG* m) override
    {
        if (m->message == WM_KEYDOWN)
            seen++;
        return consume && m->message == WM_KEYDOWN;
    }
    int consume = 0;
    int seen = 0;
};

// Empties the thread's queue without dispatching anything, so that pump starts from a known state.
// A leftover WM_QUIT is taken off too and ends the loop.
void drain()
{
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT)
            break;
}

}

TEST_F(loop, dispatchorderfilteracceleratorsdialogs)
{
    probewnd target;
    ASSERT_TRUE(target.create("target"));
    // Each row switches the stages on or off and names the one that should get the key. With
    // everything on, Enter goes to the accelerator. Without accelerators the dialog turns it into
    // IDOK, and without registration the edit gets it.
    const struct {
        const char* name;
        int consume, accel, registered, vk;
        int targetcmd;      // command the accelerator target gets (0: none)
        int dialogcmd;      // command the dialog gets (0: none)
        int editsees;       // the edit got the key itself
    } cases[] = {
        { "Enter: accelerator before dialog", 0, 1, 1, VK_RETURN, idt_cmdenter, 0, 0 },
        { "Enter: dialog navigation", 0, 0, 1, VK_RETURN, 0, IDOK, 0 },
        { "Enter: plain dispatch", 0, 0, 0, VK_RETURN, 0, 0, 1 },
        { "Enter: the filter first", 1, 1, 1, VK_RETURN, 0, 0, 0 },
        { "F9: accelerator", 0, 1, 1, VK_F9, idt_cmdf9, 0, 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        keysdlg d;
        wt::expectleave();
        ASSERT_TRUE(d.create("TESTKEYS"));
        HWND edit = GetDlgItem(d.wnd, idt_keysedit);
        int editkeys = 0;
        // Watches the edit from the inside, as the dialog's commands cannot show whether the key
        // itself was delivered. It passes every message on, so the edit behaves as usual.
        struct counter : subclr {
            int* n;
            LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp) override
            {
                if (msg == WM_KEYDOWN)
                    (*n)++;
                return callold(h, msg, wp, lp);
            }
        } sub;
        sub.n = &editkeys;
        sub.attach(edit);
        recordfilter f;
        f.consume = c.consume;
        apploop.setfilter(&f);
        // A target of 0 is how a row runs without accelerators.
        apploop.setaccel(c.accel ? target.wnd : 0, "TESTACCEL");
        if (c.registered)
            apploop.adddlg(d.wnd);
        // Messages left from making the windows are handled first and the lists cleared after
        // that, so what is counted belongs to the key alone.
        wt::pumpfor(30);
        target.commands.clear();
        d.commands.clear();

        wt::key(edit, c.vk);
        wt::pumpfor(50);
        EXPECT_EQ(f.seen, 1);
        EXPECT_EQ(target.commands.size(), c.targetcmd ? 1u : 0u);
        if (c.targetcmd && !target.commands.empty()) {
            EXPECT_EQ(cmdid(target.commands[0]), c.targetcmd);
        }
        EXPECT_EQ(d.commands, c.dialogcmd ? std::vector<int>{ c.dialogcmd } : std::vector<int>{});
        EXPECT_EQ(editkeys, c.editsees);

        // The filter is a local of this pass, so the loop must let go of it before it goes out of
        // scope. Removing a dialog that was never registered does nothing.
        apploop.setfilter(0);
        apploop.removedlg(d.wnd);
        sub.detach();
        DestroyWindow(d.wnd);
    }
    target.del();
}

TEST_F(loop, dialogregistrationholdstwentyinorder)
{
    HWND h[22];
    // The handles are invented numbers: the list stores and compares them, and no message is
    // dispatched while they are in it.
    for (int i = 0; i < 22; i++)
        h[i] = (HWND)(INT_PTR)(0x1000 + i);
    for (int i = 0; i < 21; i++)
        apploop.adddlg(h[i]);
    // Twenty-one were added, and the last is dropped without pushing out an earlier one.
    ASSERT_EQ(apploop.dlgcount(), 20);
    EXPECT_EQ(apploop.dlgat(19), h[19]);
    EXPECT_EQ(apploop.dlgat(20), (HWND)0);

    apploop.removedlg(h[21]);       // not registered: nothing changes
    apploop.removedlg(h[4]);
    ASSERT_EQ(apploop.dlgcount(), 19);
    // The gap closes and the order stays: after h[4] has gone, index 4 gives h[5], and index 18
    // gives h[19].
    for (int i = 0; i < 19; i++)
        EXPECT_EQ(apploop.dlgat(i), h[i < 4 ? i : i + 1]) << i;
    apploop.adddlg(h[20]);
    EXPECT_EQ(apploop.dlgat(19), h[20]);
    // The list belongs to the global loop, so the made-up handles must all go before another test
    // dispatches messages.
    for (int i = 0; i < 21; i++)
        apploop.removedlg(h[i]);
    EXPECT_EQ(apploop.dlgcount(), 0);
}

TEST_F(loop, pumpresults)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    drain();
    EXPECT_EQ(apploop.pump(0), 0);
    EXPECT_EQ(apploop.pump(1), 0);
    // Three messages show the two modes: pump(0) handles one of them, pump(1) the two that remain.
    // The result tells whether anything was handled, so the next call gives 0.
    for (int i = 0; i < 3; i++)
        PostMessageA(w.wnd, WM_USER + 1, i, 0);
    EXPECT_EQ(apploop.pump(0), 1);
    EXPECT_EQ(w.saw(WM_USER + 1), 1);
    EXPECT_EQ(apploop.pump(1), 1);
    EXPECT_EQ(w.saw(WM_USER + 1), 3);
    EXPECT_EQ(apploop.pump(0), 0);
    w.del();
}

TEST_F(loop, pumpputswmquitback)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    drain();
    PostMessageA(w.wnd, WM_USER + 2, 0, 0);
    // WM_QUIT comes out after the posted messages, so the first pump handles one message before
    // meeting it. The second finds nothing but the quit and gives 0, leaving it for the main loop.
    PostQuitMessage(5);
    EXPECT_EQ(apploop.pump(1), 1);
    EXPECT_EQ(w.saw(WM_USER + 2), 1);
    EXPECT_EQ(apploop.pump(1), 0);
    MSG m;
    // Checks that the exit code survived, and takes the quit away so that later tests do not stop
    // on it.
    ASSERT_TRUE(PeekMessageA(&m, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 5u);
    w.del();
}

TEST_F(loop, ownerstackkeepsthefirsttwenty)
{
    ownerstack s;
    EXPECT_EQ(s.hwnd(), (HWND)0);
    for (int i = 1; i <= 21; i++)
        s.push((HWND)(INT_PTR)i);
    // The twenty-first push is ignored and not counted, so a single pop leads to 19 and not back
    // to 20.
    EXPECT_EQ(s.depth(), 20);
    EXPECT_EQ(s.hwnd(), (HWND)20);
    s.pop();
    EXPECT_EQ(s.hwnd(), (HWND)19);
    // Nineteen entries are left, so six of these pops meet an empty stack. The push of 7
    // afterwards shows that they did not take the depth below zero.
    for (int i = 0; i < 25; i++)
        s.pop();
    EXPECT_EQ(s.hwnd(), (HWND)0);
    s.push((HWND)7);
    EXPECT_EQ(s.hwnd(), (HWND)7);
}

namespace {

// A window that answers the help query with a context of its own.
class helped : public probewnd {
public:
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // The help query comes as a command whose return value is the context. A value of 0 means
        // the window has none.
        if (msg == WM_COMMAND && cmdid(wp) == helpquery)
            return ctx;
        return probewnd::handle(msg, wp, lp);
    }
    int ctx = 0;
};

}

TEST_F(loop, foneasksthewindowforitscontext)
{
    ts::tempdir dir;
    std::string hlp = dir.file("quarn.hlp");
    ASSERT_TRUE(ts::writefile(hlp, "help"));
    std::string missing = dir.file("none.hlp");
    helped own;
    ASSERT_TRUE(own.create("own"));
    // A window of another module stands for another program's window.
    HWND foreign = CreateWindowExA(0, "STATIC", "foreign", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0,
        GetModuleHandleA("kernel32.dll"), 0);
    ASSERT_TRUE(foreign != 0);
    helpfilter filter;
    apploop.setfilter(&filter);
    appowners.push(own.wnd);

    // Being consumed and opening help are separate results: when the file is missing, or the low
    // 16 bits of the context are 0xFFFF, the key is still consumed but the message box appears
    // instead. The default of 12 is the last argument given to init.
    const struct {
        const char* name;
        int ctx;
        bool foreignactive;
        UINT message;
        int repeat;
        bool filemissing;
        int consumed;
        int helpcontext;    // recorded HELP_CONTEXT (-1: no call)
        bool fallback;      // the "Help" box instead
    } cases[] = {
        { "own window's context", 77, false, WM_KEYUP, 1, false, 1, 77, false },
        { "no context: the default", 0, false, WM_KEYUP, 1, false, 1, 12, false },
        { "key down is not F1 help", 77, false, WM_KEYDOWN, 1, false, 0, -1, false },
        { "auto-repeat", 77, false, WM_KEYUP, 2, false, 0, -1, false },
        { "another program's window", 77, true, WM_KEYUP, 1, false, 0, -1, false },
        { "context 0xFFFF", 0x1FFFF, false, WM_KEYUP, 1, false, 1, -1, true },
        { "missing help file", 77, false, WM_KEYUP, 1, true, 1, -1, true },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        apphelp.init(own.wnd, conpath(c.filemissing ? missing.c_str() : hlp.c_str()), 180, 12);
        own.ctx = c.ctx;
        wt::helpcalls().clear();
        HWND active = c.foreignactive ? foreign : own.wnd;
        SetActiveWindow(active);
        if (c.foreignactive)
            ASSERT_EQ(GetActiveWindow(), foreign);
        else
            ASSERT_EQ(GetActiveWindow(), own.wnd);
        wt::snap s;
        if (c.fallback)
            wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)), "help fallback box");
        MSG m = {};
        m.hwnd = active;
        m.message = c.message;
        m.wParam = VK_F1;
        // Builds what the keyboard would send: the repeat count in the low word, the scan code
        // from bit 16, and for a release the two top bits. With scan code 0x3B and a count of 1
        // that gives 0xC03B0001.
        m.lParam = c.repeat | (MapVirtualKeyA(VK_F1, 0) << 16) | (c.message == WM_KEYUP ? 0xC0000000u : 0);
        EXPECT_EQ(apphelp.onmessage(&m), c.consumed);
        if (c.helpcontext >= 0) {
            ASSERT_EQ(wt::helpcalls().size(), 1u);
            EXPECT_EQ(wt::helpcalls()[0].command, (UINT)HELP_CONTEXT);
            EXPECT_EQ(wt::helpcalls()[0].data, (ULONG_PTR)c.helpcontext);
            EXPECT_EQ(wt::helpcalls()[0].file, hlp);
            EXPECT_EQ(wt::helpcalls()[0].owner, own.wnd);
        } else {
            EXPECT_TRUE(wt::helpcalls().empty());
        }
        if (c.fallback) {
            EXPECT_EQ(s.caption, "Help");
            EXPECT_EQ(s.owner, own.wnd);
            EXPECT_EQ(s.find(idc_msgtext)->text, "Simply follow the instructions in the program!");
            EXPECT_EQ(s.visiblebuttons(), std::vector<std::string>{ "&OK" });
            EXPECT_TRUE(s.find(idc_msgicon)->visible);
        }
    }
    // Through the loop: a consumed F1 is not dispatched to the window.
    apphelp.init(own.wnd, conpath(hlp.c_str()), 180, 12);
    own.ctx = 5;
    wt::helpcalls().clear();
    // Counted before the dispatch, as the window may have seen releases earlier. An unchanged
    // count shows that the loop stopped at the filter.
    int keyups = own.saw(WM_KEYUP);
    PostMessageA(own.wnd, WM_KEYUP, VK_F1, 1 | 0xC0000000u);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, own.wnd, WM_KEYUP, WM_KEYUP, PM_REMOVE));
    // Activated only now: taking messages lets other tests' windows come to
    // the front, and this program's active window with them.
    SetActiveWindow(own.wnd);
    apploop.dispatch(&m);
    ASSERT_EQ(wt::helpcalls().size(), 1u);
    EXPECT_EQ(wt::helpcalls()[0].data, 5u);
    EXPECT_EQ(own.saw(WM_KEYUP), keyups);

    // The filter is a local and the owner is about to be destroyed, so both are withdrawn from the
    // global objects first.
    apploop.setfilter(0);
    appowners.pop();
    DestroyWindow(foreign);
    own.del();
}
