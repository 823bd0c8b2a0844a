// Components: stored references by index, deep copies, edited copies.
#include <gtest/gtest.h>

#include "docfix.h"
#include "memstrm.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

class components : public ::testing::Test {
protected:
    // Each test starts with an empty check log, a new project whose events it refers to, and three
    // default components at indexes 0 to 2.
    void SetUp() override
    {
        ts::clearchecklog();
        newproject(dir.file("c.inf"));
        for (int i = 0; i < 3; i++)
            list.insertafter(list.last(), new cmnode);
    }
    // roundtrip leaves the global evxl pointing at the project's events, so it is reset here for
    // the next test.
    void TearDown() override { evxl.designate(nullptr); }
    // list written and read back into `back`, with short integers or not
    std::vector<unsigned char> roundtrip(cmlist& back, int shortint)
    {
        // Must come before both the write and the read: events are stored as indexes, and evxl
        // names the list they count in.
        evxl.designate(&thedoc.events);
        obsmem out;
        out.open();
        out.shortint = shortint;
        EXPECT_TRUE(list.write(&out));
        ibsmem in(out.data(), out.size());
        in.open();
        // The stream has to be read with the integer width it was written in, or the reader would
        // take the wrong number of bytes for a count.
        in.shortint = shortint;
        EXPECT_TRUE(back.read(&in));
        return out.bytes();
    }
    ts::tempdir dir;
    cmlist list;
};

TEST_F(components, laterSubComponentAndEventsReadBackByIndex)
{
    cmnode* first = list.first();
    first->leaf = 0;
    // A forward reference: component 0 names component 2, which stands later in the list, so
    // reading must still end up with the right pointer.
    first->subs.append(list.nodeat(2));
    list.nodeat(2)->events.append(thedoc.events.nodeat(5));
    // Event 5 before event 0 shows that the order of references is kept and that index 0 counts as
    // a real event.
    list.nodeat(2)->events.append(thedoc.events.nodeat(0));
    cmlist back;
    roundtrip(back, 0);
    ASSERT_EQ(3, back.count());
    ASSERT_EQ(1, back.first()->subs.count());
    // Pointers are compared, so the reference must lead to the node inside back, not to an equal
    // one or to the one in list.
    EXPECT_EQ(back.nodeat(2), back.first()->subs[0]);
    ASSERT_EQ(2, back.nodeat(2)->events.count());
    EXPECT_EQ(thedoc.events.nodeat(5), back.nodeat(2)->events[0]);
    EXPECT_EQ(thedoc.events.nodeat(0), back.nodeat(2)->events[1]);
    EXPECT_EQ(0, back.first()->leaf);
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(components, shortIntegersShortenTheCountsOnly)
{
    list.first()->subs.append(list.nodeat(1));
    list.first()->events.append(thedoc.events.nodeat(3));
    cmlist back;
    std::vector<unsigned char> wide = roundtrip(back, 0);
    // The same back is read into again, so the checks on its references below look at the result
    // of the short form.
    std::vector<unsigned char> narrow = roundtrip(back, 1);
    // 3 components x 5 ints (2 bytes saved each); indexes stay 4 bytes
    EXPECT_EQ(wide.size() - 3 * 5 * 2, narrow.size());
    EXPECT_EQ(thedoc.events.nodeat(3), back.first()->events[0]);
    EXPECT_EQ(back.nodeat(1), back.first()->subs[0]);
}

TEST_F(components, copyRemapsSubComponentsAndKeepsEvents)
{
    list.first()->subs.append(list.nodeat(2));
    list.nodeat(1)->events.append(thedoc.events.nodeat(4));
    list.nodeat(1)->name.set("second");
    cmlist copy;
    ASSERT_TRUE(copy.copy(list));
    ASSERT_EQ(3, copy.count());
    // Sub-components belong to the list and must point into the copy; events belong to the
    // project, so the copy keeps the same pointers.
    EXPECT_EQ(copy.nodeat(2), copy.first()->subs[0]);
    EXPECT_NE(list.nodeat(2), copy.first()->subs[0]);
    EXPECT_EQ(thedoc.events.nodeat(4), copy.nodeat(1)->events[0]);
    EXPECT_STREQ("second", copy.nodeat(1)->name.text());
}

// An edited copy freed on Cancel must not take the original's arrays along.
TEST_F(components, assignedCopyHasArraysOfItsOwn)
{
    cmnode* orig = list.first();
    // The index wraps after 17, so entries 18 to 29 repeat events 0 to 11, and the count of 30
    // includes these duplicates.
    for (int i = 0; i < 30; i++)
        orig->events.append(thedoc.events.nodeat(i % 18));
    {
        cmnode edited;
        ASSERT_TRUE(edited.assign(*orig));
        EXPECT_NE(orig->events.data(), edited.events.data());
        // Both edits would show in orig if the array were shared: its first entry would be null.
        // The block's end then destroys edited before orig is checked.
        edited.events.removeat(0);
        edited.events[0] = nullptr;
    }
    ASSERT_EQ(30, orig->events.count());
    EXPECT_EQ(thedoc.events.nodeat(0), orig->events[0]);
    EXPECT_EQ(thedoc.events.nodeat(1), orig->events[1]);
}

TEST_F(components, holdsAnsweresForAnyComponent)
{
    // The event sits on the middle component, so holds has to look past the first one to find it.
    list.nodeat(1)->events.append(thedoc.events.nodeat(2));
    EXPECT_TRUE(list.holds(thedoc.events.nodeat(2)));
    EXPECT_FALSE(list.holds(thedoc.events.nodeat(3)));
    EXPECT_TRUE(list.nodeat(1)->hasevent(thedoc.events.nodeat(2)));
    list.first()->subs.append(list.nodeat(1));
    EXPECT_TRUE(list.first()->hassub(list.nodeat(1)));
    EXPECT_FALSE(list.first()->hassub(list.nodeat(2)));
}

}
