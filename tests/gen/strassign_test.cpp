// The statement builders: texts with variable references as C statements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "strassign.h"
#include "varlist.h"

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
    // A question mark is written as its escape, so that no two of them can
    // begin a trigraph for a compiler that reads trigraphs.
    {"?", "snprintf(t, 256, \"\\?\");"},
    {"what?\?!", "snprintf(t, 256, \"what\\?\\?!\");"},
    {"ok ?\?/\"); ExitProcess(7); //", "snprintf(t, 256, \"ok \\?\\?/\\\"); ExitProcess(7); //\");"},
    {"$?\?=${x}?", "snprintf(t, 256, \"$\\?\\?=%s\\?\", x);"},
};

TEST(strassign, table)
{
    for (const assigncase& c : cases)
        EXPECT_STREQ(strassign("t", c.text), c.statement) << c.text;
}

// No text gives a statement that holds "??", whatever follows the two: the
// nine trigraphs, a third "?" and the text's end.
TEST(strassign, noTrigraphs)
{
    for (const char* tail : {"=", "/", "'", "(", ")", "!", "<", ">", "-", "?", ""}) {
        for (const char* head : {"", "a", "?", "$", "$$", "%", "\\"}) {
            std::string text = std::string(head) + "?\?" + tail;
            std::string stmt = strassign("t", text.c_str());
            EXPECT_EQ(stmt.find("?\?"), std::string::npos) << text << " gives " << stmt;
            EXPECT_NE(stmt, "SYNTAX ERROR") << text;
        }
    }
}

// The generator's variables: count, neg and n39 (39 characters) integers,
// name a text. An integer is printed with "%d", a text with "%s" (exactly as
// without the list); a name the list does not hold is refused.
const std::string n39(39, 'n');

struct kindedvars {
    kindedvars()
    {
        v.declareint("count");
        v.declaretext("name");
        v.declareint("neg");
        v.declareint(n39.c_str());
    }
    varlist v;
};

const assigncase intcases[] = {
    {"$count", "snprintf(t, 256, \"%d\", count);"},
    {"${count}", "snprintf(t, 256, \"%d\", count);"},
    {"Copied $count files", "snprintf(t, 256, \"Copied %d files\", count);"},
    {"${count}%", "snprintf(t, 256, \"%d%%\", count);"},
    {"$count$neg", "snprintf(t, 256, \"%d%d\", count, neg);"},
    {"$name: $count, ${neg}$$", "snprintf(t, 256, \"%s: %d, %d$\", name, count, neg);"},
    {"$$count", "snprintf(t, 256, \"$count\");"},
    {"${count b}", "SYNTAX ERROR"},
    // A name the list does not hold is no variable of the installer: the
    // statement is refused instead of being left for the compiler.
    {"$count2", "SYNTAX ERROR"},
    {"$Count", "SYNTAX ERROR"},
    {"$count2 and $Count", "SYNTAX ERROR"},
    {"$name and ${PARAMi}", "SYNTAX ERROR"},
    {"$$TRUE $errno", "SYNTAX ERROR"},
};

TEST(strassign, integerVariables)
{
    kindedvars k;
    for (const assigncase& c : intcases)
        EXPECT_STREQ(strassign("t", c.text, &k.v), c.statement) << c.text;
    // Texts that name no other variable are built as without the list; the
    // others name variables the list does not hold.
    for (const assigncase& c : cases) {
        int others = 0;
        for (const char* u : {"$a1B2", "${a}${b}c", "$?\?=${x}?"})
            others |= !strcmp(c.text, u);
        EXPECT_STREQ(strassign("t", c.text, &k.v), others ? "SYNTAX ERROR" : c.statement) << c.text;
    }
    EXPECT_EQ(std::string(strassign("t", ("$" + n39).c_str(), &k.v)), "snprintf(t, 256, \"%d\", " + n39 + ");");
    EXPECT_EQ(std::string(strassign("t", ("${" + n39 + "}!").c_str(), &k.v)),
              "snprintf(t, 256, \"%d!\", " + n39 + ");");
    EXPECT_STREQ(strassign("t", ("$" + n39 + "n").c_str(), &k.v), "SYNTAX ERROR");

    char format[fmtsize], args[fmtargsize];
    ASSERT_TRUE(fmtescape("a $count ${name} $neg %", format, args, &k.v));
    EXPECT_STREQ(format, "a %d %s %d %%");
    EXPECT_STREQ(args, ", count, name, neg");
}

// The buffers' limits: a name of 39 characters, a format of 511 and an
// argument list of 255 fit; one more is refused.
TEST(strassign, limits)
{
    std::string n40(40, 'n');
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
