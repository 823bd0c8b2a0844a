/*
 * Pins down the growable array: when its capacity changes, whether its elements sit in the owner's
 * buffer or on the heap, and what bad arguments do. Most tests drive the array through a series of
 * calls and compare contents() with a plain vector. Exact capacities are expected, so a change in
 * the growth or shrink arithmetic shows up here. The last two tests use wider element types to
 * show that whole elements are moved.
 */
#include <gtest/gtest.h>
#include "darray.h"
#include "testsupport.h"

#include <stdint.h>
#include <string.h>
#include <vector>

namespace {

std::vector<int> contents(darray<int>& a)
{
    // An empty array gives two equal pointers and so an empty vector.
    return std::vector<int>(a.data(), a.data() + a.count());
}

std::vector<int> upto(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; i++)
        v.push_back(i);
    return v;
}

}

TEST(varray, grows_to_the_larger_of_need_and_125_percent)
{
    // No initial buffer, growth 25: the form the component nodes use.
    darray<int> a;
    // The growth is computed in whole numbers: at capacity 7, 125 percent is 8.75 and counts as 8,
    // the same as the need. At 8 it gives 10, which leaves one spare place, and 10 gives 12.
    int expect[] = { 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 12, 12, 15 };
    for (int i = 0; i < (int)(sizeof expect / sizeof expect[0]); i++) {
        ASSERT_EQ(1, a.append(i));
        EXPECT_EQ(expect[i], a.capacity()) << "after " << i + 1 << " elements";
    }
    EXPECT_EQ(upto(13), contents(a));
}

TEST(varray, eight_in_a_full_initial_buffer_grow_to_ten_on_the_heap)
{
    int buf[8 + 1];
    // A guard value: growing or writing one element too far inside the buffer would change it.
    buf[8] = 0x5a5a5a5a;                    // just past the owner's buffer
    darray<int> a(buf, 8);
    for (int i = 0; i < 8; i++)
        a.append(i);
    EXPECT_FALSE(a.isonheap());
    EXPECT_EQ(buf, a.data());
    EXPECT_EQ(8, a.capacity());
    a.append(8);
    EXPECT_TRUE(a.isonheap());
    EXPECT_NE(buf, a.data());
    EXPECT_EQ(10, a.capacity());
    EXPECT_EQ(upto(9), contents(a));
    EXPECT_EQ(0x5a5a5a5a, buf[8]);
}

TEST(varray, removal_shrinks_to_125_percent_above_the_count)
{
    darray<int> a;
    for (int i = 0; i < 10; i++)
        a.append(i);
    ASSERT_EQ(10, a.capacity());
    // Capacity after each removal from the front: 9 and 8 keep 10, then
    // 125 % of the count while that lies above it; 3 or fewer give nothing back.
    int expect[] = { 10, 10, 8, 7, 6, 5, 5, 5, 5, 5 };
    // Nine elements would ask for 11 and eight for 10, so nothing shrinks. Seven ask for 8, six
    // for 7, five for 6 and four for 5. Three give 3, which is not above the count, so the
    // capacity stays at 5.
    for (int i = 0; i < 10; i++) {
        a.removeat(0);
        EXPECT_EQ(expect[i], a.capacity()) << "at count " << a.count();
        EXPECT_EQ(9 - i, a.count());
        // After the last removal there is no first element to look at.
        if (a.count()) {
            EXPECT_EQ(i + 1, a.data()[0]);
        }
    }
}

TEST(varray, returns_to_the_initial_buffer_and_reuses_the_kept_block)
{
    int buf[8];
    darray<int> a(buf, 8);
    for (int i = 0; i < 9; i++)
        a.append(i * 10);
    ASSERT_TRUE(a.isonheap());
    // Remembered so that the later growth can be shown to use this very block again.
    int* block = a.data();
    a.removeat(8);                          // 8 left: target 10, no shrink
    EXPECT_TRUE(a.isonheap());
    a.removeat(0);                          // 7 left: target 8 fits the buffer
    EXPECT_FALSE(a.isonheap());
    EXPECT_EQ(buf, a.data());
    EXPECT_EQ(8, a.capacity());
    EXPECT_EQ(std::vector<int>({ 10, 20, 30, 40, 50, 60, 70 }), contents(a));

    a.append(80);
    a.append(90);                           // outgrows it again: the same block
    EXPECT_TRUE(a.isonheap());
    EXPECT_EQ(block, a.data());
    EXPECT_EQ(10, a.capacity());
    EXPECT_EQ(std::vector<int>({ 10, 20, 30, 40, 50, 60, 70, 80, 90 }), contents(a));

    a.clear(0);                             // the block stays
    EXPECT_EQ(0, a.count());
    EXPECT_TRUE(a.isonheap());
    // Clearing with 1 also gives up the heap block and falls back to the initial buffer of 8.
    a.clear(1);
    EXPECT_FALSE(a.isonheap());
    EXPECT_EQ(8, a.capacity());
}

TEST(varray, resize_never_drops_below_the_count)
{
    darray<int> a;
    for (int i = 0; i < 6; i++)
        a.append(i);
    // Asking for less than the count still succeeds, but the capacity stays at the six elements
    // held.
    EXPECT_EQ(1, a.resize(3));
    EXPECT_EQ(6, a.capacity());
    EXPECT_EQ(1, a.resize(40));
    EXPECT_EQ(40, a.capacity());
    // An explicit resize gives exactly what was asked, without the 25 percent reserve.
    EXPECT_EQ(1, a.resize(7));
    EXPECT_EQ(7, a.capacity());
    EXPECT_EQ(upto(6), contents(a));

    int buf[4];
    darray<int> b(buf, 4);
    b.append(1);
    EXPECT_EQ(1, b.resize(2));              // shrinking inside the buffer: nothing
    EXPECT_EQ(4, b.capacity());
    EXPECT_FALSE(b.isonheap());
}

TEST(varray, opengap_and_insert_shift_the_tail)
{
    darray<int> a;
    for (int i = 0; i < 4; i++)
        a.append(i);
    EXPECT_EQ(1, a.insertat(2, 99));
    EXPECT_EQ(std::vector<int>({ 0, 1, 99, 2, 3 }), contents(a));
    // The array is full at capacity 5, so this insertion both reallocates and shifts. The value 3
    // read from index 4 has to survive both.
    EXPECT_EQ(1, a.insertat(0, a[4]));      // an element of its own, while it grows
    EXPECT_EQ(std::vector<int>({ 3, 0, 1, 99, 2, 3 }), contents(a));
    // Elements from index 1 on move up by three: the old index 1 is found at 4 and the old index 5
    // at 8.
    EXPECT_EQ(1, a.opengap(1, 3));
    EXPECT_EQ(9, a.count());
    EXPECT_EQ(0, a.data()[4]);
    EXPECT_EQ(3, a.data()[8]);

    // An empty gap is accepted at both ends, 0 and the count 9. A position past the count, a
    // negative position and a negative size are refused, and the count must stay as it was.
    struct { int at, n, result; } cases[] = {
        { 0, 0, 1 }, { 9, 0, 1 }, { 10, 1, 0 }, { -1, 1, 0 }, { 2, -1, 0 },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.result, a.opengap(c.at, c.n)) << c.at << ", " << c.n;
        EXPECT_EQ(9, a.count());
    }
    a.removeat(9);                          // outside: nothing
    a.removeat(-1);
    EXPECT_EQ(9, a.count());
}

TEST(varray, assign_moves_between_heap_and_buffer)
{
    int buf[8];
    darray<int> a(buf, 8);
    std::vector<int> many = upto(20);
    EXPECT_EQ(1, a.assign(many.data(), 20));
    EXPECT_TRUE(a.isonheap());
    // Assigning allocates exactly the number of elements given, with no reserve.
    EXPECT_EQ(20, a.capacity());
    EXPECT_EQ(many, contents(a));
    int few[] = { 7, 8, 9 };
    EXPECT_EQ(1, a.assign(few, 3));
    EXPECT_FALSE(a.isonheap());
    EXPECT_EQ(std::vector<int>({ 7, 8, 9 }), contents(a));
    // A negative count is refused before the three elements already there are touched.
    EXPECT_EQ(0, a.assign(few, -1));
    EXPECT_EQ(3, a.count());
}

TEST(varray, access_outside_the_capacity_is_reported_and_harmless)
{
    ts::clearchecklog();
    int buf[4 + 1];
    buf[4] = 0x5a5a5a5a;
    darray<int> a(buf, 4);
    a.append(1);
    a[3] = 5;                               // inside the capacity: allowed
    EXPECT_TRUE(ts::checklines().empty());
    // Both writes go to a scratch element and not to memory beside the buffer, as the guard value
    // below confirms.
    a[4] = 77;
    a[-1] = 77;
    EXPECT_EQ(nullptr, a.at(4));
    EXPECT_EQ(0x5a5a5a5a, buf[4]);
    EXPECT_EQ(0, a[4]);                     // the scratch element is cleared each time
    auto lines = ts::checklines();
    // Two writes, the call of at() and the last read make four reports.
    ASSERT_EQ(4u, lines.size());
    for (auto& l : lines)
        EXPECT_EQ("Check failed at line 59 in file VARRAY", l);
    ts::clearchecklog();
}

TEST(varray, detach_and_adopt_hand_over_the_heap_block)
{
    darray<int> a;
    for (int i = 0; i < 3; i++)
        a.append(i);
    // From here until adopt the block belongs to the caller, and the array is empty with no
    // capacity.
    int* block = (int*)a.detach();
    EXPECT_EQ(0, a.count());
    EXPECT_EQ(0, a.capacity());
    EXPECT_EQ(2, block[2]);
    // The array takes the block over again; the count passed becomes its capacity as well.
    a.adopt(block, 3);
    EXPECT_TRUE(a.isonheap());
    EXPECT_EQ(3, a.capacity());
    EXPECT_EQ(upto(3), contents(a));
}

// Elements are sizeof(T): pointers take 8 bytes on Win64.
TEST(darray, pointers_keep_all_eight_bytes)
{
    darray<void*> a;
    EXPECT_EQ(8, a.elementsize());
    std::vector<void*> want;
    for (int i = 0; i < 40; i++) {
        // These values need more than 32 bits, so copying half of a pointer would change them. The
        // vector gets the same insertions and removals and serves as the reference.
        void* p = (void*)(uintptr_t)(0x7ffe12345678ULL * (i + 1));
        a.insertat(i / 2, p);
        want.insert(want.begin() + i / 2, p);
    }
    for (int i = 0; i < 10; i++) {
        // The index advances while the array closes up, so this takes out every second element:
        // those first at 0, 2, 4 and so on up to 18.
        a.removeat(i);
        want.erase(want.begin() + i);
    }
    ASSERT_EQ((int)want.size(), a.count());
    for (int i = 0; i < a.count(); i++)
        EXPECT_EQ(want[i], a[i]) << i;
}

TEST(darray, twelve_byte_records_move_whole)
{
    struct rec {
        int32_t a, b, c;
    };
    static_assert(sizeof(rec) == 12, "");
    rec buf[2];
    // Room for two records, so the third insertion moves them to the heap.
    darray<rec> a(buf, 2);
    EXPECT_EQ(12, a.elementsize());
    // Inserting at the front shifts every record each time and leaves them in the order 6 down to
    // 0; index 3 then holds record 3.
    for (int i = 0; i < 7; i++)
        a.insertat(0, rec{ i, i * 100, -i });
    a.removeat(3);
    int expect[] = { 6, 5, 4, 2, 1, 0 };
    ASSERT_EQ(6, a.count());
    for (int i = 0; i < 6; i++) {
        int v = expect[i];
        EXPECT_EQ(v, a[i].a);
        EXPECT_EQ(v * 100, a[i].b);
        EXPECT_EQ(-v, a[i].c);
    }
}
