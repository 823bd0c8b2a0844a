// The four kinds' views: where a new event goes, and staying in step with
// the Events view whichever view edits.
#include "vwhost.h"
#include "evkind.h"

#include <functional>

namespace {

struct viewcase {
    const char* name;
    dlgevft* (*view)();
    edview* window;
    int type;
    int marker;
    int field;              // the edit of the text the line shows
    event* (*make)(const char* text);
};

const viewcase views[] = {
    { "Files", [] { return (dlgevft*)&fs(); }, &filesview, 3, 33, 1101, newfile },
    { "PM Items", [] { return (dlgevft*)&is(); }, &itemsview, 4, 35, 102, newitem },
    { "INI Entries", [] { return (dlgevft*)&es(); }, &entriesview, 5, 37, 104, newentry },
    { "Registration Keys", [] { return (dlgevft*)&rs(); }, &regkeysview, 6, 39, 102,
      [](const char* t) { return newregkey(t); } },
};

}

TEST_F(vwfixture, thefourviewsshowtheirkinds)
{
    for (const viewcase& c : views) {
        EXPECT_STREQ(c.window->caption, c.name);
        EXPECT_EQ(c.view()->eventtype(), c.type);
        EXPECT_EQ(lines(*c.view()), 0) << c.name;
        EXPECT_GT(SendMessageA(c.window->wnd, WM_COMMAND, MAKEWPARAM(1234, 0), 0), 0) << c.name;
    }
    // The last made is active.
    EXPECT_EQ((HWND)SendMessageA(GetParent(filesview.wnd), WM_MDIGETACTIVE, 0, 0), filesview.wnd);
}

TEST_F(vwfixture, aneweventgoeswhereitsmarkersays)
{
    for (const viewcase& c : views) {
        SCOPED_TRACE(c.name);
        dlgevft& d = *c.view();
        // An empty view: right after the first marker event.
        script({ newkind(19), newkind(c.marker), newkind(20), newkind(c.marker) });
        click(d, d.appendid());
        ASSERT_EQ(count(), 5);
        EXPECT_EQ(at(2)->typeid_(), c.type);
        EXPECT_EQ(lines(d), 1);
        // Without a marker: at the end.
        script({ newkind(19), newkind(20) });
        click(d, d.insertid());
        ASSERT_EQ(count(), 3);
        EXPECT_EQ(at(2)->typeid_(), c.type);
        // With lines: Append clones the last listed event, Insert puts a new
        // one before the next listed event after the selection.
        script({ c.make("x"), newkind(19), c.make("y"), newkind(20) });
        select(d, { 0 });
        click(d, d.appendid());
        ASSERT_EQ(count(), 5);
        EXPECT_EQ(line(d, 2), "y");
        EXPECT_TRUE(at(3)->samesummary(at(2)));
        select(d, { 0 });
        click(d, d.insertid());
        ASSERT_EQ(count(), 6);
        EXPECT_EQ(at(2)->typeid_(), c.type);
        EXPECT_EQ(at(1)->typeid_(), 19);
        EXPECT_EQ(lines(d), 4);
        EXPECT_EQ(lines(vs()), 6);
    }
}

TEST_F(vwfixture, theviewsstayinstepwiththeeventsview)
{
    for (const viewcase& c : views) {
        SCOPED_TRACE(c.name);
        dlgevft& d = *c.view();
        script({ newkind(19), c.make("one"), c.make("two") });
        // An edit in the kind's view reaches the Events view's line.
        select(d, { 1 });
        type(d, c.field, "second");
        select(d, {});
        EXPECT_EQ(line(d, 1), "second");
        EXPECT_EQ(line(vs(), 2), at(2)->summary());
        // A change of kind in the Events view takes the line out of the view...
        select(vs(), { 1 });
        pick(vs(), editvs::idkind, getevkind(19)->caption());
        ASSERT_EQ(at(1)->typeid_(), 19);
        ASSERT_EQ(lines(d), 1);
        EXPECT_EQ(line(d, 0), "second");
        // ... and back into it.
        pick(vs(), editvs::idkind, getevkind(c.type)->caption());
        ASSERT_EQ(lines(d), 2);
        EXPECT_EQ(line(d, 0), c.view()->linetext(at(1)));
        // A delete in the kind's view leaves the Events view.
        select(d, { 1 });
        click(d, d.deleteid());
        EXPECT_EQ(lines(d), 1);
        ASSERT_EQ(lines(vs()), 2);
        EXPECT_EQ(line(vs(), 1), at(1)->summary());
        // A delete in the Events view leaves the kind's view.
        select(vs(), { 1 });
        click(vs(), editvs::iddelete);
        EXPECT_EQ(lines(d), 0);
    }
}

TEST_F(vwfixture, draggedlinesmovetheirevents)
{
    script({ newfile("a"), newkind(19), newfile("b"), newfile("c"), newfile("d") });
    select(fs(), { 0, 1 });
    lbdrop m = { 0, 3, 1, 0 };
    SendMessageA(fs().wnd, WM_COMMAND, MAKEWPARAM(203, 0), (LPARAM)&m);
    EXPECT_EQ(edits.moves, 1);
    const char* want[] = { "c", "a", "b", "d" };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(line(fs(), i), want[i]);
    EXPECT_EQ(line(vs(), 4), at(4)->summary());
}

// After Insert and Append the new event alone is selected, its fields shown:
// what the author types next goes into it, and the event that was selected
// keeps its values. In all five views.
TEST_F(vwfixture, insertandappendselectthenewevent)
{
    struct row {
        const char* name;
        dlgevft* view;
        int field;
        event* (*make)(const char* text);
        std::function<std::string(event*)> value;   // what the field shows of an event
    };
    std::vector<row> rows;
    // The four kinds' fields are what their lines show.
    for (const viewcase& c : views) {
        dlgevft* v = c.view();
        rows.push_back({ c.name, v, c.field, c.make, [v](event* e) -> std::string { return v->linetext(e); } });
    }
    rows.push_back({ "Events", &vs(), editvs::idcond,
                     [](const char* t) {
                         event* e = newkind(14);
                         e->condition.set(t);
                         return e;
                     },
                     [](event* e) -> std::string { return e->condition.text(); } });
    for (const row& r : rows) {
        dlgevft& v = *r.view;
        for (int append : { 0, 1 }) {
            SCOPED_TRACE(std::string(r.name) + (append ? " Append" : " Insert"));
            script({ r.make("first"), r.make("second"), newkind(19) });
            select(v, { 0 });
            click(v, append ? v.appendid() : v.insertid());
            // Append goes after the last listed line, which in the Events
            // view is the other kind's event.
            ASSERT_EQ(lines(v), r.view == &vs() ? 4 : 3);
            int made = append ? lines(v) - 1 : 1;
            EXPECT_EQ(selected(v), std::vector<int>({ made }));
            event* e = v.eventat(made);
            ASSERT_TRUE(e);
            EXPECT_EQ(text(v, r.field), r.value(e));
            type(v, r.field, "typed");
            select(v, { 0 });
            EXPECT_EQ(r.value(v.eventat(made)), "typed");
            EXPECT_EQ(r.value(v.eventat(0)), "first");
            EXPECT_EQ(r.value(v.eventat(append ? 1 : 2)), "second");
        }
    }
}
