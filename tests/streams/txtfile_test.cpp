// Text files: items joined by newlines, lines read back without them.
#include <gtest/gtest.h>
#include <string>

#include "fpath.h"
#include "testsupport.h"
#include "txtfile.h"

TEST(txtfile, items_have_no_newline_after_the_last)
{
    // Declared before t, so it is destroyed after it: the folder is removed once the file in it is
    // closed.
    ts::tempdir dir;
    std::string path = dir.file("items.txt");
    txtfile t;
    ASSERT_TRUE(t.open(conpath(path.c_str()), 0));
    EXPECT_TRUE(t.writeitem("one"));
    // An empty item still takes its separator, so two CR LF pairs stand side by side: 3 + 2 + 0 +
    // 2 + 5 = 12 bytes.
    EXPECT_TRUE(t.writeitem(""));
    EXPECT_TRUE(t.writeitem("three"));
    EXPECT_TRUE(t.close());
    // Text mode: each newline reaches the file as CR LF.
    auto b = ts::readfile(path);
    EXPECT_EQ("one\r\n\r\nthree", std::string(b.begin(), b.end()));

    // With no item there is nothing to join, so open and close alone may not leave a newline
    // behind.
    txtfile none;
    ASSERT_TRUE(none.open(conpath(dir.file("none.txt").c_str()), 0));
    EXPECT_TRUE(none.close());
    EXPECT_TRUE(ts::readfile(dir.file("none.txt")).empty());
}

TEST(txtfile, readline_strips_one_newline_and_keeps_a_last_line_without_one)
{
    ts::tempdir dir;
    std::string path = dir.file("lines.txt");
    // writefile works in binary, so the mix of CR LF and bare LF reaches the reader as it stands.
    // The two LF in a row make one empty line, and the blanks around the last text must survive.
    ASSERT_TRUE(ts::writefile(path, "first\r\nsecond\n\n  last  "));
    txtfile t;
    ASSERT_TRUE(t.open(conpath(path.c_str()), 1));
    const char* want[] = { "first", "second", "", "  last  " };
    char buf[64];
    for (const char* w : want) {
        ASSERT_TRUE(t.readline(buf, sizeof buf));
        EXPECT_STREQ(w, buf);
    }
    // Four lines were read, the last one ended by the end of the file; only the fifth call has
    // nothing left.
    EXPECT_FALSE(t.readline(buf, sizeof buf));
}

TEST(txtfile, second_open_is_reported_and_keeps_the_first_file)
{
    ts::tempdir dir;
    std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    ASSERT_TRUE(ts::writefile(a, "from a\n"));
    ts::clearchecklog();
    txtfile t;
    ASSERT_TRUE(t.open(conpath(a.c_str()), 1));
    // Mode 0 would create b.txt, as in the first test, so its absence below shows that the refused
    // open never reached the disk.
    EXPECT_FALSE(t.open(conpath(b.c_str()), 0));
    auto lines = ts::checklines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Check failed at line 13 in file TXTFILE", lines[0]);
    EXPECT_FALSE(ts::fileexists(b));
    char buf[16];
    ASSERT_TRUE(t.readline(buf, sizeof buf));
    EXPECT_STREQ("from a", buf);

    txtfile missing;
    EXPECT_FALSE(missing.open(conpath(dir.file("missing.txt").c_str()), 1));
    EXPECT_FALSE(missing.readline(buf, sizeof buf));
    EXPECT_FALSE(missing.writeitem("x"));
}
