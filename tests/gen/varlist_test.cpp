// The variable list: order, kinds, clashes and the names it refuses.
#include <gtest/gtest.h>

#include <string>

#include "gentest.h"
#include "varlist.h"

namespace {

// The empty name is skipped without counting as refused, and repeating "b" with the same kind is
// silent. Declaring "a" as text is reported, but it stays an integer. "B" is a third variable
// because case matters.
TEST(varlist, orderKindsAndClashes)
{
    gt::record();
    varlist v;
    v.declaretext("b");
    v.declareint("a");
    v.declaretext("");
    v.declaretext("b");
    v.declaretext("a");
    v.declareint("B");
    ASSERT_EQ(v.count(), 3);
    EXPECT_STREQ(v.at(0).name, "b");
    EXPECT_EQ(v.at(0).isint, 0);
    EXPECT_STREQ(v.at(1).name, "a");
    EXPECT_EQ(v.at(1).isint, 1);
    EXPECT_STREQ(v.at(2).name, "B");
    EXPECT_EQ(v.countof(1), 2);
    EXPECT_EQ(v.countof(0), 1);
    EXPECT_EQ(v.refused, 0);
    ASSERT_EQ(gt::errors().size(), 1u);
    EXPECT_EQ(gt::errors()[0], "a is defined as both int and string var");
}

TEST(varlist, refusedNames)
{
    // 79 characters is the longest name accepted.
    const std::string n79(79, 'v'), n80(80, 'v');
    // Variables become macros in the generated source, so its own words are refused too: a macro
    // named msg would also rewrite LOCALws.msg.
    const char* bad[] = {"1abc", "a-b", "a b", "$x", "\xe9t\xe9", n80.c_str(), "ivmem", "tvmem",
                         "noivs", "notvs", "tvars", "ivars", "zqtcom", "return", "int", "PARAMi",
                         "msg"};
    for (const char* name : bad) {
        gt::record();
        varlist v;
        v.declaretext(name);
        EXPECT_EQ(v.count(), 0) << name;
        EXPECT_EQ(v.refused, 1) << name;
        ASSERT_EQ(gt::errors().size(), 1u) << name;
        EXPECT_EQ(gt::errors()[0].rfind(name, 0), 0u) << gt::errors()[0];
    }
    gt::record();
    varlist v;
    v.declareint(n79.c_str());
    v.declareint("_x9");
    // Reserved names are compared with case, so "Ivmem" passes although "ivmem" is refused.
    v.declareint("Ivmem");
    EXPECT_EQ(v.count(), 3);
    EXPECT_TRUE(gt::errors().empty());
}

}
