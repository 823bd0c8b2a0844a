/*
 * Checks the string class from the outside: the text it holds after a change, what the call
 * returns and who owns the character block. Copies get blocks of their own, while detach() and
 * adopt() pass a block out of and into a string. Blocks passed this way are made with new[] and
 * freed with delete[].
 */
#include <gtest/gtest.h>
#include "dstring.h"

#include <string.h>
#include <string>

TEST(dstring, set_null_and_empty_give_empty_text)
{
    dstring s("abc");
    EXPECT_EQ(1, s.set(0));
    EXPECT_STREQ("", s.text());
    EXPECT_EQ(0, s.length());
    EXPECT_EQ(1, s.set("xy"));
    EXPECT_EQ(1, s.set(""));
    EXPECT_STREQ("", s.text());
    EXPECT_EQ(0, s.length());
}

TEST(dstring, append_assign_and_copies_are_independent)
{
    dstring a;
    EXPECT_EQ(1, a.append("first"));
    EXPECT_STREQ("first", a.text());
    EXPECT_EQ(1, a.append(" second"));
    EXPECT_STREQ("first second", a.text());
    EXPECT_EQ(12, a.length());
    // The source lies in the string that has to grow, so its text must be copied before the old
    // block is given up; 12 characters become 24.
    EXPECT_EQ(1, a.append(a.text()));       // its own text
    EXPECT_STREQ("first secondfirst second", a.text());

    dstring b("old");
    EXPECT_EQ(1, b.assign(a));
    EXPECT_STREQ(a.text(), b.text());
    EXPECT_NE(a.text(), b.text());          // never one shared block
    dstring c(a);
    EXPECT_NE(a.text(), c.text());
    // Changing the source last shows that neither copy reads from its block.
    a.set("changed");
    EXPECT_STREQ("first secondfirst second", b.text());
    EXPECT_STREQ("first secondfirst second", c.text());
    dstring empty;
    EXPECT_EQ(1, b.assign(empty));
    EXPECT_EQ(0, b.length());
}

TEST(dstring, resource_string_or_empty)
{
    dstring found(101);
    EXPECT_STREQ("Setup complete", found.text());
    EXPECT_EQ(14, found.length());
    dstring missing(4711);
    EXPECT_STREQ("", missing.text());
    EXPECT_EQ(0, missing.length());
}

TEST(dstring, out_flag_constructor_reports_set)
{
    int ok = 0;
    dstring s("text", &ok);
    EXPECT_EQ(1, ok);
    EXPECT_STREQ("text", s.text());
}

TEST(dstring, printf_formats_and_stays_within_1024_bytes)
{
    dstring s;
    EXPECT_EQ(1, s.printf("%s %d of %03d", "disk", 2, 7));
    EXPECT_STREQ("disk 2 of 007", s.text());

    std::string big(3000, 'x');
    // The limit of 1024 bytes includes the ending zero, so 1023 of the 3000 characters remain, and
    // the call still returns 1.
    EXPECT_EQ(1, s.printf("%s", big.c_str()));
    EXPECT_EQ(1023, s.length());
    EXPECT_EQ(1023u, strlen(s.text()));
    EXPECT_EQ(std::string(1023, 'x'), s.text());
}

TEST(dstring, detach_hands_over_the_block_and_adopt_takes_one)
{
    dstring s("owned");
    const char* before = s.text();
    char* block = s.detach();
    EXPECT_EQ(before, block);
    EXPECT_STREQ("owned", block);
    EXPECT_EQ(0, s.length());
    EXPECT_EQ(1, s.append("again"));        // usable again after set/append
    EXPECT_STREQ("again", s.text());
    // detach() made the caller the owner, and s has a block of its own again, so freeing this one
    // leaves s intact.
    delete[] block;

    dstring e;                              // the shared empty text is never handed out
    char* mine = e.detach();
    ASSERT_NE(nullptr, mine);
    EXPECT_STREQ("", mine);
    delete[] mine;
    e.init();
    EXPECT_STREQ("", e.text());

    char* fresh = new char[6];
    strcpy(fresh, "taken");
    EXPECT_EQ(5, s.adopt(fresh));
    EXPECT_EQ(fresh, s.text());
    EXPECT_EQ(5, s.length());
    EXPECT_EQ(5, s.adopt(fresh));           // its own block again: kept, not freed
    EXPECT_STREQ("taken", s.text());
}

TEST(dstring, reserve_makes_room_for_a_reader)
{
    dstring s("before");
    EXPECT_EQ(1, s.reserve(300));
    // The length is 300 at once, before anything is filled in. The zero at index 300 must already
    // be there, as the reader writes 300 bytes and no ending.
    EXPECT_EQ(300, s.length());
    memset((char*)s.text(), 'r', 300);       // the stream reader fills it
    EXPECT_EQ(0, s.text()[300]);
    // A negative size is refused and leaves the length at 300.
    EXPECT_EQ(0, s.reserve(-1));
    EXPECT_EQ(300, s.length());
    EXPECT_EQ(1, s.reserve(0));
    EXPECT_STREQ("", s.text());
}

TEST(dstring, isblank_and_equals)
{
    struct { const char* text; int blank; } cases[] = {
        { "", 1 }, { " \t\r\n\v\f", 1 }, { " x ", 0 }, { "x", 0 },
    };
    for (auto& c : cases) {
        dstring s(c.text);
        EXPECT_EQ(c.blank, s.isblank()) << '"' << c.text << '"';
        EXPECT_TRUE(s.equals(c.text));
    }
    dstring s("Case");
    EXPECT_FALSE(s.equals("case"));
    EXPECT_FALSE(s.equals("Cas"));
}
