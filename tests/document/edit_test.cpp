// Edits of the install script through the document, seen by an observer.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "docfix.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

// Writes down every notification as "kind phase details".
class recorder : public docobserver {
public:
    // The kind of callback tells which change class to cast to. Phase 1 arrives before the
    // document changes and phase 0 after it.
    void moved(docchange* c, int phase) override
    {
        chmove* m = static_cast<chmove*>(c);
        log.push_back("moved " + std::to_string(phase) + set(m->set) + " to " + std::to_string(m->target));
    }
    void inserted(docchange* c, int phase) override
    {
        chinsert* i = static_cast<chinsert*>(c);
        std::string s = "inserted " + std::to_string(phase) + " at " + std::to_string(i->position);
        // The list may contain the null that ends the caller's array. It is logged as a dot, so
        // the tests can see that it was passed on.
        for (event* e : i->events)
            s += e ? " " + name(e) : std::string(" .");
        log.push_back(s);
    }
    void deleted(docchange* c, int phase) override
    {
        log.push_back("deleted " + std::to_string(phase) + set(static_cast<chdelete*>(c)->set));
    }
    void replaced(docchange* c, int phase) override
    {
        chreplace* r = static_cast<chreplace*>(c);
        std::string s = "replaced " + std::to_string(phase) + set(r->set);
        for (event* e : r->events)
            s += " " + name(e);
        log.push_back(s);
    }
    static std::string set(const std::vector<int>& v)
    {
        std::string s;
        for (int i : v)
            s += " " + std::to_string(i);
        return s;
    }
    // Works only for one-text events, so a script whose events are logged must not contain other
    // kinds.
    static std::string name(event* e) { return static_cast<ev1ss*>(e)->text().text(); }
    std::vector<std::string> log;
};

// A script of one-text events a b c ... and a recording observer.
class scriptedits : public ::testing::Test {
protected:
    // The default script is cleared so that each test starts from an empty one. The observer is
    // added last and records none of this.
    void SetUp() override
    {
        ts::clearchecklog();
        newproject(dir.file("e.inf"));
        thedoc.events.clear();
        thedoc.addobserver(&rec);
    }
    // thedoc outlives the fixture, so it would keep a pointer to a destroyed recorder without
    // this.
    void TearDown() override { thedoc.removeobserver(&rec); }
    // Builds the list directly, not through the document's edit methods, so it neither counts
    // edits nor notifies the recorder. A null predecessor puts the first event at the front.
    void script(const char* names)
    {
        thedoc.events.clear();
        event* prev = nullptr;
        for (const char* p = names; *p; p++) {
            event* e = one(*p);
            thedoc.events.insertafter(prev, e);
            prev = e;
        }
    }
    static event* one(char name, int compdep = 0)
    {
        tone* e = new tone(14);
        e->text().set(std::string(1, name).c_str());
        e->compdep = compdep;
        return e;
    }
    std::string order()
    {
        std::string s;
        for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e))
            s += static_cast<ev1ss*>(e)->text().text();
        return s;
    }
    // Letters are taken as positions, a being index 0, so this fits only while the script still
    // has its original order. A letter may be repeated to hold the same event several times.
    cmnode* component(const char* held)
    {
        cmnode* c = new cmnode;
        for (const char* p = held; *p; p++)
            c->events.append(thedoc.events.nodeat(*p - 'a'));
        thedoc.components.insertafter(thedoc.components.last(), c);
        return c;
    }
    static std::string held(cmnode* c)
    {
        std::string s;
        for (int i = 0; i < c->events.count(); i++)
            s += recorder::name(c->events[i]);
        return s;
    }
    ts::tempdir dir;
    recorder rec;
};

TEST_F(scriptedits, moveNotifiesBeforeAndAfterAndCountsTwoEdits)
{
    // The target is an index in the list before the move. Moving b and d to 5 puts them before f
    // and gives acebdf, and 6 means the end. Moving c to 3 leaves the order as it was, yet it
    // still notifies and counts.
    struct { int set[3]; int target; const char* expect; } cases[] = {
        { { 1, 3, -1 }, 5, "acebdf" },
        { { 1, 3, -1 }, 0, "bdacef" },
        { { 2, -1 }, 3, "abcdef" },
        { { 0, -1 }, 6, "bcdefa" },
    };
    for (auto& c : cases) {
        script("abcdef");
        rec.log.clear();
        int before = thedoc.current.edits;
        thedoc.moveevents(c.set, c.target);
        EXPECT_EQ(c.expect, order());
        // Each change counts two edits, in step with the two notifications.
        EXPECT_EQ(before + 2, thedoc.current.edits);
        // The closing -1 is part of the set the observer sees, so it is copied along: two entries
        // for one index, three for two.
        std::string s = recorder::set(std::vector<int>(c.set, c.set + (c.set[1] == -1 ? 2 : 3)));
        std::vector<std::string> expect = { "moved 1" + s + " to " + std::to_string(c.target),
                                            "moved 0" + s + " to " + std::to_string(c.target) };
        EXPECT_EQ(expect, rec.log);
    }
}

TEST_F(scriptedits, insertKeepsTheOrderOfTheNewEvents)
{
    script("abc");
    event* add[] = { one('x'), one('y'), nullptr };
    thedoc.insertevents(0, add);
    EXPECT_EQ("xyabc", order());
    // An index equal to the number of events appends. A single insert is reported like a list of
    // one, with the null at its end.
    thedoc.insertevent(5, one('z'));
    EXPECT_EQ("xyabcz", order());
    std::vector<std::string> expect = { "inserted 1 at 0 x y .", "inserted 0 at 0 x y .",
                                        "inserted 1 at 5 z .", "inserted 0 at 5 z ." };
    EXPECT_EQ(expect, rec.log);
}

TEST_F(scriptedits, copyInsertsClonesAndNamesTheSources)
{
    script("abcde");
    event* source = thedoc.events.nodeat(2);
    thedoc.copyevent(2, 0);
    EXPECT_EQ("cabcde", order());
    // The new first event is a different object, while the source has only moved from index 2 to
    // 3.
    EXPECT_NE(source, thedoc.events.first());
    EXPECT_EQ(source, thedoc.events.nodeat(3));
    std::vector<std::string> expect = { "inserted 1 at 0 c .", "inserted 0 at 0 c ." };
    EXPECT_EQ(expect, rec.log);
    int set[] = { 0, 2, -1 };
    thedoc.copyevents(set, 4);      // c and b again, in order at 4 and 5
    EXPECT_EQ("cabccbde", order());
}

TEST_F(scriptedits, deleteRemovesEventsFromTheListAndTheComponents)
{
    script("abcde");
    cmnode* c1 = component("bd");
    // Three of the four entries are the same event, so a deletion that stopped at the first match
    // would leave some behind.
    cmnode* c2 = component("aada");
    int before = thedoc.current.edits;
    int set[] = { 0, 1, 2, -1 };
    EXPECT_TRUE(thedoc.deleteevents(set));
    EXPECT_EQ("de", order());
    EXPECT_EQ("d", held(c1));
    EXPECT_EQ("d", held(c2));
    EXPECT_EQ(before + 2, thedoc.current.edits);
    std::vector<std::string> expect = { "deleted 1 0 1 2 -1", "deleted 0 0 1 2 -1" };
    EXPECT_EQ(expect, rec.log);
}

TEST_F(scriptedits, deleteOfNoIndexOrABadSetChangesNothing)
{
    // An empty set is a valid request that does nothing, so it succeeds without a check line. The
    // others are refused with one line each. In the last set index 3 exists, but nothing is
    // deleted because the whole set is checked first.
    struct { int set[4]; int refused; } cases[] = {
        { { -1 }, 0 },
        { { 2, 1, -1 }, 1 },        // not ascending
        { { 1, 1, -1 }, 1 },
        { { 3, 9, -1 }, 1 },        // past the end
    };
    for (auto& c : cases) {
        script("abcde");
        rec.log.clear();
        ts::clearchecklog();
        int before = thedoc.current.edits;
        EXPECT_EQ(!c.refused, thedoc.deleteevents(c.set));
        EXPECT_EQ("abcde", order());
        EXPECT_EQ(before, thedoc.current.edits);
        EXPECT_TRUE(rec.log.empty());
        EXPECT_EQ(c.refused ? 1u : 0u, ts::checklines().size());
    }
}

TEST_F(scriptedits, replaceFollowsTheNewEventsDependence)
{
    script("abc");
    cmnode* c = component("bab");
    // The old event depends on a component and the new one does not, and the reverse holds in the
    // second replace. The outcome follows the new event both times: x is dropped from the
    // component, y takes the place of both c entries.
    thedoc.events.nodeat(1)->compdep = 1;
    thedoc.replaceevent(1, one('x', 0));        // not component-dependent: dropped
    EXPECT_EQ("axc", order());
    EXPECT_EQ("a", held(c));
    cmnode* d = component("cac");
    thedoc.replaceevent(2, one('y', 1));        // component-dependent: kept in place
    EXPECT_EQ("axy", order());
    EXPECT_EQ("yay", held(d));
    // Entries 0 and 1 of the log belong to the first replace.
    EXPECT_EQ("replaced 1 2 -1 y", rec.log[2]);
    EXPECT_EQ("replaced 0 2 -1 y", rec.log[3]);
}

TEST_F(scriptedits, selectingTheCurrentStyleCountsNothing)
{
    int before = thedoc.current.edits;
    thedoc.setstyle(0);
    EXPECT_EQ(before, thedoc.current.edits);
    // Saving clears the modified state, so the change of style below is the only thing that can
    // set it again.
    thedoc.save();
    EXPECT_FALSE(thedoc.modified());
    thedoc.setstyle(1);
    EXPECT_EQ(1, thedoc.build->current);
    EXPECT_EQ(before + 2, thedoc.current.edits);
    EXPECT_TRUE(thedoc.modified());
    EXPECT_TRUE(rec.log.empty());
    ts::clearchecklog();
    // A new project has two styles, so 2 is the first invalid index. The current style stays and
    // one check line is written.
    thedoc.setstyle(2);
    EXPECT_EQ(1, thedoc.build->current);
    EXPECT_EQ(1u, ts::checklines().size());
}

TEST_F(scriptedits, queriesByTypeTranslateLinesAndIndexes)
{
    script("abcd");
    event* m = new tmarker(3);
    thedoc.events.insertafter(thedoc.events.nodeat(3), m);     // index 4
    EXPECT_EQ(m, thedoc.nthevent(0, 3));
    EXPECT_EQ(nullptr, thedoc.nthevent(1, 3));
    EXPECT_EQ(nullptr, thedoc.nthevent(-1, 3));
    EXPECT_EQ(4, thedoc.eventindex(0, 3));
    EXPECT_EQ(-1, thedoc.eventindex(1, 3));
    // Negative input comes back unchanged, while a line past the last match gives -1.
    EXPECT_EQ(-2, thedoc.eventindex(-2, 3));
    // The event at the given index is not counted itself: the marker at 4 counts from 5 on.
    EXPECT_EQ(0, thedoc.countbefore(4, 3));
    EXPECT_EQ(1, thedoc.countbefore(5, 3));
    EXPECT_EQ(3, thedoc.countbefore(3, 14));
    EXPECT_EQ(-1, thedoc.countbefore(-1, 3));
}

}

namespace {

// An editor holding edits: it writes them with a replace of its event (an
// edit of its own, which asks the others again) unless it refuses.
class holder : public docpending {
public:
    holder(std::vector<std::string>* l, const char* n, int ok) : log(l), name(n), accept(ok) {}
    int writepending() override
    {
        // Logged before the decision, so a refusal shows up as well.
        log->push_back(name);
        if (!accept)
            return 0;
        thedoc.replaceevent(0, new tone(14));
        // The result is that of the other editors, so a refusal further along would reach the
        // first caller.
        return thedoc.settle(this);
    }
    std::vector<std::string>* log;
    std::string name;
    int accept;
};

}

TEST_F(scriptedits, settleAsksEveryOtherEditorOnceAndStopsAtARefusal)
{
    // Each accepting holder replaces event 0, so the script must not be empty.
    script("ab");
    std::vector<std::string> asked;
    holder x(&asked, "x", 1), y(&asked, "y", 1), z(&asked, "z", 0);
    thedoc.addpending(&x);
    thedoc.addpending(&y);
    // The editor itself is not asked; the others' writes ask nobody again.
    EXPECT_EQ(thedoc.settle(&y), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{ "x" }));
    asked.clear();
    EXPECT_EQ(thedoc.settle(nullptr), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{ "x", "y" }));
    // A refusal makes the edit wait; the editors after it are not asked.
    thedoc.addpending(&z);
    // Removing x and adding it again moves it behind z. The order is then y, z, x, which lets the
    // test show that nobody is asked after z refuses.
    thedoc.removepending(&x);
    thedoc.addpending(&x);
    asked.clear();
    EXPECT_EQ(thedoc.settle(nullptr), 0);
    EXPECT_EQ(asked, (std::vector<std::string>{ "y", "z" }));
    // The holders are local objects and thedoc is global, so they must be taken off before the
    // test returns.
    thedoc.removepending(&x);
    thedoc.removepending(&y);
    thedoc.removepending(&z);
    asked.clear();
    // With nobody registered there is nothing to wait for, and settling succeeds.
    EXPECT_EQ(thedoc.settle(nullptr), 1);
    EXPECT_TRUE(asked.empty());
}
