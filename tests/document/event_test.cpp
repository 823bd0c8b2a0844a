// The event base, the event list's stored form and the kind registry.
#include <gtest/gtest.h>
#include <string.h>
#include <string>

#include "evlist.h"
#include "memstrm.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

// Checks how events are summarised, cloned, stored in a list and created through the kind
// registry. The fixture empties the check log and registers the kinds before each test, so a
// stored type number can become an object again and a test can compare the whole log with what it
// expects. List tests write to a memory stream and read bytes back. The stored form is a count,
// then for each event its type, undo and compdep as ints, condition and description as strings,
// and the kind's own fields. Ints take four bytes, low byte first; the short strings here have a
// length byte in front.
class eventbase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts::clearchecklog();
        registertestkinds();
    }
};

TEST_F(eventbase, summariesAreCutAfter256Characters)
{
    // The cut begins at 256 itself: 255 characters come back whole, while exactly 256 get "..."
    // added although none was lost.
    struct { size_t length; std::string expect; } cases[] = {
        { 0, "" },
        { 255, std::string(255, 'a') },
        { 256, std::string(256, 'a') + "..." },
        { 700, std::string(256, 'a') + "..." },
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expect, fmtsummary("%s", std::string(c.length, 'a').c_str())) << c.length;
    tone a(14), b(14);
    a.text().set(std::string(300, 'v').c_str());
    b.text().set((std::string(300, 'v') + "w").c_str());
    EXPECT_TRUE(a.samesummary(&b));     // both cut to the same 256 characters
    b.text().set("w");
    EXPECT_FALSE(a.samesummary(&b));
}

TEST_F(eventbase, emptyListIsAZeroCount)
{
    evlist l;
    obsmem out;
    out.open();
    ASSERT_TRUE(l.write(&out));
    EXPECT_EQ(std::vector<unsigned char>(4, 0), out.bytes());
    ibsmem in(out.data(), out.size());
    in.open();
    // The list holds an event before the read, so a count of 0 afterwards shows that read replaces
    // the contents instead of adding to them.
    l.insertafter(nullptr, new tmarker(35));
    ASSERT_TRUE(l.read(&in));
    EXPECT_EQ(0, l.count());
}

// One event of each stored form, written and read again.
TEST_F(eventbase, listRoundTripAndFailureAtAnUnknownType)
{
    evlist l;
    tone* v = new tone(15);
    v->undo = 1;
    v->compdep = 1;
    v->condition.set("c");
    v->description.set("d");
    v->text().set("var");
    l.insertafter(nullptr, v);
    l.insertafter(v, new ttwo(20));
    l.insertafter(l.last(), new tmarker(36));
    obsmem out;
    out.open();
    ASSERT_TRUE(l.write(&out));
    // The count 3, then the first event: type 15, undo 1, compdep 1 and three strings, 24 bytes in
    // all. The other two events are covered by writing the list again below.
    const unsigned char head[] = { 3, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 'c', 1, 'd', 3, 'v', 'a', 'r' };
    ASSERT_GE(out.size(), (int)sizeof head);
    EXPECT_EQ(ts::hex(head, sizeof head), ts::hex(out.data(), sizeof head));

    evlist back;
    ibsmem in(out.data(), out.size());
    in.open();
    ASSERT_TRUE(back.read(&in));
    ASSERT_EQ(3, back.count());
    obsmem again;
    again.open();
    ASSERT_TRUE(back.write(&again));
    EXPECT_EQ(out.bytes(), again.bytes());

    // types 0, 13, 3: the second has no kind, the first (a welcome) stays
    std::vector<unsigned char> b = { 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, '1', 0, 0, 1, 0, 0, 0,
                                     13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, '1', 0 };
    ibsmem bad(b.data(), (int)b.size());
    bad.open();
    ts::clearchecklog();
    // The three events that back held are dropped, the one loaded ahead of type 13 is kept, and
    // the read as a whole fails.
    EXPECT_FALSE(back.read(&bad));
    EXPECT_EQ(1, back.count());
    std::vector<std::string> reports = { "Check failed at line 267 in file EVENT",
                                         "Check failed at line 249 in file EVENT" };
    EXPECT_EQ(reports, ts::checklines());
}

TEST_F(eventbase, undoModeOutsideItsRangeFails)
{
    for (int undo : { -1, 3 }) {
        // Undo is the third int: -1 needs 0xff in all four bytes, 3 only a low byte followed by
        // zeros.
        std::vector<unsigned char> b = { 1, 0, 0, 0, 35, 0, 0, 0, (unsigned char)undo,
                                         (unsigned char)(undo < 0 ? 0xff : 0), (unsigned char)(undo < 0 ? 0xff : 0),
                                         (unsigned char)(undo < 0 ? 0xff : 0), 0, 0, 0, 0, 1, '1', 0 };
        evlist l;
        ibsmem in(b.data(), (int)b.size());
        in.open();
        EXPECT_FALSE(l.read(&in)) << undo;
        EXPECT_EQ(0, l.count());
    }
}

TEST_F(eventbase, cloneCopiesBaseAndOwnFieldsOutsideAnyList)
{
    evlist l;
    ttwo* e = new ttwo(19);
    e->undo = 2;
    e->compdep = 1;
    e->condition.set("k > 2");
    e->description.set("about");
    e->text1().set("r");
    e->text2().set("1 + 2");
    // The source sits in a list so that the count of 1 below shows that cloning does not add the
    // copy to it.
    l.insertafter(nullptr, e);
    event* c = event::clone(e);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(19, c->typeid_());
    EXPECT_EQ(2, c->undo);
    EXPECT_EQ(1, c->compdep);
    EXPECT_STREQ("k > 2", c->condition.text());
    EXPECT_STREQ("about", c->description.text());
    EXPECT_STREQ("r", static_cast<ev2ss*>(c)->text1().text());
    EXPECT_STREQ("1 + 2", static_cast<ev2ss*>(c)->text2().text());
    EXPECT_EQ(nullptr, c->link.next);
    EXPECT_EQ(1, l.count());
    // The clone is in no list, so the test has to delete it.
    delete c;
}

TEST_F(eventbase, registryFindsTheFirstKindAndReportsDuplicates)
{
    static const evkinddef table[] = {
        { 4, "Four", [] () -> event* { return new tmarker(4); } },
        { 7, "Seven", [] () -> event* { return new tone(7); } },
        { 4, "Four again", [] () -> event* { return new tmarker(4); } },
    };
    // Registering replaces the kinds from SetUp, hence a count of 3. The second entry of type 4 is
    // reported but still stored, and the call succeeds; a lookup by type stops at the first.
    EXPECT_TRUE(registerevkinds(table, 3));
    EXPECT_EQ(3, evkindcount());
    EXPECT_STREQ("Seven", evkindat(1)->caption());
    EXPECT_EQ(nullptr, evkindat(3));
    EXPECT_STREQ("Four", findevkind(4)->caption());
    std::vector<std::string> reports = { "Check failed at line 226 in file EVENT" };
    EXPECT_EQ(reports, ts::checklines());
    event* e = getevkind(7)->create();
    EXPECT_EQ(7, e->typeid_());
    delete e;
    ts::clearchecklog();
    // An unregistered type gives null and two reports. The log was cleared just before, so the
    // duplicate's report is not counted here.
    EXPECT_EQ(nullptr, getevkind(5));
    EXPECT_EQ(2u, ts::checklines().size());
    freeevkinds();
    EXPECT_EQ(0, evkindcount());
}

}
