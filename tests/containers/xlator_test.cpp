/*
 * Checks table lookups that translate one id into another, with one table for writing and one for
 * reading. Both tables end with a pair of -1, and an id not found gives -1 and a report.
 */
#include <gtest/gtest.h>
#include "xlator.h"
#include "testsupport.h"

namespace {
// A build style's compiler: stored codes and the codes read back.
const xlpair tofile[] = { { 0, 0 }, { 1, 2 }, { 2, 4 }, { -1, -1 } };
// Several codes may read back as one id: 3 and 4 both give 2.
const xlpair fromfile[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { -1, -1 } };
xlator writer(tofile);
xlator reader(fromfile);
}

TEST(xlator, maps_through_the_table)
{
    struct { const xlator* x; int id, to; } cases[] = {
        { &writer, 0, 0 }, { &writer, 1, 2 }, { &writer, 2, 4 },
        { &reader, 1, 1 }, { &reader, 2, 1 }, { &reader, 3, 2 }, { &reader, 4, 2 },
    };
    ts::clearchecklog();
    for (auto& c : cases)
        EXPECT_EQ(c.to, c.x->map(c.id)) << c.id;
    // Id 2, for example, is written as 4 and read back as 2.
    for (int id = 0; id < 3; id++)
        EXPECT_EQ(id, reader.map(writer.map(id)));
    EXPECT_TRUE(ts::checklines().empty());
}

TEST(xlator, unknown_id_is_reported_and_gives_minus_one)
{
    xlator none;
    // -1 is the id of the end marker, yet it must count as unknown too.
    int ids[] = { 3, -1, 100 };
    ts::clearchecklog();
    for (int id : ids)
        EXPECT_EQ(-1, writer.map(id)) << id;
    EXPECT_EQ(-1, none.map(0));
    auto lines = ts::checklines();
    ASSERT_EQ(4u, lines.size());
    for (auto& l : lines)
        EXPECT_EQ("Check failed at line 20 in file XLATOR", l);
    ts::clearchecklog();
}
