// The source writer: indentation, blocks, cases, bodies and arrays.
#include <gtest/gtest.h>

#include <string>

#include "fpath.h"
#include "gentest.h"
#include "srcwriter.h"
#include "testsupport.h"

namespace {

class writer : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w.open(conpath(path.c_str()))); }
    std::string written()
    {
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(gt::crlfonly(path));
        return gt::readtext(path);
    }
    ts::tempdir dir;
    std::string path = dir.file("out.cpp");
    srcwriter w;
};

TEST_F(writer, caseWithBraceKeepsTheLevel)
{
    w.openblock();
    w.caseint(7, 1);
    w.line("x();");
    w.endcase(1, 1);
    w.begincase("wlok", 0);
    w.linef("return %d;", 1);
    w.endcase(0, 0);
    w.defaultcase();
    w.endcase(1, 0);
    w.closeblock(1, 0);
    EXPECT_EQ(w.level, 0);
    EXPECT_EQ(written(),
              "{\n"
              "   case 7:\n"
              "   {\n"
              "      x();\n"
              "      break;\n"
              "   }\n"
              "   \n"          // an empty line carries its level's blanks
              "   case wlok:\n"
              "      return 1;\n"
              "   default:\n"
              "      break;\n"
              "};\n");
}

TEST_F(writer, ifElseAndSwitch)
{
    w.beginiff("a == %d", 3);
    w.line("b();");
    w.elseblock();
    w.line("c();");
    w.endif();
    w.beginswitchf("f(%s)", "x");
    w.endswitch();
    EXPECT_EQ(w.level, 0);
    EXPECT_EQ(written(),
              "if (a == 3)\n{\n   b();\n}\nelse\n{\n   c();\n}\n"
              "switch (f(x))\n{\n}\n");
}

TEST_F(writer, bodies)
{
    w.emptybody();
    w.returnint(4);
    w.returnstr("abc");
    w.bodyf("go(%d, \"%s\");", 1, "z");
    EXPECT_EQ(written(),
              "{\n\n}\n\n"
              "{\nreturn 4;\n}\n\n"
              "{\nreturn \"abc\";\n}\n\n"
              "{\ngo(1, \"z\");\n}\n\n");
}

TEST_F(writer, arrays)
{
    w.beginintarray("a");
    w.intitem(1);
    w.intitem(2);
    w.intitem(3);
    w.closeblock(1, 1);
    w.beginlongarray("b");
    w.longitem(-5);
    w.longitem(70000);
    w.closeblock(1, 0);
    EXPECT_EQ(written(),
              "static int a[] = \n{\n     1\n   , 2\n   , 3\n};\n\n"
              "static long b[] = \n{\n     -5L\n   , 70000L\n};\n");
}

// Lines are never cut to a buffer, however long, formatted or not.
TEST_F(writer, longLinesStayWhole)
{
    std::string big(3000, 'q');
    w.level = 1;
    w.line(big.c_str());
    w.linef("x%sy", big.c_str());
    EXPECT_EQ(written(), "   " + big + "\n   x" + big + "y\n");
}

// The text as the compiler reads it before anything else: trigraph "??/"
// as a backslash, and every backslash at a line's end (blanks may follow it)
// joining the next line to it.
std::string spliced(std::string s)
{
    for (size_t at; (at = s.find("?\?/")) != std::string::npos;)
        s.replace(at, 3, "\\");
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\\') {
            size_t j = i + 1;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r'))
                j++;
            if (j < s.size() && s[j] == '\n') {
                i = j;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A line of an event's code that ends in a line splice (a backslash, blanks
// after it, or the trigraph for it) joins only an empty line of the writer's
// to itself, never the "break;" or the braces that follow; any other last
// line is followed by them directly.
TEST_F(writer, spliceReachesNothingOfOurs)
{
    struct splicecase {
        const char* last;
        int splices;
    };
    const splicecase cases[] = {
        {"// copy to C:\\", 1},
        {"x = 1; \\  ", 1},
        {"// tab \\\t", 1},
        {"// trigraph ?\?/", 1},
        {"// two \\\\", 1},
        {"#define TWO(a) \\", 1},
        {"// C:\\dir\\file.txt", 0},
        {"// what?\?", 0},
        {"", 0},
    };
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        w.caseint(i, 1);
        w.line(cases[i].last);
        w.endcase(1, 1);
    }
    std::string text = written();
    std::string joined = spliced(text);
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        const splicecase& c = cases[i];
        SCOPED_TRACE(c.last);
        std::string own = "case " + std::to_string(i) + ":\n{\n   " + c.last + "\n";
        std::string next = "   break;\n}\n\n";
        // As written: the code's line, then an empty line only after a splice.
        EXPECT_NE(text.find(own + (c.splices ? "   \n" : "") + next), std::string::npos) << text;
        // As read: "break;" and the closing brace stay lines of their own.
        size_t at = joined.find("case " + std::to_string(i) + ":\n{\n");
        ASSERT_NE(at, std::string::npos) << joined;
        EXPECT_NE(joined.find("\n   break;\n}\n", at), std::string::npos) << joined;
        EXPECT_LT(joined.find("\n   break;\n}\n", at), joined.find("case " + std::to_string(i + 1) + ":", at));
    }
}

TEST(writerfile, unopenedWriterWritesNothing)
{
    ts::tempdir dir;
    srcwriter w;
    EXPECT_FALSE(w.open(conpath(dir.file("no\\such\\dir\\x.cpp").c_str())));
    EXPECT_FALSE(w.isopen());
    w.line("x");
    w.openblock();
    EXPECT_TRUE(w.close());
}

}
