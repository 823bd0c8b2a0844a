// Dragging lines within a list box, driven with real mouse and keyboard
// input: the owner's notifications in order with the drop record, vetoes,
// copies with Ctrl, the cursors, auto-scrolling; and the press rules.
#include "ctlhost.h"
#include "ctlres.h"
#include "lbdrag.h"
#include "testsupport.h"

#include <functional>
#include <stdio.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The values are contiguous because the route in SetUp recognises a notification by the range from
// nquery to noutside.
enum { nquery = 600, nafter = 601, nmove = 602, ncopy = 603, noutside = 604 };

// One notification as it arrived. drop is filled only for nmove and ncopy, where lp points to a
// drop record; it is copied at once, since the tests read it after the drag is over.
struct note {
    int id;
    LPARAM lp;
    lbdrop drop;
};

class dragging : public ctlfixture {
protected:
    void SetUp() override
    {
        ctlfixture::SetUp();
        ASSERT_TRUE(d.open("CTLLISTS"));
        // Where claim puts it, so that points can be taken before.
        SetWindowPos(d.wnd, 0, 560, 480, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        list = d.item(idl_single);
        d.route = [this](UINT msg, WPARAM wp, LPARAM lp) -> INT_PTR {
            int id = LOWORD(wp);
            // Other messages get 0, which leaves them to the dialog's usual handling.
            if (msg != WM_COMMAND || id < nquery || id > noutside)
                return 0;
            note n = { id, lp, {} };
            if (id == nmove || id == ncopy)
                n.drop = *(lbdrop*)lp;
            notes.push_back(n);
            // A dialog procedure hands its reply to the sender through DWLP_MSGRESULT, while the 1
            // returned below only says that the message was handled. Without an entry in replies
            // the owner agrees; a test stores 0 to refuse.
            SetWindowLongPtrA(d.wnd, DWLP_MSGRESULT, replies.count(id) ? replies[id] : 1);
            return 1;
        };
        settexts({ "a", "b", "c", "d", "e", "f", "g", "h" });
    }

    void TearDown() override
    {
        // The drag lets go of the list before the base class takes down what the test stood on.
        drag.detach();
        ctlfixture::TearDown();
    }

    void attach(int copyid, int outsideid, int item = idl_single)
    {
        // Choosing another box also redirects list, so settexts, texts and the tests' own messages
        // follow it. The single box is not refilled here; its callers do that themselves.
        if (item != idl_single) {
            list = d.item(item);
            settexts({ "a", "b", "c", "d", "e", "f", "g", "h" });
        }
        // -1 for copyid or outsideid means the owner takes no such notification: Ctrl then starts
        // no drag, and a drop outside is refused with the stop cursor.
        lbdrag::ids n = { nquery, nafter, nmove, copyid, outsideid };
        ASSERT_TRUE(drag.init(d.wnd, item, d.wnd, n));
    }

    void settexts(const std::vector<std::string>& lines)
    {
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (auto& l : lines)
            SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)l.c_str());
    }

    std::string texts()
    {
        std::string s;
        int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            char buf[16] = "";
            SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)buf);
            // Joined without separators, so "acdbefgh" shows the order of the one-letter lines at
            // a glance.
            s += buf;
        }
        return s;
    }

    std::vector<int> ids()
    {
        std::vector<int> v;
        for (auto& n : notes)
            v.push_back(n.id);
        return v;
    }

    // Runs a scenario with real input until it runs undisturbed: another
    // program of the shared display may take the pointer or the keyboard;
    // the scenario then answers false and runs again from a fresh list. A
    // step that fails undisturbed is a fault: it is reported and ends the
    // retries. False when the display could not be had at all.
    bool realrun(const std::function<void()>& reset, const std::function<bool(realinput&)>& body)
    {
        realinput in;
        // False here makes the test skip and not fail, as nothing was learned about the code under
        // test.
        if (!in.locked())
            return false;
        for (int attempt = 0; attempt < 10; attempt++) {
            // Each attempt attaches anew in reset, so the drag of the last one must be detached
            // first. The notes go too, or a retry would count the notifications of the broken
            // attempt.
            drag.detach();
            reset();
            notes.clear();
            faulty = false;
            // A faulty run also counts as done: reach has already reported the failure, and a
            // retry could not take it back.
            if (body(in) || faulty)
                return true;
            char title[64] = "";
            HWND fg = GetForegroundWindow();
            GetWindowTextA(fg, title, sizeof title);
            printf("real input disturbed (attempt %d): the foreground is %p \"%s\"\n", attempt + 1,
                (void*)fg, title);
            // A scenario may have broken off with the button or Ctrl still down, which would spoil
            // the next attempt and the rest of the desktop.
            in.releaseall();
            // The pause grows with each attempt, from 300 ms after the first to 2100 ms after the
            // tenth, to give the other program time to finish.
            wt::pumpfor(300 + 200 * attempt);
        }
        return false;
    }

    bool ours() { return GetForegroundWindow() == d.wnd; }

    // Waits for a state the input must bring about; false when it did not
    // come, which is a fault when nobody else had the display.
    bool reach(const std::function<bool()>& cond, const char* what)
    {
        if (wt::pumpuntil(cond, 2000))
            return true;
        // Time ran out. If the dialog still has the foreground, nobody can be blamed for it and it
        // is a fault; otherwise the caller just gets false, and realrun tries again.
        if (ours()) {
            ADD_FAILURE() << what;
            faulty = true;
        }
        return false;
    }

    bool claim(realinput& in, POINT at)
    {
        return in.claim(d.wnd, 560, 480, list, at);
    }

    // Press on a line, move a little so that the drag starts, go to the
    // drop point; the button stays down.
    bool startdrag(realinput& in, POINT from, POINT to)
    {
        if (!claim(in, from))
            return false;
        in.button(true);
        // Input is delivered through the message queue, so each stage is waited for. Moving on
        // before the press has been handled would make the nudge a plain mouse move.
        if (!reach([&] { return drag.state == dragsrc::pressed; }, "the press did not take"))
            return false;
        POINT nudge = { from.x, from.y + 2 };
        in.moveto(nudge);
        if (!reach([&] { return drag.state == dragsrc::dragging; }, "moving did not start a drag"))
            return false;
        in.moveto(to);
        // Checked again after the last move, because another program may have taken the display
        // since the drag began.
        return ours() && drag.state == dragsrc::dragging;
    }

    bool release(realinput& in)
    {
        if (!ours() || drag.state != dragsrc::dragging)
            return false;
        in.button(false);
        if (!reach([&] { return drag.state == dragsrc::idle; }, "the release did not end the drag"))
            return false;
        // Lets messages still under way arrive before the test reads the notes and the list.
        wt::pumpfor(50);
        return ours();
    }

    bool key(realinput& in, int vk, bool down)
    {
        down ? in.keydown(vk) : in.keyup(vk);
        // GetKeyState follows the messages this thread has taken from its queue, not the keyboard
        // itself, so it changes only while reach pumps.
        return reach([&] { return (GetKeyState(vk) < 0) == down; }, "the key did not arrive") && ours();
    }

    void plain()
    {
        attach(ncopy, -1);
        // An earlier attempt may already have moved or copied lines; refilling also drops the
        // selection.
        settexts({ "a", "b", "c", "d", "e", "f", "g", "h" });
    }

    hostdlg d;
    HWND list = 0;
    lbdrag drag;
    std::vector<note> notes;
    std::map<int, LRESULT> replies;
    bool faulty = false;
};

const char nodisplay[] = "the shared display could not be had undisturbed for real input";

}

TEST_F(dragging, moveasksfirstandtellsafter)
{
    HCURSOR during = 0;
    if (!realrun([&] { plain(); }, [&](realinput& in) {
        if (!startdrag(in, linepoint(list, 1), linepoint(list, 4)))
            return false;
        // Taken while the button is still down, since the drag's cursor is gone after the release.
        during = GetCursor();
        return release(in);
    }))
        GTEST_SKIP() << nodisplay;
    EXPECT_EQ(during, drag.curmove);
    ASSERT_EQ(ids(), (std::vector<int>{ nquery, nmove, nafter }));
    EXPECT_EQ(notes[0].lp, 0);
    EXPECT_EQ(notes[1].drop.from, 1);
    // to is the line dropped on, counted before anything is removed. "b" leaves place 1 and goes
    // in before "e" at 4, so it ends at 3, as the selection shows below.
    EXPECT_EQ(notes[1].drop.to, 4);
    EXPECT_EQ(notes[1].drop.multiple, 0);
    EXPECT_EQ(notes[1].drop.window, (HWND)0);
    EXPECT_EQ(notes[2].lp, 0);
    EXPECT_EQ(texts(), "acdbefgh");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(dragging, vetochangesnothing)
{
    replies[nmove] = 0;
    if (!realrun([&] { plain(); }, [&](realinput& in) {
        return startdrag(in, linepoint(list, 0), linepoint(list, 3)) && release(in);
    }))
        GTEST_SKIP() << nodisplay;
    // With the move refused there is no nafter either: it is sent only when something has changed.
    EXPECT_EQ(ids(), (std::vector<int>{ nquery, nmove }));
    EXPECT_EQ(texts(), "abcdefgh");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(dragging, ctrlcopiesandswitchesthecursoratonce)
{
    HCURSOR before = 0, down = 0, up = 0;
    if (!realrun([&] { plain(); }, [&](realinput& in) {
        if (!startdrag(in, linepoint(list, 2), linepoint(list, 0)))
            return false;
        before = GetCursor();
        // The mouse stays still between these readings, so the cursor has to follow the key alone.
        if (!key(in, VK_CONTROL, true))
            return false;
        down = GetCursor();
        if (!key(in, VK_CONTROL, false))
            return false;
        up = GetCursor();
        // Ctrl is down again at the release, which is what makes the drop a copy. It is lifted
        // only afterwards, so that it does not stay down after the test.
        if (!key(in, VK_CONTROL, true) || !release(in))
            return false;
        return key(in, VK_CONTROL, false);
    }))
        GTEST_SKIP() << nodisplay;
    EXPECT_EQ(before, drag.curmove);
    EXPECT_EQ(down, drag.curcopy);
    EXPECT_EQ(up, drag.curmove);
    ASSERT_EQ(ids(), (std::vector<int>{ nquery, ncopy, nafter }));
    EXPECT_EQ(notes[1].drop.from, 2);
    EXPECT_EQ(notes[1].drop.to, 0);
    // nafter carries 1 after a copy and 0 after a move.
    EXPECT_EQ(notes[2].lp, 1);
    EXPECT_EQ(texts(), "cabcdefgh");
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(dragging, dropoutsideshowsthestopcursoranddoesnothing)
{
    HCURSOR during = 0;
    if (!realrun([&] { plain(); }, [&](realinput& in) {
        RECT r;
        GetWindowRect(list, &r);
        POINT out = { r.right + 30, (r.top + r.bottom) / 2 };
        if (!startdrag(in, linepoint(list, 1), out))
            return false;
        // The result is not looked at here: if the wait runs out, the comparison of during below
        // fails.
        wt::pumpuntil([&] { return GetCursor() == drag.curstop; }, 1000);
        during = GetCursor();
        return release(in);
    }))
        GTEST_SKIP() << nodisplay;
    EXPECT_EQ(during, drag.curstop);
    EXPECT_EQ(ids(), std::vector<int>{ nquery });
    EXPECT_EQ(texts(), "abcdefgh");
}

TEST_F(dragging, dropoutsidegoestotheownerwhenithasanid)
{
    HCURSOR during = 0;
    if (!realrun([&] { attach(ncopy, noutside); settexts({ "a", "b", "c" }); },
        [&](realinput& in) {
            RECT r;
            GetWindowRect(list, &r);
            POINT out = { r.right + 30, (r.top + r.bottom) / 2 };
            if (!startdrag(in, linepoint(list, 1), out))
                return false;
            // The cursor is expected to stay as it is, so there is no change to wait for, only a
            // fixed time in which a wrong one could show up.
            wt::pumpfor(60);
            during = GetCursor();
            return release(in);
        }))
        GTEST_SKIP() << nodisplay;
    EXPECT_EQ(during, drag.curmove);
    EXPECT_EQ(ids(), (std::vector<int>{ nquery, noutside }));
    EXPECT_EQ(texts(), "abc");
}

TEST_F(dragging, holdingabovetheboxscrollsit)
{
    bool reached = false;
    int top = -1, later = -1;
    if (!realrun([&] {
        attach(ncopy, -1);
        std::vector<std::string> lines;
        for (int i = 0; i < 30; i++)
            lines.push_back(std::to_string(i));
        settexts(lines);
        SendMessageA(list, LB_SETTOPINDEX, 10, 0);
    }, [&](realinput& in) {
        POINT from = linepoint(list, 11);
        RECT r;
        GetWindowRect(list, &r);
        POINT above = { from.x, r.top - 3 };
        if (!startdrag(in, from, above))
            return false;
        reached = wt::pumpuntil([&] { return SendMessageA(list, LB_GETTOPINDEX, 0, 0) == 0; }, 5000);
        // Back inside it stops.
        in.moveto(from);
        wt::pumpfor(60);
        top = (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        wt::pumpfor(200);
        // Two readings 200 ms apart: if scrolling still went on, they would differ, unless the box
        // had nowhere left to go.
        later = (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0);
        return ours() && release(in);
    }))
        GTEST_SKIP() << nodisplay;
    EXPECT_TRUE(reached);
    EXPECT_EQ(later, top);
}

TEST_F(dragging, severalselectedlinesmovetogetherandaclickselectsone)
{
    int pressedcount = -1, clickedcount = -1, clickedline = -1;
    if (!realrun([&] {
        attach(ncopy, -1, idl_multi);
        // Selected after attach, because refilling the box clears the selection.
        SendMessageA(list, LB_SETSEL, TRUE, 1);
        SendMessageA(list, LB_SETSEL, TRUE, 2);
    }, [&](realinput& in) {
        if (!startdrag(in, linepoint(list, 1), linepoint(list, 4)) || !release(in))
            return false;
        // A press and release on a selected line, without moving, is a click.
        in.moveto(linepoint(list, 2));
        in.button(true);
        if (!reach([&] { return drag.state == dragsrc::pressed; }, "the press did not take"))
            return false;
        // Still 2 while the button is down: the press might yet become a drag of both lines, so
        // the selection is reduced to the clicked line only on release.
        pressedcount = (int)SendMessageA(list, LB_GETSELCOUNT, 0, 0);
        in.button(false);
        if (!reach([&] { return drag.state == dragsrc::idle; }, "the click did not end") || !ours())
            return false;
        wt::pumpfor(50);
        clickedcount = (int)SendMessageA(list, LB_GETSELCOUNT, 0, 0);
        clickedline = SendMessageA(list, LB_GETSEL, 2, 0) > 0 ? 2 : -1;
        return true;
    }))
        GTEST_SKIP() << nodisplay;
    // The last nquery belongs to the click, which asks the owner like any press but sends nothing
    // more.
    ASSERT_EQ(ids(), (std::vector<int>{ nquery, nmove, nafter, nquery }));
    EXPECT_EQ(notes[1].drop.multiple, 1);
    EXPECT_EQ(notes[1].drop.from, 0);
    EXPECT_EQ(notes[1].drop.to, 4);
    EXPECT_EQ(texts(), "adbcefgh");
    EXPECT_EQ(pressedcount, 2);
    EXPECT_EQ(clickedcount, 1);
    EXPECT_EQ(clickedline, 2);
}

// A press while the owner refuses (its record cannot be left) is swallowed:
// the line is not selected and no drag starts.
TEST_F(dragging, refusedpressisswallowed)
{
    replies[nquery] = 0;
    int state = -1;
    if (!realrun([&] { plain(); SendMessageA(list, LB_SETCURSEL, 0, 0); },
        [&](realinput& in) {
            if (!claim(in, linepoint(list, 3)))
                return false;
            in.button(true);
            // Waits for the question and not for the pressed state, which a refused press never
            // reaches.
            if (!reach([&] { return !notes.empty(); }, "the press was not asked about"))
                return false;
            in.moveto(linepoint(list, 5));
            state = drag.state;
            in.button(false);
            wt::pumpfor(50);
            return ours();
        }))
        GTEST_SKIP() << nodisplay;
    EXPECT_EQ(ids(), std::vector<int>{ nquery });
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(state, dragsrc::idle);
}

// The press rules read the thread's key state: no real keys are needed.
TEST_F(dragging, shiftorctrlwithoutcopyidneverstartsadrag)
{
    struct row {
        int copyid;
        int key;
        // Serves twice: as the result of press and as the number of notifications. A press ruled
        // out by the keys must not even ask the owner.
        int expect;
    } rows[] = {
        { ncopy, 0, 1 },
        { ncopy, VK_SHIFT, 0 },
        { ncopy, VK_CONTROL, 1 },
        { -1, VK_CONTROL, 0 },
        { -1, 0, 1 },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.copyid) + " key " + std::to_string(r.key));
        attach(r.copyid, -1);
        BYTE keys[256];
        GetKeyboardState(keys);
        BYTE saved[256];
        memcpy(saved, keys, sizeof keys);
        if (r.key)
            keys[r.key] = 0x80;
        SetKeyboardState(keys);
        notes.clear();
        EXPECT_EQ(drag.press(), r.expect);
        EXPECT_EQ(notes.size(), (size_t)r.expect);
        // The key state belongs to the thread and would outlast the row, so it is put back before
        // the next one.
        SetKeyboardState(saved);
        drag.detach();
    }
}

// Drops made directly: one line onto itself or the next line, several
// lines of an item-data box.
TEST_F(dragging, dropsthatchangenothingsendnothing)
{
    attach(ncopy, -1);
    int h = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(drag.drop(5, 2 * h + 1), 0);
    EXPECT_EQ(drag.drop(5, 3 * h + 1), 0);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(texts(), "abcdefgh");
    drag.detach();

    lbdrag data;
    lbdrag::ids n = { nquery, nafter, nmove, ncopy, -1 };
    ASSERT_TRUE(data.init(d.wnd, idl_data, d.wnd, n));
    HWND box = d.item(idl_data);
    // This box keeps the value passed as lParam as the line's data, not as text, so the order is
    // checked with LB_GETITEMDATA.
    for (LPARAM v : { 1, 2, 3, 4 })
        SendMessageA(box, LB_ADDSTRING, 0, v);
    SendMessageA(box, LB_SETSEL, TRUE, 0);
    SendMessageA(box, LB_SETSEL, TRUE, 1);
    int dh = (int)SendMessageA(box, LB_GETITEMHEIGHT, 0, 0);
    // Two selected lines of such a box are not moved at all: the drop gives 0 and the owner hears
    // nothing.
    EXPECT_EQ(data.drop(5, 3 * dh + 1), 0);
    EXPECT_TRUE(notes.empty());
    // One line of it moves with its data.
    SendMessageA(box, LB_SETSEL, FALSE, 1);
    EXPECT_EQ(data.drop(5, 3 * dh + 1), 1);
    EXPECT_EQ(ids(), (std::vector<int>{ nmove, nafter }));
    EXPECT_EQ(SendMessageA(box, LB_GETITEMDATA, 2, 0), 1);
    // data is local and goes away before the dialog does, so it is detached while both still
    // exist.
    data.detach();
}
