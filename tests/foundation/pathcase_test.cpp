// Paths are told apart as the file system tells names apart: spellings that
// differ only in the case of a letter, an accented one too ("\xe9" and "\xc9"
// in the ANSI code page), name one file.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "fpath.h"
#include "testsupport.h"

namespace {

// What the comparisons below rest on: the file system finds a file under
// either case of its accented letter.
TEST(pathcase, the_file_system_ignores_the_case_of_accented_letters)
{
    ts::tempdir dir;
    ASSERT_TRUE(ts::writefile(dir.file("caf\xe9.txt"), "x"));
    EXPECT_TRUE(ts::fileexists(dir.file("CAF\xc9.TXT")));
    EXPECT_FALSE(ts::fileexists(dir.file("cafe.txt")));
}

TEST(pathcase, equals_under_and_relative_ignore_the_case_of_every_letter)
{
    struct {
        const char* a;
        const char* b;
        int equal;
    } same[] = {
        { "c:\\caf\xe9\\x.txt", "C:\\CAF\xc9\\X.TXT", 1 },
        { "c:\\\xe9t\xe9", "c:\\\xc9T\xc9", 1 },
        { "c:\\stra\xdf" "e", "c:\\STRA\xdf" "E", 1 },
        { "c:\\caf\xe9", "c:\\cafe", 0 },
        { "c:\\caf\xe9", "c:\\caf\xe9\\", 0 },
        { "c:\\a", "c:\\b", 0 },
    };
    for (auto& c : same) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(c.equal, conpath(c.a).equals(conpath(c.b)));
        EXPECT_EQ(c.equal, conpath(c.b).equals(conpath(c.a)));
        EXPECT_EQ(c.equal, samepathtext(c.a, c.b));
    }

    struct {
        const char* path;
        const char* base;
        const char* rest;       // null: not under the base
    } below[] = {
        { "c:\\caf\xe9\\sub\\x", "C:\\CAF\xc9", "\\sub\\x" },
        { "c:\\caf\xe9", "C:\\CAF\xc9", "" },
        { "c:\\caf\xe9x\\y", "C:\\CAF\xc9", nullptr },
        { "c:\\cafe\\y", "C:\\CAF\xc9", nullptr },
        { "c:\\ca", "C:\\CAF\xc9", nullptr },
    };
    for (auto& c : below) {
        SCOPED_TRACE(std::string(c.path) + " under " + c.base);
        const char* got = conpath(c.path).under(conpath(c.base));
        if (!c.rest)
            EXPECT_EQ(nullptr, got);
        else {
            ASSERT_NE(nullptr, got);
            EXPECT_STREQ(c.rest, got);
        }
    }

    stcpath rel;
    ASSERT_TRUE(conpath("c:\\\xe9t\xe9\\a\\b.txt").relative(conpath("C:\\\xc9T\xc9"), &rel));
    EXPECT_STREQ("a\\b.txt", rel.get());
}

// The key under which the names of one file meet.
TEST(pathcase, foldcase_lowers_every_letter_in_place)
{
    char t[] = "C:\\CAF\xc9\\\xc0Z.TXT";
    foldcase(t, (int)strlen(t));
    EXPECT_STREQ("c:\\caf\xe9\\\xe0z.txt", t);
}

}

namespace {

// One file however it is named: another case, a path through a folder and
// back, a second link; never two files, never a file that is not there.
TEST(pathcase, sameas_asks_the_file_system_which_file_a_path_names)
{
    ts::tempdir dir;
    ASSERT_TRUE(ts::writefile(dir.file("caf\xe9.inf"), "one"));
    ASSERT_TRUE(ts::writefile(dir.file("other.inf"), "one"));
    CreateDirectoryA(dir.file("sub").c_str(), NULL);
    int linked = CreateHardLinkA(dir.file("link.inf").c_str(), dir.file("caf\xe9.inf").c_str(), NULL);
    struct {
        std::string a, b;
        int same;
    } cases[] = {
        { dir.file("caf\xe9.inf"), dir.file("CAF\xc9.INF"), 1 },
        { dir.file("caf\xe9.inf"), dir.file("sub\\..\\caf\xe9.inf"), 1 },
        { dir.file("caf\xe9.inf"), dir.file("other.inf"), 0 },
        { dir.file("caf\xe9.inf"), dir.file("missing.inf"), 0 },
        { dir.file("missing.inf"), dir.file("missing.inf"), 0 },
        { dir.path(), dir.file("sub\\.."), 1 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(c.same, conpath(c.a.c_str()).sameas(conpath(c.b.c_str())));
    }
    if (linked) {
        EXPECT_TRUE(conpath(dir.file("link.inf").c_str()).sameas(conpath(dir.file("caf\xe9.inf").c_str())));
    }
}

}
