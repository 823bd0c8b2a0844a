/*
 * Feeds integers, texts and paths to collectors and checks the first value, the count of additions
 * and the flag for a later value that differed. Letter case matters for texts but not for paths.
 */
#include <gtest/gtest.h>
#include "collect.h"
#include "fpath.h"

#include <string>
#include <vector>

TEST(collect, int_remembers_the_first_and_flags_a_difference)
{
    collecti c;
    EXPECT_EQ(0, c.count());
    EXPECT_FALSE(c.differs());
    c.add(4);
    c.add(4);
    EXPECT_EQ(4, c.value());
    EXPECT_FALSE(c.differs());
    c.add(5);
    // Coming back to the first value does not clear the flag: after 4, 4, 5, 4 the value is 4, the
    // count 4 and differs() still true.
    c.add(4);
    EXPECT_EQ(4, c.value());
    EXPECT_EQ(4, c.count());
    EXPECT_TRUE(c.differs());
}

TEST(collect, texts_compare_by_their_kind)
{
    struct { std::vector<std::string> values; int textdiffers, pathdiffers; } cases[] = {
        { { "C:\\App" }, 0, 0 },
        { { "C:\\App", "C:\\App" }, 0, 0 },
        { { "C:\\App", "c:\\app" }, 1, 0 },      // a path ignores case
        { { "C:\\App", "C:\\App2" }, 1, 1 },
        { { "", "" }, 0, 0 },
    };
    for (auto& c : cases) {
        // New collectors for each case, because the first value and the flag would otherwise carry
        // over.
        collectx x;
        collects s;
        collectp p;
        for (auto& v : c.values) {
            EXPECT_EQ(1, x.add(dstring(v.c_str())));
            EXPECT_EQ(1, s.add(v.c_str()));
            EXPECT_EQ(1, p.add(conpath(v.c_str())));
        }
        std::string what = c.values.size() > 1 ? c.values[1] : c.values[0];
        EXPECT_EQ(c.textdiffers, x.differs()) << what;
        EXPECT_EQ(c.textdiffers, s.differs()) << what;
        EXPECT_EQ(c.pathdiffers, p.differs()) << what;
        EXPECT_EQ(c.values[0], p.value());
        EXPECT_EQ((int)c.values.size(), p.count());
    }
}
