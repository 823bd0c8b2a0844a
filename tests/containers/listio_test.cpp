/*
 * Saves a linked list to memory and loads it back, comparing exact bytes, contents and results on
 * bad input. recsaver and recloader handle one item each, while the list writes and reads the
 * count and drives them. saved() produces the bytes that most tests then feed to an input stream,
 * whole or cut short. The live counter in rec shows whether replaced items were deleted.
 */
#include <gtest/gtest.h>
#include "sllist.h"
#include "dstring.h"
#include "memstrm.h"
#include "testsupport.h"

#include <string>
#include <vector>

namespace {

// Every construction and destruction goes through live, so comparing it before and after a load
// reveals a leaked item.
struct rec {
    rec() { live++; }
    ~rec() { live--; }
    int value = 0;
    dstring name;
    slnode link;
    static int live;
};
int rec::live = 0;

typedef sl<rec> recs;

struct recsaver : lsaver<rec> {
    explicit recsaver(obstrm* s) : lsaver<rec>(s) {}
    rec* refuse = nullptr;  // the item whose save answers 0
    int save(obstrm* s, rec* r) override
    {
        // The refusal is tested first, so a refused item writes no bytes at all. The chain also
        // stops at the first write that fails.
        return r != refuse && s->writeint(r->value) && s->writedstr(r->name);
    }
};

struct recloader : lloader<rec> {
    rec* make(ibstrm* s) override
    {
        rec* r = new rec;
        if (s->readint(&r->value) && s->readdstr(&r->name))
            return r;
        // A half-read record has not reached the list yet, so it must be deleted here or it would
        // leak.
        delete r;
        return nullptr;
    }
};

void fill(recs& l)
{
    const char* names[] = { "one", "", "three" };
    // -1 shows the sign surviving in two bytes as well as four; 300 needs more than one byte and
    // so shows the byte order, 2c 01.
    int values[] = { 1, -1, 300 };
    for (int i = 0; i < 3; i++) {
        rec* r = new rec;
        r->value = values[i];
        r->name.set(names[i]);
        l.append(r);
    }
}

std::string show(const recs& l)
{
    std::string s;
    for (rec* r = l.first(); r; r = recs::next(r))
        s += std::to_string(r->value) + ":" + r->name.text() + ";";
    return s;
}

std::vector<unsigned char> saved(recs& l, int shortint)
{
    obsmem out;
    out.open();
    out.shortint = shortint;
    recsaver sv(&out);
    EXPECT_EQ(1, l.save(&sv));
    return out.bytes();
}

}

TEST(listio, count_is_four_bytes_then_each_item)
{
    // After the four-byte count, the first item is 01 00 00 00 for the value, 03 for the length,
    // then the letters of "one". Short integers shrink the value to 01 00 but leave the count at
    // four bytes.
    struct { int shortint; const char* bytes; } cases[] = {
        { 0, "03 00 00 00 01 00 00 00 03 6f 6e 65 ff ff ff ff 00 2c 01 00 00 05 74 68 72 65 65" },
        { 1, "03 00 00 00 01 00 03 6f 6e 65 ff ff 00 2c 01 05 74 68 72 65 65" },
    };
    for (auto& c : cases) {
        recs l;
        fill(l);
        std::vector<unsigned char> b = saved(l, c.shortint);
        EXPECT_EQ(c.bytes, ts::hex(b)) << "short integers " << c.shortint;

        ibsmem in(b.data(), (int)b.size());
        in.open();
        // The bytes do not record which integer size was used, so the reader must be given the
        // writer's setting.
        in.shortint = c.shortint;
        recs back;
        recloader ld;
        EXPECT_EQ(1, back.load(&in, &ld));
        EXPECT_EQ(show(l), show(back));
    }
}

TEST(listio, empty_list_is_only_its_count_and_load_replaces_the_items)
{
    recs empty;
    std::vector<unsigned char> b = saved(empty, 1);
    EXPECT_EQ("00 00 00 00", ts::hex(b));

    int before = rec::live;
    recs l;
    fill(l);
    ibsmem in(b.data(), (int)b.size());
    in.open();
    recloader ld;
    EXPECT_EQ(1, l.load(&in, &ld));
    EXPECT_EQ(0, l.count());
    EXPECT_EQ(before, rec::live);           // the old items were deleted
}

TEST(listio, save_fails_at_the_first_refusal)
{
    recs l;
    fill(l);
    obsmem out;
    out.open();
    recsaver sv(&out);
    sv.refuse = l.nodeat(1);                // the second item
    EXPECT_EQ(0, l.save(&sv));
    // Four bytes of count, four of value, one of length and three letters make 12; the refused
    // item adds nothing.
    EXPECT_EQ(12, out.size());              // the count and the first item only

    obsmem full(2);                         // not even the count fits
    full.open();
    recsaver sv2(&full);
    EXPECT_EQ(0, l.save(&sv2));
}

TEST(listio, truncated_input_fails_keeping_the_items_read)
{
    recs l;
    fill(l);
    std::vector<unsigned char> b = saved(l, 0);
    // The ends of the records: after the count, then after each item.
    size_t ends[] = { 4, 12, 17, 27 };
    recloader ld;
    // The loop stops one byte short of the full 27, so every length tried is a truncated one.
    for (size_t n = 0; n < b.size(); n++) {
        ibsmem in(b.data(), (int)n);
        in.open();
        recs back;
        EXPECT_EQ(0, back.load(&in, &ld)) << n << " bytes";
        // With 16 bytes, for example, the first item ended at 12 but the second needs 17, so one
        // item must be kept.
        int complete = 0;
        for (int k = 1; k < 4; k++)
            if (n >= ends[k])
                complete = k;
        EXPECT_EQ(complete, back.count()) << n << " bytes";
    }
}

TEST(listio, impossible_counts_fail)
{
    // One whole item, value 1 with an empty name, follows each count. A loader that trusted the
    // data after reading one item would therefore wrongly succeed. The counts are stored low byte
    // first: 00 00 00 80 is one above INT_MAX.
    struct { const char* what; std::vector<unsigned char> bytes; } cases[] = {
        { "negative", { 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0 } },
        { "over INT_MAX", { 0x00, 0x00, 0x00, 0x80, 1, 0, 0, 0, 0 } },
        { "more than the input holds", { 0xff, 0xff, 0xff, 0x7f, 1, 0, 0, 0, 0 } },
    };
    recloader ld;
    for (auto& c : cases) {
        ibsmem in(c.bytes.data(), (int)c.bytes.size());
        in.open();
        recs back;
        EXPECT_EQ(0, back.load(&in, &ld)) << c.what;
    }
}
