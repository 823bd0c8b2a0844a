// The stream forms where a kind departs from its plain field list: the
// short registry forms, the run-program event's wait codes and window field,
// range checks; and the summaries that depend on the values.
#include "evbegmd.h"
#include "evexec.h"
#include "evdone.h"
#include "evgetcd.h"
#include "evcmpstr.h"
#include "evgetreg.h"
#include "evsetini.h"
#include "evsetreg.h"
#include "evtest.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace {

TEST(shortform, registry_events_take_the_old_root_and_no_value_name)
{
    obsmem o;
    // Two-byte integers mark the old form, in which only the key and the value follow the base
    // fields.
    o.shortint = 1;
    evt::writebase(&o);
    o.writestr("Key\\Path");
    o.writestr("the value");
    evsetreg set;
    // Name and type get values other than the expected ones first, so the checks below prove that
    // the load resets them.
    set.name.set("nonempty");
    set.vtype = 3;
    ASSERT_TRUE(evt::loadall(&set, o.bytes(), 302, 1));
    EXPECT_EQ(set.root, 1);
    EXPECT_EQ(set.vtype, 0);
    EXPECT_STREQ(set.name.text(), "");
    EXPECT_STREQ(set.key.text(), "Key\\Path");
    EXPECT_STREQ(set.value.text(), "the value");

    // Written back into a current file it has the full form.
    obsmem full;
    // The current form stores what the short one lacked: root 1, type 0 and an empty name between
    // key and value.
    evt::writebase(&full);
    full.writeint(1);
    full.writeint(0);
    full.writestr("Key\\Path");
    full.writestr("");
    full.writestr("the value");
    EXPECT_EQ(ts::hex(evt::saved(&set)), ts::hex(full.bytes()));

    obsmem g;
    g.shortint = 1;
    evt::writebase(&g);
    g.writestr("K");
    g.writestr("err");
    g.writestr("val");
    evgetreg get;
    ASSERT_TRUE(evt::loadall(&get, g.bytes(), 302, 1));
    EXPECT_EQ(get.root, 1);
    EXPECT_STREQ(get.name.text(), "");
    EXPECT_STREQ(get.key.text(), "K");
    EXPECT_STREQ(get.errvar.text(), "err");
    EXPECT_STREQ(get.valvar.text(), "val");
}

// The wait mode of the run-program event under its file codes.
TEST(execform, wait_modes_translate_both_ways)
{
    // Codes 1 and 2 both read as mode 1, which is written as 2, so a stored 1 does not survive a
    // round trip. Codes 0, 2 and 3 do.
    struct { int code; int mode; int back; } rows[] = {
        { 0, 0, 0 }, { 1, 1, 2 }, { 2, 1, 2 }, { 3, 2, 3 },
    };
    for (auto& r : rows) {
        obsmem o;
        evt::writebase(&o);
        o.writeint(r.code);
        o.writeint(0);
        o.writeint(0);
        for (int i = 0; i < 5; i++)
            o.writestr("");
        evexec e;
        ASSERT_TRUE(evt::loadall(&e, o.bytes())) << r.code;
        EXPECT_EQ(e.wait, r.mode) << r.code;
        std::vector<unsigned char> b = evt::saved(&e);
        // The wait code is the first field after the base fields and its low byte comes first.
        EXPECT_EQ(b[evt::basesize], r.back) << r.code;
    }
}

TEST(execform, unknown_wait_code_reads_as_no_mode_with_a_report)
{
    // The log is shared, and exactly one line is expected below.
    ts::clearchecklog();
    obsmem o;
    evt::writebase(&o);
    o.writeint(7);
    o.writeint(0);
    o.writeint(0);
    for (int i = 0; i < 5; i++)
        o.writestr("");
    evexec e;
    // The unknown code does not fail the load; it only leaves the mode at -1 and a line in the
    // log.
    ASSERT_TRUE(evt::loadall(&e, o.bytes()));
    EXPECT_EQ(e.wait, -1);
    std::vector<std::string> lines = ts::checklines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("XLATOR"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("line 20"), std::string::npos) << lines[0];
}

TEST(execform, version_300_has_no_window_field)
{
    obsmem o;
    evt::writebase(&o);
    o.writeint(2);          // wait for the program
    o.writeint(1);          // document
    o.writestr("cls");
    o.writestr("title");
    o.writestr("cmd");
    o.writestr("dir");
    o.writestr("ret");
    evexec e;
    // A value other than the default, so that a load which wrote to the field would be noticed.
    e.window = 2;
    ASSERT_TRUE(evt::loadall(&e, o.bytes(), 300));
    EXPECT_EQ(e.wait, 1);
    EXPECT_EQ(e.window, 2) << "the field is left as it was";
    EXPECT_EQ(e.isdoc, 1);
    EXPECT_STREQ(e.retvar.text(), "ret");

    evexec fresh;
    ASSERT_TRUE(evt::loadall(&fresh, o.bytes(), 300));
    EXPECT_EQ(fresh.window, 0);
    // Written back, the window field is there.
    EXPECT_EQ(evt::saved(&fresh).size(), o.bytes().size() + 4);
}

TEST(doneform, how_to_end_outside_0_to_4_fails)
{
    // Both ends of the range and their outer neighbours.
    for (int how : { -1, 0, 4, 5 }) {
        obsmem o;
        evt::writebase(&o);
        o.writeint(how);
        o.writeint(1);
        o.writeint(0);
        evdone e;
        EXPECT_EQ(evt::loadall(&e, o.bytes()), how >= 0 && how <= 4) << how;
    }
}

// The user message dialog stores its title before its message, the other way
// round from memory.
TEST(msgdlgform, title_is_stored_before_the_message)
{
    evbegmd e;
    e.title.set("T");
    e.message.set("M");
    std::vector<unsigned char> b = evt::saved(&e);
    // Two integers and one raw 4-byte value come before the strings, 12 bytes in all.
    size_t at = evt::basesize + 4 + 4 + 4;
    ASSERT_EQ(b.size(), at + 4);
    // Two strings of one character, each a length byte and the character: 54 is T, 4d is M.
    EXPECT_EQ(ts::hex(&b[at], 4), "01 54 01 4d");
}

// Summaries that follow the values.
TEST(summaries, follow_the_values)
{
    struct row {
        std::function<event*()> make;
        const char* want;
    };
    auto cd = [](const char* root, const char* err) {
        // The inner function runs after the outer one has returned, so it must copy both pointers.
        // They point at string literals, which live as long as the program.
        return [=]() {
            evgetcd* e = new evgetcd;
            e->text1().set(root);
            e->text2().set(err);
            return (event*)e;
        };
    };
    // A name of blanks or tabs counts as empty. With a root variable the call is shown as fetching
    // the root, even if the other variable is set too; with only the other one it is shown as a
    // check.
    row rows[] = {
        { cd("", ""), "GetCDROMRoot()" },
        { cd(" \t", ""), "GetCDROMRoot()" },
        { cd("", "ok"), "ok = CheckExistCDROM()" },
        { cd(" ", "ok"), "ok = CheckExistCDROM()" },
        { cd("r", "ok"), "r = GetCDROMRoot()" },
        { [] { evcmpstr* e = new evcmpstr; e->casesens = 0; e->str1.set("a");
               e->str2.set("b"); return (event*)e; }, "x = stricmp(a, b)" },
        { [] { evsetreg* e = new evsetreg; e->key.set("K"); e->name.set(""); return (event*)e; },
          "SetRegKey(K, , ...)" },
    };
    for (row& r : rows) {
        std::unique_ptr<event> e(r.make());
        EXPECT_STREQ(e->summary(), r.want);
    }
}

TEST(summaries, a_long_one_is_cut_after_256_characters)
{
    evsetini e;
    e.file.set(std::string(300, 'f').c_str());
    std::string s = e.summary();
    // "SetINIentry(" has 12 characters, so 244 of the 300 letters fit within 256. The three dots
    // come on top, which makes 259.
    EXPECT_EQ(s, "SetINIentry(" + std::string(244, 'f') + "...");
}

}
