// Settings-file accessors on real files through Wine's profile API.
#include <gtest/gtest.h>
#include <string>
#include "inifile.h"
#include "testsupport.h"

namespace {

class ini : public ::testing::Test {
protected:
    ts::tempdir tmp;
    stcpath file;
    // Sets the path only. The file does not exist until put or the first write creates it.
    void SetUp() override { file.set(tmp.file("s.ini").c_str()); }
    void put(const std::string& text) { ASSERT_TRUE(ts::writefile(file.get(), text)); }
};

}

TEST_F(ini, writes_read_back)
{
    EXPECT_TRUE(iniwritestr(file, "general", "dirinc", "c:\\inc"));
    EXPECT_TRUE(iniwriteint(file, "history", "state", -2));
    EXPECT_TRUE(iniwritelong(file, "history", "big", 2000000000L));
    EXPECT_TRUE(iniwritef(file, "general", "fmt", "%s-%d", "a", 7));
    // The forms ending in n take a number as the key: 10 is stored as the key "10", which the raw
    // text shows below as 10=42.
    EXPECT_TRUE(iniwritestrn(file, "compiler-path", 3, "cc.exe"));
    EXPECT_TRUE(iniwriteintn(file, "n", 10, 42));
    EXPECT_TRUE(iniwritelongn(file, "n", 11, -7L));
    EXPECT_TRUE(iniwritefn(file, "n", 12, "<%x>", 255));

    char buf[inivaluesize];
    // The answer is the length of the text read, 6 for c:\inc.
    EXPECT_EQ(6, inireadstr(file, "general", "dirinc", buf, "none"));
    EXPECT_STREQ("c:\\inc", buf);
    inireadstr(file, "general", "missing", buf, "none");
    EXPECT_STREQ("none", buf);
    EXPECT_EQ(-2, inireadint(file, "history", "state", 0));
    EXPECT_EQ(2000000000L, inireadlong(file, "history", "big", 0));
    EXPECT_STREQ("a-7", inireadstatic(file, "general", "fmt"));
    inireadstrn(file, "compiler-path", 3, buf, "");
    EXPECT_STREQ("cc.exe", buf);
    EXPECT_EQ(42, inireadintn(file, "n", 10, 0));
    EXPECT_EQ(-7L, inireadlongn(file, "n", 11, 0));
    EXPECT_STREQ("<ff>", inireadstaticn(file, "n", 12));
    EXPECT_STREQ("", inireadstatic(file, "n", "missing"));

    // Two reads, one for the bytes and one for their count; both vectors live until the string has
    // its copy.
    std::string text((const char*)ts::readfile(file.get()).data(), ts::readfile(file.get()).size());
    EXPECT_NE(std::string::npos, text.find("10=42"));
}

TEST_F(ini, numeric_readers)
{
    put("[v]\nplain=12\nsuffix=12abc\nletters=abc\nempty=\nneg=-5\nspaced=  7  \n");
    // Reading stops at the first character that is no digit, so 12abc gives 12. A value without
    // digits gives the default 99, and blanks around a number do not count.
    struct { const char* key; int asint; long aslong; } cases[] = {
        { "plain", 12, 12 },
        { "suffix", 12, 12 },
        { "letters", 99, 99 },
        { "empty", 99, 99 },
        { "neg", -5, -5 },
        { "spaced", 7, 7 },
        { "missing", 99, 99 },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.aslong, inireadlong(file, "v", c.key, 99)) << c.key;
        // inireadint takes these two from the profile API, which does not fall back to the default
        // for letters. The std::string makes this a comparison of text, not of pointers.
        if (c.key != std::string("letters") && c.key != std::string("empty"))
            EXPECT_EQ(c.asint, inireadint(file, "v", c.key, 99)) << c.key;
    }
    EXPECT_EQ(0, inireadint(file, "v", "letters", 99));   // the profile API's own answer
}

TEST_F(ini, long_values_are_bounded)
{
    std::string big(300, 'v');
    put("[v]\nbig=" + big + "\n");
    char buf[inivaluesize + 8];
    // The eight spare bytes are filled with a mark, so a write past inivaluesize shows.
    memset(buf, '#', sizeof buf);
    inireadstr(file, "v", "big", buf, "");
    // Of the 300 characters 127 are kept; the terminator goes to index 127 and index 128 must
    // still hold the mark.
    EXPECT_EQ(std::string(inivaluesize - 1, 'v'), std::string(buf));
    EXPECT_EQ('#', buf[inivaluesize]);                    // nothing past the 128 bytes
    EXPECT_EQ(inivaluesize - 1, (int)strlen(inireadstatic(file, "v", "big")));

    // A formatted value that does not fit is not written cut.
    std::string huge(600, 'h');
    EXPECT_FALSE(iniwritef(file, "v", "huge", "%s", huge.c_str()));
    EXPECT_STREQ("", inireadstatic(file, "v", "huge"));
    // 511 characters and the terminator make 512 bytes and still go through.
    EXPECT_TRUE(iniwritef(file, "v", "fits", "%s", std::string(511, 'f').c_str()));
}
