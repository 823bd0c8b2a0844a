// The INI text-file editor: one table of (input text, operation, exact
// output text), the queries, and agreement with Wine's own profile reader.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include "initext.h"
#include "instfix.h"
#include "testsupport.h"

namespace {

// An operation receives just the file name. Each lambda fixes its own section, key, value and
// index, so functions with different parameters can share one table and one loop.
typedef std::function<int(const char* file)> iniop;

struct change {
    const char* what;
    std::string input;      // "<none>": no file
    iniop op;
    int result;
    std::string output;
};

}

TEST(initext, changes)
{
    // At 1500 characters, a line would be cut in pieces by a reader that used a fixed buffer of
    // 1024 bytes or less. The two rows that use it check that the tail of a line is never taken
    // for a line, or a header, of its own.
    std::string longvalue(1500, 'x');
    const char* none = "<none>";
    // The rows also fix the blank-line rule: a section that is changed ends with one blank line
    // when another section follows, and with none at the end of the file. Setting k in "[a] x=1
    // [b] y=2" therefore puts a blank before [b] that the input lacked, while changing [s] in "[a]
    // [s] k=1" leaves [a] as it was. Deleting from a missing file counts as success (1) and must
    // not create the file, whereas setting an entry or adding a section does create it.
    change cases[] = {
        { "set a new key in a middle section", "[a]\nx=1\n[b]\ny=2\n",
          [](const char* f) { return inisetentry(f, "a", "k", "v", 0); }, 1,
          "[a]\nx=1\nk=v\n\n[b]\ny=2\n" },
        { "set replaces the index-th of one key", "[s]\nk=1\nk=2\nk=3\n",
          [](const char* f) { return inisetentry(f, "s", "k", "new", 1); }, 1,
          "[s]\nk=1\nk=new\nk=3\n" },
        { "set drops blank lines inside the section", "[s]\n\nk=1\n\n\n[t]\n",
          [](const char* f) { return inisetentry(f, "s", "k", "2", 0); }, 1, "[s]\nk=2\n\n[t]\n" },
        { "set in a missing section", "[a]\nx=1\n",
          [](const char* f) { return inisetentry(f, "b", "k", "v", 0); }, 1, "[a]\nx=1\n\n[b]\nk=v\n" },
        { "set without a file", none, [](const char* f) { return inisetentry(f, "s", "k", "v", 0); },
          1, "[s]\nk=v\n" },
        { "set in the last section", "[a]\n[s]\nk=1\n",
          [](const char* f) { return inisetentry(f, "s", "j", "2", 0); }, 1, "[a]\n[s]\nk=1\nj=2\n" },
        { "set in an existing empty section", "[a]\n[b]\nz=1\n",
          [](const char* f) { return inisetentry(f, "a", "k", "v", 0); }, 1, "[a]\nk=v\n\n[b]\nz=1\n" },
        { "insert at 0 goes before the entry", "[s]\nk=1\n",
          [](const char* f) { return iniinsertentry(f, "s", "k", "0", 0); }, 1, "[s]\nk=0\nk=1\n" },
        { "insert past the last goes at the end", "[s]\nk=1\nj=3\n",
          [](const char* f) { return iniinsertentry(f, "s", "k", "2", 5); }, 1, "[s]\nk=1\nj=3\nk=2\n" },
        { "insert before the second", "[s]\nk=a\nk=c\n",
          [](const char* f) { return iniinsertentry(f, "s", "k", "b", 1); }, 1, "[s]\nk=a\nk=b\nk=c\n" },
        { "delete the third entry of a key", "[s]\nk=a\nk=b\nk=c\n",
          [](const char* f) { return inidelentry(f, "s", "k", 2); }, 1, "[s]\nk=a\nk=b\n" },
        { "delete every entry of a key", "[s]\nk=a\nj=1\n K = b\n",
          [](const char* f) { return inidelkey(f, "s", "k"); }, 1, "[s]\nj=1\n" },
        { "delete a middle section", "[a]\nx=1\n\n[b]\ny=2\n[c]\nz=3\n",
          [](const char* f) { return inidelsection(f, "b"); }, 1, "[a]\nx=1\n\n[c]\nz=3\n" },
        { "delete a section of a missing file", none,
          [](const char* f) { return inidelsection(f, "b"); }, 1, none },
        { "delete an entry of a missing file", none,
          [](const char* f) { return inidelentry(f, "b", "k", 0); }, 1, none },
        { "add a new section", "[a]\nx=1\n", [](const char* f) { return iniaddsection(f, "b"); }, 1,
          "[a]\nx=1\n\n[b]\n" },
        { "add an existing empty section", "[a]\n[b]\n",
          [](const char* f) { return iniaddsection(f, "A"); }, 1, "[a]\n[b]\n" },
        { "add a section without a file", none, [](const char* f) { return iniaddsection(f, "s"); },
          1, "[s]\n" },
        { "a last line without newline gets one", "[s]\nk=1",
          [](const char* f) { return inisetentry(f, "s", "j", "2", 0); }, 1, "[s]\nk=1\nj=2\n" },
        { "a comment after ] is no header", "[s] ; c\nk=1\n",
          [](const char* f) { return inisetentry(f, "s", "k", "2", 0); }, 1,
          "[s] ; c\nk=1\n\n[s]\nk=2\n" },
        { "blanks around a header", "  [s]  \nk=1\n",
          [](const char* f) { return inisetentry(f, "s", "k", "2", 0); }, 1, "  [s]  \nk=2\n" },
        { "names compare without case", "[Sec]\nKey = 1\n",
          [](const char* f) { return inisetentry(f, "sec", "key", "2", 0); }, 1, "[Sec]\nkey=2\n" },
        { "a commented key is no key", "[s]\n;k=1\n",
          [](const char* f) { return inisetentry(f, "s", "k", "2", 0); }, 1, "[s]\n;k=1\nk=2\n" },
        { "a long line stays one line", "[s]\na=" + longvalue + "\nk=1\n",
          [](const char* f) { return inisetentry(f, "s", "k", "2", 0); }, 1,
          "[s]\na=" + longvalue + "\nk=2\n" },
        { "a long header line is not split", "[s]\n;" + longvalue + "[t]\nk=1\n",
          [](const char* f) { return inisetentry(f, "t", "k", "2", 0); }, 1,
          "[s]\n;" + longvalue + "[t]\nk=1\n\n[t]\nk=2\n" },
    };
    // The cases share one directory, so the single search after the loop covers what any of them
    // might leave behind.
    ts::tempdir dir;
    int serial = 0;
    for (auto& c : cases) {
        // A fresh name for each case (c0.ini, c1.ini and so on) keeps one result from becoming the
        // next input. These names also stay clear of the ini* pattern searched for below.
        std::string file = dir.file(("c" + std::to_string(serial++) + ".ini").c_str());
        if (c.input != none)
            writetext(file, c.input);
        EXPECT_EQ(c.result, c.op(file.c_str())) << c.what;
        EXPECT_EQ(c.output, readtext(file)) << c.what;
    }
    // No temporary file is left behind.
    WIN32_FIND_DATAA fd;
    // FindFirstFileA answers INVALID_HANDLE_VALUE when no name matches, so that value is the
    // wanted outcome here.
    HANDLE h = FindFirstFileA((dir.path() + "\\ini*").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    // EXPECT_EQ lets the test go on after a failure, so a search that did find something still has
    // a handle to close.
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}

TEST(initext, queries)
{
    ts::tempdir dir;
    std::string file = dir.file("q.ini");
    std::string longvalue(1500, 'y');
    // Section s holds three entries (a=1, A = 3 and the long b), one comment and one blank line,
    // and t holds nothing. The counts and indexes below all follow from this layout.
    writetext(file, "[a]\nx=1\n[s]\na=1\n; a=2\n\nA = 3\nb=" + longvalue + "\n[t]\n");
    const char* f = file.c_str();
    // a=1 and A = 3 both count because names ignore case, while the commented a=2 does not.
    EXPECT_EQ(2, inicountkey(f, "s", "a"));
    // A null key counts the entries of the section whatever their name: a, A and b.
    EXPECT_EQ(3, inicountkey(f, "s", 0));
    EXPECT_EQ(0, inicountkey(f, "t", 0));       // empty but there
    // A missing section gives -1, which keeps it apart from a section that exists but holds no
    // such entry. A missing file gives the same -1.
    EXPECT_EQ(-1, inicountkey(f, "u", "a"));
    EXPECT_EQ(-1, inicountkey(dir.file("none.ini").c_str(), "s", "a"));
    dstring v, k;
    // The index runs over entries of this one key, from 0, so 1 means the second a, which is the
    // line "A = 3". The blanks around the value are gone.
    EXPECT_EQ(1, inigetvalue(f, "S", "a", &v, 1));
    EXPECT_STREQ("3", v.text());
    EXPECT_EQ(0, inigetvalue(f, "s", "a", &v, 2));
    EXPECT_EQ(1, inigetvalue(f, "s", "b", &v, 0));
    EXPECT_EQ(longvalue, v.text());              // kept whole
    // Here the index runs over the entries of the section whatever their key, so 1 skips a=1 and
    // lands on "A = 3". The key comes back in the spelling of the file.
    EXPECT_EQ(1, inigetnth(f, "s", 1, &k, &v));
    EXPECT_STREQ("A", k.text());
    EXPECT_STREQ("3", v.text());
    EXPECT_EQ(4, inicountlines(f, "s"));         // the comment counts, the blank does not
    EXPECT_EQ(-1, inicountlines(f, "u"));
    EXPECT_EQ(1, inigetline(f, "s", 1, &v));
    EXPECT_STREQ("; a=2", v.text());
    EXPECT_EQ(1, inihassection(f, "t"));
    EXPECT_EQ(0, inihassection(f, "u"));

    // Parsers.
    EXPECT_TRUE(isinisec("  [x]  \n", "X"));
    // A null name asks whether the line is a header at all. Text after the closing bracket rules
    // it out, as does a missing bracket in the next check.
    EXPECT_FALSE(isinisec("[x] ;c\n", 0));
    EXPECT_FALSE(isinisec("[x\n", 0));
    EXPECT_TRUE(isinicomment("  ;k=1"));
    // The split is at the first equals sign, so a later one stays in the value. Outer blanks and
    // the newline are trimmed, but the blanks inside "a = b" remain.
    EXPECT_EQ(1, inikeyval(" key = a = b \n", &k, &v));
    EXPECT_STREQ("key", k.text());
    EXPECT_STREQ("a = b", v.text());
}

TEST(initext, readonly_file_answers_0)
{
    ts::tempdir dir;
    std::string file = dir.file("ro.ini");
    writetext(file, "[s]\nk=1\n");
    // The attribute stops the file from being opened for writing but not for reading. The checks
    // below still expect 0 from the two queries as well as from the editing calls, and 0 rather
    // than the -1 of a missing file from the count.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    const char* f = file.c_str();
    dstring v;
    EXPECT_EQ(0, inigetvalue(f, "s", "k", &v, 0));
    EXPECT_EQ(0, inicountkey(f, "s", "k"));
    EXPECT_EQ(0, inisetentry(f, "s", "k", "2", 0));
    EXPECT_EQ(0, iniinsertentry(f, "s", "k", "2", 0));
    EXPECT_EQ(0, inidelentry(f, "s", "k", 0));
    EXPECT_EQ(0, inidelsection(f, "s"));
    EXPECT_EQ(0, iniaddsection(f, "t"));
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    // Windows refuses to delete a read-only file, so the attribute is lifted before the directory
    // object goes out of scope.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What the editor reads of plain entries is what Wine's profile reader reads.
TEST(initext, agrees_with_the_profile_api)
{
    ts::tempdir dir;
    std::string file = dir.file("p.ini");
    // The file gathers the cases where two readers could differ: blanks around key and value, an
    // empty value, a second equals sign, the same key in two sections, and a commented key.
    writetext(file, "; top\n[One]\nalpha=1\n  beta = two words  \n\n[two]\nGamma=\nDelta=x=y\n"
                    "alpha=other\n[Three]\n;c=3\nk=v\n");
    const char* pairs[][2] = { { "One", "alpha" }, { "one", "BETA" }, { "two", "gamma" },
                               { "two", "delta" }, { "TWO", "alpha" }, { "Three", "k" },
                               { "Three", "c" }, { "four", "k" } };
    for (auto& p : pairs) {
        char buf[256];
        // The default text separates a missing key from an empty value. Gamma must give an empty
        // string from both readers, while the commented c and the section four must give
        // "<missing>" from both.
        GetPrivateProfileStringA(p[0], p[1], "<missing>", buf, sizeof buf, file.c_str());
        dstring v;
        int got = inigetvalue(file.c_str(), p[0], p[1], &v, 0);
        EXPECT_EQ(std::string(buf), got ? std::string(v.text()) : std::string("<missing>"))
            << p[0] << "/" << p[1];
    }
    // And what the editor writes, the profile reader reads.
    ASSERT_EQ(1, inisetentry(file.c_str(), "two", "delta", "changed", 0));
    // Section Five does not exist yet, so the insert has to add it. ASSERT stops the test here
    // because the reads below mean nothing without both writes.
    ASSERT_EQ(1, iniinsertentry(file.c_str(), "Five", "new", "entry", 0));
    char buf[256];
    GetPrivateProfileStringA("two", "delta", "", buf, sizeof buf, file.c_str());
    EXPECT_STREQ("changed", buf);
    GetPrivateProfileStringA("Five", "new", "", buf, sizeof buf, file.c_str());
    EXPECT_STREQ("entry", buf);
}

// When the new text cannot take the old file's place, the old file stays as
// it was and no temporary file is left behind.
TEST(initext, a_failed_replace_keeps_the_old_file)
{
    ts::tempdir dir;
    std::string file = dir.file("held.ini");
    writetext(file, "[s]\nk=1\n");
    // Sharing for reading alone lets the editor read the file but keeps others from writing,
    // deleting or replacing it while this handle is open. That makes the last step of an edit
    // fail.
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_EQ(0, inisetentry(file.c_str(), "s", "k", "2", 0));
    EXPECT_EQ(0, iniaddsection(file.c_str(), "t"));
    CloseHandle(h);
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((dir.path() + "\\ini*").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, f);
    if (f != INVALID_HANDLE_VALUE)
        FindClose(f);
    // The same edit succeeds once the handle is closed, which shows that the earlier 0 came from
    // the held file and that the failed attempts left nothing in the way.
    EXPECT_EQ(1, inisetentry(file.c_str(), "s", "k", "2", 0));
    EXPECT_EQ("[s]\nk=2\n", readtext(file));
}
