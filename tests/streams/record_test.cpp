// Records described by field tables: every field kind through one small
// record, its stored layout, and what a short input or output does to it.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

#include "dstring.h"
#include "filetime.h"
#include "fpath.h"
#include "memstrm.h"
#include "porttype.h"
#include "sllist.h"
#include "testsupport.h"

namespace {

// The nested record.
struct inner : strmsrcfix {
    // A record inside a record is stored in place, its fields in table order with no length or
    // marker around them.
    int a = 0;
    dstring b;
    strmsrc** fieldtable() override
    {
        // The field objects are static and so shared by every inner. Each call binds them to this
        // object's members, so a table serves the object that asked for it last.
        static strmsrci fa;
        static strmsrcx fb;
        // The closing 0 marks the end of the table.
        static strmsrc* table[] = { &fa, &fb, 0 };
        fa.bind(a);
        fb.bind(b);
        return table;
    }
};

// One member of every field kind.
struct record : strmsrcfix {
    int i = 0;
    unsigned u = 0;
    uint32_t d = 0;
    int32_t l = 0;
    uint16_t w = 0;
    dstring x;
    // Room for seven characters and the terminator.
    char s[8] = "";
    stcpath p;
    inner c;
    filetime t;
    // Must match the number of table entries without the closing 0, as the tests use it to walk
    // the table.
    enum { fields = 10 };
    strmsrc** fieldtable() override
    {
        static strmsrci fi;
        static strmsrcu fu;
        static strmsrcd fd;
        static strmsrcl fl;
        static strmsrcw fw;
        static strmsrcx fx;
        static strmsrcs fs;
        static strmsrcp fp;
        static strmsrcc fc;
        static strmsrct ft;
        // The order here is the order in the stored bytes. The tests also use positions in it: 6
        // is the char buffer, 7 the path and 8 the nested record, so a new field in front of them
        // shifts those numbers.
        static strmsrc* table[] = { &fi, &fu, &fd, &fl, &fw, &fx, &fs, &fp, &fc, &ft, 0 };
        fi.bind(i);
        fu.bind(u);
        fd.bind(d);
        fl.bind(l);
        fw.bind(w);
        fx.bind(x);
        fs.bind(s, sizeof s);
        fp.bind(p);
        fc.bind(c);
        ft.bind(t);
        return table;
    }
};

// The values survive both integer sizes: -1 is widened from ff ff by its sign, and 65535 is
// widened with zeros. The milliseconds stay 0, as they are not stored.
void fill(record& r)
{
    r.i = -1;
    r.u = 65535;
    r.d = 0x11223344;
    r.l = -2;
    r.w = 0xbeef;
    r.x.set("ab");
    strcpy(r.s, "cd");
    r.p.set("C:\\x");
    r.c.a = 7;
    r.c.b.set("z");
    r.t.wYear = 2024;
    r.t.wMonth = 5;
    r.t.wDay = 6;
    r.t.wHour = 7;
    r.t.wMinute = 8;
    r.t.wSecond = 9;
}

// A record whose every field differs from the one fill makes.
void sentinel(record& r)
{
    r.i = 111;
    r.u = 222;
    r.d = 333;
    r.l = 444;
    r.w = 555;
    r.x.set("old");
    strcpy(r.s, "old");
    r.p.set("old");
    r.c.a = 666;
    r.c.b.set("old");
    // The year alone is enough to make the stamp differ.
    r.t.wYear = 1999;
}

// The whole record as bytes, with either integer size. A failed write is reported here, and the
// bytes written so far are still returned.
std::vector<unsigned char> stored(strmsrc* r, int shortint)
{
    obsmem out;
    out.shortint = shortint;
    EXPECT_TRUE(r->write(&out));
    return out.bytes();
}

// The stored bytes of field k of r alone: how fields are compared.
std::vector<unsigned char> field(record& r, int k)
{
    // Asks for the table afresh, which binds the shared field objects to r, and writes at once
    // before another record can bind them again.
    obsmem out;
    EXPECT_TRUE(r.fieldtable()[k]->write(&out));
    return out.bytes();
}

// Indexed by shortint. The record takes 59 bytes with 4-byte integers and 41 with short ones: two
// saved on each of i, u and the nested a, and twelve on the stamp.
const char* const golden[2] = {
    // 4-byte integers
    "ff ff ff ff ff ff 00 00 44 33 22 11 fe ff ff ff ef be "
    "02 61 62 02 63 64 04 43 3a 5c 78 07 00 00 00 01 7a "
    "e8 07 00 00 05 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00",
    // short integers: only int, unsigned and the stamp's six shrink
    "ff ff ff ff 44 33 22 11 fe ff ff ff ef be "
    "02 61 62 02 63 64 04 43 3a 5c 78 07 00 01 7a "
    "e8 07 05 00 06 00 07 00 08 00 09 00",
};

}

TEST(record, every_field_kind_stores_and_reads_back)
{
    for (int shortint = 0; shortint < 2; shortint++) {
        SCOPED_TRACE(shortint);
        record r;
        fill(r);
        std::vector<unsigned char> bytes = stored(&r, shortint);
        EXPECT_EQ(golden[shortint], ts::hex(bytes));

        record back;
        // Every field starts out different, so a field the read skips cannot pass by already
        // holding the right value.
        sentinel(back);
        ibsmem in(bytes.data(), (int)bytes.size());
        in.shortint = shortint;
        ASSERT_TRUE(back.read(&in));
        EXPECT_EQ((int)bytes.size(), in.pos());
        EXPECT_EQ(-1, back.i);
        EXPECT_EQ(65535u, back.u);
        EXPECT_EQ(0x11223344u, back.d);
        EXPECT_EQ(-2, back.l);
        EXPECT_EQ(0xbeef, back.w);
        EXPECT_STREQ("ab", back.x.text());
        EXPECT_STREQ("cd", back.s);
        EXPECT_STREQ("C:\\x", back.p.get());
        EXPECT_EQ(7, back.c.a);
        EXPECT_STREQ("z", back.c.b.text());
        EXPECT_EQ(0, back.t.compare(r.t));
    }
}

TEST(record, every_truncated_prefix_fails_and_keeps_fields_before)
{
    record r;
    fill(r);
    std::vector<unsigned char> bytes = stored(&r, 0);
    // Where each field ends in the stored bytes.
    std::vector<size_t> end;
    size_t at = 0;
    // Adds up the field sizes: i ends at 4, u at 8, d at 12, l at 16, w at 18, x at 21, s at 24, p
    // at 29, c at 35 and t at 59.
    for (int k = 0; k < record::fields; k++)
        end.push_back(at += field(r, k).size());
    ASSERT_EQ(bytes.size(), at);

    for (size_t cut = 0; cut < bytes.size(); cut++) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        record back;
        sentinel(back);
        record old;
        sentinel(old);
        ibsmem in(bytes.data(), (int)cut);
        EXPECT_FALSE(back.read(&in));
        for (int k = 0; k < record::fields; k++) {
            // A field starts where the one before it ends. With a cut at 33, field 8 starts at 29
            // and has its integer but not its text, so it matches neither record and is not
            // compared.
            size_t start = k ? end[k - 1] : 0;
            if (end[k] <= cut) {
                EXPECT_EQ(field(r, k), field(back, k)) << "field " << k << " not read";
            } else if (start >= cut || k != 8) {
                // Untouched, and so is the field the input ended in (but the
                // nested record, whose own fields before stay read).
                EXPECT_EQ(field(old, k), field(back, k)) << "field " << k << " changed";
            }
        }
    }
}

TEST(record, short_output_fails_the_record)
{
    record r;
    fill(r);
    size_t full = stored(&r, 0).size();
    // Each limit below the full size must fail, wherever in a field the room runs out; the exact
    // size must work.
    for (size_t limit = 0; limit < full; limit++) {
        obsmem out((int)limit);
        EXPECT_FALSE(r.write(&out)) << "limit " << limit;
    }
    obsmem out((int)full);
    EXPECT_TRUE(r.write(&out));
}

TEST(record, text_that_does_not_fit_its_member_fails_the_field)
{
    // A stored text of 8 bytes is one too many for char s[8]; one of 300
    // is too long for a path; a borrowed buffer refuses what exceeds it.
    std::string eight(8, 'q'), three(300, 'p');
    struct { const char* name; int which; std::string text; } cases[] = {
        { "char buffer", 6, eight },
        { "path", 7, three },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        record r;
        fill(r);
        obsmem out;
        // This table is bound to r and is used up before back and old ask for theirs, which would
        // bind the same field objects to them.
        strmsrc** t = r.fieldtable();
        for (int k = 0; k < c.which; k++)
            ASSERT_TRUE(t[k]->write(&out));
        // Takes the place of the field under test, so the input is well formed up to a text its
        // member cannot hold.
        ASSERT_TRUE(out.writestr(c.text.c_str()));

        record back, old;
        sentinel(back);
        sentinel(old);
        ibsmem in(out.data(), out.size());
        EXPECT_FALSE(back.read(&in));
        for (int k = 0; k < record::fields; k++) {
            if (k < c.which)
                EXPECT_EQ(field(r, k), field(back, k)) << "field " << k << " not read";
            else
                EXPECT_EQ(field(old, k), field(back, k)) << "field " << k << " changed";
        }
    }

    char small[4] = "abc";
    borpath bp(small, sizeof small);
    // A field object also works alone, without a record or table, once it is bound.
    strmsrcp f;
    f.bind(bp);
    const unsigned char four[] = { 4, 'w', 'x', 'y', 'z' };
    ibsmem in(four, sizeof four);
    EXPECT_FALSE(f.read(&in));
    EXPECT_STREQ("abc", small);
}

TEST(record, char_buffer_without_terminator_is_not_written)
{
    char raw[4] = { 'a', 'b', 'c', 'd' };
    strmsrcs f;
    // The size given here is the only bound on the search for a terminator, as the four characters
    // have none. Nothing is written, not even a length.
    f.bind(raw, sizeof raw);
    obsmem out;
    EXPECT_FALSE(f.write(&out));
    EXPECT_EQ(0, out.size());
}

namespace {

struct item {
    slnode link;
    int v = 0;
};

struct itemsaver : lsaver<item> {
    using lsaver<item>::lsaver;
    // Writes the value alone; the count in front comes from the list's own save.
    int save(obstrm* s, item* it) override { return s->writeint(it->v); }
};

struct itemloader : lloader<item> {
    // Builds one item from the stream. If the input ends first, the new item is deleted here and 0
    // returned, so nothing leaks; otherwise the caller gets the item.
    item* make(ibstrm* s) override
    {
        item* it = new item;
        if (!s->readint(&it->v)) {
            delete it;
            return 0;
        }
        return it;
    }
};

}

TEST(record, list_count_stays_four_bytes_with_short_integers)
{
    sl<item> list;
    for (int v : { 1, -1 }) {
        item* it = new item;
        it->v = v;
        list.append(it);
    }
    obsmem out;
    out.shortint = 1;
    itemsaver saver(&out);
    ASSERT_TRUE(list.save(&saver));
    // The count 2 takes four bytes despite the flag, then 1 and -1 take two each.
    EXPECT_EQ("02 00 00 00 01 00 ff ff", ts::hex(out.bytes()));

    sl<item> back;
    ibsmem in(out.data(), out.size());
    // Without the flag the reader would take 01 00 ff ff as a single integer and find nothing for
    // the second item.
    in.shortint = 1;
    itemloader loader;
    ASSERT_TRUE(back.load(&in, &loader));
    ASSERT_EQ(2, back.count());
    // Positions count from 0, so this is the second item, and its ff ff is widened back to -1.
    EXPECT_EQ(-1, back.nodeat(1)->v);
}
