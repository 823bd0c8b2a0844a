// The shell in-process: the enabling of every menu item, the one check that
// greys and refuses commands, the title, the Current submenu, closing a
// modified project, the save checks, New and Save As, and a failed start-up.
#include "appfix.h"
#include "application.h"
#include "appres.h"
#include "bstyles.h"
#include "everror.h"
#include "editfs.h"
#include "editis.h"
#include "evkind.h"
#include "evpmitem.h"
#include "filecmds.h"
#include "later.h"
#include "mainframe.h"
#include "mrulist.h"
#include "msgloop.h"
#include "msgpump.h"
#include "zqdoc.h"

#include <algorithm>
#include <string>

namespace {

// The values index rule::on, and their order counts: s >= hard means that some style is current.
enum { none = 0, nostyle = 1, hard = 2, floppy = 3 };

// Expected enabling by state: none, project without a style, hard-drive
// style, diskette style.
struct rule {
    int id;
    int on[4];
};

const rule rules[] = {
    { CM_FILENEW, { 1, 1, 1, 1 } }, { CM_FILEOPEN, { 1, 1, 1, 1 } },
    { CM_FILESAVE, { 0, 1, 1, 1 } }, { CM_FILESAVEAS, { 0, 1, 1, 1 } },
    { CM_FILECLOSE, { 0, 1, 1, 1 } }, { CM_FILEEXIT, { 1, 1, 1, 1 } },
    { CM_EDITSUMMARY, { 0, 1, 1, 1 } }, { CM_EDITGINFO, { 0, 1, 1, 1 } },
    { CM_EDITLANGUAGES, { 0, 1, 1, 1 } }, { CM_EDITLOADER, { 0, 1, 1, 1 } },
    { CM_EDITUNINST, { 0, 1, 1, 1 } },
    { CM_EDITSCREEN, { 0, 1, 1, 1 } }, { CM_EDITCOMPONENTS, { 0, 1, 1, 1 } },
    { CM_EDITDIALOGS, { 0, 1, 1, 1 } }, { CM_EDITAUXFILES, { 0, 1, 1, 1 } },
    { CM_RUN, { 0, 0, 1, 1 } }, { CM_MAKE, { 0, 0, 1, 1 } }, { CM_BUILD, { 0, 0, 1, 1 } },
    { CM_BUILDDISKSET, { 0, 0, 0, 1 } }, { CM_ZIP, { 0, 0, 1, 1 } },
    { CM_PURGEUNNEEDED, { 0, 0, 1, 1 } }, { CM_PURGEALL, { 0, 0, 1, 1 } },
    { CM_STYLENEW, { 0, 1, 1, 1 } }, { CM_STYLEDELETE, { 0, 0, 1, 1 } },
    { CM_STYLEEDIT, { 0, 0, 1, 1 } }, { CM_STYLEDISKS, { 0, 0, 1, 1 } },
    { CM_LOCUPDATE, { 0, 0, 1, 1 } }, { CM_LOCVIEW, { 0, 0, 1, 1 } },
    { CM_CASCADE, { 0, 1, 1, 1 } }, { CM_ARRANGE, { 0, 1, 1, 1 } },
    { CM_HELPCONTENTS, { 1, 1, 1, 1 } }, { CM_HELPUSING, { 1, 1, 1, 1 } },
    { CM_HELPSEARCH, { 1, 1, 1, 1 } }, { CM_HELPABOUT, { 1, 1, 1, 1 } },
};

int posenabled(HMENU m, int pos)
{
    // A submenu has no command id, so it is asked for by position. For a submenu GetMenuState puts
    // the item count in the high byte, which leaves the two low flag bits tested here untouched.
    return !(GetMenuState(m, (UINT)pos, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
}

std::string title()
{
    return wt::text(appframe.wnd);
}

}

class shell : public appfixture {
protected:
    void reach(int state)
    {
        // The hard state needs no step after openfresh, which leaves a style current that is not a
        // diskette style.
        if (state == none)
            return;
        openfresh();
        if (state == nostyle)
            nostyles();
        else if (state == floppy)
            floppystyle();
    }
};

class matrix : public shell, public testing::WithParamInterface<int> {};

TEST_P(matrix, everymenuitemfollowsthestate)
{
    int s = GetParam();
    reach(s);
    for (const rule& r : rules) {
        int want = r.on[s];
        EXPECT_EQ(enabled(r.id), want) << "command " << r.id << " in state " << s;
        EXPECT_EQ(cmdallowed(r.id), want) << "command " << r.id << " in state " << s;
    }
    // The submenus Current and File Locations follow the current style.
    HMENU style = GetSubMenu(GetMenu(appframe.wnd), 3);
    EXPECT_EQ(posenabled(style, 0), s >= hard);
    EXPECT_EQ(posenabled(style, 7), s >= hard);
}

INSTANTIATE_TEST_SUITE_P(states, matrix, testing::Values(none, nostyle, hard, floppy));

TEST_F(shell, greyedcommandsdonothing)
{
    // With no project, none of these may open a dialog or touch the
    // missing document: the watchdog fails the test on any dialog.
    const int ids[] = { CM_FILESAVE, CM_FILESAVEAS, CM_EDITLOADER, CM_EDITSUMMARY,
        CM_STYLEEDIT, CM_STYLEDISKS, CM_STYLEDELETE, CM_LOCVIEW, CM_MAKE, CM_FIRSTSTYLE };
    // A sent WM_COMMAND reaches the frame even when the menu item is grey, so this tests the
    // refusal in the command handling and not just the look of the menu.
    for (int id : ids)
        SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    openfresh();
    nostyles();
    // Counted after nostyles, so that edits made by removing the styles do not blur the
    // comparison.
    int before = edits();
    const int styleids[] = { CM_STYLEEDIT, CM_STYLEDISKS, CM_STYLEDELETE, CM_LOCVIEW,
        CM_MAKE, CM_RUN, CM_FIRSTSTYLE };
    for (int id : styleids)
        SendMessageA(appframe.wnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(edits(), before);
    EXPECT_EQ(thedoc.build->current, -1);
}

TEST_F(shell, titlefollowstheproject)
{
    EXPECT_EQ(title(), "Corvane Constructor - [No Document]");
    openfresh();
    EXPECT_EQ(title(), "Corvane Constructor - [" + path("proj.inf") + "]");
    // The project was not changed since openfresh, so closing it asks nothing and no answer is
    // prepared.
    SendMessageA(appframe.wnd, WM_COMMAND, CM_FILECLOSE, 0);
    EXPECT_EQ(title(), "Corvane Constructor - [No Document]");
    EXPECT_FALSE(thedoc.valid);
}

// The views of an opened project, from the top: the last made (Files) on top
// and active, and the frame's client shown; all of them gone on Close.
static std::vector<std::string> shownviews()
{
    std::vector<std::string> names;
    for (HWND w = GetWindow(appframe.client(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char t[64] = "";
        if (IsWindowVisible(w) && GetWindowTextA(w, t, sizeof t))
            names.push_back(t);
    }
    return names;
}

TEST_F(shell, openingshowstheviewsandclosingremovesthem)
{
    openfresh();
    EXPECT_EQ(shownviews(), std::vector<std::string>({ "Files", "PM Items", "INI Entries",
                                                        "Registration Keys", "Events" }));
    EXPECT_EQ((HWND)SendMessageA(appframe.client(), WM_MDIGETACTIVE, 0, 0), filesview.wnd);
    EXPECT_TRUE(IsWindowVisible(appframe.client()));
    SendMessageA(appframe.wnd, WM_COMMAND, CM_FILECLOSE, 0);
    EXPECT_TRUE(shownviews().empty());
    EXPECT_TRUE(IsWindowVisible(appframe.client()));
    openfresh("again.inf");
    EXPECT_EQ(shownviews().size(), 5u);
    EXPECT_EQ((HWND)SendMessageA(appframe.client(), WM_MDIGETACTIVE, 0, 0), filesview.wnd);
}

TEST_F(shell, currentsubmenulistsandchoosesstyles)
{
    openfresh();
    // Twelve new styles and the two that openfresh brings make the 14 expected below.
    for (int i = 0; i < 12; i++)
        newstyle();
    thedoc.build->current = 1;
    int n = thedoc.build->styles.count();
    ASSERT_EQ(n, 14);
    // The returned value does not matter here; the submenu is read only after this call.
    enabled(CM_FILENEW);
    HMENU current = GetSubMenu(GetSubMenu(GetMenu(appframe.wnd), 3), 0);
    ASSERT_EQ(GetMenuItemCount(current), n);
    char text[64];
    GetMenuStringA(current, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Online Package");
    GetMenuStringA(current, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Diskette Package");
    EXPECT_TRUE(GetMenuState(current, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(current, 0, MF_BYPOSITION) & MF_CHECKED);
    // Every style's id is clear of the Window menu's and the recent projects'.
    for (int i = 0; i < n; i++) {
        // The ids are read from the menu itself and used again below, so the test does not assume
        // how an index maps to an id.
        int id = (int)GetMenuItemID(current, i);
        EXPECT_GE(id, CM_FIRSTSTYLE) << id;
    }

    // Choosing the checked style changes nothing; the twelfth style is chosen.
    int before = edits();
    // Index 1 is already current, so the edit count must stay. Index 11 is another style, so
    // choosing it changes current and counts as an edit.
    SendMessageA(appframe.wnd, WM_COMMAND, GetMenuItemID(current, 1), 0);
    EXPECT_EQ(edits(), before);
    SendMessageA(appframe.wnd, WM_COMMAND, GetMenuItemID(current, 11), 0);
    EXPECT_EQ(thedoc.build->current, 11);
    EXPECT_GT(edits(), before);
    // An id beyond the styles does nothing.
    SendMessageA(appframe.wnd, WM_COMMAND, CM_FIRSTSTYLE + n, 0);
    EXPECT_EQ(thedoc.build->current, 11);
}

// The first style added to an empty list becomes current; later ones are appended and leave
// current alone. Deleting at index 2 of three moves current to 1, the new last style. Deleting at
// 0 keeps 0 while a style remains, and deleting the last one gives -1.
TEST_F(shell, newanddeletekeepthecurrentindex)
{
    openfresh();
    nostyles();
    newstyle();
    EXPECT_EQ(thedoc.build->current, 0);
    newstyle();
    newstyle();
    EXPECT_EQ(thedoc.build->current, 0);
    EXPECT_STREQ(thedoc.build->style(2)->name.text(), "New Build Style");
    thedoc.build->current = 2;
    int before = edits();
    deletestyle();
    EXPECT_EQ(thedoc.build->current, 1);
    EXPECT_EQ(edits(), before + 1);
    thedoc.build->current = 0;
    deletestyle();
    EXPECT_EQ(thedoc.build->current, 0);
    deletestyle();
    EXPECT_EQ(thedoc.build->current, -1);
    EXPECT_EQ(thedoc.build->styles.count(), 0);
    EXPECT_TRUE(enabled(CM_STYLENEW));
    EXPECT_FALSE(enabled(CM_STYLEEDIT));
}

// Closing a modified project: Yes saves, No drops, Cancel keeps it open, and
// so do Esc and the box's close box, as in any Windows question.
TEST_F(shell, closingamodifiedprojectasks)
{
    enum { esc = -1, closebox = -2 };
    struct row {
        int button;
        int closes;
        int saved;
    } rows[] = { { 0, 1, 1 }, { 1, 1, 0 }, { 2, 0, 0 }, { esc, 0, 0 }, { closebox, 0, 0 } };
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        openfresh();
        thedoc.summary->creator.set("changed");
        thedoc.current.edits++;
        std::string text;
        wt::snap box;
        wt::expect(wt::look(&box, [&](HWND dlg, int) {
            text = wt::itemtext(dlg, 102);
            if (r.button == esc)
                wt::key(dlg, VK_ESCAPE);
            else if (r.button == closebox)
                PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                wt::click(dlg, 103 + r.button);
            return 0;
        }), "save question");
        EXPECT_EQ(fileclose(), r.closes);
        EXPECT_EQ(text, "File not saved. Save it now?");
        EXPECT_EQ(box.caption, "Abandon Changes");
        EXPECT_EQ(box.visiblebuttons(), (std::vector<std::string>{ "&Yes", "&No", "&Cancel" }));
        EXPECT_EQ(thedoc.valid, !r.closes);
        if (!r.closes) {
            EXPECT_TRUE(thedoc.modified());
        }
        ASSERT_TRUE(thedoc.load(path("proj.inf").c_str()));
        EXPECT_EQ(std::string(thedoc.summary->creator.text()) == "changed", r.saved != 0);
        thedoc.clear();
    }
}

TEST_F(shell, exitcancelledkeepstheprogram)
{
    openfresh();
    thedoc.current.edits++;
    // Button 2 is Cancel. Through the system menu's Close it stops the exit; after "-x" below the
    // same answer does not.
    answerbox(nullptr, 2, "save question");
    SendMessageA(appframe.wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(appframe.wnd));
    EXPECT_TRUE(thedoc.valid);
    // After "-x" the same answer still ends the program, unsaved.
    answerbox(nullptr, 2, "save question");
    EXPECT_EQ(runcommandline("-x"), 1);
    EXPECT_FALSE(IsWindow(appframe.wnd));
    EXPECT_FALSE(thedoc.valid);
    // Neither shutdown kept the placement.
    char state[8] = "";
    // The default is the empty string, so an empty result means that no state was stored under
    // "history".
    GetPrivateProfileStringA("history", "state", "", state, sizeof state, path("quarn.ini").c_str());
    EXPECT_STREQ(state, "");
    MSG m;
    // Checks that the shutdown posted WM_QUIT and also takes it out of the queue, where it would
    // end the message loop of a later test in this process.
    EXPECT_TRUE(PeekMessageA(&m, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
}

namespace {

// Filled by recordframe and cleared by press. A test that installs recordframe itself has to clear
// what it reads.
std::vector<UINT> seen;
std::vector<int> commands;
// The frame's real window procedure. It is set when recordframe is installed, and the same value
// is used to put the frame back.
WNDPROC framewndproc = 0;

// Notes every message of the frame; the build commands are noted and kept
// from running.
LRESULT CALLBACK recordframe(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    seen.push_back(msg);
    // The low word holds the command id. The high word is 1 when an accelerator sent it, so
    // comparing the whole wp would miss those.
    if (msg == WM_COMMAND) {
        commands.push_back(LOWORD(wp));
        if (LOWORD(wp) == CM_MAKE || LOWORD(wp) == CM_RUN)
            return 0;
    }
    // Passes on through the saved procedure; the frame's current one is recordframe itself, which
    // would call itself without end.
    return CallWindowProcA(framewndproc, h, msg, wp, lp);
}

// A key through the program's loop, as the frame receives it.
void press(int vk, bool ctrl)
{
    seen.clear();
    commands.clear();
    framewndproc = (WNDPROC)SetWindowLongPtrA(appframe.wnd, GWLP_WNDPROC, (LONG_PTR)recordframe);
    BYTE keys[256];
    // TranslateAccelerator reads Ctrl from the thread's key state and not from the message. The
    // high bit 0x80 means held down, and the old value is put back after the dispatch.
    GetKeyboardState(keys);
    BYTE was = keys[VK_CONTROL];
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG m = {};
    m.hwnd = appframe.wnd;
    m.message = WM_KEYDOWN;
    m.wParam = (WPARAM)vk;
    // Built as a real key press has it: a repeat count of 1 in the low word and the scan code from
    // bit 16 up.
    m.lParam = 1 | (MapVirtualKeyA((UINT)vk, 0) << 16);
    // The message goes straight to the loop's dispatch and not through the queue, so its effects
    // are recorded when the call returns.
    apploop.dispatch(&m);
    keys[VK_CONTROL] = was;
    SetKeyboardState(keys);
    SetWindowLongPtrA(appframe.wnd, GWLP_WNDPROC, (LONG_PTR)framewndproc);
}

bool sawinitmenu()
{
    return std::find(seen.begin(), seen.end(), (UINT)WM_INITMENU) != seen.end();
}

bool sawcommand(int id)
{
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}

}

TEST_F(shell, acceleratorsreachtheframethroughthemenu)
{
    // The table loaded from "ACCEL": Ctrl+F9 Run, F9 Make.
    HACCEL h = LoadAcceleratorsA(GetModuleHandleA(0), "ACCEL");
    ASSERT_TRUE(h != 0);
    ACCEL a[4];
    ASSERT_EQ(CopyAcceleratorTableA(h, a, 4), 2);
    EXPECT_EQ(a[0].key, VK_F9);
    EXPECT_EQ(a[0].cmd, CM_RUN);
    EXPECT_TRUE(a[0].fVirt & FCONTROL);
    EXPECT_EQ(a[1].key, VK_F9);
    EXPECT_EQ(a[1].cmd, CM_MAKE);
    EXPECT_FALSE(a[1].fVirt & FCONTROL);
    DestroyAcceleratorTable(h);

    // The frame opened normal, not minimized (no "history" section).
    openfresh();
    EXPECT_FALSE(IsIconic(appframe.wnd));
    // A style is current: F9 and Ctrl+F9 send Make and Run.
    press(VK_F9, false);
    EXPECT_TRUE(sawcommand(CM_MAKE));
    press(VK_F9, true);
    EXPECT_TRUE(sawcommand(CM_RUN));
    EXPECT_FALSE(sawcommand(CM_MAKE));
    // Without a style they are greyed: the accelerator asks the menu first
    // (WM_INITMENU reaches the frame) and sends nothing.
    nostyles();
    press(VK_F9, false);
    EXPECT_TRUE(sawinitmenu());
    EXPECT_FALSE(sawcommand(CM_MAKE));
    press(VK_F9, true);
    EXPECT_FALSE(sawcommand(CM_RUN));
}

// The foundation's waits pump through the program's loop (its accelerators
// work during them), and the event kinds' errors show in the error box.
TEST_F(shell, pumpandreporterareplugged)
{
    seen.clear();
    framewndproc = (WNDPROC)SetWindowLongPtrA(appframe.wnd, GWLP_WNDPROC, (LONG_PTR)recordframe);
    // Unlike press, this posts the key to the queue, so pumpmessages has to fetch it. WM_INITMENU
    // at the frame then proves that the pump went through the accelerator handling.
    PostMessageA(appframe.wnd, WM_KEYDOWN, VK_F9, 1 | (MapVirtualKeyA(VK_F9, 0) << 16));
    while (pumpmessages(0))
        ;
    SetWindowLongPtrA(appframe.wnd, GWLP_WNDPROC, (LONG_PTR)framewndproc);
    EXPECT_TRUE(sawinitmenu());

    std::string text;
    wt::snap box;
    wt::expect(wt::look(&box, [&](HWND d, int) {
        text = wt::itemtext(d, 102);
        wt::click(d, 103);
        return 0;
    }), "event error");
    // The "%s" is filled in, while "$s" is ordinary text and must come out unchanged.
    everror("Source dir for %s doesn't start with $s", "x.dll");
    EXPECT_EQ(text, "Source dir for x.dll doesn't start with $s");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.visiblebuttons(), (std::vector<std::string>{ "&OK" }));
}

// What the author typed in a view and did not write yet is part of the
// project for the save question, Save and the Run menu; a refused value
// stops them with its message.
TEST_F(shell, typedvaluesinaviewcountforsaveandmake)
{
    openfresh();
    // The event is handed to the document and not deleted here. After a value is written, e may no
    // longer be the event in the list, so the checks go through item().
    evpmitem* e = new evpmitem;
    e->item.set("one");
    thedoc.insertevent(0, e);
    // A written value replaces the event by an edited copy.
    auto item = [] { return static_cast<evpmitem*>(thedoc.events.first())->item.text(); };
    ASSERT_TRUE(thedoc.save());
    ASSERT_FALSE(thedoc.modified());
    // A start of -1 searches the whole list. LB_ERR is -1, so the assertion also catches a line
    // that is not there.
    int line = (int)SendMessageA(itemsdlg.list.wnd, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "one");
    ASSERT_GE(line, 0);
    // With index -1, LB_SETSEL clears the whole selection. Setting a selection by message sends no
    // notification, so LBN_SELCHANGE is sent by hand to tell the view.
    SendMessageA(itemsdlg.list.wnd, LB_SETSEL, FALSE, -1);
    SendMessageA(itemsdlg.list.wnd, LB_SETSEL, TRUE, line);
    SendMessageA(itemsdlg.wnd, WM_COMMAND, MAKEWPARAM(itemsdlg.listid(), LBN_SELCHANGE),
        (LPARAM)itemsdlg.list.wnd);
    // Acts as the author does when typing: the field reports the focus first, then its text
    // changes. Nothing here writes the value to the event, which is left to the calls under test.
    auto type = [&](const char* t) {
        HWND field = GetDlgItem(itemsdlg.wnd, 102);
        SendMessageA(itemsdlg.wnd, WM_COMMAND, MAKEWPARAM(102, EN_SETFOCUS), (LPARAM)field);
        SetWindowTextA(field, t);
    };

    type("Typed");
    std::string question;
    // Button 1 is No. asksave still returns 1, meaning go on, and the typed value has reached the
    // event although the file was not written.
    answerbox(&question, 1, "save question");
    EXPECT_EQ(asksave(), 1);
    EXPECT_EQ(question, "File not saved. Save it now?");
    EXPECT_STREQ(item(), "Typed");

    type("Again");
    EXPECT_EQ(filesave(), 1);
    EXPECT_FALSE(thedoc.modified());
    EXPECT_STREQ(item(), "Again");

    // An empty value is refused. The make command counts as handled, with 1, after showing the
    // message; a save reports 0. The document stays unmodified, because the refused value never
    // reached the event.
    type("");
    std::string refusal;
    answerbox(&refusal, 0, "refused value");
    EXPECT_EQ(appframe.framecommand(CM_MAKE), 1);
    EXPECT_EQ(refusal, "Invalid data");
    EXPECT_EQ(wt::pending(), 0);
    answerbox(&refusal, 0, "refused value");
    EXPECT_EQ(filesave(), 0);
    EXPECT_FALSE(thedoc.modified());

    // No drops "Last" with the project. The last value saved was "Again", so that is what the file
    // gives back.
    type("Last");
    answerbox(&question, 1, "save question");
    ASSERT_TRUE(fileclose());
    ASSERT_TRUE(thedoc.load(path("proj.inf").c_str()));
    EXPECT_STREQ(item(), "Again");
}

// Esc answers Cancel in the save question and in the warnings.
TEST_F(shell, escapeintheboxes)
{
    openfresh();
    thedoc.current.edits++;
    // A box left open fails the test in the harness.
    wt::expect(steps({ [](HWND d) { wt::key(d, VK_ESCAPE); } }), "save question");
    EXPECT_EQ(asksave(), 0);
    EXPECT_TRUE(thedoc.valid);
    EXPECT_TRUE(thedoc.modified());

    thedoc.components.append(new cmnode);
    wt::expect(steps({ [](HWND d) { wt::key(d, VK_ESCAPE); }, [](HWND) {}, [](HWND) {},
        [](HWND d) { wt::click(d, 103); } }), "selection warning");
    int r = checkselevent();
    EXPECT_EQ(r, 0);
}

// The save checks: a component without a selection event, then every
// component-dependent event no leaf component holds.
class savechecks : public shell {
protected:
    void SetUp() override
    {
        shell::SetUp();
        openfresh();
        // No selection event, one leaf component, three dependent events.
        for (event* e = thedoc.events.first(); e;) {
            // The next event is fetched first, because e is gone from the list once deleteevents
            // has run.
            event* next = evlist::next(e);
            if (e->typeid_() == 2) {
                // deleteevents takes a list of indexes ended by -1; this one names a single event.
                int set[2] = { thedoc.events.indexof(e), -1 };
                thedoc.deleteevents(set);
            }
            e = next;
        }
        thedoc.components.append(new cmnode);
        evkind* k = findevkind(1);
        ASSERT_TRUE(k != nullptr);
        for (int i = 0; i < 3; i++) {
            event* e = k->create();
            ASSERT_TRUE(e != nullptr);
            e->compdep = 1;
            thedoc.events.append(e);
            // The fixture keeps the pointers in the order of appending, so the tests can match
            // each question to its event. The document holds the events themselves.
            dependent.push_back(e);
        }
        // Makes the project modified, so that written() turns true only through a save.
        thedoc.current.edits++;
    }
    int written() { return thedoc.modified() == 0; }
    std::vector<event*> dependent;
};

TEST_F(savechecks, noselectioneventasksfirst)
{
    std::string text;
    wt::snap box;
    // Button 104 is Cancel. It stops the save at this first warning, so no answer is prepared for
    // the three dependent events.
    wt::expect(wt::look(&box, wt::clickid(104)), "selection warning");
    EXPECT_EQ(filesave(), 0);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_NE(box.alltext().find("You have components but no component selection event"),
        std::string::npos);
    EXPECT_EQ(box.visiblebuttons(), (std::vector<std::string>{ "&Ignore", "&Cancel" }));
    EXPECT_FALSE(written());
}

TEST_F(savechecks, ignoreignoreallandcancel)
{
    // Three Ignores pass the three events one by one and save. A single Ignore All settles all
    // three with one question. Ignore and then Cancel stops at the second event, and the third is
    // not asked about.
    struct row {
        std::vector<int> answers;   // per question: 0 Ignore, 1 Ignore All, 2 Cancel
        int saved;
    } rows[] = {
        { { 0, 0, 0 }, 1 },
        { { 1 }, 1 },
        { { 0, 2 }, 0 },
    };
    for (const row& r : rows) {
        answerbox(nullptr, 0, "selection warning");
        // Sized before the loop, since answerbox gets pointers to the strings; growing the vector
        // later would move them.
        std::vector<std::string> texts(r.answers.size());
        for (size_t i = 0; i < r.answers.size(); i++)
            answerbox(&texts[i], r.answers[i], "component warning");
        EXPECT_EQ(filesave(), r.saved);
        EXPECT_EQ(written(), r.saved);
        for (size_t i = 0; i < texts.size(); i++)
            EXPECT_EQ(texts[i], std::string(dependent[i]->summary()) + " is not included in any component");
        // No prepared answer may be left over, which shows that there were not fewer questions
        // than answers.
        EXPECT_EQ(wt::pending(), 0);
        // A save clears the modified state, so the next row needs a new edit for written() to mean
        // anything.
        thedoc.current.edits++;
    }
    // Held by a leaf component, an event is not asked about.
    cmnode* c = thedoc.components.first();
    for (event* e : dependent)
        c->events.append(e);
    // Just the selection warning is prepared, since all three events are now held by a component.
    answerbox(nullptr, 0, "selection warning");
    EXPECT_EQ(filesave(), 1);
}

TEST_F(shell, newthencancelinthepathprompt)
{
    openfresh();
    wt::snap prompt;
    // The two boxes are prepared in the order they appear: the name prompt is accepted, then the
    // path dialog is cancelled. By then the old project is closed, so the cancel leaves no
    // document at all.
    wt::expect(wt::look(&prompt, wt::clickid(IDOK)), "application name prompt");
    wt::snap picker;
    wt::expect(wt::look(&picker, wt::clickid(IDCANCEL)), "path dialog");
    SendMessageA(appframe.wnd, WM_COMMAND, CM_FILENEW, 0);
    EXPECT_EQ(prompt.caption, "Enter Application Name");
    const wt::item* label = prompt.find(103);
    ASSERT_TRUE(label != nullptr);
    EXPECT_EQ(label->text, "Application name:");
    EXPECT_EQ(prompt.visiblebuttons(), (std::vector<std::string>{ "&OK", "&Cancel", "&Help" }));
    EXPECT_EQ(picker.caption, "Enter Project Path");
    EXPECT_FALSE(thedoc.valid);
    EXPECT_EQ(title(), "Corvane Constructor - [No Document]");
}

TEST_F(shell, newmakesaprojectatthechosenpath)
{
    wt::expect(steps({ [](HWND d) { enter(d, 101, "Fresh App"); }, [](HWND d) { wt::click(d, IDOK); } }),
        "application name prompt");
    wt::expect(wt::choosefile(path("fresh.inf")), "path dialog");
    SendMessageA(appframe.wnd, WM_COMMAND, CM_FILENEW, 0);
    ASSERT_TRUE(thedoc.valid);
    EXPECT_STREQ(thedoc.info->appname.text(), "Fresh App");
    EXPECT_EQ(title(), "Corvane Constructor - [" + path("fresh.inf") + "]");
    // New only sets up the project in memory. Until a save there is no file, and the recent list
    // does not name it either.
    EXPECT_FALSE(ts::fileexists(path("fresh.inf")));
    EXPECT_EQ(apprecent.count, 0);
}

TEST_F(shell, saveasontoareadonlyfilekeepsthepath)
{
    openfresh();
    std::string ro = path("ro.inf");
    // Three bytes of content; the size check further down shows that the failed save did not cut
    // or replace the file.
    ASSERT_TRUE(ts::writefile(ro, "old"));
    ASSERT_TRUE(SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY));
    int recent = apprecent.count;
    wt::expect(wt::choosefile(ro), "save-as dialog");
    wt::expect(wt::clickid(IDYES), "overwrite question");
    std::string text;
    answerbox(&text, 0, "save error");
    EXPECT_EQ(filesaveas(), 0);
    EXPECT_EQ(text, "Unable to save the doc");
    // After the failure the path, the title and the recent list must all still name the old
    // project, or a later Save would go to the wrong file.
    EXPECT_STREQ(thedoc.projectfile.get(), path("proj.inf").c_str());
    EXPECT_EQ(title(), "Corvane Constructor - [" + path("proj.inf") + "]");
    EXPECT_EQ(apprecent.count, recent);
    stcpath first;
    apprecent.get(0, &first);
    EXPECT_STREQ(first.get(), path("proj.inf").c_str());
    EXPECT_EQ(ts::readfile(ro).size(), 3u);
    // Windows refuses to delete a read-only file, so the attribute is taken off again before the
    // folder is cleaned up.
    SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Onto a writable path the project moves there and leads the list.
    wt::expect(wt::choosefile(path("moved.inf")), "save-as dialog");
    EXPECT_EQ(filesaveas(), 1);
    EXPECT_STREQ(thedoc.projectfile.get(), path("moved.inf").c_str());
    apprecent.get(0, &first);
    EXPECT_STREQ(first.get(), path("moved.inf").c_str());
}

TEST_F(shell, openingbadprojectssaysso)
{
    std::string text;
    answerbox(&text);
    // A missing file and a file with unreadable content give different messages. Neither leaves a
    // document open or enters the recent list.
    EXPECT_EQ(openproject(path("missing.inf").c_str()), 0);
    EXPECT_EQ(text, path("missing.inf") + " not found");
    ASSERT_TRUE(ts::writefile(path("junk.inf"), "not a project"));
    answerbox(&text);
    EXPECT_EQ(openproject(path("junk.inf").c_str()), 0);
    EXPECT_EQ(text, path("junk.inf") + " contains invalid data");
    EXPECT_FALSE(thedoc.valid);
    EXPECT_EQ(apprecent.count, 0);
}

// Start-up without a main frame: both messages, then the orderly shutdown.
class startup : public wt::fixture {};

static LRESULT CALLBACK refuse(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Returning FALSE to WM_NCCREATE makes CreateWindow fail and return null, which is how the
    // missing main frame is brought about.
    if (msg == WM_NCCREATE)
        return FALSE;
    return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(startup, failedframeendsthestartup)
{
    ts::tempdir dir;
    appsetprogramdir(dir.path().c_str());
    WNDCLASSA wc = {};
    wc.lpfnWndProc = refuse;
    wc.hInstance = GetModuleHandleA(0);
    wc.lpszClassName = "wndclassquarn";
    // The frame's class name is taken before apprun, so a window created under that name gets
    // refuse as its procedure.
    ASSERT_TRUE(RegisterClassA(&wc));
    std::string first, second;
    // Both answers are prepared before apprun, which shows its two messages one after the other
    // and returns only after the second.
    answerbox(&first, 0, "frame error");
    answerbox(&second, 0, "start-up error");
    EXPECT_EQ(apprun(GetModuleHandleA(0), ""), 0);
    EXPECT_EQ(first, "Unable to create the main window");
    EXPECT_EQ(second, "Unable to initialize the application");
    // With no frame there is no placement to keep, so the shutdown must not create the settings
    // file.
    EXPECT_FALSE(ts::fileexists(dir.file("quarn.ini")));
    // Frees the class name for later tests in the same process, whose frame needs its own window
    // procedure.
    UnregisterClassA("wndclassquarn", GetModuleHandleA(0));
}
