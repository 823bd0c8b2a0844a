// The statement builders: texts with variable references as C statements.
#include <gtest/gtest.h>

#include <string>

#include "strassign.h"

namespace {

struct assigncase {
    const char* text;
    const char* statement;
};

const assigncase cases[] = {
    {"$name", "lstrcpynA(t, name, 256);"},
    {"$a1B2", "lstrcpynA(t, a1B2, 256);"},
    {"Hello $name!", "snprintf(t, 256, \"Hello %s!\", name);"},
    {"100%", "snprintf(t, 256, \"100%%\");"},
    {"$$5", "snprintf(t, 256, \"$5\");"},
    {"${name}", "snprintf(t, 256, \"%s\", name);"},
    {"${a}${b}c", "snprintf(t, 256, \"%s%sc\", a, b);"},
    {"$ alone", "snprintf(t, 256, \"$ alone\");"},
    {"end $", "snprintf(t, 256, \"end $\");"},
    {"$\"", "snprintf(t, 256, \"$\\\"\");"},
    {"$1", "snprintf(t, 256, \"$1\");"},
    {"a\tb\nc\rd", "snprintf(t, 256, \"a\\tb\\nc\\rd\");"},
    {"q\"uote\\", "snprintf(t, 256, \"q\\\"uote\\\\\");"},
    {"\x01" "7", "snprintf(t, 256, \"\\0017\");"},
    {"", "snprintf(t, 256, \"\");"},
    {"$name!", "snprintf(t, 256, \"%s!\", name);"},
    {"${a b}", "SYNTAX ERROR"},
    {"${open", "SYNTAX ERROR"},
    {"${}", "SYNTAX ERROR"},
    {"${a_b}", "SYNTAX ERROR"},
};

TEST(strassign, table)
{
    for (const assigncase& c : cases)
        EXPECT_STREQ(strassign("t", c.text), c.statement) << c.text;
}

// The buffers' limits: a name of 39 characters, a format of 511 and an
// argument list of 255 fit; one more is refused.
TEST(strassign, limits)
{
    std::string n39(39, 'n'), n40(40, 'n');
    EXPECT_EQ(std::string(strassign("t", ("$" + n39).c_str())), "lstrcpynA(t, " + n39 + ", 256);");
    EXPECT_STREQ(strassign("t", ("$" + n40).c_str()), "SYNTAX ERROR");
    EXPECT_STREQ(strassign("t", ("x$" + n40).c_str()), "SYNTAX ERROR");
    EXPECT_EQ(std::string(strassign("t", std::string(511, 'a').c_str())),
              "snprintf(t, 256, \"" + std::string(511, 'a') + "\");");
    EXPECT_STREQ(strassign("t", std::string(512, 'a').c_str()), "SYNTAX ERROR");
    EXPECT_STREQ(strassign("t", std::string(256, '%').c_str()), "SYNTAX ERROR");
    // Each reference of "$abc" adds the 5 characters ", abc" to the arguments.
    std::string fits, many;
    for (int i = 0; i < 51; i++)
        fits += "$abc";
    many = fits + "$abc";
    EXPECT_STRNE(strassign("t", fits.c_str()), "SYNTAX ERROR");
    EXPECT_STREQ(strassign("t", many.c_str()), "SYNTAX ERROR");
    EXPECT_STRNE(strassign("t", std::string(255, '%').c_str()), "SYNTAX ERROR");

    char format[fmtsize], args[fmtargsize];
    ASSERT_TRUE(fmtescape("a $x ${y} %", format, args));
    EXPECT_STREQ(format, "a %s %s %%");
    EXPECT_STREQ(args, ", x, y");
}

TEST(strassign, assignment)
{
    EXPECT_STREQ(assignstmt("x", "a + 1"), "x = a + 1;");
}

}
