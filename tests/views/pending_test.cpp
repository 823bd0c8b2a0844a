// What the author typed in one view and did not write yet survives an edit
// made in another view: it is written first, or the other edit waits while
// it is refused; leaving a view writes it too.
#include "vwhost.h"
#include "evfile.h"
#include "evkind.h"
#include "evpmitem.h"
#include "evsetini.h"

#include <functional>

namespace {

evpmitem* itemat(int n)
{
    return static_cast<evpmitem*>(thedoc.nthevent(n, 4));
}

evfile* fileat(int n)
{
    return static_cast<evfile*>(thedoc.nthevent(n, 3));
}

HWND activeview()
{
    return (HWND)SendMessageA(GetParent(itemsview.wnd), WM_MDIGETACTIVE, 0, 0);
}

void activate(HWND view)
{
    SendMessageA(GetParent(view), WM_MDIACTIVATE, (WPARAM)view, 0);
}

// Handle every message already posted.
void drain()
{
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void dropline(dlgevft& d, int from, int to, int copy)
{
    lbdrop m = { from, to, 0, 0 };
    SendMessageA(d.wnd, WM_COMMAND, MAKEWPARAM(copy ? 204 : 203, 0), (LPARAM)&m);
}

}

class pendingfixture : public vwfixture {
protected:
    // Two item events among three file events; the PM Items view holds
    // "Typed" for its first line, not written.
    void typeinitems(const char* t = "Typed")
    {
        script({ newitem("one"), newfile("a"), newfile("b"), newitem("two"), newfile("c") });
        select(is(), { 0 });
        type(is(), 102, t);
        startedits = thedoc.current.edits;
    }
    int alledits() { return edits.inserts + edits.deletes + edits.moves + edits.replaces; }
    // Every edit notifies twice and counts twice.
    void expectcounted() { EXPECT_EQ(thedoc.current.edits - startedits, 2 * alledits()); }
    int startedits = 0;
};

TEST_F(pendingfixture, anotherviewseditwritesthetypedvaluefirst)
{
    std::string ini = dir.file("more.ini");
    ASSERT_TRUE(ts::writefile(ini, "[Main]\nwidth=640\n"));
    struct editcase {
        const char* name;
        std::function<void()> edit;
        int inserts, deletes, moves, replaces;     // the other view's edit
        int events;
    } cases[] = {
        { "insert", [&] { select(fs(), { 0 }); click(fs(), fs().insertid()); }, 1, 0, 0, 0, 6 },
        { "append", [&] { click(fs(), fs().appendid()); }, 1, 0, 0, 0, 6 },
        { "delete", [&] { select(fs(), { 1 }); click(fs(), fs().deleteid()); }, 0, 1, 0, 0, 4 },
        { "move", [&] { dropline(fs(), 2, 0, 0); }, 0, 0, 1, 0, 5 },
        { "copy", [&] { dropline(fs(), 2, 0, 1); }, 1, 0, 0, 0, 6 },
        // The other view writes its own typed value: both land.
        { "replace", [&] {
              select(fs(), { 0 });
              type(fs(), 1101, "renamed");
              select(fs(), { 1 });
              EXPECT_STREQ(fileat(0)->local.text(), "renamed");
          }, 0, 0, 0, 1, 5 },
        { "change of kind", [&] {
              select(vs(), { 1 });
              pick(vs(), editvs::idkind, getevkind(19)->caption());
              EXPECT_EQ(at(1)->typeid_(), 19);
          }, 0, 0, 0, 1, 5 },
        { "import", [&] { ASSERT_TRUE(es().importfile(ini.c_str())); }, 1, 0, 0, 0, 6 },
        // A dialog's edit asks the views first, as the views do.
        { "dialog", [&] {
              ASSERT_TRUE(thedoc.settle(0));
              thedoc.insertevent(0, newkind(19));
          }, 1, 0, 0, 0, 6 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        edits = editcount();
        typeinitems();
        c.edit();
        EXPECT_EQ(count(), c.events);
        EXPECT_STREQ(itemat(0)->item.text(), "Typed");
        EXPECT_EQ(line(is(), 0), "Typed");
        EXPECT_EQ(selected(is()), (std::vector<int>{ 0 }));
        EXPECT_EQ(text(is(), 102), "Typed");
        EXPECT_STREQ(itemat(1)->item.text(), "two");
        // The typed value in one replace, then the other view's edit.
        EXPECT_EQ(edits.replaces, 1 + c.replaces);
        EXPECT_EQ(edits.inserts, c.inserts);
        EXPECT_EQ(edits.deletes, c.deletes);
        EXPECT_EQ(edits.moves, c.moves);
        expectcounted();
        EXPECT_TRUE(thedoc.modified());
    }
}

// Both views hold edits of one event, in different fields: whichever view
// writes, the other's field is not put back to what it showed before.
TEST_F(pendingfixture, twoviewseditingoneeventbothland)
{
    for (int eventswrites = 0; eventswrites < 2; eventswrites++) {
        SCOPED_TRACE(eventswrites ? "the Events view writes" : "the Files view writes");
        edits = editcount();
        script({ newfile("a"), newfile("b") });
        select(vs(), { 0 });
        type(vs(), editvs::iddesc, "described");
        select(fs(), { 0 });
        type(fs(), 1101, "renamed");
        select(eventswrites ? (dlgevft&)vs() : (dlgevft&)fs(), { 1 });
        EXPECT_STREQ(fileat(0)->local.text(), "renamed");
        EXPECT_STREQ(fileat(0)->description.text(), "described");
        EXPECT_EQ(edits.replaces, 2);
        EXPECT_EQ(line(fs(), 0), "renamed");
        EXPECT_EQ(line(vs(), 0), at(0)->summary());
    }
}

TEST_F(pendingfixture, arefusedvaluemakestheothereditwait)
{
    typeinitems("");
    std::string msg;
    expecterror(&msg);
    select(fs(), { 0 });
    click(fs(), fs().insertid());
    EXPECT_EQ(msg, "Invalid data");
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(alledits(), 0);
    EXPECT_EQ(thedoc.current.edits, startedits);
    // The refusing view keeps the text and its line, and comes to the front.
    EXPECT_EQ(text(is(), 102), "");
    EXPECT_EQ(selected(is()), (std::vector<int>{ 0 }));
    EXPECT_EQ(activeview(), itemsview.wnd);
    // The other view's own typed value waits with it, kept in its form.
    select(fs(), { 0 });
    type(fs(), 1101, "renamed");
    expecterror(&msg);
    select(fs(), { 1 });
    EXPECT_EQ(selected(fs()), (std::vector<int>{ 0 }));
    EXPECT_EQ(text(fs(), 1101), "renamed");
    EXPECT_STREQ(fileat(0)->local.text(), "a");
    EXPECT_EQ(alledits(), 0);
    // Once the value is mended, both are written.
    type(is(), 102, "Mended");
    select(fs(), { 1 });
    EXPECT_STREQ(itemat(0)->item.text(), "Mended");
    EXPECT_STREQ(fileat(0)->local.text(), "renamed");
    EXPECT_EQ(edits.replaces, 2);
    click(fs(), fs().insertid());
    EXPECT_EQ(count(), 6);
    expectcounted();
    EXPECT_EQ(wt::pending(), 0);
}

TEST_F(pendingfixture, leavingaviewwritesthetypedvalue)
{
    script({ newitem("one"), newfile("a") });
    // The Events view has a window class of its own.
    activate(eventsview.wnd);
    select(vs(), { 0 });
    type(vs(), editvs::iddesc, "left too");
    activate(itemsview.wnd);
    ASSERT_TRUE(wt::pumpuntil([&] { return edits.replaces == 1; }));
    EXPECT_STREQ(at(0)->description.text(), "left too");
    edits = editcount();
    select(is(), { 0 });
    type(is(), 102, "Left");
    activate(filesview.wnd);
    ASSERT_TRUE(wt::pumpuntil([&] { return edits.replaces == 1; }));
    EXPECT_STREQ(itemat(0)->item.text(), "Left");
    EXPECT_EQ(text(is(), 102), "Left");
    EXPECT_EQ(line(is(), 0), "Left");
    // A refused value brings the view back with the text in place.
    activate(itemsview.wnd);
    type(is(), 102, "");
    std::string msg;
    expecterror(&msg);
    activate(filesview.wnd);
    ASSERT_TRUE(wt::pumpuntil([&] { return activeview() == itemsview.wnd && wt::pending() == 0; }));
    EXPECT_EQ(msg, "Invalid data");
    EXPECT_EQ(text(is(), 102), "");
    EXPECT_STREQ(itemat(0)->item.text(), "Left");
    EXPECT_EQ(edits.replaces, 1);
    // Nothing is asked again once the view is back in front.
    drain();
    EXPECT_EQ(activeview(), itemsview.wnd);
    EXPECT_EQ(edits.replaces, 1);
}

// The import does not write its own view's pending edits: they stay in its
// form while the new lines arrive after the listed ones.
TEST_F(pendingfixture, animportkeepsitsownviewspendingedits)
{
    std::string ini = dir.file("more.ini");
    ASSERT_TRUE(ts::writefile(ini, "[Main]\nwidth=640\n"));
    script({ newentry("first"), newentry("second"), newitem("one") });
    select(is(), { 0 });
    type(is(), 102, "Typed");
    select(es(), { 0 });
    type(es(), 105, "pending value");
    ASSERT_TRUE(es().importfile(ini.c_str()));
    EXPECT_STREQ(itemat(0)->item.text(), "Typed");
    ASSERT_EQ(lines(es()), 3);
    EXPECT_EQ(line(es(), 2), "width");
    EXPECT_EQ(selected(es()), (std::vector<int>{ 0 }));
    EXPECT_EQ(text(es(), 105), "pending value");
    evsetini* first = static_cast<evsetini*>(thedoc.nthevent(0, 5));
    EXPECT_STREQ(first->value.text(), evsetini().value.text());
    select(es(), { 1 });
    first = static_cast<evsetini*>(thedoc.nthevent(0, 5));
    EXPECT_STREQ(first->value.text(), "pending value");
    EXPECT_EQ(edits.inserts, 1);
    EXPECT_EQ(edits.replaces, 2);
}
