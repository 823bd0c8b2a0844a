// The disk emulator: the 8.3 test and the entries a name needs, root and
// subdirectory placement, reopening, the reserve boundary and empty files.
#include "diskemul.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct namecase {
    const char* name;
    int shortname;
    int entries;
};

const namecase names[] = {
    { "README.TXT", 1, 1 },
    { "readme.txt", 1, 1 },
    { "ReadMe.txt", 1, 2 },                  // mixed case: a long name of 10
    { "DISK0001", 1, 1 },
    { "A1$%`'-_", 1, 1 },                    // every sign of the short set
    { "@{}~!#().X", 1, 1 },
    { "", 1, 1 },
    { ".abc", 1, 1 },                        // empty base part
    { "ABCDEFGHI", 0, 2 },                   // 9 characters in the base
    { "ABC.ABCD", 0, 2 },                    // 4 in the extension
    { "a.b.c", 0, 2 },                       // a second dot
    { "A B.TXT", 0, 2 },                     // a blank
    { "A+B.TXT", 0, 2 },
    { "A,B", 0, 2 },
    { "A[1]", 0, 2 },
    { "caf\xe9.txt", 0, 2 },                 // beyond ASCII
    { "abcdefghijklm", 0, 2 },               // 13 characters
    { "abcdefghijklmn", 0, 3 },              // 14
    { "abcdefghijk.mn", 0, 3 },              // 14, not 8.3
    { "abcdefghijklmno", 0, 3 },             // 15
    { "abcdefghijklmnopqrstuvwxyz", 0, 3 },  // 26
    { "abcdefghijklmnopqrstuvwxyz0", 0, 4 }, // 27
};

TEST(diskemul, names)
{
    for (const namecase& c : names) {
        EXPECT_EQ(c.shortname, isshortname(c.name)) << c.name;
        EXPECT_EQ(c.entries, nameentries(c.name)) << c.name;
    }
    EXPECT_TRUE(isshortchar('~'));
    EXPECT_FALSE(isshortchar('.'));
    EXPECT_FALSE(isshortchar(' '));
}

const char* base = "C:\\out\\disk001";

std::string at(const std::string& rest)
{
    return std::string(base) + "\\" + rest;
}

// A fresh diskette of the default geometry (or another one).
struct emudisk : testing::Test {
    diskemul d{ 2847, 512, 9, 223 };
    void SetUp() override { d.start(base); }
};

TEST_F(emudisk, rootholds223entries)
{
    char name[16];
    for (int i = 0; i < 223; i++) {
        snprintf(name, sizeof name, "F%d", i);
        ASSERT_EQ(diskemul::created, d.open(at(name).c_str(), 1, 1)) << i;
        d.close(1);
    }
    EXPECT_EQ(diskemul::rootfull, d.open(at("LAST").c_str(), 1, 1));
    EXPECT_EQ(223, d.root.count()) << "the refused entry is not in the tree";
    EXPECT_EQ(0, d.clustersused) << "root entries take no cluster";
    // A long name that needs 2 entries does not fit 1 free entry either.
    diskemul e(2847, 512, 9, 2);
    e.start(base);
    ASSERT_EQ(diskemul::created, e.open(at("A").c_str(), 1, 1));
    e.close(1);
    EXPECT_EQ(diskemul::rootfull, e.open(at("LongName.txt").c_str(), 1, 1));
    EXPECT_EQ(diskemul::created, e.open(at("B").c_str(), 1, 1));
}

TEST_F(emudisk, subdirectoryclusters)
{
    // Making the directory costs a root entry only.
    ASSERT_EQ(diskemul::created, d.open(at("SUB\\F0").c_str(), 1, 1));
    EXPECT_EQ(1, d.clustersused) << "the first entry takes the first cluster";
    d.close(1);
    char name[16];
    for (int i = 1; i < 9; i++) {
        snprintf(name, sizeof name, "SUB\\F%d", i);
        ASSERT_EQ(diskemul::created, d.open(at(name).c_str(), 1, 1));
        d.close(1);
    }
    EXPECT_EQ(1, d.clustersused) << "entries 2 to 9 share it";
    ASSERT_EQ(diskemul::created, d.open(at("SUB\\F9").c_str(), 1, 1));
    EXPECT_EQ(2, d.clustersused) << "the tenth entry takes a new cluster";
    d.close(1);
    // A path through a file clashes; a directory opened as the file clashes.
    EXPECT_EQ(diskemul::clash, d.open(at("SUB\\F0\\X").c_str(), 1, 1));
    EXPECT_EQ(diskemul::clash, d.open(at("SUB").c_str(), 1, 1));
    EXPECT_EQ(diskemul::existed, d.open(at("sub\\f3").c_str(), 1, 1)) << "names ignore case";
    d.close(1);
}

TEST_F(emudisk, nofreeclusterforanentry)
{
    diskemul e(1, 512, 9, 223);
    e.start(base);
    ASSERT_EQ(diskemul::created, e.open(at("A").c_str(), 1, 1));
    ASSERT_TRUE(e.reserve(1));
    e.close(1);
    EXPECT_TRUE(e.full());
    EXPECT_EQ(diskemul::nocluster, e.open(at("SUB\\F").c_str(), 1, 1));
    EXPECT_EQ(1, e.clustersused);
}

TEST_F(emudisk, reopenwithtruncation)
{
    ASSERT_EQ(diskemul::created, d.open(at("DATA.001").c_str(), 1, 1));
    ASSERT_TRUE(d.reserve(1500));
    d.close(1);
    EXPECT_EQ(3, d.clustersused);
    ASSERT_EQ(diskemul::existed, d.open(at("data.001").c_str(), 1, 1));
    EXPECT_EQ(0, d.clustersused) << "its clusters are given back";
    EXPECT_EQ(0u, d.current->total);
    d.close(1);
    // Without truncation it is reopened for appending.
    ASSERT_EQ(diskemul::existed, d.open(at("DATA.001").c_str(), 1, 0));
    ASSERT_TRUE(d.reserve(600));
    d.close(1);
    ASSERT_EQ(diskemul::existed, d.open(at("DATA.001").c_str(), 1, 0));
    EXPECT_EQ(600u, d.current->total);
    ASSERT_TRUE(d.reserve(600));
    d.close(1);
    EXPECT_EQ(3, d.clustersused);
}

TEST_F(emudisk, reserveboundary)
{
    diskemul e(4, 512, 9, 223);
    e.start(base);
    ASSERT_EQ(diskemul::created, e.open(at("A").c_str(), 1, 1));
    ASSERT_TRUE(e.reserve(2047));
    EXPECT_EQ(1, e.freebytes());
    EXPECT_FALSE(e.reserve(2)) << "one byte too many";
    EXPECT_EQ(2047u, e.current->total) << "a refused reserve changes nothing";
    EXPECT_FALSE(e.nospace());
    EXPECT_TRUE(e.reserve(1));
    EXPECT_TRUE(e.nospace());
    EXPECT_FALSE(e.reserve(1));
    e.close(1);
    EXPECT_EQ(4, e.clustersused);
}

TEST_F(emudisk, emptyfiletakesnocluster)
{
    ASSERT_EQ(diskemul::created, d.open(at("EMPTY").c_str(), 1, 1));
    d.close(1);
    EXPECT_EQ(0, d.clustersused);
    ASSERT_EQ(diskemul::created, d.open(at("ONE").c_str(), 1, 1));
    ASSERT_TRUE(d.reserve(1));
    d.close(0);
    EXPECT_EQ(0, d.clustersused) << "a file not kept takes nothing";
}

TEST_F(emudisk, pathsoutsidethebase)
{
    ts::clearchecklog();
    EXPECT_EQ(diskemul::failed, d.open("C:\\out\\disk0011\\A", 1, 1));
    EXPECT_EQ(diskemul::failed, d.open("D:\\A", 1, 1));
    auto lines = ts::checklines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("318")) << lines[0];
    // Without a current file, reserve and close are failed checks.
    ts::clearchecklog();
    EXPECT_FALSE(d.reserve(1));
    d.close(1);
    lines = ts::checklines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("251"));
    EXPECT_NE(std::string::npos, lines[1].find("264"));
    ts::clearchecklog();
    // A base given with a trailing backslash works the same.
    diskemul e(2847, 512, 9, 223);
    e.start("C:\\out\\disk001\\");
    EXPECT_EQ(diskemul::created, e.open(at("X").c_str(), 1, 1));
}

TEST(diskemul, zerogeometryrefused)
{
    EXPECT_FALSE(diskemul::validgeometry(2847, 0, 9, 223));
    EXPECT_FALSE(diskemul::validgeometry(2847, 512, 0, 223));
    EXPECT_TRUE(diskemul::validgeometry(2847, 512, 9, 223));
    // An emulator built anyway never divides: it is full and opens nothing.
    diskemul e(2847, 0, 0, 223);
    e.start(base);
    EXPECT_TRUE(e.full());
    EXPECT_TRUE(e.nospace());
    EXPECT_EQ(diskemul::failed, e.open(at("A").c_str(), 1, 1));
}

}
