// The generated source of the test projects against golden texts, and how
// the generation stops on bad variable names and unwritable files.
#include <gtest/gtest.h>

#include <string>

#include "evkind.h"
#include "evprmstr.h"
#include "evprmyn.h"
#include "evuser.h"
#include "evwelcome.h"
#include "gensrc.h"
#include "gentest.h"
#include "scenes.h"
#include "testsupport.h"
#include "zqdoc.h"

namespace {

std::string golden(const char* scene)
{
    return gt::readtext(gt::winpath(std::string(GEN_GOLDEN) + "/" + scene + ".cpp"));
}

class source : public testing::Test {
protected:
    void SetUp() override { gt::record(); }
    // The scene's source as the generator writes it.
    std::string generate(const char* scene)
    {
        EXPECT_TRUE(makescene(scene, dir.file("p.inf")));
        EXPECT_TRUE(writesource(conpath(out.c_str())));
        EXPECT_TRUE(gt::crlfonly(out));
        return gt::readtext(out);
    }
    template<class T>
    T* add(int type)
    {
        event* e = getevkind(type)->create();
        thedoc.events.append(e);
        return static_cast<T*>(e);
    }
    ts::tempdir dir;
    std::string out = dir.file("zqtcom.cpp");
};

TEST_F(source, goldenTexts)
{
    for (const char* scene : {"empty", "full", "tricky", "ints"}) {
        std::string want = golden(scene);
        ASSERT_FALSE(want.empty()) << scene;
        EXPECT_EQ(generate(scene), want) << scene;
    }
    EXPECT_TRUE(gt::errors().empty());
    EXPECT_FALSE(ts::fileexists(dir.file("zqtcom.tmp")));
}

// The user code's lines as they are: an empty text is one empty line, a text
// ending in CR LF ends with an empty line, and each case gets its "break;".
TEST_F(source, userCodeLines)
{
    ASSERT_TRUE(makescene("empty", dir.file("p.inf")));
    add<evuser>(9);
    add<evuser>(9)->code().set("a();\r\nb();\r\n");
    ASSERT_TRUE(writesource(conpath(out.c_str())));
    std::string s = gt::readtext(out);
    EXPECT_NE(s.find("      case 0:\n      {\n         \n         break;\n      }\n"), std::string::npos) << s;
    EXPECT_NE(s.find("      case 1:\n      {\n         a();\n         b();\n         \n         break;\n      }\n"),
              std::string::npos) << s;
}

// A name the generated code cannot hold stops the generation before the
// file is touched; a clash of kinds is only reported.
TEST_F(source, variableNames)
{
    ASSERT_TRUE(makescene("empty", dir.file("p.inf")));
    add<evprmyn>(28)->var.set("both");
    add<evprmstr>(12)->var.set("both");
    ASSERT_TRUE(writesource(conpath(out.c_str())));
    ASSERT_EQ(gt::errors().size(), 1u);
    EXPECT_EQ(gt::errors()[0], "both is defined as both int and string var");
    std::string s = gt::readtext(out);
    EXPECT_NE(s.find("   noivs = 1,\n   notvs = 0\n"), std::string::npos);
    EXPECT_NE(s.find("#define both\t(ivmem[0])\n"), std::string::npos);

    for (const char* bad : {"tvars", "two words", "9lives"}) {
        gt::clear();
        ASSERT_TRUE(ts::writefile(out, "old"));
        thedoc.events.clear();
        add<evprmstr>(12)->var.set(bad);
        EXPECT_FALSE(writesource(conpath(out.c_str()))) << bad;
        EXPECT_EQ(gt::errors().size(), 1u) << bad;
        EXPECT_EQ(gt::readtext(out), "old");
    }
}

// Every reference of a text the generated code takes in must name a
// variable the project declares: names of the generated code, the runtime or
// the system headers, and names that differ from a variable's in case, stop
// the generation with a message naming the text and the name, and the old
// source stays. A "$$" is no reference.
TEST_F(source, unknownReferencesStopTheSource)
{
    struct refcase {
        const char* text;
        const char* name;       // the first name that is no variable; 0 for none
    };
    const refcase cases[] = {
        {"$PARAMi", "PARAMi"},
        {"Hi ${TRUE}!", "TRUE"},
        {"$makeic", "makeic"},
        {"errno: $errno", "errno"},
        {"$name and $Name", "Name"},
        {"$count $nosuch ${PARAMr}", "nosuch"},
        {"$name ${count} $$PARAMi $ 1 $$", 0},
    };
    for (const refcase& c : cases) {
        SCOPED_TRACE(c.text);
        gt::clear();
        ASSERT_TRUE(makescene("empty", dir.file("p.inf")));
        add<evprmstr>(12)->var.set("name");
        add<evprmyn>(28)->var.set("count");
        add<evwelcome>(0)->text.set("$name");
        add<evwelcome>(0)->text.set(c.text);
        ASSERT_TRUE(ts::writefile(out, "old"));
        if (!c.name) {
            EXPECT_TRUE(writesource(conpath(out.c_str())));
            EXPECT_TRUE(gt::errors().empty());
            EXPECT_EQ(gt::readtext(out).find("SYNTAX ERROR"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(writesource(conpath(out.c_str())));
        ASSERT_EQ(gt::errors().size(), 1u);
        EXPECT_EQ(gt::errors()[0], std::string("The text \"") + c.text + "\" names $" + c.name
                                       + ", which is not an installer variable");
        EXPECT_EQ(gt::readtext(out), "old");
        EXPECT_FALSE(ts::fileexists(dir.file("zqtcom.tmp")));
    }
}

// A source that cannot be written says so and keeps the old source.
TEST_F(source, unwritableKeepsTheOldSource)
{
    ASSERT_TRUE(makescene("full", dir.file("p.inf")));
    ASSERT_TRUE(ts::writefile(out, "old"));
    ASSERT_TRUE(CreateDirectoryA(dir.file("zqtcom.tmp").c_str(), 0));
    EXPECT_FALSE(writesource(conpath(out.c_str())));
    ASSERT_EQ(gt::errors().size(), 1u);
    EXPECT_EQ(gt::errors()[0], "Unable to open " + dir.file("zqtcom.tmp"));
    EXPECT_EQ(gt::readtext(out), "old");
    gt::clear();
    EXPECT_FALSE(writesource(conpath(dir.file("no\\such\\zqtcom.cpp").c_str())));
    EXPECT_EQ(gt::errors().size(), 1u);
}

}
