// Path texts: questions and parts of a path, and the plain-string functions.
// None of these look at the file system.
#include <gtest/gtest.h>
#include <string>
#include "fpath.h"
#include "fileops.h"
#include "testsupport.h"

namespace {

// What a question answers for a text ("" is 0, "1" is 1).
struct question {
    const char* text;
    // Expected answers, compared as exact ints, so a nonzero answer other than 1 would fail.
    int isunc, isroot;
};

// A root here has no trailing backslash: "c:" is one and "c:\" is not, and the same holds for
// "\\srv\share". A UNC path needs a server name and the backslash after it, so "\\srv\" counts
// while "\\srv" and "\\\share" do not.
const question questions[] = {
    { "c:", 0, 1 },
    { "C:", 0, 1 },
    { "c:\\", 0, 0 },
    { "c:\\a", 0, 0 },
    { "\\\\srv\\share", 1, 1 },
    { "\\\\srv\\share\\", 1, 0 },
    { "\\\\srv\\share\\dir", 1, 0 },
    { "\\\\srv\\", 1, 0 },
    { "\\\\srv", 0, 0 },
    { "\\\\\\share", 0, 0 },
    { "", 0, 0 },
    { "a", 0, 0 },
};

}

TEST(pathtext, unc_and_root)
{
    for (const question& q : questions) {
        conpath p(q.text);
        EXPECT_EQ(q.isunc, p.isunc()) << q.text;
        EXPECT_EQ(q.isroot, p.isroot()) << q.text;
    }
}

namespace {

// One operation producing a path: its name, the input, an argument, the
// result (-1: refused) and the path it gives.
struct producing {
    const char* op;
    const char* in;
    const char* arg;
    int result;
    const char* out;
};

const producing producings[] = {
    { "parent", "c:\\a\\b.txt", "", 1, "c:\\a" },
    { "parent", "c:\\a", "", 1, "c:" },
    { "parent", "c:", "", 0, "" },
    { "parent", "c:\\", "", 1, "c:" },
    { "parent", "a/b", "", 1, "a" },
    { "parent", "a", "", 0, "" },
    { "parent", "\\\\srv\\share\\x", "", 1, "\\\\srv\\share" },
    { "parent", "\\\\srv\\share", "", 0, "" },
    { "dir", "c:\\x.txt", "", 1, "c:" },
    { "dir", "c:\\a\\b\\x.txt", "", 1, "c:\\a\\b" },
    { "dir", "c:x.txt", "", 1, "c:" },
    { "dir", "x.txt", "", 1, "" },
    { "name", "c:\\a\\b.txt", "", 1, "b.txt" },
    { "name", "c:b.txt", "", 1, "b.txt" },
    { "name", "b.txt", "", 1, "b.txt" },
    { "root", "c:\\a\\b", "", 1, "c:" },
    { "root", "c:\\a\\b", "slash", 1, "c:\\" },
    { "root", "\\\\srv\\share\\a\\b", "", 1, "\\\\srv\\share" },
    { "root", "\\\\srv\\share\\a\\b", "slash", 1, "\\\\srv\\share\\" },
    { "relative", "c:\\app\\sub\\x", "C:\\APP", 1, "sub\\x" },
    { "relative", "c:\\app\\sub\\x", "c:\\app\\", 1, "sub\\x" },
    { "relative", "c:\\app\\x", "c:\\", 1, "app\\x" },
    { "relative", "c:\\app", "c:\\app", 1, "" },
    { "relative", "c:\\app\\x", "c:\\ap", 0, "" },
    { "relative", "c:\\app\\x", "d:\\app", 0, "" },
    { "relative", "a\\b", "c:\\", 0, "" },
    { "setext", "data.cab", "007", 1, "data.007" },
    { "setext", "data.cab", ".bak", 1, "data.bak" },
    { "setext", "data.cab", "bak", 1, "data.bak" },
    { "setext", "c:\\my.dir\\readme", "txt", 1, "c:\\my.dir\\readme.txt" },
    { "dropext", "c:\\a\\data.cab", "", 1, "c:\\a\\data" },
    { "dropext", "c:\\a.b\\data", "", 1, "c:\\a.b\\data" },
    { "setextchar", "setup.exe", "_", 1, "setup.ex_" },
    { "setextchar", "readme", "_", 1, "readme._" },
    { "setextchar", "a.h", "_", 1, "a.h_" },
    { "setextchar", "a.html", "_", 1, "a.html_" },
    { "addtoname", "pict.bmp", "256", 1, "pict256.bmp" },
    { "addtoname", "c:\\x.y\\pict", "256", 1, "c:\\x.y\\pict256" },
    { "setname", "c:\\a\\b.txt", "c.ini", 1, "c:\\a\\c.ini" },
    { "setname", "b.txt", "c.ini", 1, "c.ini" },
    { "setdir", "c:\\a\\b.txt", "d:\\x", 1, "d:\\x\\b.txt" },
    { "setdir", "c:\\a\\b.txt", "d:\\", 1, "d:\\b.txt" },
    { "join", "c:\\a", "b", 1, "c:\\a\\b" },
    { "join", "c:\\", "b", 1, "c:\\b" },
    { "join", "", "b", 1, "b" },
};

// Runs the operation a row names. Operations on in read the input and write their result to out;
// those on out change the path in place, which is why out first receives the input text.
int produce(const producing& c, stcpath* out)
{
    std::string op = c.op;
    conpath in(c.in);
    out->set(c.in);
    if (op == "parent") return in.parent(out);
    if (op == "dir") return in.dir(out);
    if (op == "name") return in.name(out);
    // The argument is only a flag here: a text that is not empty asks for the trailing backslash.
    if (op == "root") return in.root(out, c.arg[0] != 0);
    if (op == "relative") return in.relative(conpath(c.arg), out);
    if (op == "setext") return out->setext(c.arg);
    if (op == "dropext") return out->dropext();
    if (op == "setextchar") return out->setextchar(c.arg[0]);
    if (op == "addtoname") return out->addtoname(c.arg);
    if (op == "setname") return out->setname(c.arg);
    if (op == "setdir") return out->setdir(c.arg);
    if (op == "join") return out->join(c.in, c.arg);
    ADD_FAILURE() << "no operation " << op;
    // No row expects -1, so a misspelt operation also fails the comparison in the caller.
    return -1;
}

}

TEST(pathtext, producing_operations)
{
    for (const producing& c : producings) {
        stcpath out;
        int r = produce(c, &out);
        EXPECT_EQ(c.result, r) << c.op << " " << c.in << " " << c.arg;
        // A refused row (result 0) has no path to compare: out was filled with the input before
        // the operation ran, so its text says nothing about the result.
        if (c.result) {
            EXPECT_STREQ(c.out, out.get()) << c.op << " " << c.in << " " << c.arg;
        }
    }
}

TEST(pathtext, comparisons)
{
    conpath p("c:\\app\\sub\\x");
    // Unlike relative, under keeps the leading backslash of the rest. It answers null when the
    // path is not below the folder and "" when both are the same, so callers must tell the two
    // apart.
    EXPECT_STREQ("\\sub\\x", p.under(conpath("C:\\APP")));
    EXPECT_EQ(nullptr, p.under(conpath("c:\\ap")));
    EXPECT_STREQ("", conpath("c:\\app").under(conpath("C:\\App")));
    EXPECT_TRUE(p.equals(conpath("C:\\APP\\SUB\\X")));
    EXPECT_FALSE(p.equals(conpath("c:\\app\\sub")));

    EXPECT_TRUE(conpath("c:\\a\\x.DLL").isdll());
    EXPECT_TRUE(conpath("x.ocx").isocx());
    EXPECT_TRUE(conpath("x.vbx").isvbx());
    EXPECT_FALSE(conpath(".dll").isdll());          // the extension alone is no file
    EXPECT_FALSE(conpath("c:\\a.dll\\x").isdll());

    // Drives count from 0 for a:, so c: is 2.
    EXPECT_EQ(2, conpath("C:\\x").drive());
    EXPECT_EQ(0, conpath("a:").drive());
}

TEST(pathtext, checks_name_the_line)
{
    // The log is emptied first because the whole list is compared below, in order; an entry left
    // by an earlier test would fail it.
    ts::clearchecklog();
    conpath("c:\\x.dll").hasext("dll");
    conpath("\\\\srv\\share\\x").drive();
    stcpath out;
    EXPECT_EQ(0, conpath("x.txt").root(&out, 0));
    EXPECT_EQ(0, conpath("\\\\nosuchserver\\share\\x").chdir());
    // These texts hold line numbers, so moving the reporting lines in that source means changing
    // them here too.
    EXPECT_EQ((std::vector<std::string>{ "Check failed at line 913 in file FPATH",
                                         "Check failed at line 495 in file FPATH",
                                         "Check failed at line 627 in file FPATH",
                                         "Check failed at line 776 in file FPATH" }),
              ts::checklines());
}

TEST(pathtext, long_texts_are_refused_not_cut)
{
    // The folder is 3 + 250 = 253 characters. With a backslash and name.txt it would be 262, with
    // n.txt it is 259, the longest text that still leaves room for the terminator in 260.
    std::string dir = "c:\\" + std::string(250, 'd');
    stcpath p;
    EXPECT_EQ(0, p.join(dir.c_str(), "name.txt"));
    EXPECT_EQ(1, p.join(dir.c_str(), "n.txt"));     // 259 characters fit
    EXPECT_EQ(259u, strlen(p.get()));
    // Both edits start from the full 259 characters: the extension "longer" would make 262 and the
    // added "1" 260.
    EXPECT_EQ(0, p.setext("longer"));
    EXPECT_EQ(0, p.addtoname("1"));
    // A refused edit leaves the old path whole.
    EXPECT_STREQ((dir + "\\n.txt").c_str(), p.get());
    dynpath big;
    // 273 characters fit in a dynpath. The parent would be just "c:", so it is the length of the
    // input that gets refused, not that of the result.
    big.set((dir + std::string(20, 'x')).c_str());
    EXPECT_EQ(0, big.parent(&p));                   // too long to work on at all
}

TEST(pathtext, set_drive_and_printf)
{
    stcpath p;
    EXPECT_EQ(1, p.setdrive(3));
    EXPECT_STREQ("d:", p.get());
    EXPECT_EQ(1, p.setdriveroot(0));
    EXPECT_STREQ("a:\\", p.get());
    // Valid numbers run from 0 to 25, a: to z:.
    EXPECT_EQ(0, p.setdrive(26));
    EXPECT_EQ(1, p.printf("%s\\%03d.txt", "c:", 7));
    EXPECT_STREQ("c:\\007.txt", p.get());
}

// The plain-string functions.
TEST(pathstring, parts_and_joins)
{
    char out[maxpath];
    // The result is the offset where the name starts: "c:\a\" is 5 characters long. The folder is
    // copied without its last backslash, so the offset is not the length of the copied text,
    // except when there is no folder and both are 0.
    EXPECT_EQ(5, drivedir("c:\\a\\b.txt", out));
    EXPECT_STREQ("c:\\a", out);
    EXPECT_EQ(3, drivedir("c:\\b.txt", out));
    EXPECT_STREQ("c:", out);
    EXPECT_EQ(0, drivedir("b.txt", out));
    EXPECT_STREQ("", out);

    EXPECT_EQ(1, nameext("c:\\a\\b.txt", out));
    EXPECT_STREQ("b.txt", out);
    EXPECT_TRUE(hasdrive("c:x"));
    EXPECT_FALSE(hasdrive("\\\\srv\\share"));
    EXPECT_TRUE(hasdir("c:\\x"));
    // A drive alone is no folder; it takes a backslash.
    EXPECT_FALSE(hasdir("c:x"));

    EXPECT_EQ(1, joinpath(out, "c:\\a", "b"));
    EXPECT_STREQ("c:\\a\\b", out);
    EXPECT_EQ(1, joinpath(out, out, "c"));          // the output may be the directory
    EXPECT_STREQ("c:\\a\\b\\c", out);

    char p[maxpath] = "c:\\dir\\old.txt";
    EXPECT_EQ(1, replacename(p, "new.ini"));
    EXPECT_STREQ("c:\\dir\\new.ini", p);

    // Only a bare drive gains the backslash; a longer path is copied as it is.
    EXPECT_EQ(1, fixdriveroot("c:", out));
    EXPECT_STREQ("c:\\", out);
    EXPECT_EQ(1, fixdriveroot("c:\\a", out));
    EXPECT_STREQ("c:\\a", out);

    char b[maxpath] = "c:\\a";
    addbackslash(b);
    // The second call must add nothing. An empty text must stay empty too, since a lone backslash
    // would turn "here" into the root of the drive.
    addbackslash(b);
    EXPECT_STREQ("c:\\a\\", b);
    b[0] = 0;
    addbackslash(b);
    EXPECT_STREQ("", b);

    // Quotes and terminator count: "a b" needs 3 + 2 + 1 = 6 bytes and fits in 8, "abcdef" needs 9
    // and does not.
    char q[8];
    EXPECT_EQ(1, quotestr(q, sizeof q, "a b"));
    EXPECT_STREQ("\"a b\"", q);
    EXPECT_EQ(0, quotestr(q, sizeof q, "abcdef"));

    // 255 + 1 + 4 = 260 characters, one more than fits beside the terminator.
    std::string dir(255, 'd');
    EXPECT_EQ(0, joinpath(out, dir.c_str(), "name"));
}

TEST(pathstring, blanks)
{
    EXPECT_TRUE(isblank(""));
    EXPECT_TRUE(isblank(" \t\r\n"));
    EXPECT_FALSE(isblank(" x "));
    EXPECT_STREQ("x y ", skipblanks("\t x y "));
    char c = '?';
    // With nothing but blanks the character is left untouched, so the '?' must survive.
    EXPECT_EQ(0, firstnonblank("  ", &c));
    EXPECT_EQ('?', c);
    EXPECT_EQ(1, firstnonblank("  =x", &c));
    EXPECT_EQ('=', c);

    const char text[] = "key =  some value  ;";
    // The value's range starts at the blank after '=' and text + 18 is the last blank before the
    // semicolon. The call moves start to the first character kept, text + 7.
    const char* start = text + 5;
    char out[32];
    EXPECT_EQ(1, trimcopy(&start, text + 18, out, sizeof out));
    EXPECT_STREQ("some value", out);
    EXPECT_EQ(text + 7, start);
    // The first call moved start, so it is set back. "some value" needs 11 bytes with its
    // terminator, and 5 are offered.
    start = text + 5;
    EXPECT_EQ(0, trimcopy(&start, text + 18, out, 5));   // does not fit
    const char blank[] = "   ";
    start = blank;
    // A range of blanks is a valid empty value, not a failure.
    EXPECT_EQ(1, trimcopy(&start, blank + 2, out, sizeof out));
    EXPECT_STREQ("", out);
}
