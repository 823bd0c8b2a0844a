// List-box line operations: selection, caret and top line kept across
// changes; hit tests; moves and copies of lines and selections.
#include "ctlhost.h"
#include "ctlres.h"
#include "lbobj.h"
#include "testsupport.h"

#include <string>
#include <vector>

namespace {

// The helpers fill and read the boxes with plain LB_ messages, not through lbobj, so a test's
// setup and its checks stand apart from the operation they examine.
class listbox : public ctlfixture {
protected:
    void SetUp() override
    {
        ctlfixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a dialog
        // that did not open.
        ASSERT_TRUE(d.open("CTLLISTS"));
    }

    lbobj box(int id) { return lbobj(d.item(id)); }

    void fill(int id, const std::vector<std::string>& lines)
    {
        SendMessageA(d.item(id), LB_RESETCONTENT, 0, 0);
        for (auto& l : lines)
            SendMessageA(d.item(id), LB_ADDSTRING, 0, (LPARAM)l.c_str());
    }

    void fillnumbered(int id, int n)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < n; i++)
            lines.push_back("line " + std::to_string(i));
        fill(id, lines);
    }

    std::string texts(int id)
    {
        std::string s;
        int n = (int)SendMessageA(d.item(id), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; i++) {
            // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one
            // character more.
            std::string line((size_t)SendMessageA(d.item(id), LB_GETTEXTLEN, (WPARAM)i, 0) + 1, '\0');
            SendMessageA(d.item(id), LB_GETTEXT, (WPARAM)i, (LPARAM)&line[0]);
            // Going through c_str() drops that null again; left in, it would sit inside the joined
            // text and spoil the comparisons.
            s += (i ? " " : "") + std::string(line.c_str());
        }
        return s;
    }

    // LB_GETSEL gives a positive number for a selected line, 0 for an unselected one and LB_ERR,
    // which is negative, on failure; testing for > 0 keeps errors out of the result.
    std::vector<int> selected(int id)
    {
        std::vector<int> v;
        int n = (int)SendMessageA(d.item(id), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; i++)
            if (SendMessageA(d.item(id), LB_GETSEL, (WPARAM)i, 0) > 0)
                v.push_back(i);
        return v;
    }

    // For multi-selection boxes only, since LB_SETSEL fails on others. Index -1 clears the whole
    // box first, so exactly the given lines end up selected. Selecting may scroll, so callers set
    // the top line afterwards.
    void selectset(int id, const std::vector<int>& lines)
    {
        SendMessageA(d.item(id), LB_SETSEL, FALSE, -1);
        for (int i : lines)
            SendMessageA(d.item(id), LB_SETSEL, TRUE, i);
    }

    hostdlg d;
};

}

TEST_F(listbox, replacekeepsthecurrentlinecaretandtop)
{
    lbobj l = box(idl_single);
    fillnumbered(idl_single, 20);
    SendMessageA(l.wnd, LB_SETCURSEL, 7, 0);
    // Set after the selection, because LB_SETCURSEL scrolls its line into view and could move the
    // top.
    l.settop(5);
    SendMessageA(l.wnd, LB_SETITEMDATA, 7, 1234);
    // First the current line itself, which must keep its selection and item data, then a line
    // between the top and the current one, which must not shift either.
    EXPECT_TRUE(l.replace(7, "seven"));
    EXPECT_TRUE(l.replace(6, "six"));
    EXPECT_EQ(l.count(), 20);
    EXPECT_EQ(l.cursel(), 7);
    EXPECT_EQ(l.top(), 5);
    EXPECT_EQ(SendMessageA(l.wnd, LB_GETITEMDATA, 7, 0), 1234);
    EXPECT_EQ(texts(idl_single).substr(0, 40), "line 0 line 1 line 2 line 3 line 4 line ");
    char buf[32];
    SendMessageA(l.wnd, LB_GETTEXT, 6, (LPARAM)buf);
    EXPECT_STREQ(buf, "six");
    SendMessageA(l.wnd, LB_GETTEXT, 7, (LPARAM)buf);
    EXPECT_STREQ(buf, "seven");
}

TEST_F(listbox, replaceinamultiselectionboxkeepsexactlytheselectedlines)
{
    lbobj l = box(idl_multi);
    fillnumbered(idl_multi, 20);
    selectset(idl_multi, { 2, 5, 6 });
    SendMessageA(l.wnd, LB_SETCARETINDEX, 6, FALSE);
    l.settop(3);
    for (int i : { 5, 4, 6 })
        EXPECT_TRUE(l.replace(i, "new"));
    EXPECT_EQ(selected(idl_multi), (std::vector<int>{ 2, 5, 6 }));
    EXPECT_EQ(l.top(), 3);
    EXPECT_EQ(SendMessageA(l.wnd, LB_GETCARETINDEX, 0, 0), 6);
    // The last valid index is 19; an index equal to the count is refused and adds nothing.
    EXPECT_FALSE(l.replace(20, "beyond"));
    EXPECT_EQ(l.count(), 20);
}

TEST_F(listbox, removingaselectedlinekeepsthetop)
{
    struct row {
        int line, top, expect;
    } rows[] = {
        { 2, 5, 4 },        // above the top line: one less
        { 8, 5, 5 },
        { 5, 5, 5 },
    };
    lbobj l = box(idl_multi);
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        fillnumbered(idl_multi, 20);
        selectset(idl_multi, { r.line });
        l.settop(r.top);
        EXPECT_TRUE(l.remove(r.line));
        EXPECT_EQ(l.count(), 19);
        EXPECT_EQ(l.top(), r.expect);
    }
}

TEST_F(listbox, hittestsgivethelineoutsideorthecount)
{
    lbobj l = box(idl_single);
    fill(idl_single, { "a", "b", "c" });
    int h = l.lineheight();
    // Without blank space under the three lines, the point at 3 * h + 1 would lie outside the
    // client area and give -1 instead of the count.
    ASSERT_GT(l.clientheight(), 3 * h);     // room below the last line
    EXPECT_EQ(l.hitclient(5, 1), 0);
    EXPECT_EQ(l.hitclient(5, h + 1), 1);
    EXPECT_EQ(l.hitclient(5, 3 * h + 1), 3);
    EXPECT_EQ(l.hitclient(-1, 1), -1);
    // Client rows run from 0 to the height less one, so the height itself is the first row
    // outside.
    EXPECT_EQ(l.hitclient(5, l.clientheight()), -1);
    fillnumbered(idl_single, 20);
    l.settop(6);
    EXPECT_EQ(l.hitclient(5, h + 1), 7);
    POINT p = { 5, 2 * h + 1 };
    ClientToScreen(l.wnd, &p);
    EXPECT_EQ(l.hitscreen(p.x, p.y), 8);
}

TEST_F(listbox, movesandcopiesofonelinecarrytheselection)
{
    // The target counts lines as they stand before the move, and the line goes in front of it.
    // Moving 1 to 3 puts b before d, which is index 2 once b has left its old place. Line b starts
    // as the current one, so moving d from 3 to 0 pushes the selection from 1 to 2.
    struct row {
        bool copy;
        int from, to;
        const char* after;
        int cursel;
    } rows[] = {
        { false, 1, 3, "a c b d e", 2 },
        { false, 1, 1, "a b c d e", 1 },
        { false, 1, 2, "a b c d e", 1 },    // onto the next line: in place
        { false, 3, 0, "d a b c e", 2 },
        { false, 1, 5, "a c d e b", 4 },    // the count: to the end
        { true, 1, 3, "a b c b d e", 3 },   // the copy takes the selection
        { true, 1, 1, "a b b c d e", 1 },
        { true, 3, 5, "a b c d e d", 1 },
    };
    lbobj l = box(idl_single);
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.copy ? "copy " : "move ") + std::to_string(r.from) + " to " +
            std::to_string(r.to));
        fill(idl_single, { "a", "b", "c", "d", "e" });
        SendMessageA(l.wnd, LB_SETCURSEL, 1, 0);
        EXPECT_TRUE(r.copy ? l.copyitem(r.from, r.to) : l.moveitem(r.from, r.to));
        EXPECT_EQ(texts(idl_single), r.after);
        EXPECT_EQ(l.cursel(), r.cursel);
    }
}

TEST_F(listbox, movesandcopiesofselectionskeeptheirorder)
{
    lbobj l = box(idl_multi);
    fill(idl_multi, { "a", "b", "c", "d", "e", "f" });
    selectset(idl_multi, { 0, 2 });
    // Both moved lines come from above the target, so they land at 5 - 2 = 3 and at 4, just before
    // f.
    EXPECT_TRUE(l.moveselection(5));
    EXPECT_EQ(texts(idl_multi), "b d e a c f");
    EXPECT_EQ(selected(idl_multi), (std::vector<int>{ 3, 4 }));

    fill(idl_multi, { "a", "b", "c", "d", "e", "f" });
    selectset(idl_multi, { 0, 2 });
    // The copies take the selection over from the originals, as with single lines.
    EXPECT_TRUE(l.copyselection(1));
    EXPECT_EQ(texts(idl_multi), "a a c b c d e f");
    EXPECT_EQ(selected(idl_multi), (std::vector<int>{ 1, 2 }));

    fill(idl_multi, { "a", "b", "c", "d" });
    selectset(idl_multi, { 1, 3 });
    // Once b is gone, d has moved from 3 to 2; removal has to allow for that shift.
    l.removeselected();
    EXPECT_EQ(texts(idl_multi), "a c");
}

TEST_F(listbox, selectionsgotoanotherbox)
{
    lbobj l = box(idl_multi), o = box(idl_other);
    for (bool move : { false, true }) {
        SCOPED_TRACE(move ? "move" : "copy");
        fill(idl_multi, { "a", "b", "c", "d" });
        fill(idl_other, { "x", "y" });
        selectset(idl_multi, { 1, 3 });
        EXPECT_TRUE(move ? l.moveselto(&o, 1) : l.copyselto(&o, 1));
        EXPECT_EQ(texts(idl_other), "x b d y");
        // The first line to arrive becomes the current one in the target box.
        EXPECT_EQ(o.cursel(), 1);
        EXPECT_EQ(texts(idl_multi), move ? "a c" : "a b c d");
        // The source ends up with no selection after a copy too, although its lines stay.
        EXPECT_TRUE(selected(idl_multi).empty());
    }
}

TEST_F(listbox, selectionqueries)
{
    lbobj s = box(idl_single), m = box(idl_multi);
    fill(idl_single, { "a", "b", "c" });
    fill(idl_multi, { "a", "b", "c" });
    EXPECT_EQ(s.selcount(), 0);
    EXPECT_EQ(s.cursel(), -1);
    s.select(2, 1);
    s.select(0, 0);     // a single-selection box only ever selects
    EXPECT_EQ(s.selcount(), 1);
    EXPECT_EQ(s.cursel(), 2);
    // The array is allocated with new[], ends with -1 and belongs to the caller.
    int* set = s.selitems();
    ASSERT_TRUE(set);
    EXPECT_EQ(set[0], 2);
    EXPECT_EQ(set[1], -1);
    delete[] set;

    m.select(0, 1);
    EXPECT_EQ(m.cursel(), 0);
    m.select(2, 1);
    EXPECT_EQ(m.selcount(), 2);
    EXPECT_EQ(m.cursel(), -1);     // several: no one line
    set = m.selitems();
    ASSERT_TRUE(set);
    EXPECT_EQ(std::vector<int>(set, set + 3), (std::vector<int>{ 0, 2, -1 }));
    delete[] set;
    char* mask = m.selmask();
    ASSERT_TRUE(mask);
    // One byte per line, 1 for selected. The length is given because the zero in the middle would
    // end a C string.
    EXPECT_EQ(std::string(mask, 3), std::string("\1\0\1", 3));
    delete[] mask;
    int buf[4];
    EXPECT_EQ(m.getselitems(buf, 4), 2);
    EXPECT_TRUE(ts::checklines().empty());
    // A single-selection box is refused here with a logged check and a count of 0, though selitems
    // serves it.
    EXPECT_EQ(s.getselitems(buf, 4), 0);
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 525 in file LBOBJ" });
}

TEST_F(listbox, ensurevisiblescrollsonlyasfarasneeded)
{
    lbobj l = box(idl_single);
    fillnumbered(idl_single, 30);
    int rows = l.clientheight() / l.lineheight();
    ASSERT_GT(rows, 1);
    l.ensurevisible(15);
    EXPECT_EQ(l.top(), 15 - rows + 1);
    l.ensurevisible(15 - rows + 2);     // visible already
    EXPECT_EQ(l.top(), 15 - rows + 1);
    l.ensurevisible(3);
    EXPECT_EQ(l.top(), 3);
}

TEST_F(listbox, extentfitsthewidestline)
{
    lbobj l = box(idl_single);
    fill(idl_single, { "short", "a much longer line of text", "mid length" });
    l.fitextent();
    HDC dc = GetDC(0);
    // Measured in the box's own font, since a fresh screen DC has another one selected; the old
    // font goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(l.wnd, WM_GETFONT, 0, 0));
    SIZE sz;
    GetTextExtentPoint32A(dc, "a much longer line of text", 26, &sz);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    EXPECT_EQ(SendMessageA(l.wnd, LB_GETHORIZONTALEXTENT, 0, 0), sz.cx);
    l.fitextentface("Arial", 20, FW_BOLD);
    EXPECT_GT(SendMessageA(l.wnd, LB_GETHORIZONTALEXTENT, 0, 0), sz.cx);
}

TEST_F(listbox, itemdatatravelswithitsline)
{
    lbobj l = box(idl_data);
    // In a box without strings LB_ADDSTRING stores its parameter as item data. In a string box the
    // numbers below would be taken for text pointers, so the test must stop here.
    ASSERT_TRUE(l.isitemdata());
    SendMessageA(l.wnd, LB_RESETCONTENT, 0, 0);
    for (LPARAM v : { 10, 20, 30 })
        SendMessageA(l.wnd, LB_ADDSTRING, 0, v);
    auto data = [&] {
        std::vector<LPARAM> v;
        for (int i = 0; i < l.count(); i++)
            v.push_back((LPARAM)SendMessageA(l.wnd, LB_GETITEMDATA, (WPARAM)i, 0));
        return v;
    };
    SendMessageA(l.wnd, LB_SETSEL, TRUE, 0);
    // Target 3 is the count, so 10 goes to the end, at index 2, and its selection goes with it.
    EXPECT_TRUE(l.moveitemdata(0, 3));
    EXPECT_EQ(data(), (std::vector<LPARAM>{ 20, 30, 10 }));
    EXPECT_EQ(selected(idl_data), std::vector<int>{ 2 });
    // The copy at 0 takes the selection; the original, pushed down to 3, loses it.
    EXPECT_TRUE(l.copyitemdata(2, 0));
    EXPECT_EQ(data(), (std::vector<LPARAM>{ 10, 20, 30, 10 }));
    EXPECT_EQ(selected(idl_data), std::vector<int>{ 0 });
    EXPECT_TRUE(l.replacemulti(0, 99));
    EXPECT_EQ(data(), (std::vector<LPARAM>{ 99, 20, 30, 10 }));
    EXPECT_EQ(selected(idl_data), std::vector<int>{ 0 });
}

TEST_F(listbox, formattedlines)
{
    lbobj l = box(idl_single);
    fill(idl_single, {});
    EXPECT_EQ(l.addf("%s %03d", "item", 7), 0);
    // Overlong text is cut to 255 characters, not refused: the line is still added and its index
    // returned.
    EXPECT_EQ(l.addf("%s", std::string(400, 'x').c_str()), 1);
    EXPECT_EQ(texts(idl_single).substr(0, 8), "item 007");
    EXPECT_EQ(SendMessageA(l.wnd, LB_GETTEXTLEN, 1, 0), 255);
}
