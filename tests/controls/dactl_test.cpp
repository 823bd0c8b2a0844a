// Data-aware controls on a real dialog: commit results, stored values and
// error texts by kind and value type; optional values and their companions;
// the date and time validators; groups.
#include "ctlhost.h"
#include "ctlres.h"
#include "dactl.h"
#include "fpath.h"
#include "resource.h"
#include "testsupport.h"

#include <limits.h>
#include <memory>
#include <string>

namespace {

// Each case runs on the form dialog, whose commands go to one control.
class dactrls : public ctlfixture {
protected:
    // googletest builds a new fixture for each test, so the form starts fresh each time. A failed
    // ASSERT in SetUp skips the test body, which could do nothing without the dialog.
    void SetUp() override
    {
        ctlfixture::SetUp();
        ASSERT_TRUE(d.open("CTLFORM"));
    }
    // Sends the dialog's messages to one control's command(), as a real dialog procedure would. A
    // later call replaces the earlier route. The lambda keeps only the pointer; the off-value loop
    // therefore clears the route at the end of each row, before that row's control is destroyed.
    void routeto(dactl* c)
    {
        d.route = [c](UINT m, WPARAM w, LPARAM l) { return (INT_PTR)c->command(m, w, l); };
    }
    hostdlg d;
};

// The variables every row starts from.
struct vars {
    // The values 5 and "old" are what a refused commit must leave behind: "101" against a limit of
    // 100 has to show "5" again.
    int i = 5;
    unsigned u = 5;
    unsigned long ul = 5;
    dstring s = "old";
    // The edit rows accept at most 8 characters here, so 16 bytes hold an accepted text with its
    // terminator.
    char buf[16] = "old";
    stcpath path{ "old" };

    // The control is given the address of a member and writes through it at commit, so this object
    // must stay in place for as long as the control may commit.
    void bind(dactl* c, int type)
    {
        switch (type) {
        case daref::tint: c->bindint(&i); break;
        case daref::tuint: c->binduint(&u); break;
        case daref::tulong: c->bindulong(&ul); break;
        case daref::tdstring: c->binddstr(&s); break;
        case daref::tbuffer: c->bindbuf(buf); break;
        case daref::tpath: c->bindpath(&path); break;
        }
    }

    // Brings each value type to text, so that one column of the row table can state the expected
    // result for numbers, strings and paths alike.
    std::string shown(int type) const
    {
        switch (type) {
        case daref::tint: return std::to_string(i);
        case daref::tuint: return std::to_string(u);
        case daref::tulong: return std::to_string(ul);
        case daref::tdstring: return s.text();
        case daref::tbuffer: return buf;
        case daref::tpath: return path.get();
        }
        return "";
    }
};

// The caller owns the control and wraps it in a unique_ptr. A kind without a case here gives null.
dactl* makekind(int kind)
{
    switch (kind) {
    case dactl::kedit: return new daedit;
    case dactl::kcombo: return new dacombo;
    case dactl::kcheck: return new dacheck;
    }
    return 0;
}

// Whatever is neither an edit nor a combo falls through to the check box, so a further kind would
// need its own branch.
int itemof(int kind)
{
    return kind == dactl::kedit ? idf_edit : kind == dactl::kcombo ? idf_combo : idf_check;
}

// The limits go to the setter of the value type.
davalid* validator(int type, const char* msg, long long min, long long max)
{
    davalid* v = new davalid;
    // The limits travel as long long because one field has to hold both INT_MIN and UINT_MAX; the
    // casts bring them back to the value's own type. For paths and for the texts of the default
    // case they are lengths, not values.
    switch (type) {
    case daref::tint: v->intrange(msg, (int)min, (int)max); break;
    case daref::tuint: v->uintrange(msg, (unsigned)min, (unsigned)max); break;
    case daref::tulong: v->ulongrange(msg, (unsigned long)min, (unsigned long)max); break;
    case daref::tpath: v->pathlen(msg, (int)min, (int)max); break;
    default: v->textlen(msg, (int)min, (int)max); break;
    }
    return v;
}

// The content: a text, or the selection or check state as a number.
void setinput(HWND h, int kind, const char* input)
{
    // CB_SETCURSEL and BM_SETCHECK send the parent no notification, so the control does not learn
    // of the new content and the caller has to mark it dirty. The input "-1" clears the combo's
    // selection, which the "Pick one" row needs.
    if (kind == dactl::kedit)
        SetWindowTextA(h, input);
    else if (kind == dactl::kcombo)
        SendMessageA(h, CB_SETCURSEL, (WPARAM)atoi(input), 0);
    else
        SendMessageA(h, BM_SETCHECK, (WPARAM)atoi(input), 0);
}

// A reference to a value that may be switched off.
void optional(daref* r, void* value, int unset)
{
    // Must be filled in before attach, which reads it to decide on a companion and on what to
    // show. An unset of 1 means the value starts switched off.
    r->value = value;
    r->optional = 1;
    r->unset = unset;
}

std::string boxtext(const wt::snap& s)
{
    const wt::item* t = s.find(idc_msgtext);
    return t ? t->text : "(no text)";
}

// Kept at namespace scope because a row stores only the c_str() pointer, and the characters must
// live as long as the table is used.
const std::string longpath(300, 'p');

}

TEST_F(dactrls, commitbykindandtype)
{
    struct row {
        int kind, type;
        long long min, max;
        // An empty msg leaves the box with the general "Invalid data"; a given one replaces it, as
        // when 101 breaks the limit of 100 and the box says "Out of range".
        const char* msg;
        const char* input;
        int ok;
        const char* stored;
        const char* error;      // null: no error box
    } rows[] = {
        { dactl::kedit, daref::tint, 0, 100, "", "42", 1, "42", 0 },
        { dactl::kedit, daref::tint, 0, 100, "", " 12 ", 1, "12", 0 },
        { dactl::kedit, daref::tint, 0, 100, "Out of range", "101", 0, "5", "Out of range" },
        { dactl::kedit, daref::tint, 0, 100, "", "12a", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tint, 0, 100, "", "1 2", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tint, 0, 100, "", "", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tint, INT_MIN, INT_MAX, "", "-2147483648", 1, "-2147483648", 0 },
        { dactl::kedit, daref::tint, INT_MIN, INT_MAX, "", "2147483648", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tuint, 0, UINT_MAX, "", "4294967295", 1, "4294967295", 0 },
        { dactl::kedit, daref::tuint, 0, UINT_MAX, "", "-1", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tuint, 10, 20, "", "9", 0, "5", "Invalid data" },
        { dactl::kedit, daref::tulong, 0, 10, "", "10", 1, "10", 0 },
        { dactl::kedit, daref::tulong, 0, 10, "Too big", "11", 0, "5", "Too big" },
        { dactl::kedit, daref::tdstring, 1, 5, "", "hello", 1, "hello", 0 },
        { dactl::kedit, daref::tdstring, 1, 5, "", "", 0, "old", "Invalid data" },
        { dactl::kedit, daref::tdstring, 1, 5, "", "toolong", 0, "old", "Invalid data" },
        { dactl::kedit, daref::tbuffer, 0, 8, "", "abc", 1, "abc", 0 },
        { dactl::kedit, daref::tbuffer, 0, 8, "", "123456789", 0, "old", "Invalid data" },
        { dactl::kedit, daref::tpath, 0, 512, "", "C:\\dir\\file", 1, "C:\\dir\\file", 0 },
        // Within the limits but more than the path object holds.
        { dactl::kedit, daref::tpath, 0, 512, "", longpath.c_str(), 0, "old", "Invalid data" },
        { dactl::kcombo, daref::tint, 0, 0, "", "2", 1, "2", 0 },
        { dactl::kcombo, daref::tuint, 0, 0, "", "1", 1, "1", 0 },
        { dactl::kcombo, daref::tint, 0, 0, "Pick one", "-1", 0, "5", "Pick one" },
        { dactl::kcheck, daref::tint, 0, 0, "", "1", 1, "1", 0 },
        { dactl::kcheck, daref::tulong, 0, 0, "", "0", 1, "0", 0 },
        { dactl::kcombo, daref::tdstring, 0, 100, "", "1", 0, "old", "Invalid data" },
        { dactl::kcheck, daref::tbuffer, 0, 100, "", "1", 0, "old", "Invalid data" },
    };
    // Filled once, outside the loop, since the rows share one dialog. The indexes 0 to 2 in the
    // combo rows refer to these entries.
    for (const char* e : { "zero", "one", "two" })
        SendMessageA(d.item(idf_combo), CB_ADDSTRING, 0, (LPARAM)e);
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(r.kind) + " type " +
            std::to_string(r.type) + " input \"" + r.input + "\"");
        // Declared ahead of the control, so that it is destroyed after it: the control holds
        // addresses of these members.
        vars v;
        std::unique_ptr<dactl> c(makekind(r.kind));
        // The window comes first and the value second, because binding a value shows it in the
        // window at once. The row's input is set after both, or the old value would overwrite it.
        c->bind(d.wnd, itemof(r.kind), validator(r.type, r.msg, r.min, r.max));
        v.bind(c.get(), r.type);
        HWND h = c->item.hwnd();
        setinput(h, r.kind, r.input);
        // A commit passes over a control that is not dirty; without this the refusal rows would
        // return 1 and put up no box.
        c->setdirty();
        wt::snap box;
        // Queued before the commit, because the error box is modal and commit does not return
        // until something closes it.
        if (r.error)
            wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "error box");
        EXPECT_EQ(c->commit(), r.ok);
        EXPECT_EQ(v.shown(r.type), r.stored);
        // Nothing pending means that the expected error box really came up and was answered.
        EXPECT_EQ(wt::pending(), 0);
        if (r.error) {
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(boxtext(box), r.error);
            EXPECT_EQ(box.owner, d.wnd);
            // After a refusal the focus is on the offending field and the field stays dirty, so
            // the next commit tests it again.
            EXPECT_EQ(GetFocus(), h);
            EXPECT_TRUE(c->dirty());
        } else {
            EXPECT_FALSE(c->dirty());
        }
    }
}

TEST_F(dactrls, attachdisplaysanddetachclears)
{
    int n = 77;
    // Above 2147483647, the largest signed 32-bit value: shown as signed it would read -294967296.
    unsigned long big = 4000000000ul;
    dstring s = "text";
    daedit e;
    e.bind(d.wnd, idf_edit, new davalid);
    e.bindint(&n);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "77");
    // Each bind replaces the previous value and shows the new one, without a detach in between.
    e.bindulong(&big);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "4000000000");
    e.binddstr(&s);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "text");
    EXPECT_TRUE(IsWindowEnabled(e.item.hwnd()));
    // Attaching null empties the field and disables it, so nobody can type into a field that has
    // no variable behind it.
    e.attach(0);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "");
    EXPECT_FALSE(IsWindowEnabled(e.item.hwnd()));
    // Detached, a commit has nothing to store.
    e.setdirty();
    EXPECT_EQ(e.commit(), 1);
}

TEST_F(dactrls, unchangedinvalidfieldisnotvalidated)
{
    int n = 3;
    daedit e;
    e.bind(d.wnd, idf_edit, new davalid);
    e.bindint(&n);
    // No route is set yet, so the change notification of the edit never reaches the control. It
    // stays clean, and the commit returns 1 without parsing the text.
    SetWindowTextA(e.item.hwnd(), "not a number");
    EXPECT_EQ(e.commit(), 1);
    EXPECT_EQ(n, 3);
    // Entering the field makes it count, changed or not.
    routeto(&e);
    // The notification is sent by hand, with the code in the high word as Windows packs it, so the
    // case does not depend on who has the keyboard focus.
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(idf_edit, EN_SETFOCUS), (LPARAM)e.item.hwnd());
    EXPECT_TRUE(e.dirty());
    wt::expect(wt::clickid(idc_msgbutton), "error box");
    EXPECT_EQ(e.commit(), 0);
    EXPECT_EQ(n, 3);
}

TEST_F(dactrls, optionaleditandcompanion)
{
    daedit e;
    // Routed before anything is attached, because the companion's clicks reach the control through
    // the dialog's commands.
    routeto(&e);
    e.bind(d.wnd, idf_edit, new davalid);
    HWND h = e.item.hwnd();
    // Measured before the companion exists, as the width that must come back when the companion
    // goes.
    int fullwidth = e.item.width();
    dstring value = "set";
    darefdstr ref;
    optional(&ref, &value, 0);
    e.attach(&ref);

    // The companion's id is the control's id plus 3000, here 101 + 3000 = 3101.
    HWND box = d.item(idf_edit + 3000);
    ASSERT_TRUE(box != 0);
    EXPECT_EQ(e.companion(), box);
    EXPECT_EQ(GetWindow(h, GW_HWNDNEXT), box);       // next in the tab order
    // The field gives up the companion's own width, dlgunitsy(9), and 2 more, so the pair takes no
    // more room than the field alone did.
    EXPECT_EQ(e.item.width(), fullwidth - dlgunitsy(9) - 2);
    EXPECT_EQ(wndobj(box).width(), dlgunitsy(9));
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "set");

    // Unchecking the companion clears the field and switches the value off;
    // the text is not looked at (here put in without the control hearing).
    wt::click(d.wnd, idf_edit + 3000);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "");
    // Without the route the change made by printf goes unheard. With it, the same kind of call
    // would switch the value on, as the "typed" step further down shows.
    d.route = nullptr;
    e.item.printf("%s", "ignored");
    routeto(&e);
    // For a value that is off, the commit succeeds and records only the unset flag; the variable
    // keeps its last text, "set".
    EXPECT_EQ(e.commit(), 1);
    EXPECT_EQ(ref.unset, 1);
    EXPECT_STREQ(value.text(), "set");

    // Checking it leaves the field for typing; entering the field leaves a
    // value that is off alone, and typing switches it on.
    wt::click(d.wnd, idf_edit + 3000);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "ignored");
    // This second click switches the value off again, so that the focus notification after it
    // meets a value that is off.
    wt::click(d.wnd, idf_edit + 3000);
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(idf_edit, EN_SETFOCUS), (LPARAM)h);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Here the route is in place, so the change notification arrives and checks the companion
    // without a click.
    e.item.printf("%s", "typed");
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(e.commit(), 1);
    EXPECT_EQ(ref.unset, 0);
    EXPECT_STREQ(value.text(), "typed");

    // A switched-off value shows cleared with its companion unchecked.
    ref.unset = 1;
    // The flag was changed behind the control's back; attaching again makes the control read it.
    e.attach(&ref);
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), "");
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // settext switches the value on.
    e.settext("given");
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(e.dirty());

    // A plain value again: the companion goes and the control is as wide as before.
    darefdstr plain;
    plain.value = &value;
    e.attach(&plain);
    EXPECT_EQ(d.item(idf_edit + 3000), (HWND)0);
    EXPECT_EQ(e.item.width(), fullwidth);
}

// A value that is off (mixed, or switched off) goes on only when the author
// changes it: entering the field with the keyboard focus leaves it off and
// its variable as it was; typing, a pick with the arrow key, or a click of
// the companion switch it on. A value that is on counts once entered.
TEST_F(dactrls, anoffvaluegoesononlyonachange)
{
    enum action { enter, typex, arrowdown, companion };
    // Two rows traced: an edit that is off shows an empty field, so switching it on by its
    // companion and committing stores "" over "old". A combo that is off has no selection, so the
    // down arrow lands on entry 0 and the variable goes from 5 to 0.
    struct row {
        int kind;
        int off;
        action act;
        int on;             // the companion checked afterwards
        int dirty;
        const char* stored; // the variable after the commit
    } rows[] = {
        { dactl::kedit, 1, enter, 0, 0, "old" },
        { dactl::kedit, 1, typex, 1, 1, "x" },
        { dactl::kedit, 1, companion, 1, 1, "" },
        { dactl::kedit, 0, enter, 1, 1, "old" },
        { dactl::kcombo, 1, enter, 0, 0, "5" },
        { dactl::kcombo, 1, arrowdown, 1, 1, "0" },
        { dactl::kcombo, 1, companion, 1, 1, "0" },
        { dactl::kcombo, 0, enter, 1, 1, "1" },
    };
    // Emptied first, so that the indexes 0 to 2 are sure to mean these three entries.
    SendMessageA(d.item(idf_combo), CB_RESETCONTENT, 0, 0);
    for (const char* e : { "zero", "one", "two" })
        SendMessageA(d.item(idf_combo), CB_ADDSTRING, 0, (LPARAM)e);
    for (const row& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + " off " + std::to_string(r.off) + " action " +
                     std::to_string(r.act));
        // The focus starts on another field. If it were still on the tested one, SetFocus would
        // change nothing and no focus notification would be sent.
        SetFocus(d.item(idf_edit2));
        vars v;
        // A value that is on must be one the combo can show: 5 is beyond the three entries, so
        // these rows start from 1.
        if (!r.off)
            v.i = 1;
        std::unique_ptr<dactl> c(makekind(r.kind));
        routeto(c.get());
        c->bind(d.wnd, itemof(r.kind), new davalid);
        darefdstr sref;
        darefint iref;
        // Both references exist in each row, but only the one that fits the control's kind is
        // filled in and attached; later checks go through this pointer.
        daref* ref = &iref;
        if (r.kind == dactl::kedit) {
            optional(&sref, &v.s, r.off);
            ref = &sref;
        } else {
            optional(&iref, &v.i, r.off);
        }
        c->attach(ref);
        HWND h = c->item.hwnd();
        // Attaching shows the value without counting as a change, even though it alters the
        // window's content.
        EXPECT_FALSE(c->dirty());
        switch (r.act) {
        case enter:
            SetFocus(h);
            break;
        case typex:
            SetFocus(h);
            SendMessageA(h, WM_CHAR, 'x', 1);
            break;
        case arrowdown:
            SetFocus(h);
            SendMessageA(h, WM_KEYDOWN, VK_DOWN, 1);
            SendMessageA(h, WM_KEYUP, VK_DOWN, 0xC0000001);
            break;
        case companion:
            wt::click(d.wnd, itemof(r.kind) + 3000);
            break;
        }
        // Confirms that the focus really moved for the actions made in the field, and that
        // clicking the companion did not pull it there.
        ASSERT_EQ(GetFocus() == h, r.act != companion);
        EXPECT_EQ(SendMessageA(c->companion(), BM_GETCHECK, 0, 0), r.on ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(c->dirty(), r.dirty);
        // Leaving the field writes only what was changed.
        SetFocus(d.item(idf_edit2));
        EXPECT_EQ(c->commit(), 1);
        // The flag must agree with the companion: checked means unset is 0, and a value that
        // stayed off keeps its 1.
        EXPECT_EQ(ref->unset, !r.on);
        EXPECT_EQ(v.shown(ref->type()), r.stored);
        // The references were declared after the control and so are destroyed before it; detaching
        // makes the control let go of them first. It also removes the companion, which would
        // otherwise stay in the dialog for the next row.
        c->attach(0);
        d.route = nullptr;
    }
}

// Whatever follows the control in z-order must survive the companion's removal.
TEST_F(dactrls, companionisremovedbyitsid)
{
    daedit e;
    e.bind(d.wnd, idf_edit, new davalid);
    int n = 1;
    darefint opt;
    optional(&opt, &n, 0);
    e.attach(&opt);
    HWND label = d.item(idf_label);
    // Slips the label in between the field and its companion, so the window right after the field
    // is no longer the companion.
    SetWindowPos(label, e.item.hwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetWindow(e.item.hwnd(), GW_HWNDNEXT), label);
    // Binding a plain value removes the companion. Removal by position, taking the next window,
    // would destroy the label here.
    e.bindint(&n);
    EXPECT_TRUE(IsWindow(label));
    EXPECT_EQ(d.item(idf_edit + 3000), (HWND)0);
}

// Binding a control again takes its companion down with the old binding:
// the next optional value gets one companion, not a second one beside it.
TEST_F(dactrls, bindingagainkeepsonecompanion)
{
    // Walks through the dialog's children, because GetDlgItem stops at the first match and would
    // hide a second companion with the same id.
    auto companions = [this]() {
        int n = 0;
        for (HWND c = GetWindow(d.wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            n += GetDlgCtrlID(c) == idf_edit + 3000;
        return n;
    };
    daedit e;
    e.bind(d.wnd, idf_edit, new davalid);
    int fullwidth = e.item.width();
    int n = 1;
    darefint opt;
    optional(&opt, &n, 0);
    e.attach(&opt);
    ASSERT_EQ(companions(), 1);
    // Bound again with the optional value still attached, so bind itself has to clear away the
    // companion.
    e.bind(d.wnd, idf_edit, new davalid);
    EXPECT_EQ(companions(), 0);
    // The width must be back before the next companion is made; otherwise each round would take
    // another slice off the field.
    EXPECT_EQ(e.item.width(), fullwidth);
    e.attach(&opt);
    EXPECT_EQ(companions(), 1);
    EXPECT_EQ(e.item.width(), fullwidth - dlgunitsy(9) - 2);
    // Attaching the same reference twice in a row must also end with one companion.
    e.attach(&opt);
    EXPECT_EQ(companions(), 1);
    e.bindint(&n);
    EXPECT_EQ(companions(), 0);
    EXPECT_EQ(e.item.width(), fullwidth);
}

// A formatted combo line is cut at 255 characters, never overflows.
TEST_F(dactrls, comboformattedlines)
{
    cbobj c(d.item(idf_combo));
    SendMessageA(c.hwnd(), CB_RESETCONTENT, 0, 0);
    // addf returns the index of the new line, and 7 printed with %03d reads 007.
    EXPECT_EQ(c.addf("%s %03d", "entry", 7), 0);
    EXPECT_EQ(c.addf("%s", std::string(400, 'x').c_str()), 1);
    char text[16] = "";
    SendMessageA(c.hwnd(), CB_GETLBTEXT, 0, (LPARAM)text);
    EXPECT_STREQ("entry 007", text);
    // Of the 400 characters, 255 arrive; the line is still added, as the index 1 above shows.
    EXPECT_EQ(SendMessageA(c.hwnd(), CB_GETLBTEXTLEN, 1, 0), 255);
}

TEST_F(dactrls, optionalcomboswitchesontofirstentry)
{
    dacombo c;
    routeto(&c);
    c.bind(d.wnd, idf_combo, new davalid);
    EXPECT_EQ(c.addf("%s %d", "entry", 0), 0);
    EXPECT_EQ(c.addf("%s %d", "entry", 1), 1);
    // Taken before any companion has changed the combo's size, for the comparisons at the end.
    DWORD before = c.item.dropextent();
    int n = 1;
    darefint ref;
    optional(&ref, &n, 1);
    c.attach(&ref);
    // A value that is off shows no selection, although the variable holds 1, a valid index.
    EXPECT_EQ(SendMessageA(c.item.hwnd(), CB_GETCURSEL, 0, 0), -1);
    // Forgets the commands recorded so far, so the one found below can only come from the click.
    d.commands.clear();
    wt::click(d.wnd, idf_combo + 3000);
    EXPECT_EQ(SendMessageA(c.item.hwnd(), CB_GETCURSEL, 0, 0), 0);
    // CB_SETCURSEL sends no notification by itself, so the control has to report this pick for the
    // dialog to react as it would to the user's own.
    EXPECT_EQ(d.codesfrom(idf_combo), std::vector<int>{ CBN_SELCHANGE });
    EXPECT_EQ(c.commit(), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ref.unset, 0);
    // The dropped-down height stays through the companion's coming and going.
    EXPECT_EQ(HIWORD(c.item.dropextent()), HIWORD(before));
    // With the companion gone the full width is back as well, so the whole value is compared and
    // not just its high word.
    c.attach(0);
    EXPECT_EQ(c.item.dropextent(), before);
    // A second round shows that nothing is lost a little at a time when companions come and go.
    c.attach(&ref);
    c.attach(0);
    EXPECT_EQ(c.item.dropextent(), before);
}

TEST_F(dactrls, checkboxusesitsthirdstate)
{
    dacheck c;
    routeto(&c);
    c.bind(d.wnd, idf_check, new davalid);
    HWND h = c.item.hwnd();
    int n = 1;
    darefint ref;
    optional(&ref, &n, 1);
    c.attach(&ref);
    // A check box needs no companion: the third state of the button itself stands for a value that
    // is off.
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK, BS_AUTO3STATE);
    EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(d.item(idf_check + 3000), (HWND)0);
    c.setdirty();
    // Even when dirty, a box in its third state stores nothing: the flag stays 1 and the variable
    // keeps its 1.
    EXPECT_EQ(c.commit(), 1);
    EXPECT_EQ(ref.unset, 1);
    EXPECT_EQ(n, 1);
    // A click is the author touching it.
    SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
    // BM_SETCHECK does not send BN_CLICKED, so the click is reported by hand; it is what marks the
    // control dirty.
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(idf_check, BN_CLICKED), (LPARAM)h);
    EXPECT_TRUE(c.dirty());
    EXPECT_EQ(c.commit(), 1);
    EXPECT_EQ(ref.unset, 0);
    EXPECT_EQ(n, 0);
    // For a plain value the button goes back to two states, since the third would have nothing to
    // stand for.
    c.bindint(&n);
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
}

TEST_F(dactrls, datesandtimes)
{
    struct row {
        bool date;
        const char* text;
        int ok;
        // What the structure must hold afterwards; a refused row keeps the starting parts. The
        // parts are 16 bits wide, so range checks have to come before narrowing: 65548 cut to a
        // WORD is 65548 - 65536 = 12 and would pass as an hour.
        WORD a, b, c;           // year, month, day or hour, minute, second
        const char* error;
    } rows[] = {
        // A day its month has: 29 February only in a leap year.
        { true, "2024-02-29", 1, 2024, 2, 29, 0 },
        { true, "2000-02-29", 1, 2000, 2, 29, 0 },
        { true, "2024-02-30", 0, 2001, 2, 3, "Invalid date" },
        { true, "2023-02-29", 0, 2001, 2, 3, "Invalid date" },
        { true, "1900-02-29", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-04-31", 0, 2001, 2, 3, "Invalid date" },
        { true, "1999-12-31", 1, 1999, 12, 31, 0 },
        { true, "2024/02/03", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-02", 0, 2001, 2, 3, "Invalid date" },
        { true, "", 0, 2001, 2, 3, "Invalid date" },
        { false, "23:59:01", 1, 23, 59, 1, 0 },
        { false, "12-05-09", 0, 4, 5, 6, "Invalid time" },
        { false, "12:05", 0, 4, 5, 6, "Invalid time" },
        // Every part in its range, in digits, and nothing after the last.
        { true, " 2024 - 2 - 3 ", 1, 2024, 2, 3, 0 },
        { true, "1601-01-01", 1, 1601, 1, 1, 0 },
        { true, "9999-12-31", 1, 9999, 12, 31, 0 },
        { true, "2024-70000-01", 0, 2001, 2, 3, "Invalid date" },
        { true, "-1-2-3", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-13-01", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-00-01", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-01-32", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-01-00", 0, 2001, 2, 3, "Invalid date" },
        { true, "1600-12-31", 0, 2001, 2, 3, "Invalid date" },
        { true, "10000-01-01", 0, 2001, 2, 3, "Invalid date" },
        { true, "99999999999-1-1", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-02-03x", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-02-03-04", 0, 2001, 2, 3, "Invalid date" },
        { true, "2024-+2-03", 0, 2001, 2, 3, "Invalid date" },
        { false, "24:00:00", 0, 4, 5, 6, "Invalid time" },
        { false, "23:60:00", 0, 4, 5, 6, "Invalid time" },
        { false, "23:59:60", 0, 4, 5, 6, "Invalid time" },
        { false, "-1:00:00", 0, 4, 5, 6, "Invalid time" },
        { false, "12:05:09 pm", 0, 4, 5, 6, "Invalid time" },
        { false, "65548:00:00", 0, 4, 5, 6, "Invalid time" },
        { false, "00:00:00", 1, 0, 0, 0, 0 },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        SYSTEMTIME st;
        ZeroMemory(&st, sizeof st);
        // Both halves are filled for each row; the validator decides which three parts are shown
        // and written.
        st.wYear = 2001, st.wMonth = 2, st.wDay = 3;
        st.wHour = 4, st.wMinute = 5, st.wSecond = 6;
        daedit e;
        // The casts give both branches the common base type, which the conditional operator needs.
        e.bind(d.wnd, idf_edit, r.date ? (davalid*)new davaldate : (davalid*)new davaltime);
        // The structure goes in as a plain buffer; its layout is known to the validator, not to
        // the edit control.
        e.bindbuf((char*)&st);
        // Months, days and times are padded to two digits, though the input may leave the zeros
        // out, as " 2024 - 2 - 3 " does.
        EXPECT_EQ(wt::itemtext(d.wnd, idf_edit), r.date ? "2001-02-03" : "04:05:06");
        SetWindowTextA(e.item.hwnd(), r.text);
        e.setdirty();
        wt::snap box;
        if (r.error)
            wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "error box");
        EXPECT_EQ(e.commit(), r.ok);
        if (r.error) {
            EXPECT_EQ(boxtext(box), r.error);
        }
        WORD got[3] = { r.date ? st.wYear : st.wHour, r.date ? st.wMonth : st.wMinute,
            r.date ? st.wDay : st.wSecond };
        EXPECT_EQ(got[0], r.a);
        EXPECT_EQ(got[1], r.b);
        EXPECT_EQ(got[2], r.c);
    }
}

TEST_F(dactrls, groupcommitsinorderandstopsatrefusal)
{
    int a = 1, b = 2;
    daedit ea, eb;
    ea.bind(d.wnd, idf_edit, new davalid);
    eb.bind(d.wnd, idf_edit2, new davalid);
    ea.bindint(&a);
    eb.bindint(&b);
    dagroup g;
    g.clear();
    g.add(&ea);
    g.add(&eb);
    EXPECT_EQ(g.commit(), 1);       // nothing dirty: nothing parsed
    SetWindowTextA(ea.item.hwnd(), "bad");
    SetWindowTextA(eb.item.hwnd(), "20");
    ea.setdirty();
    eb.setdirty();
    // One box is enough for two dirty members: the group stops at "bad" and never gets to the
    // second field.
    wt::expect(wt::clickid(idc_msgbutton), "error box");
    EXPECT_EQ(g.commit(), 0);
    EXPECT_EQ(b, 2);                // the later member was left alone
    EXPECT_TRUE(eb.dirty());
    // Only the text is put right. The field stayed dirty after its refusal, so the next commit
    // takes it up without another setdirty.
    SetWindowTextA(ea.item.hwnd(), "10");
    EXPECT_EQ(g.commit(), 1);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 20);
    EXPECT_FALSE(g.anydirty());
    // Detaching the group reaches its members: fields are emptied and disabled just as by
    // attaching null to one control.
    g.detach();
    EXPECT_FALSE(IsWindowEnabled(ea.item.hwnd()));
    EXPECT_EQ(wt::itemtext(d.wnd, idf_edit2), "");
}

TEST_F(dactrls, grouplimitsarereported)
{
    dagroup g;
    g.clear();
    // The vector owns the controls and the group is given bare pointers. None of them is bound to
    // a window, since only the bookkeeping is tested.
    std::vector<std::unique_ptr<daedit>> all;
    for (int i = 0; i < 60; i++)
        all.emplace_back(new daedit);
    for (int i = 0; i < 59; i++)
        g.add(all[i].get());
    EXPECT_TRUE(ts::checklines().empty());
    EXPECT_EQ(g.count(), 59);
    // The sixtieth member finds the group full: it is reported and left out, and the count stays
    // at 59.
    g.add(all[59].get());
    EXPECT_EQ(g.count(), 59);
    // This one is a member already, so adding it again is a second misuse and leaves its own line
    // in the report.
    g.add(all[3].get());
    EXPECT_EQ(ts::checklines(), (std::vector<std::string>{
        "Check failed at line 782 in file DACTRLS", "Check failed at line 780 in file DACTRLS" }));
    // The 59 members fill the indexes 0 to 58, and the slot after them is still null: neither
    // refused call wrote into it.
    EXPECT_EQ(g.members[59], (dactl*)0);
}

TEST_F(dactrls, colourbuttonpicksandstores)
{
    dacolor c;
    routeto(&c);
    c.bind(d.wnd, idf_colour, new davalcolor);
    unsigned long colour = 0x123456;
    c.bindulong(&colour);
    EXPECT_EQ(c.colour, (COLORREF)0x123456);
    // The chooser starts on the control's colour; OK keeps it.
    wt::snap chooser;
    // Queued before the click, which does not return until the chooser has been closed.
    wt::expect(wt::look(&chooser, wt::clickid(IDOK)), "colour chooser");
    wt::click(d.wnd, idf_colour);
    EXPECT_EQ(wt::pending(), 0);
    EXPECT_EQ(chooser.owner, d.wnd);
    EXPECT_TRUE(c.dirty());
    // Set directly in place of a different pick in the chooser. The control is still dirty from
    // OK, so the commit stores this value.
    c.colour = 0x654321;
    EXPECT_EQ(c.commit(), 1);
    EXPECT_EQ(colour, 0x654321ul);
    // Cancel chooses nothing: not handled, not dirty.
    wt::expect(wt::clickid(IDCANCEL), "colour chooser");
    // The commit above left the control clean, so it would be dirty afterwards only if a cancelled
    // chooser counted as a change.
    wt::click(d.wnd, idf_colour);
    EXPECT_FALSE(c.dirty());
    // The colour validator takes only unsigned long values.
    int wrong = 0;
    c.bindint(&wrong);
    EXPECT_EQ(ts::checklines(), std::vector<std::string>{ "Check failed at line 724 in file DACTRLS" });
}
