#include <gtest/gtest.h>
#include "memstrm.h"
#include "regparse.h"
#include "regwrite.h"

#include <string.h>

// A stream that stops taking bytes anywhere in the records makes the
// writing pass fail: a short record file is never reported as written.
TEST(regwrite, every_failed_byte_fails_the_pass)
{
    static const char input[] =
        "[HKEY_USERS\\A]\r\n\"s\"=\"text\"\r\n@=dword:ffffffff\r\n\"b\"=hex:01,02\r\n"
        "[HKEY_USERS\\B]\r\n";
    cstrmmem in(input, strlen(input));
    regparser parser;
    reglist list;
    ASSERT_TRUE(parser.parse(in, &list)) << parser.msg;
    outputregcount count;
    ASSERT_TRUE(count.pass(list));
    ASSERT_EQ(4, count.n);

    obsmem all;
    outputregfile full(&all);
    ASSERT_TRUE(full.pass(list));
    EXPECT_EQ(count.n, full.n);
    ASSERT_EQ(count.bytes - 4, all.size());
    for (int limit = 0; limit < all.size(); limit++) {
        obsmem cut(limit);
        outputregfile w(&cut);
        EXPECT_FALSE(w.pass(list)) << "limit " << limit;
    }
}
