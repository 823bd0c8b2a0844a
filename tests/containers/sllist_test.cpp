/*
 * Exercises the linked list through its typed form, with lettered items whose order reads as a
 * string. names() also compares the stored count with the nodes it walks, so each order check
 * covers the count as well. Bad positions do not stop a test: they land in the check log, which is
 * compared with the expected reports. The fixture empties that log around every test, and the live
 * counter of the items shows when the list deletes them.
 */
#include <gtest/gtest.h>
#include "letters.h"
#include "testsupport.h"

#include <string>
#include <vector>

namespace {

using namespace lt;

// Builds the log text for the given line numbers. Order and repetition matter, because the result
// is compared with the log as a whole.
std::vector<std::string> reports(std::initializer_list<int> lines)
{
    std::vector<std::string> v;
    for (int l : lines)
        v.push_back("Check failed at line " + std::to_string(l) + " in file SLLIST");
    return v;
}

class sllistcase : public ::testing::Test {
protected:
    // Clearing on both sides keeps reports of other tests out of this one and those provoked here
    // out of the next.
    void SetUp() override { ts::clearchecklog(); }
    void TearDown() override { ts::clearchecklog(); }
};

}

TEST_F(sllistcase, node_and_item_convert_through_the_link)
{
    square* s = new square('a');
    slnode* n = shapes::node(s);
    EXPECT_EQ(&s->link, n);
    // The link lies behind other members of the item, so a plain cast between the two pointers
    // would give a wrong address.
    EXPECT_NE((void*)s, (void*)n);
    EXPECT_EQ(s, shapes::item(n));
    // Null must be handled apart: subtracting the link's offset from it would give a pointer that
    // is not null.
    EXPECT_EQ(nullptr, shapes::item(nullptr));
    EXPECT_EQ(nullptr, shapes::node(nullptr));
    delete s;
}

TEST_F(sllistcase, move_follows_gap_positions)
{
    // The target is a gap counted before the item is taken out. Moving 1 to 4 puts b in front of
    // e, giving "acdbef". Gaps 2 and 3 are the two sides of item 2, so neither changes anything.
    struct { int from, to; const char* after; } cases[] = {
        { 2, 3, "abcdef" }, { 2, 2, "abcdef" },             // no-ops
        { 0, 6, "bcdefa" }, { 3, 0, "dabcef" },
        { 1, 4, "acdbef" }, { 4, 1, "aebcdf" },
        { 5, 0, "fabcde" }, { 0, 5, "bcdeaf" },
    };
    for (auto& c : cases) {
        shapes l;
        fill(l, "abcdef");
        l.move(c.from, c.to);
        EXPECT_EQ(c.after, names(l)) << "move " << c.from << " -> " << c.to;
    }
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(sllistcase, insert_and_remove_at_the_ends_and_inside)
{
    shapes l;
    l.insertat(0, new square('b'));         // empty list: front
    l.insertat(0, new square('a'));
    l.insertat(2, new square('d'));         // count: appended
    l.insertat(2, new square('c'));
    l.insertafter(nullptr, new square('_'));
    EXPECT_EQ("_abcd", names(l));

    // Removal hands the item back to the caller, who needs a pointer taken beforehand to delete
    // it.
    shape* first = l.first();
    l.removeafter(nullptr);
    EXPECT_EQ(nullptr, first->link.next);   // unlinked, not freed
    delete first;
    shape* last = l.last();
    l.removeafter(last);                    // nothing follows the last node
    EXPECT_EQ("abcd", names(l));
    shape* c = l.nodeat(2);                 // callers fetch the node first
    l.removeat(2);
    EXPECT_EQ(nullptr, c->link.next);
    delete c;
    EXPECT_EQ("abd", names(l));
    EXPECT_EQ(2, l.indexof(l.last()));
    l.removeat(3);                          // count: nothing to remove
    EXPECT_EQ("abd", names(l));
    EXPECT_TRUE(ts::checklines().empty());

    shapes empty;
    empty.removeafter(nullptr);
    empty.removeat(0);
    EXPECT_EQ(0, empty.count());
    EXPECT_EQ(nullptr, empty.last());
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(sllistcase, bad_positions_are_reported_with_their_lines)
{
    shapes l;
    fill(l, "abc");
    // Lives on the stack and must not enter the list, which deletes its items.
    square foreign('z');

    EXPECT_EQ(l.last(), l.nodeat(3));       // the walk stops at the last node
    // Asking for the node just past the end gives two reports, while a bad removeat further down
    // gives one for each call.
    EXPECT_EQ(reports({ 149, 153 }), ts::checklines());
    ts::clearchecklog();

    EXPECT_EQ(-1, l.indexof(&foreign));
    EXPECT_EQ(reports({ 40 }), ts::checklines());
    ts::clearchecklog();

    l.insertat(7, new square('d'));         // reported, then appended
    EXPECT_EQ("abcd", names(l));
    EXPECT_EQ(reports({ 78 }), ts::checklines());
    ts::clearchecklog();

    l.removeat(-1);                         // reported, nothing removed
    l.removeat(9);
    EXPECT_EQ("abcd", names(l));
    EXPECT_EQ(reports({ 149, 149 }), ts::checklines());
    ts::clearchecklog();

    // The list has four items by now, d having been appended above.
    l.move(6, 0);                           // no node at 6: the list stays whole
    EXPECT_EQ("abcd", names(l));
    EXPECT_EQ(reports({ 149, 153 }), ts::checklines());
    ts::clearchecklog();

    shapes empty;
    EXPECT_EQ(nullptr, empty.nodeat(0));
    EXPECT_EQ(reports({ 149, 153 }), ts::checklines());
}

TEST_F(sllistcase, typed_list_owns_and_deletes_its_items)
{
    // The counter is shared by every item in the process, so the test compares against a starting
    // value and not against zero.
    int before = shape::live;
    {
        shapes l;
        fill(l, "abcd");
        EXPECT_EQ(before + 4, shape::live);
        l.clear();
        EXPECT_EQ(before, shape::live);
        EXPECT_EQ(0, l.count());
        EXPECT_EQ(nullptr, l.first());
        // These two are left for the list's destructor at the end of the block.
        fill(l, "xy");
    }
    EXPECT_EQ(before, shape::live);
}

TEST_F(sllistcase, swap_exchanges_whole_lists)
{
    shapes a, b;
    // The lengths differ, so names() would report a count that had not been exchanged along with
    // the nodes.
    fill(a, "abc");
    fill(b, "z");
    a.swap(b);
    EXPECT_EQ("z", names(a));
    EXPECT_EQ("abc", names(b));
}

TEST_F(sllistcase, visit_walks_in_order_and_stops_at_zero)
{
    struct collect : sv<shape> {
        std::string seen;
        char stopat = 0;
        int visit(shape* s) override
        {
            seen += s->name();
            // A zero answer ends the walk. The letter is recorded before the test, so the item
            // that stops the walk is still seen. With stopat at 0 no letter matches and the walk
            // runs to the end.
            return s->name() != stopat;
        }
    } v;
    shapes l;
    fill(l, "abcde");
    EXPECT_EQ(1, l.visit(&v));
    EXPECT_EQ("abcde", v.seen);
    v.seen.clear();
    v.stopat = 'c';
    EXPECT_EQ(0, l.visit(&v));
    EXPECT_EQ("abc", v.seen);

    shapes::forward f(&v);                  // the base walk through a forward
    v.seen.clear();
    v.stopat = 0;
    // The qualified call bypasses the typed visit and walks bare nodes; the forward turns each
    // into its item for v.
    EXPECT_EQ(1, l.sllist::visit(&f));
    EXPECT_EQ("abcde", v.seen);
}
