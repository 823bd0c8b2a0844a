#include <gtest/gtest.h>
#include <windows.h>
#include "check.h"
#include "testsupport.h"

// The check report of a test program never blocks: it lands in the log.
TEST(checkreport, lands_in_log_file)
{
    ts::clearchecklog();
    check("SLLIST", 149, 1);
    EXPECT_TRUE(ts::checklines().empty());
    check("SLLIST", 149, 0);
    auto lines = ts::checklines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Check failed at line 149 in file SLLIST", lines[0]);
}

TEST(harness, runs_as_win64)
{
    EXPECT_EQ(8u, sizeof(void*));
    EXPECT_EQ(4u, sizeof(long));
}
