// The program's own message box, the error reports, and dialogs whose
// template is missing.
#include "testwin.h"
#include "testres.h"
#include "testsupport.h"
#include "helpsys.h"
#include "msgbox.h"
#include "msgdlg.h"
#include "msgloop.h"
#include "ownerstack.h"
#include "resource.h"
#include "sysinfo.h"
#include "timer.h"

#include <string>

// Drives real dialogs with scripted answers: a test registers a callback through wt::expect before
// the call that blocks, and the callback gets the dialog and a step number, returning 1 to be
// called again and 0 once it is finished. wt::look wraps such a callback and fills a snap of the
// box, which the test examines after the call has returned. Modeless boxes also stay in apploop's
// table until they are closed or destroyed. Failed checks gather in a log that tests clear first
// and compare afterwards; the expected strings contain source line numbers, so moving a check in
// those sources breaks them.
typedef winfixture boxes;

namespace {

// Waits a few ticks, notes whether the box is still up, then clicks.
wt::answer thenclick(int id, bool* stayed)
{
    // The lambda keeps the pointer, so the caller's variable must outlive the box. Steps 0 to 2
    // only wait; step 3 reads the visibility before it clicks, because the click may close the
    // box.
    return [id, stayed](HWND dlg, int step) {
        if (step < 3)
            return 1;
        *stayed = IsWindowVisible(dlg) != 0;
        wt::click(dlg, id);
        return 0;
    };
}

// One row of the table below. The result is the zero-based position of the button, not its control
// id: clicking 103 answers 0, 104 answers 1 and 105 answers 2.
struct boxcase {
    const char* name;
    // A plain function pointer, so the setup lambdas cannot capture anything from the test.
    void (*setup)(msgbox&);
    int help;
    // The visible labels in order, with "&Help" last if there is help. The count also determines
    // the expected template name and the id of the help button.
    std::vector<std::string> buttons;
    int vk;             // key sent first (0: none)
    int click;          // button clicked afterwards (-1: none, the key ends it)
    int result;
};

}

TEST_F(boxes, labelsandhelpgivebuttonsandanswers)
{
    ts::tempdir dir;
    std::string hlp = dir.file("quarn.hlp");
    ASSERT_TRUE(ts::writefile(hlp, "help"));
    apphelp.init(0, conpath(hlp.c_str()), 180, 0);

    // Esc answers 0 for a lone OK, 1 for OK/Cancel and 2 after setcancel(2). Boxes with custom
    // labels and no setcancel ignore it, so those rows need a click to end the box.
    const boxcase cases[] = {
        { "ok, Enter", [](msgbox& m) { m.setbuttons(MB_OK); }, 0, { "&OK" }, VK_RETURN, -1, 0 },
        { "ok, Esc", [](msgbox& m) { m.setbuttons(MB_OK); }, 0, { "&OK" }, VK_ESCAPE, -1, 0 },
        { "ok/cancel, Esc", [](msgbox& m) { m.setbuttons(MB_OKCANCEL); }, 0,
            { "&OK", "&Cancel" }, VK_ESCAPE, -1, 1 },
        { "yes/no, No", [](msgbox& m) { m.setbuttons(MB_YESNO); }, 0, { "&Yes", "&No" }, 0, 104, 1 },
        { "retry/cancel with help, Help then Retry", [](msgbox& m) { m.setbuttons(MB_RETRYCANCEL); },
            7, { "&Retry", "&Cancel", "&Help" }, 0, 103, 0 },
        { "three labels with help, Esc does nothing",
            [](msgbox& m) { m.setlabels(3, "One", "Two", "Three"); }, 9,
            { "One", "Two", "Three", "&Help" }, VK_ESCAPE, 105, 2 },
        { "one label, Esc does nothing", [](msgbox& m) { m.setbuttons1("Only"); }, 0,
            { "Only" }, VK_ESCAPE, 103, 0 },
        { "three labels, Esc answers the third",
            [](msgbox& m) { m.setbuttons3("A", "B", "C"); m.setcancel(2); }, 0,
            { "A", "B", "C" }, VK_ESCAPE, -1, 2 },
    };
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    // run is given no owner, so the box takes the window on top of this stack; the owner check
    // below depends on the push, and the pop at the end balances it.
    appowners.push(owner.wnd);
    for (const boxcase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of help calls outlives a case, and each case with help expects exactly one
        // entry.
        wt::helpcalls().clear();
        msgbox m;
        c.setup(m);
        m.sethelp(c.help);
        m.setstdicon(MB_ICONQUESTION);
        m.printf("Question %d?", 42);
        char name[20];
        // Help counts as a button, so sethelp has to come first: Retry and Cancel with help give
        // "dlgmsgbox3".
        m.templatename(name, sizeof name);
        EXPECT_EQ(std::string(name), "dlgmsgbox" + std::to_string(c.buttons.size()));

        wt::snap s;
        bool stayed = false;
        // When the key itself ends the box, an empty answer is passed on as the follow-up.
        wt::answer finish = c.click >= 0 ? thenclick(c.click, &stayed) : wt::answer();
        wt::answer a = c.vk ? wt::keyto(c.vk, finish) : finish;
        if (c.help) {
            // "&Help" first: it asks for the context and leaves the box open.
            int helpid = idc_msgbutton + (int)c.buttons.size() - 1;
            // The lambda copies the old answer before the assignment replaces it, so it does not
            // call itself. Step 0 is spent on Help, and step - 1 lets the inner answer still count
            // from 0.
            a = [helpid, a](HWND dlg, int step) {
                if (step == 0) {
                    // Help goes to the active window: the box, as for a user
                    // pressing the button (other tests may hold the front).
                    SetActiveWindow(dlg);
                    wt::click(dlg, helpid);
                    return 1;
                }
                return a(dlg, step - 1);
            };
        }
        wt::expect(wt::look(&s, a), c.name);
        EXPECT_EQ(m.run("Ask", 1, 1), c.result);

        EXPECT_EQ(s.caption, "Ask");
        EXPECT_EQ(s.owner, owner.wnd);
        EXPECT_EQ(s.visiblebuttons(), c.buttons);
        ASSERT_TRUE(s.find(idc_msgtext));
        EXPECT_EQ(s.find(idc_msgtext)->text, "Question 42?");
        ASSERT_TRUE(s.find(idc_msgicon));
        EXPECT_TRUE(s.find(idc_msgicon)->visible);
        // Only rows with both a key and a click set stayed to something meaningful: the key must
        // have left the box open for the click.
        if (c.click >= 0 && c.vk) {
            EXPECT_TRUE(stayed) << "Esc closed a box without a cancel button";
        }
        if (c.help) {
            ASSERT_EQ(wt::helpcalls().size(), 1u);
            EXPECT_EQ(wt::helpcalls()[0].command, (UINT)HELP_CONTEXT);
            EXPECT_EQ(wt::helpcalls()[0].data, (ULONG_PTR)c.help);
        } else {
            EXPECT_TRUE(wt::helpcalls().empty());
        }
    }
    appowners.pop();
    owner.del();
}

// Each text is cut to leave room for the terminating zero: 100 characters of caption become 79,
// 1500 of text 1023 and 25 of label 19. A fourth label is dropped, leaving three buttons.
TEST_F(boxes, limitsofcaptiontextandlabelscutcleanly)
{
    msgbox m;
    std::string longtext(1500, 'x'), longlabel(25, 'L'), longcap(100, 'C');
    m.printf("%s", longtext.c_str());
    m.setlabels(4, longlabel.c_str(), "b", "c", "d");
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)));
    EXPECT_EQ(m.run(longcap.c_str(), 1, 1), 0);
    EXPECT_EQ(s.caption, std::string(79, 'C'));
    EXPECT_EQ(s.find(idc_msgtext)->text, std::string(1023, 'x'));
    EXPECT_EQ(s.visiblebuttons(), (std::vector<std::string>{ std::string(19, 'L'), "b", "c" }));
    // No icon was set, so its control exists but stays hidden.
    EXPECT_FALSE(s.find(idc_msgicon)->visible);

    msgbox n;
    n.setbuttons(MB_OK);
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)));
    // A null caption falls back to "Error".
    EXPECT_EQ(n.run(0, 1, 1), 0);
    EXPECT_EQ(s.caption, "Error");
}

TEST_F(boxes, modelesswaitkeepsotherwindowsalive)
{
    probewnd other;
    ASSERT_TRUE(other.create("other"));
    msgbox m;
    m.setbuttons(MB_YESNO);
    m.printf("Go on?");
    wt::expect([&](HWND dlg, int step) {
        if (step == 0) {
            // Posted from inside the wait, so it reaches the other window only if the box's loop
            // dispatches messages for windows besides its own. The button is not clicked until it
            // has arrived.
            PostMessageA(other.wnd, WM_USER + 3, 0, 0);
            return 1;
        }
        if (!other.saw(WM_USER + 3))
            return 1;
        wt::click(dlg, idc_msgbutton + 1);
        return 0;
    }, "modeless box");
    EXPECT_EQ(m.run("Make Project", 1, 0), 1);
    EXPECT_EQ(other.saw(WM_USER + 3), 1);
    // Still open and registered until closed.
    ASSERT_TRUE(IsWindow(m.wnd));
    EXPECT_EQ(apploop.dlgcount(), 1);
    // Copied before close, so that the window itself can still be tested afterwards.
    HWND h = m.wnd;
    m.close();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(apploop.dlgcount(), 0);
    other.del();
}

// A modeless box whose owner is destroyed while it waits goes from the
// loop's table with its window; once the table is full, adding reports it.
TEST_F(boxes, amodelessboxthatdisappearsleavestheloop)
{
    // Repeated so that an entry left behind in one round would show up in the count of the next.
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        probewnd owner;
        ASSERT_TRUE(owner.create("owner"));
        msgbox m;
        m.setbuttons(MB_OK);
        m.printf("Owner goes");
        HWND ownerwnd = owner.wnd;
        wt::expect([ownerwnd](HWND, int) {
            // Windows destroys owned windows together with their owner, so the box vanishes
            // without an answer and the run has to end with -1.
            DestroyWindow(ownerwnd);
            return 0;
        }, "modeless box");
        EXPECT_EQ(m.runowned(owner.wnd, "Gone", 1, 0), -1);
        EXPECT_EQ(m.wnd, (HWND)0);
        EXPECT_EQ(apploop.dlgcount(), 0);
        m.close();
    }
    // From here on only what adddlg reports may be in the log.
    ts::clearchecklog();
    std::vector<HWND> fake;
    for (int i = 0; i < msgloop::maxdlgs; i++) {
        // The table accepts handles that belong to no window. They are distinct, and 0x7100
        // differs from them all while maxdlgs is at most 256.
        fake.push_back((HWND)(INT_PTR)(0x7000 + i));
        EXPECT_EQ(apploop.adddlg(fake.back()), 1);
    }
    EXPECT_TRUE(ts::checklines().empty());
    // One past the limit is refused with 0, leaves the count alone and logs a single check.
    EXPECT_EQ(apploop.adddlg((HWND)(INT_PTR)0x7100), 0);
    EXPECT_EQ(apploop.dlgcount(), msgloop::maxdlgs);
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 19 in file MSGLOOP" });
    // apploop is shared with the other tests, so the made-up handles must not stay in it.
    for (HWND h : fake)
        apploop.removedlg(h);
    EXPECT_EQ(apploop.dlgcount(), 0);
}

// An answer given from another thread ends the wait at once: the thread
// waits (generously) for the wait to return, and only if it never does
// wakes it itself, and says so.
TEST_F(boxes, ananswerfromanotherthreadendsthewait)
{
    // Left to the test: the harness's own timer would wake the wait.
    struct shared {
        HWND box = 0;
        HANDLE returned;
        bool late = false;
    } sh;
    // Manual reset: once set, the event stays set, so the thread sees it even if the wait returned
    // before the thread began to look.
    sh.returned = CreateEventA(0, TRUE, FALSE, 0);
    msgbox m;
    m.setbuttons(MB_YESNO);
    m.printf("From afar");
    wt::expectleave("modeless box answered from another thread");
    // A lambda without captures converts to a thread procedure; its data therefore travels through
    // the pointer argument.
    HANDLE t = CreateThread(0, 0, [](LPVOID p) -> DWORD {
        shared* s = (shared*)p;
        // Looks for a visible dialog by its class and this test's own caption, for at least 30
        // seconds (1500 tries of 20 ms) before giving up.
        for (int i = 0; i < 1500 && !s->box; i++) {
            HWND h = FindWindowA("#32770", "Threads from afar");
            if (h && IsWindowVisible(h))
                s->box = h;
            else
                Sleep(20);
        }
        if (!s->box)
            return 1;
        // Answered once the box is drawn and its thread idle: a paint still
        // due would wake the wait on its own.
        auto painted = [](HWND h) {
            // FALSE only asks about the update region without erasing the background. Child
            // controls have regions of their own, so they are asked too.
            if (GetUpdateRect(h, 0, FALSE))
                return false;
            for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                if (IsWindowVisible(c) && GetUpdateRect(c, 0, FALSE))
                    return false;
            return true;
        };
        // Five quiet readings in a row are needed, and a pending paint sets the count back to 0.
        // The WM_NULL returns only once the box's thread has handled it.
        for (int i = 0, calm = 0; i < 1500 && calm < 5; i++) {
            SendMessageA(s->box, WM_NULL, 0, 0);
            calm = painted(s->box) ? calm + 1 : 0;
            Sleep(20);
        }
        HWND b = GetDlgItem(s->box, idc_msgbutton + 1);
        // Sent, not posted: a posted message would wake the wait by itself and hide the failure
        // this test looks for.
        SendMessageA(s->box, WM_COMMAND, MAKEWPARAM(idc_msgbutton + 1, BN_CLICKED), (LPARAM)b);
        if (WaitForSingleObject(s->returned, 20000) != WAIT_OBJECT_0) {
            s->late = true;
            PostMessageA(s->box, WM_NULL, 0, 0);
        }
        return 0;
    }, &sh, 0, 0);
    ASSERT_TRUE(t != 0);
    int answer = m.run("Threads from afar", 1, 0);
    SetEvent(sh.returned);
    // The thread uses sh on this stack, so it has to finish before the test returns.
    WaitForSingleObject(t, 60000);
    CloseHandle(t);
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(sh.late) << "the wait went on until a message was posted";
    m.close();
    CloseHandle(sh.returned);
}

TEST_F(boxes, modelesswaitgivesupwmquitagain)
{
    msgbox m;
    m.setbuttons(MB_OK);
    wt::expect([](HWND, int) {
        // The quit message must end the wait without being swallowed: the run gives -1, and the
        // message is found in the queue again with its exit code 3.
        PostQuitMessage(3);
        return 0;
    }, "modeless box");
    EXPECT_EQ(m.run("Quit", 1, 0), -1);
    m.close();
    MSG msg;
    // Removing the message also keeps it from ending the loop of a later test.
    ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(boxes, waitandcloseofamodalboxarereported)
{
    msgbox m;
    ts::clearchecklog();
    EXPECT_EQ(m.wait(), -1);        // no window: it ends at once
    m.close();
    EXPECT_EQ(ts::checklines(), (std::vector<std::string>{ "Check failed at line 225 in file MSGBOX",
        "Check failed at line 243 in file MSGBOX" }));
}

TEST_F(boxes, errorboxshowsitstextunchanged)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    // The first argument holds percent signs that must not be formatted a second time. A null
    // argument stands for the 700-character string, which is cut to 511.
    const struct {
        const char* arg;
        std::string shown;
    } cases[] = {
        { "100% %s done", "100% %s done" },
        { nullptr, std::string(511, 'e') },
    };
    std::string longarg(700, 'e');
    for (auto& c : cases) {
        wt::snap s;
        wt::expect(wt::look(&s, wt::keyto(VK_RETURN)));
        EXPECT_EQ(w.errorbox("%s", c.arg ? c.arg : longarg.c_str()), 0);
        EXPECT_EQ(s.caption, "Error");
        EXPECT_EQ(s.owner, w.wnd);
        EXPECT_EQ(s.find(idc_msgtext)->text, c.shown);
        EXPECT_TRUE(s.find(idc_msgicon)->visible);
        EXPECT_EQ(s.visiblebuttons(), std::vector<std::string>{ "&OK" });
    }
    w.del();
}

TEST_F(boxes, fielderrorreportsonthedialogandfocusesthefield)
{
    class keys : public dlgbox {
    public:
        // TRUE for WM_INITDIALOG leaves the initial focus to Windows; other messages count as
        // unhandled.
        INT_PTR handle(UINT msg, WPARAM, LPARAM) override { return msg == WM_INITDIALOG; }
    } d;
    wt::expectleave("the test's own dialog");
    ASSERT_TRUE(d.create("TESTKEYS"));
    wt::pumpfor(50);
    wndobj edit(GetDlgItem(d.wnd, idt_keysedit));
    // Focus starts on another control, so the final check proves that fielderror moved it.
    SetFocus(GetDlgItem(d.wnd, IDOK));
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)));
    edit.fielderror("Value %d is out of range", 7);
    // The dialog owns the box, although fielderror was called on the edit control.
    EXPECT_EQ(s.owner, d.wnd);
    EXPECT_EQ(s.find(idc_msgtext)->text, "Value 7 is out of range");
    EXPECT_EQ(GetFocus(), edit.wnd);
    DestroyWindow(d.wnd);
}

TEST_F(boxes, nomemoryisthesystemsbox)
{
    probewnd w;
    ASSERT_TRUE(w.create());
    wt::snap s;
    // This box has the standard IDOK button, not the numbered buttons of msgbox.
    wt::expect(wt::look(&s, wt::clickid(IDOK)), "out-of-memory box");
    w.nomemory();
    EXPECT_NE(s.alltext().find("Fatal error: Out of memory"), std::string::npos) << s.alltext();
    EXPECT_EQ(s.owner, w.wnd);
    w.del();
}

TEST_F(boxes, missingtemplatefailsonbothpaths)
{
    class plain : public dlgbox {
    public:
        INT_PTR handle(UINT, WPARAM, LPARAM) override { return FALSE; }
    };
    const struct {
        int shellcapable;
        const char* modalline;
        const char* modelessline;
    } cases[] = {
        { 1, "Check failed at line 94 in file DLGBOX", "Check failed at line 142 in file DLGBOX" },
        { 0, "Check failed at line 118 in file DLGBOX", "Check failed at line 156 in file DLGBOX" },
    };
    // shellcapable selects one of two routes for both run and create, hence four different check
    // lines. A failed run gives -1, a failed create 0.
    for (auto& c : cases) {
        SCOPED_TRACE(c.shellcapable);
        si.shellcapable = c.shellcapable;
        plain d;
        ts::clearchecklog();
        EXPECT_EQ(d.run("NOSUCHDIALOG"), -1);
        EXPECT_EQ(ts::checklines(), std::vector<std::string>{ c.modalline });
        ts::clearchecklog();
        EXPECT_EQ(d.create("NOSUCHDIALOG"), 0);
        EXPECT_EQ(d.wnd, (HWND)0);
        EXPECT_EQ(ts::checklines(), std::vector<std::string>{ c.modelessline });
        msgbox m;
        // Three labels and help make four buttons, so this box needs the template for four.
        m.setlabels(3, "a", "b", "c");
        m.sethelp(1);
        ts::clearchecklog();
        // "dlgmsgbox4" exists; the check proves the box itself ran a template.
        wt::expect(wt::clickid(idc_msgbutton));
        EXPECT_EQ(m.run("x", 1, 1), 0);
        EXPECT_TRUE(ts::checklines().empty());
    }
}

TEST_F(boxes, dialogobjectgoingfirstleavesthewindowalone)
{
    class plain : public dlgbox {
    public:
        INT_PTR handle(UINT msg, WPARAM, LPARAM) override
        {
            handled++;
            return msg == WM_INITDIALOG;
        }
        int handled = 0;
    };
    auto* d = new plain;
    wt::expectleave();
    ASSERT_TRUE(d->create("TESTKEYS"));
    HWND h = d->wnd;
    EXPECT_EQ((plain*)GetWindowLongPtrA(h, DWLP_USER), d);
    ts::clearchecklog();
    // Deleting the object must clear the pointer stored in the window, or the next message would
    // reach freed memory. The window itself survives and is destroyed by the test.
    delete d;
    EXPECT_TRUE(ts::checklines().empty());
    // Messages no longer reach the deleted object.
    EXPECT_EQ(GetWindowLongPtrA(h, DWLP_USER), 0);
    SendMessageA(h, WM_SETTEXT, 0, (LPARAM)"alive");
    EXPECT_EQ(wt::text(h), "alive");
    DestroyWindow(h);
}

namespace {

DWORD statusnow;
int statusreads;
// A clock that moves 100 ms at each reading, so the minimum time passes without real waiting and
// the readings can be counted.
DWORD statusclock()
{
    statusreads++;
    return statusnow += 100;
}

}

TEST_F(boxes, statusboxstaysitsminimumtime)
{
    probewnd owner;
    ASSERT_TRUE(owner.create("owner"));
    msgdlg st;
    snprintf(st.caption, sizeof st.caption, "Status");
    snprintf(st.text, sizeof st.text, "Copying");
    st.mintime = 600;
    // Starts 256 ms before the 32-bit counter wraps: the third reading is 0x2C, so elapsed time
    // comes out right only by unsigned subtraction.
    statusnow = 0xFFFFFF00u;
    statusreads = 0;
    timer::clock = statusclock;
    wt::expectleave("status box");
    ASSERT_TRUE(st.create(owner.wnd));
    EXPECT_EQ(wt::text(st.wnd), "Status");
    EXPECT_EQ(wt::itemtext(st.wnd, idc_stattext), "Copying");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(st.wnd, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(st.wnd, idc_staticon)));
    EXPECT_EQ(GetWindow(st.wnd, GW_OWNER), owner.wnd);
    st.printf("File %d", 4);
    EXPECT_EQ(wt::itemtext(st.wnd, idc_stattext), "File 4");
    SendMessageA(st.wnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(st.done, 1);
    HWND h = st.wnd;
    st.close();
    timer::clock = GetTickCount;
    EXPECT_FALSE(IsWindow(h));
    // Readings 2 to 7 show 100 to 600 ms elapsed, and reading 8 shows 700. Exactly 600 does not
    // end the wait yet.
    EXPECT_EQ(statusreads, 8);      // start, six readings within 600 ms, one past
    owner.del();
}
