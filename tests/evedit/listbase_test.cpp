// The list-editor base: list and script positions of a filtered view, the
// views following every edit of the script whoever makes it, edits of
// several selected events written back in one replace, Insert, Append,
// Delete and drops.
#include "evhost.h"
#include "evkind.h"
#include "evsetini.h"

#include <memory>
#include <random>

namespace {

// These tests check the list-editor base by comparing what a view's list box shows with summaries
// worked out directly from the script. A typedview stands in for a filtered editor and is driven
// by the command messages its buttons and list would send, while the fixture's own helpers drive
// the Events view. Both kinds of view sit on the one script in thedoc, so an edit through either
// must show in the other. A test sets the script first, then opens its views, acts, and compares
// kinds, lines and the edit counter.
event* make(int type) { return findevkind(type)->create(); }

// A view of one kind, without controls of its own.
class typedview : public dlgevft {
public:
    // The marker is the kind whose first event an empty view inserts after; it plays no part once
    // the view lists an event.
    typedview(int t, int marker = -1) : type(t), mark(marker) {}
    int eventtype() override { return type; }
    int markerkind() override { return mark; }
    int helptopic() override { return 5; }
    void createcontrols() override {}
    void destroycontrols() override {}
    // Leaves both arrays empty and returns 0, so the view has no fields to fill or to write back.
    int bind(event*, lecctl** c, lecval** v) override
    {
        c[0] = 0;
        v[0] = 0;
        return 0;
    }
    const char* linetext(event* e) override { return e->summary(); }
    void enablecontrols(int) override {}
    // Returns 0 when the window could not be made, so callers assert on it before they use the
    // list.
    int open()
    {
        wt::expectleave("view");
        if (!createowned(0, "TESTEVFT"))
            return 0;
        // Shows the window without activating it, so opening a view does not take the activation
        // from the Events editor.
        ShowWindow(wnd, SW_SHOWNA);
        return 1;
    }
    // The window goes here rather than in a base destructor: messages sent during DestroyWindow
    // can still reach the overrides of this class.
    ~typedview() override
    {
        if (wnd)
            DestroyWindow(wnd);
    }
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); i++) {
            // LB_GETTEXT takes no buffer size, so the buffer must be larger than the longest line;
            // lines are expected to stop at 255 characters.
            char b[512] = "";
            SendMessageA(list.wnd, LB_GETTEXT, (WPARAM)i, (LPARAM)b);
            out.push_back(b);
        }
        return out;
    }
    // Makes the given lines the whole selection; an empty vector clears it. The lines are list
    // positions in this view, not script positions.
    void selectlines(std::vector<int> which)
    {
        SendMessageA(list.wnd, LB_SETSEL, FALSE, -1);
        for (int i : which)
            SendMessageA(list.wnd, LB_SETSEL, TRUE, i);
        // LB_SETSEL sends no notification, so the selection change is reported by hand, as if the
        // user had clicked.
        SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), (LPARAM)list.wnd);
    }
    int type, mark;
};

class listbase : public evfixture {
protected:
    // The script as its kinds.
    std::vector<int> kinds()
    {
        std::vector<int> k;
        for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e))
            k.push_back(e->typeid_());
        return k;
    }
    // Replaces the whole script with fresh events that hold their kinds' default values.
    void scriptof(std::vector<int> types)
    {
        std::vector<event*> es;
        for (int t : types)
            es.push_back(make(t));
        script(es);
    }
    // What a view of the type must show: the summaries of its events.
    std::vector<std::string> expected(int type)
    {
        std::vector<std::string> out;
        // A type of -1 takes every event, which is what the Events view shows.
        for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e))
            if (type == -1 || e->typeid_() == type)
                out.push_back(std::string(e->summary()).substr(0, 255));
        return out;
    }
    std::vector<std::string> eventslines()
    {
        std::vector<std::string> out;
        for (int i = 0; i < lines(); i++)
            out.push_back(line(i));
        return out;
    }
};

TEST_F(listbase, positionsofafilteredview)
{
    scriptof({ 33, 3, 5, 3, 6 });
    typedview files(3), regs(6), items(4);
    ASSERT_TRUE(files.open() && regs.open() && items.open());
    struct { typedview* v; const char* what; int arg; int want; } rows[] = {
        { &files, "listtoglobal", 0, 1 }, { &files, "listtoglobal", 1, 3 },
        { &files, "listtoglobal", 2, 4 }, { &files, "globaltolist", 0, 0 },
        { &files, "globaltolist", 1, 0 }, { &files, "globaltolist", 2, 1 },
        { &files, "globaltolist", 3, 1 }, { &files, "globaltolist", 4, 2 },
        { &files, "globaltolist", 5, 2 }, { &files, "eventat", 1, 3 },
        { &regs, "listtoglobal", 0, 4 }, { &regs, "listtoglobal", 1, 5 },
        { &regs, "globaltolist", 4, 0 }, { &regs, "globaltolist", 5, 1 },
        { &items, "listtoglobal", 0, 5 }, { &items, "globaltolist", 3, 0 },
        { &items, "globaltolist", 5, 0 },
    };
    for (auto& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " " + std::to_string(r.arg) + " of type " +
                     std::to_string(r.v->type));
        std::string w = r.what;
        if (w == "listtoglobal")
            EXPECT_EQ(r.v->listtoglobal(r.arg), r.want);
        else if (w == "globaltolist")
            EXPECT_EQ(r.v->globaltolist(r.arg), r.want);
        else
            EXPECT_EQ(r.v->eventat(r.arg), at(r.want));
    }
    EXPECT_EQ(files.lines(), expected(3));
    // The Events view filters nothing, so both mappings return their argument.
    EXPECT_EQ(ed().listtoglobal(3), 3);
    EXPECT_EQ(ed().globaltolist(5), 5);

    // Insert positions: after the last selected line, before the next
    // listed event; Append after the last listed one.
    files.selectlines({ 0 });
    EXPECT_EQ(files.insertposition(-1), 3);
    EXPECT_EQ(files.insertposition(2), 4);
    files.selectlines({});
    EXPECT_EQ(files.insertposition(-1), 4);
    // An empty view goes after its marker, or to the end without one.
    typedview marked(4, 33), unmarked(4, 35);
    // No event of kind 4 is in the script, so both views are empty; kind 33 stands at 0, while
    // kind 35 does not occur.
    ASSERT_TRUE(marked.open() && unmarked.open());
    EXPECT_EQ(marked.insertposition(0), 1);
    EXPECT_EQ(unmarked.insertposition(0), 5);
}

TEST_F(listbase, insertappendanddeleteinthefilesview)
{
    scriptof({ 3, 5, 6, 3 });
    typedview files(3, 33);
    ASSERT_TRUE(files.open());
    files.selectlines({ 0 });
    // The new event lands at script position 3, just before the next listed event, not directly
    // behind the selected one at 0.
    SendMessageA(files.wnd, WM_COMMAND, 109, 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 3, 5, 6, 3, 3 }));
    // Append clones the last listed event, not the selected one.
    files.selectlines({ 0 });
    SendMessageA(files.wnd, WM_COMMAND, 110, 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 3, 5, 6, 3, 3, 3 }));
    EXPECT_EQ(files.lines(), expected(3));
    files.selectlines({ 0, 2 });
    SendMessageA(files.wnd, WM_COMMAND, 111, 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 5, 6, 3, 3 }));
    EXPECT_EQ(files.lines(), expected(3));
    EXPECT_EQ(eventslines(), expected(-1));
    // Append in an empty view: right after the first marker, else at the end.
    scriptof({ 14, 5, 33, 14, 33 });
    typedview empty(3, 33);
    ASSERT_TRUE(empty.open());
    SendMessageA(empty.wnd, WM_COMMAND, 110, 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 14, 5, 33, 3, 14, 33 }));
    scriptof({ 14, 5 });
    typedview none(3, 33);
    ASSERT_TRUE(none.open());
    SendMessageA(none.wnd, WM_COMMAND, 110, 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 14, 5, 3 }));
}

TEST_F(listbase, insertandappendintheeventsview)
{
    scriptof({ 14, 15, 30 });
    select({ 0 });
    click(editvs::idinsert);
    EXPECT_EQ(kinds(), std::vector<int>({ 14, 19, 15, 30 }));
    EXPECT_EQ(line(1), "x = 0");
    select({ 3 });
    click(editvs::idinsert);
    EXPECT_EQ(kinds(), std::vector<int>({ 14, 19, 15, 30, 19 }));
    static_cast<ev1ss*>(at(3))->text().set("cpu");
    select({ 0 });
    click(editvs::idappend);
    EXPECT_EQ(kinds(), std::vector<int>({ 14, 19, 15, 30, 19, 19 }));
    // With no event to clone, Append still has to make one, of kind 19.
    scriptof({});
    click(editvs::idappend);
    EXPECT_EQ(kinds(), std::vector<int>({ 19 }));
    EXPECT_EQ(eventslines(), expected(-1));
}

TEST_F(listbase, dropsmovetheeventsandthelistfollows)
{
    scriptof({ 14, 15, 16, 30 });
    event* e[4] = { at(0), at(1), at(2), at(3) };
    select({ 0, 1, 2 });
    lbdrop d = { 0, 4, 1, 0 };
    // Pointers are compared because a move must keep the same objects. The target 4 counts
    // positions before the events are taken out: the three selected ones go behind e[3], which
    // slides down to 0.
    EXPECT_EQ(SendMessageA(ed().wnd, WM_COMMAND, 303, (LPARAM)&d), 0);
    EXPECT_EQ(at(0), e[3]);
    EXPECT_EQ(at(1), e[0]);
    EXPECT_EQ(at(3), e[2]);
    EXPECT_EQ(eventslines(), expected(-1));
    lbdrop one = { 0, 2, 0, 0 };
    // Command 304 copies where 303 moves: the event of kind 30 at 0 stays, and its copy goes in
    // before position 2.
    EXPECT_EQ(SendMessageA(ed().wnd, WM_COMMAND, 304, (LPARAM)&one), 0);
    EXPECT_EQ(kinds(), std::vector<int>({ 30, 14, 30, 15, 16 }));
    EXPECT_EQ(eventslines(), expected(-1));
}

// Three selected events get a typed value; the values nobody touched keep
// each event's own; the one replace counts as one change.
TEST_F(listbase, anedittoseveraleventswritestoall)
{
    std::vector<event*> es;
    for (const char* k : { "alpha", "beta", "gamma" }) {
        evsetini* s = static_cast<evsetini*>(make(5));
        s->key.set(k);
        es.push_back(s);
    }
    es.push_back(make(14));
    script(es);
    typedview inis(5);
    ASSERT_TRUE(inis.open());
    select({ 0, 1, 2 });
    // The keys differ, so the shared field is blank; the sections are all the default, so that
    // text is shown.
    EXPECT_EQ(text(104), "");
    EXPECT_EQ(text(103), "section");
    int edits = thedoc.current.edits;
    // Changing the selection without an edit writes nothing.
    select({ 0, 1, 2 });
    EXPECT_EQ(thedoc.current.edits, edits);
    type(103, "common");
    event* before[3] = { at(0), at(1), at(2) };
    // Leaving the three lines is what writes the typed value; until then it is only in the
    // control.
    select({ 3 });
    // One replace raises the counter by 2 however many events it covers: three here, two in the
    // mixed-field test below.
    EXPECT_EQ(thedoc.current.edits, edits + 2);
    const char* keys[] = { "alpha", "beta", "gamma" };
    for (int g = 0; g < 3; g++) {
        evsetini* s = static_cast<evsetini*>(at(g));
        // The replace puts new objects in the script, so the old pointers serve only as addresses
        // to compare.
        EXPECT_NE(at(g), before[g]);
        EXPECT_STREQ(s->section.text(), "common");
        EXPECT_STREQ(s->key.text(), keys[g]);
    }
    EXPECT_TRUE(thedoc.modified());
    EXPECT_EQ(inis.lines(), expected(5));
    EXPECT_EQ(selected(), std::vector<int>({ 3 }));
}

// Two selected events whose fields differ: entering a mixed field with the
// keyboard focus and leaving it for another line changes neither event, not
// even a required one; typing into it writes the text into both.
TEST_F(listbase, enteringamixedfieldwithouttypingkeepseachvalue)
{
    struct row {
        int id;
        const char* typed;      // null: only entered
    } rows[] = {
        { editvs::iddesc, 0 }, { editvs::idcond, 0 }, { editvs::idundo, 0 }, { editvs::iddesc, "x" },
    };
    for (const row& r : rows) {
        SCOPED_TRACE("item " + std::to_string(r.id) + (r.typed ? " typed" : " entered"));
        event* a = make(14);
        event* b = make(14);
        a->description.set("first note");
        b->description.set("second note");
        a->condition.set("x > 1");
        b->condition.set("y > 2");
        b->undo = 2;
        script({ a, b, make(15) });
        select({ 0, 1 });
        // The field must start out blank, or the row would not be testing a mixed value.
        ASSERT_EQ(text(r.id), "");
        int edits = thedoc.current.edits;
        SetFocus(item(r.id));
        ASSERT_EQ(GetFocus(), item(r.id));
        if (r.typed)
            SendMessageA(item(r.id), WM_CHAR, (WPARAM)r.typed[0], 1);
        // The focus leaves the field before the selection changes, so anything the field does on
        // losing focus happens while both events are still selected.
        SetFocus(item(editvs::idlist));
        select({ 2 });
        EXPECT_EQ(selected(), std::vector<int>({ 2 }));
        EXPECT_EQ(wt::pending(), 0);
        if (r.typed) {
            EXPECT_EQ(thedoc.current.edits, edits + 2);
            EXPECT_STREQ(at(0)->description.text(), r.typed);
            EXPECT_STREQ(at(1)->description.text(), r.typed);
        } else {
            EXPECT_EQ(thedoc.current.edits, edits);
            EXPECT_STREQ(at(0)->description.text(), "first note");
            EXPECT_STREQ(at(1)->description.text(), "second note");
        }
        EXPECT_STREQ(at(0)->condition.text(), "x > 1");
        EXPECT_STREQ(at(1)->condition.text(), "y > 2");
        // The undo values differ too, so a blank combo written back would show up here.
        EXPECT_EQ(at(0)->undo, 0);
        EXPECT_EQ(at(1)->undo, 2);
    }
}

// Random edits of the script from the document and from the views: every
// filtered view stays the filter of the Events view.
TEST_F(listbase, everyviewfollowsarandomsequenceofedits)
{
    const int types[] = { 3, 4, 5, 6, 14, 33, 35 };
    scriptof({ 33, 3, 5, 3, 6 });
    std::vector<std::unique_ptr<typedview>> views;
    for (int t : { 3, 4, 5, 6 }) {
        // Kinds 33 and 35 are also among the random types, so markers come and go while the views
        // fill and empty.
        views.emplace_back(new typedview(t, t == 3 ? 33 : 35));
        ASSERT_TRUE(views.back()->open());
    }
    // The fixed seed lets a failing step be run again; the trace names the step and the operation.
    std::mt19937 rnd(1234);
    // Gives 0 to n - 1, and 0 when n is 0, which avoids a division by zero but is then no valid
    // position.
    auto pick = [&](int n) { return n > 0 ? (int)(rnd() % (unsigned)n) : 0; };
    // Builds the position list the document calls take: ascending, without duplicates and ended by
    // -1. For n above 0 it names at least one position; for 0 it holds just the -1.
    auto someset = [&](int n) {
        std::vector<int> s;
        for (int i = 0; i < n; i++)
            if (pick(3) == 0)
                s.push_back(i);
        if (s.empty() && n)
            s.push_back(pick(n));
        s.push_back(-1);
        return s;
    };
    for (int step = 0; step < 150; step++) {
        int n = thedoc.events.count();
        int op = pick(8);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        switch (op) {
        case 0: thedoc.insertevent(pick(n + 1), make(types[pick(7)])); break;
        case 1:
            // The set may still name all the events, so the script can become empty; the checks of
            // n in the other cases allow for that.
            if (n > 3) {
                std::vector<int> s = someset(n);
                thedoc.deleteevents(s.data());
            }
            break;
        case 2: if (n) { std::vector<int> s = someset(n); thedoc.moveevents(s.data(), pick(n + 1)); } break;
        // A copy can double the script, so copying stops at 40 events.
        case 3: if (n && n < 40) { std::vector<int> s = someset(n); thedoc.copyevents(s.data(), pick(n + 1)); } break;
        case 4:
            if (n) {
                std::vector<int> s = someset(n);
                std::vector<event*> nw;
                // One new event for each position, leaving out the closing -1: { 1, 4, -1 } needs
                // two events and then the null that ends their list.
                for (size_t k = 0; k + 1 < s.size(); k++)
                    nw.push_back(make(types[pick(7)]));
                nw.push_back(0);
                thedoc.replaceevents(s.data(), nw.data());
            }
            break;
        default: {
            // Through a view: Insert, Append or Delete of selected lines.
            typedview* v = views[pick(4)].get();
            int l = v->list.count();
            std::vector<int> s = someset(l);
            // The -1 must go, because LB_SETSEL takes it as every line and would select the whole
            // list.
            s.pop_back();
            v->selectlines(s);
            int cmd = op == 5 ? 109 : op == 6 ? 110 : 111;
            if (cmd != 111 || n > 3)
                SendMessageA(v->wnd, WM_COMMAND, (WPARAM)cmd, 0);
            break;
        }
        }
        // Checked after every step and fatal, so the trace points at the first edit that a view
        // failed to follow.
        ASSERT_EQ(eventslines(), expected(-1));
        for (auto& v : views)
            ASSERT_EQ(v->lines(), expected(v->type)) << "view of type " << v->type;
    }
}

TEST_F(listbase, alonglinekeepsitsfirst255characters)
{
    ev1ss* e = static_cast<ev1ss*>(make(14));
    e->text().set(std::string(300, 'n').c_str());
    script({ e });
    EXPECT_EQ(line(0), std::string(255, 'n'));
}

}

// The Events view's typed value is written before another view's edit
// reloads it; refused, the other edit waits and the text stays.
TEST_F(listbase, anotherviewseditwaitsforthetypedvalue)
{
    scriptof({ 3, 14, 3 });
    typedview files(3, 33);
    ASSERT_TRUE(files.open());
    struct { const char* cond; bool written; } cases[] = { { "typed > 1", true }, { "", false } };
    // The second case builds on the first: its script is already down to { 3, 14 }, and the
    // condition it must keep is the one written before.
    for (auto& c : cases) {
        SCOPED_TRACE(c.cond);
        select({ 1 });
        type(editvs::idcond, c.cond);
        int before = thedoc.current.edits;
        std::string msg;
        if (!c.written)
            expecterror(&msg);
        files.selectlines({ (int)files.lines().size() - 1 });
        // The delete comes from the files view while the text typed in the Events view is still
        // unwritten.
        SendMessageA(files.wnd, WM_COMMAND, 111, 0);
        if (c.written) {
            EXPECT_EQ(kinds(), std::vector<int>({ 3, 14 }));
            EXPECT_STREQ(at(1)->condition.text(), "typed > 1");
            // The typed value's replace and the delete.
            EXPECT_EQ(thedoc.current.edits - before, 4);
        } else {
            EXPECT_EQ(msg, "Invalid data");
            EXPECT_EQ(kinds(), std::vector<int>({ 3, 14 }));
            EXPECT_STREQ(at(1)->condition.text(), "typed > 1");
            EXPECT_EQ(thedoc.current.edits, before);
        }
        EXPECT_EQ(selected(), std::vector<int>({ 1 }));
        // Either way the author's line stays selected and the field shows what was typed, even
        // after the delete has reloaded the list.
        EXPECT_EQ(text(editvs::idcond), c.cond);
        EXPECT_EQ(files.lines(), expected(3));
        EXPECT_EQ(eventslines(), expected(-1));
    }
    // Puts a valid condition over the refused empty one, so the test does not end with text that
    // cannot be written.
    type(editvs::idcond, "1");
}
