// The program's own message box, the error reports, and dialogs whose
// template is missing.
#include "testwin.h"
#include "testres.h"
#include "testsupport.h"
#include "helpsys.h"
#include "msgbox.h"
#include "msgloop.h"
#include "ownerstack.h"
#include "resource.h"
#include "sysinfo.h"

#include <string>

typedef winfixture boxes;

namespace {

// Waits a few ticks, notes whether the box is still up, then clicks.
wt::answer thenclick(int id, bool* stayed)
{
    return [id, stayed](HWND dlg, int step) {
        if (step < 3)
            return 1;
        *stayed = IsWindowVisible(dlg) != 0;
        wt::click(dlg, id);
        return 0;
    };
}

struct boxcase {
    const char* name;
    void (*setup)(msgbox&);
    int help;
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
    appowners.push(owner.wnd);
    for (const boxcase& c : cases) {
        SCOPED_TRACE(c.name);
        wt::helpcalls().clear();
        msgbox m;
        c.setup(m);
        m.sethelp(c.help);
        m.setstdicon(MB_ICONQUESTION);
        m.printf("Question %d?", 42);
        char name[20];
        m.templatename(name, sizeof name);
        EXPECT_EQ(std::string(name), "dlgmsgbox" + std::to_string(c.buttons.size()));

        wt::snap s;
        bool stayed = false;
        wt::answer finish = c.click >= 0 ? thenclick(c.click, &stayed) : wt::answer();
        wt::answer a = c.vk ? wt::keyto(c.vk, finish) : finish;
        if (c.help) {
            // "&Help" first: it asks for the context and leaves the box open.
            int helpid = idc_msgbutton + (int)c.buttons.size() - 1;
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
    EXPECT_FALSE(s.find(idc_msgicon)->visible);

    msgbox n;
    n.setbuttons(MB_OK);
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)));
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
    HWND h = m.wnd;
    m.close();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(apploop.dlgcount(), 0);
    other.del();
}

TEST_F(boxes, modelesswaitgivesupwmquitagain)
{
    msgbox m;
    m.setbuttons(MB_OK);
    wt::expect([](HWND, int) {
        PostQuitMessage(3);
        return 0;
    }, "modeless box");
    EXPECT_EQ(m.run("Quit", 1, 0), -1);
    m.close();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(boxes, errorboxshowsitstextunchanged)
{
    probewnd w;
    ASSERT_TRUE(w.create());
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
        INT_PTR handle(UINT msg, WPARAM, LPARAM) override { return msg == WM_INITDIALOG; }
    } d;
    wt::expectleave("the test's own dialog");
    ASSERT_TRUE(d.create("TESTKEYS"));
    wt::pumpfor(50);
    wndobj edit(GetDlgItem(d.wnd, idt_keysedit));
    SetFocus(GetDlgItem(d.wnd, IDOK));
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton)));
    edit.fielderror("Value %d is out of range", 7);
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
        m.setlabels(3, "a", "b", "c");
        m.sethelp(1);
        ts::clearchecklog();
        // "dlgmsgbox4" exists; the check proves the box itself ran a template.
        wt::expect(wt::clickid(idc_msgbutton));
        EXPECT_EQ(m.run("x", 1, 1), 0);
        EXPECT_TRUE(ts::checklines().empty());
    }
}
