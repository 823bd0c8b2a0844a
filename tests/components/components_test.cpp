// The components editor: the list of a leaf's events with its locked lines,
// the leaf toggle, deleting, inserting and dragging components with the
// second list in step, and the refusal of a component inside itself.
#include "edfix.h"
#include "ctlhost.h"
#include "appres.h"
#include "editcomp.h"
#include "editxs.h"
#include "evfile.h"
#include "zqdoc.h"
#include "../../window/resource.h"

#include <string>
#include <vector>

namespace {

// Starts each test from a fresh project plus one event that components may choose. New cmnode
// objects begin as leaves, so a test that needs components holding other components builds them
// with groups().
class compeditor : public editorfixture {
protected:
    void SetUp() override
    {
        editorfixture::SetUp();
        // One event the components can choose, at the end of the script.
        dep = new evfile;
        // Inserting at count() puts the event last, so its line in the editor is events.count() -
        // 1; the click test relies on that. The fixture keeps dep as a plain pointer and does not
        // delete it.
        thedoc.insertevent(thedoc.events.count(), dep);
    }
    // Finds the component by its present position, so after a delete, insert or move the same
    // index can mean another component.
    cmnode* comp(int i) { return thedoc.components.nodeat(i); }
    // Components named a, b, c... all of them non-leaves.
    void groups(int n)
    {
        // Emptying the list first lets a test call this once per table row without links left over
        // from the row before.
        thedoc.components.clear();
        for (int i = 0; i < n; i++) {
            cmnode* c = new cmnode;
            c->name.printf("%c", 'a' + i);
            // Without the leaf flag the editor's list 104 shows components instead of events.
            c->leaf = 0;
            thedoc.components.append(c);
        }
    }
    event* dep = nullptr;
};

// Reads the lines top to bottom, so the index in the result is the line number. LB_GETTEXT takes
// no buffer size: a line must fit in 300 bytes with its ending zero.
std::vector<std::string> lines(HWND list)
{
    std::vector<std::string> out;
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
        char buf[300] = "";
        SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
        out.push_back(buf);
    }
    return out;
}

// Gives the line numbers in rising order. LB_ERR is negative, so asking for more than zero keeps
// failures out.
std::vector<int> selected(HWND list)
{
    std::vector<int> out;
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++)
        if (SendMessageA(list, LB_GETSEL, (WPARAM)i, 0) > 0)
            out.push_back(i);
    return out;
}

// LB_SETSEL sends no notification by itself, so the LBN_SELCHANGE that a user's click would cause
// is sent by hand; without it the dialog would not hear of the change.
void toggle(HWND dlg, int id, int line, int on)
{
    HWND l = GetDlgItem(dlg, id);
    SendMessageA(l, LB_SETSEL, on ? TRUE : FALSE, line);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)l);
}

}

TEST_F(compeditor, firstcomponentlistseveryeventandselectsthefixedones)
{
    ASSERT_EQ(thedoc.components.count(), 0);
    std::vector<std::string> shown;
    std::vector<int> sel;
    int leafcheck = 0;
    std::string name, enabled, preselected;
    // The steps are queued first and run while the command's dialog is open; what they capture is
    // compared after command() returns.
    wt::expect(steps({ [](HWND d) { wt::click(d, 112); },
        [&](HWND d) {
            shown = lines(GetDlgItem(d, 104));
            sel = selected(GetDlgItem(d, 104));
            leafcheck = IsDlgButtonChecked(d, 105);
            name = wt::itemtext(d, 102);
            enabled = wt::itemtext(d, 201);
            preselected = wt::itemtext(d, 202);
            wt::click(d, IDOK);
        } }), "Edit Components");
    int before = edits();
    command(CM_EDITCOMPONENTS);
    EXPECT_EQ(edits(), before + 1);
    EXPECT_EQ(name, "comp");
    EXPECT_EQ(enabled, "1");
    EXPECT_EQ(preselected, "1");
    EXPECT_EQ(leafcheck, BST_CHECKED);
    ASSERT_EQ((int)shown.size(), thedoc.events.count());
    // Events without compdep are the locked lines. The expected selection is exactly their
    // positions, so the free event must come up unselected.
    std::vector<int> fixed;
    int i = 0;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e), i++) {
        EXPECT_EQ(shown[(size_t)i], e->summary());
        if (!e->compdep)
            fixed.push_back(i);
    }
    EXPECT_EQ(sel, fixed);
    ASSERT_EQ(thedoc.components.count(), 1);
    EXPECT_EQ(comp(0)->events.count(), 0);      // the fixed events are never stored
}

// The mouse and the keyboard of a person: clicks on locked lines and keys
// leave the selection alone, a click on a free line selects it.
TEST_F(compeditor, lockedlinesrefuseclicksandkeys)
{
    thedoc.components.append(new cmnode);
    // Built directly instead of through the menu command, so the test keeps control while the
    // dialog is open and can mix real input with checks.
    compdlg d(&thedoc.components, &thedoc.events);
    wt::expectleave("Edit Components");
    ASSERT_TRUE(d.createowned(0, "DLGEDITCOMPS"));
    ShowWindow(d.wnd, SW_SHOW);
    pick(d.wnd, 0);
    HWND list = GetDlgItem(d.wnd, 104);
    // dep is last, so with ten events free is 9 and locked is 8; the two assertions make sure
    // those lines are of the wanted kinds.
    int free = thedoc.events.count() - 1, locked = free - 1;
    ASSERT_FALSE(thedoc.events.nodeat(locked)->compdep);
    ASSERT_TRUE(thedoc.events.nodeat(free)->compdep);
    // Topmost, so that real clicks land here and not on a window above; the position must match
    // the one passed to claim() below.
    SetWindowPos(d.wnd, HWND_TOPMOST, 100, 60, 0, 0, SWP_NOSIZE);
    SendMessageA(list, LB_SETTOPINDEX, (WPARAM)(locked - 1), 0);
    wt::pumpfor(50);
    std::vector<int> before = selected(list);
    ASSERT_EQ(SendMessageA(list, LB_GETSEL, (WPARAM)locked, 0), 1);
    {
        realinput in;
        ASSERT_TRUE(in.locked());
        bool had = false;
        for (int attempt = 0; attempt < 5 && !had; attempt++) {
            if (!in.claim(d.wnd, 100, 60, list, linepoint(list, locked)))
                continue;
            in.button(true);
            in.button(false);
            wt::pumpfor(50);
            // In a multiple-selection list Space toggles the caret line and Down moves the caret;
            // here neither may change the selection or mark it dirty.
            in.keydown(VK_SPACE);
            in.keyup(VK_SPACE);
            in.keydown(VK_DOWN);
            in.keyup(VK_DOWN);
            wt::pumpfor(50);
            EXPECT_EQ(selected(list), before);
            EXPECT_FALSE(d.members.dirty());
            in.moveto(linepoint(list, free));
            in.button(true);
            in.button(false);
            had = wt::pumpuntil([&] { return SendMessageA(list, LB_GETSEL, (WPARAM)free, 0) > 0; },
                2000);
        }
        ASSERT_TRUE(had) << "the display could not be had for real input";
    }
    EXPECT_TRUE(d.members.dirty());
    // No OK is clicked here, so the commit is called directly. It stores dep alone, although the
    // locked lines are selected too.
    EXPECT_TRUE(d.commit(1));
    ASSERT_EQ(comp(0)->events.count(), 1);
    EXPECT_EQ(comp(0)->events[0], dep);
    DestroyWindow(d.wnd);
}

TEST_F(compeditor, leaftogglekeepstheeventsandstoresthesubcomponents)
{
    thedoc.components.append(new cmnode);
    thedoc.components.append(new cmnode);
    comp(0)->events.append(dep);
    comp(1)->name.set("other");
    std::vector<std::string> shown;
    std::string page;
    wt::expect(steps({ [](HWND d) { pick(d, 0); },
        [&](HWND d) {
            wt::click(d, 105);
            shown = lines(GetDlgItem(d, 104));
            page = GetDlgItem(d, 301) && IsWindowVisible(GetDlgItem(d, 301)) ? "expanded" : "";
            toggle(d, 104, 1, 1);
        },
        [](HWND d) { wt::click(d, IDOK); } }), "Edit Components");
    command(CM_EDITCOMPONENTS);
    EXPECT_EQ(shown, (std::vector<std::string>{ "comp", "other" }));
    EXPECT_EQ(page, "expanded");
    EXPECT_EQ(comp(0)->leaf, 0);
    ASSERT_EQ(comp(0)->subs.count(), 1);
    EXPECT_EQ(comp(0)->subs[0], comp(1));
    ASSERT_EQ(comp(0)->events.count(), 1);
    EXPECT_EQ(comp(0)->events[0], dep);
}

TEST_F(compeditor, afailedcommitkeepstheleafflag)
{
    thedoc.components.append(new cmnode);
    int checked = -1;
    wt::expect(steps({ [](HWND d) { pick(d, 0); enter(d, 102, ""); },
        [&](HWND d) {
            // The answer must be set up before the click, because the empty name makes the commit
            // fail with a message box that would hold up the test.
            answerbox(nullptr);
            wt::click(d, 105);
        },
        [&](HWND d) {
            checked = IsDlgButtonChecked(d, 105);
            wt::click(d, IDCANCEL);
        } }), "Edit Components");
    int before = edits();
    command(CM_EDITCOMPONENTS);
    EXPECT_EQ(checked, BST_CHECKED);
    EXPECT_EQ(comp(0)->leaf, 1);
    EXPECT_EQ(edits(), before);
}

TEST_F(compeditor, deletingacomponentremovesitfromtheothers)
{
    groups(3);
    comp(0)->subs.append(comp(1));
    comp(0)->subs.append(comp(2));
    comp(2)->subs.append(comp(1));
    std::vector<std::string> shown;
    wt::expect(steps({ [](HWND d) { pick(d, 0); },
        [&](HWND d) {
            // The line goes out of the list of components too.
            SendMessageA(GetDlgItem(d, 101), LB_SETCURSEL, 1, 0);
            pick(d, 1);
            wt::click(d, 110);
            shown = lines(GetDlgItem(d, 104));
        },
        [](HWND d) { wt::click(d, IDOK); } }), "Edit Components");
    command(CM_EDITCOMPONENTS);
    EXPECT_EQ(shown, (std::vector<std::string>{ "a", "c" }));
    ASSERT_EQ(thedoc.components.count(), 2);
    // Deleting b leaves c at position 1: a held b and c and keeps c, while c held just b and ends
    // up empty.
    ASSERT_EQ(comp(0)->subs.count(), 1);
    EXPECT_EQ(comp(0)->subs[0], comp(1));
    EXPECT_EQ(comp(1)->subs.count(), 0);
}

TEST_F(compeditor, insertandmovekeepthesecondlistinstep)
{
    groups(3);
    comp(0)->subs.append(comp(2));
    std::vector<std::string> afterinsert, aftermove, names;
    std::vector<int> selinsert, selmove;
    wt::expect(steps({ [](HWND d) { pick(d, 0); },
        [&](HWND d) {
            wt::click(d, 111);      // a copy of "a" before it
            afterinsert = lines(GetDlgItem(d, 104));
            selinsert = selected(GetDlgItem(d, 104));
        },
        [&](HWND d) {
            // What the list box's drag does: the line moves, then the owner hears.
            HWND l = GetDlgItem(d, 101);
            lbobj(l).moveitem(3, 0);
            SendMessageA(l, LB_SETCURSEL, 0, 0);
            lbdrop drop = { 3, 0, 0, 0 };
            ASSERT_EQ(SendMessageA(d, WM_COMMAND, MAKEWPARAM(editxs::cmdmove, 0), (LPARAM)&drop),
                TRUE);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(editxs::cmdafter, 0), 0);
            aftermove = lines(GetDlgItem(d, 104));
            names = lines(l);
            selmove = selected(GetDlgItem(d, 104));
        },
        [](HWND d) { wt::click(d, IDOK); } }), "Edit Components");
    command(CM_EDITCOMPONENTS);
    EXPECT_EQ(afterinsert, (std::vector<std::string>{ "a", "a", "b", "c" }));
    EXPECT_EQ(selinsert, (std::vector<int>{ 3 }));
    EXPECT_EQ(aftermove, (std::vector<std::string>{ "c", "a", "a", "b" }));
    EXPECT_EQ(names, aftermove);
    // The moved "c" is current now; it holds nothing.
    EXPECT_TRUE(selmove.empty());
    ASSERT_EQ(thedoc.components.count(), 4);
    EXPECT_EQ(comp(0)->name.text(), std::string("c"));
    ASSERT_EQ(comp(1)->subs.count(), 1);
    // Both a's still point to c itself, now at position 0, so the links follow the component and
    // not its position.
    EXPECT_EQ(comp(1)->subs[0], comp(0));
    ASSERT_EQ(comp(2)->subs.count(), 1);
    EXPECT_EQ(comp(2)->subs[0], comp(0));
}

struct cyclerow {
    const char* what;
    std::vector<std::pair<int, int>> subs;      // holder, held
    bool refused;
};

// The second row closes the ring a, b, c, a and is refused. In the third, c is reached from a both
// directly and through b, but no path leads back, so OK accepts it.
TEST_F(compeditor, okrefusesacomponentinsideitself)
{
    const cyclerow rows[] = {
        { "itself", { { 0, 0 } }, true },
        { "through another", { { 0, 1 }, { 1, 2 }, { 2, 0 } }, true },
        { "a shared child", { { 0, 2 }, { 1, 2 }, { 0, 1 } }, false },
    };
    for (const cyclerow& r : rows) {
        SCOPED_TRACE(r.what);
        groups(3);
        for (auto& s : r.subs)
            comp(s.first)->subs.append(comp(s.second));
        std::string message;
        // A refused OK leaves the dialog open, so a second step has to cancel it before command()
        // can return.
        if (r.refused) {
            wt::expect(steps({ [&](HWND d) {
                    answerbox(&message);
                    wt::click(d, IDOK);
                },
                [](HWND d) { wt::click(d, IDCANCEL); } }), "Edit Components");
        } else {
            wt::expect(wt::clickid(IDOK), "Edit Components");
        }
        int before = edits();
        command(CM_EDITCOMPONENTS);
        EXPECT_EQ(edits(), before + (r.refused ? 0 : 1));
        if (r.refused) {
            EXPECT_NE(message.find("contains itself"), std::string::npos) << message;
        }
    }
}
