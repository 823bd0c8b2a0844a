// The in-memory streams behave like the file streams they stand in for.
#include <gtest/gtest.h>
#include <stdio.h>

#include "memstrm.h"
#include "testsupport.h"

TEST(memstrm, input_ends_seeks_and_closes_like_a_file)
{
    const unsigned char data[] = { 1, 2, 3, 4, 5 };
    ibsmem in(data, sizeof data);
    EXPECT_TRUE(in.valid());
    EXPECT_EQ(5, in.length());
    unsigned char buf[8];
    EXPECT_EQ(5, in.read(buf, 5));
    EXPECT_FALSE(in.eof()) << "the end is known only once a read runs into it";
    EXPECT_EQ(-1, in.getc());
    EXPECT_TRUE(in.eof());

    // The rows run in order from position 5, where the reads above ended, and a SEEK_CUR row
    // builds on the one before it: 2, then 2 + 1 = 3. A refused seek leaves the position alone: -6
    // from 5 would be -1, so it stays 5. 1LL << 32 cut to 32 bits would be 0, a valid offset.
    struct { int64_t offset; int origin; int ok; int pos; } seeks[] = {
        { 2, SEEK_SET, 1, 2 }, { 1, SEEK_CUR, 1, 3 }, { -1, SEEK_END, 1, 4 },
        { 0, SEEK_END, 1, 5 }, { 1, SEEK_END, 0, 5 }, { -6, SEEK_CUR, 0, 5 },
        // Offsets of 64 bits go nowhere outside the block.
        { INT64_MAX, SEEK_SET, 0, 5 }, { INT64_MIN, SEEK_END, 0, 5 }, { 1LL << 32, SEEK_SET, 0, 5 },
    };
    for (auto& s : seeks) {
        EXPECT_EQ(s.ok, in.seek(s.offset, s.origin)) << s.offset << "/" << s.origin;
        EXPECT_EQ(s.pos, in.pos()) << s.offset << "/" << s.origin;
    }
    EXPECT_FALSE(in.eof()) << "a seek clears the end";
    in.seek(3, SEEK_SET);
    // Two bytes are left from position 3, so a read of 8 comes back short and marks the end.
    EXPECT_EQ(2, in.read(buf, 8));
    EXPECT_EQ(4, buf[0]);
    EXPECT_TRUE(in.eof());

    EXPECT_TRUE(in.open());
    EXPECT_EQ(1, in.getc());
    EXPECT_TRUE(in.close());
    EXPECT_FALSE(in.valid());
    EXPECT_EQ(-1, in.getc());
}

TEST(memstrm, output_limit_takes_what_fits)
{
    obsmem out(3);
    EXPECT_EQ(2, out.write("ab", 2));
    // One byte of room is left: write takes the c and returns 1.
    EXPECT_EQ(1, out.write("cd", 2));
    EXPECT_FALSE(out.putc('e'));
    EXPECT_FALSE(out.writeraw("f", 1));
    EXPECT_EQ("61 62 63", ts::hex(out.bytes()));
    // Opening again empties the block, so the refusal after close is not the limit's doing.
    EXPECT_TRUE(out.open());
    EXPECT_EQ(0, out.size());
    EXPECT_TRUE(out.close());
    EXPECT_FALSE(out.putc('x'));
}
