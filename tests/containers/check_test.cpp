/*
 * Calls check() and reads the log back through the test helpers: a nonzero condition writes
 * nothing, a zero one writes a line with the given number and name.
 */
#include <gtest/gtest.h>
#include "check.h"
#include "testsupport.h"

#include <string>

// Every report becomes one line of the log; a holding condition writes none.
TEST(checkreport, appends_one_line_per_failed_check)
{
    ts::clearchecklog();
    check("VARRAY", 59, 1);
    check("XLATOR", 20, 7);
    EXPECT_TRUE(ts::checklines().empty());
    check("VARRAY", 59, 0);
    check("XLATOR", 20, 0);
    auto lines = ts::checklines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Check failed at line 59 in file VARRAY", lines[0]);
    EXPECT_EQ("Check failed at line 20 in file XLATOR", lines[1]);
    ts::clearchecklog();
}

TEST(checkreport, long_report_is_cut_at_512_bytes)
{
    ts::clearchecklog();
    // Longer than the limit by itself, so the cut falls inside the name and the start of the
    // report survives.
    std::string name(2000, 'M');
    check(name.c_str(), 1, 0);
    auto lines = ts::checklines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(511u, lines[0].size());
    EXPECT_EQ(0u, lines[0].find("Check failed at line 1 in file MMM"));
    ts::clearchecklog();
}

TEST(checkreport, unopenable_log_reports_nothing)
{
    ts::tempdir dir;
    std::string bad = dir.file("missing\\check.log");
    setchecklog(bad.c_str());
    check("SLLIST", 40, 0);                 // must neither block nor fail
    // Restored before the expectations, so that later tests log to the usual place again.
    setchecklog(ts::checklogpath());
    EXPECT_FALSE(ts::fileexists(bad));
    EXPECT_EQ(ts::checklogpath(), std::string(checklog()));
}
