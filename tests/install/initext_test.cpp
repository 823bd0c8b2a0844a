// The INI text-file editor: one table of (input text, operation, exact
// output text), the queries, and agreement with Wine's own profile reader.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "initext.h"
#include "instfix.h"
#include "testsupport.h"

namespace {

// An editor call with all arguments but the file bound, so that a table can run each row on a file
// of its own.
typedef std::function<int(const char* file)> iniop;

struct change {
    const char* what;
    std::string input;      // "<none>": no file
    iniop op;
    int result;
    std::string output;
};

std::string bytesof(const std::string& path)
{
    if (!ts::fileexists(path))
        return "<none>";
    auto b = ts::readfile(path);
    return std::string(b.begin(), b.end());
}

// Bytes shown with their control characters named, for messages.
std::string shown(const std::string& s)
{
    std::string out;
    // Taken as unsigned, so bytes from 128 up count as large numbers and are written as two hex
    // digits; as negative chars they would print wider. Ctrl-Z comes out as "<1A>", and a line
    // feed also breaks the line to keep the message readable.
    for (unsigned char c : s) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>\n";
        else if (c < 32 || c >= 127) {
            char b[8];
            snprintf(b, sizeof b, "<%02X>", c);
            out += b;
        } else
            out += (char)c;
    }
    return out;
}

// Answers 1 when nothing in the directory has a name starting with "ini", the prefix of the
// editor's temporary files. Test files in such a directory must not start with "ini" either, or
// they would be taken for leftovers.
int notemp(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\ini*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    FindClose(h);
    return 0;
}

}

TEST(initext, changes)
{
    // Long enough to show a line that is cut or split at a fixed buffer size. In the last row the
    // text "[t]" stands far into a comment line and must not be taken for a header.
    std::string longvalue(1500, 'x');
    const char* none = "<none>";
    // Rules the rows share: an index counts entries of the same key only; an index past the last
    // one appends at the end of the section; a set or insert makes missing files and sections,
    // while a delete answers 1 and makes nothing. A set in a section that is not the last drops
    // its blank lines and leaves one before the next header: "[s]\n\nk=1\n\n\n[t]\n" becomes
    // "[s]\nk=2\n\n[t]\n". Sections the call does not change keep their spacing.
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
    ts::tempdir dir;
    int serial = 0;
    for (auto& c : cases) {
        // A fresh file for each row, c0.ini, c1.ini and so on, so no row sees the result of
        // another.
        std::string file = dir.file(("c" + std::to_string(serial++) + ".ini").c_str());
        // Compared as text, not as a pointer. Such a row leaves the path without a file, so the
        // call meets a missing one.
        if (c.input != none)
            writetext(file, c.input);
        EXPECT_EQ(c.result, c.op(file.c_str())) << c.what;
        EXPECT_EQ(c.output, readtext(file)) << c.what;
    }
    // No temporary file is left behind.
    WIN32_FIND_DATAA fd;
    // The rows' own files start with "c", so a match here can only be a temporary file of the
    // editor.
    HANDLE h = FindFirstFileA((dir.path() + "\\ini*").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}

TEST(initext, queries)
{
    ts::tempdir dir;
    std::string file = dir.file("q.ini");
    std::string longvalue(1500, 'y');
    // Section [s] mixes what the queries must treat differently: two spellings of one key, a
    // commented entry, a blank line, blanks around "=" and a value of 1500 characters.
    writetext(file, "[a]\nx=1\n[s]\na=1\n; a=2\n\nA = 3\nb=" + longvalue + "\n[t]\n");
    const char* f = file.c_str();
    // a=1 and "A = 3" count; the commented "; a=2" does not.
    EXPECT_EQ(2, inicountkey(f, "s", "a"));
    // A null key counts the entries of every key: a, A and b.
    EXPECT_EQ(3, inicountkey(f, "s", 0));
    EXPECT_EQ(0, inicountkey(f, "t", 0));       // empty but there
    // -1 means no such section or no such file, 0 a section without that key. A caller that tests
    // only for zero would take a missing section for one with entries.
    EXPECT_EQ(-1, inicountkey(f, "u", "a"));
    EXPECT_EQ(-1, inicountkey(dir.file("none.ini").c_str(), "s", "a"));
    dstring v, k;
    // Index 1 is the second "a" without regard to case, found past the comment, and its value
    // comes without the blanks around it.
    EXPECT_EQ(1, inigetvalue(f, "S", "a", &v, 1));
    EXPECT_STREQ("3", v.text());
    // Only indexes 0 and 1 exist for this key, so 2 answers 0.
    EXPECT_EQ(0, inigetvalue(f, "s", "a", &v, 2));
    EXPECT_EQ(1, inigetvalue(f, "s", "b", &v, 0));
    EXPECT_EQ(longvalue, v.text());              // kept whole
    // Counts entries of any key from 0 and skips comments and blank lines: 0 is a=1, 1 is "A = 3".
    // The key comes back as spelled in the file.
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
    EXPECT_FALSE(isinisec("[x] ;c\n", 0));
    EXPECT_FALSE(isinisec("[x\n", 0));
    EXPECT_TRUE(isinicomment("  ;k=1"));
    // The line splits at its first "=": later ones belong to the value. Outer blanks go, inner
    // ones stay.
    EXPECT_EQ(1, inikeyval(" key = a = b \n", &k, &v));
    EXPECT_STREQ("key", k.text());
    EXPECT_STREQ("a = b", v.text());
}

// The queries refuse a read-only file as well as the changes do. inicountkey answers 0 here, not
// the -1 of a missing file, so its 0 does not prove that the key is absent.
TEST(initext, readonly_file_answers_0)
{
    ts::tempdir dir;
    std::string file = dir.file("ro.ini");
    writetext(file, "[s]\nk=1\n");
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
    // Checked after all the refused calls, so a partial write by one of them would show.
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    // Made writable again, since Windows does not delete a read-only file and the temporary
    // directory has to go.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What the editor reads of plain entries is what Wine's profile reader reads,
// on files of each line end, with a UTF-8 mark, a NUL or Ctrl-Z in them; and
// what the editor writes there, the profile reader reads.
TEST(initext, agrees_with_the_profile_api)
{
    const std::vector<std::string> lines = { "; top", "[One]", "alpha=1", "  beta = two words  ", "",
        "[two]", "Gamma=", "Delta=x=y", "alpha=other", "[Three]", ";c=3", "k=v" };
    // Joins the lines from number "from" on, each followed by the line end. A tail goes between
    // the text of its line and that line end: a tail at 2 turns "alpha=1" into "alpha=1" plus the
    // tail, still on one line.
    auto join = [&](const char* eol, size_t from, std::vector<std::pair<size_t, std::string>> tails) {
        std::string s;
        for (size_t i = from; i < lines.size(); i++) {
            s += lines[i];
            for (auto& t : tails)
                if (t.first == i)
                    s += t.second;
            s += eol;
        }
        return s;
    };
    const struct { const char* what; std::string text; } files[] = {
        { "CR LF", join("\r\n", 0, {}) },
        { "LF", join("\n", 0, {}) },
        { "CR", join("\r", 0, {}) },
        { "UTF-8 mark", "\xEF\xBB\xBF" + join("\r\n", 1, {}) },
        { "NUL in a value", join("\r\n", 0, { { 2, std::string("\0junk", 5) } }) },
        { "Ctrl-Z", join("\r\n", 0, { { 2, "\x1A" }, { 4, "\x1A" } }) + "\x1A" },
    };
    // Names in other case, an empty value, a value with "=", the same key in two sections, a
    // commented key and a missing section. "Five" is missing in the first comparison and present
    // in the second, after the insert.
    const char* pairs[][2] = { { "One", "alpha" }, { "one", "BETA" }, { "two", "gamma" },
                               { "two", "delta" }, { "TWO", "alpha" }, { "Three", "k" },
                               { "Three", "c" }, { "four", "k" }, { "Five", "new" } };
    ts::tempdir dir;
    std::string file;
    // Holds file by reference, so each call reads the file the loop has set last.
    auto compare = [&](const char* what) {
        for (auto& p : pairs) {
            char buf[256];
            // The default is a text no entry has. This keeps a missing key apart from one with an
            // empty value, such as "Gamma=", and the editor's 0 is mapped to the same text below.
            GetPrivateProfileStringA(p[0], p[1], "<missing>", buf, sizeof buf, file.c_str());
            dstring v;
            int got = inigetvalue(file.c_str(), p[0], p[1], &v, 0);
            EXPECT_EQ(std::string(buf), got ? std::string(v.text()) : std::string("<missing>"))
                << what << ": " << p[0] << "/" << p[1];
        }
    };
    int serial = 0;
    for (auto& c : files) {
        // A file of its own each: the profile reader keeps what it read.
        file = dir.file(("p" + std::to_string(serial++) + ".ini").c_str());
        ts::writefile(file, c.text);
        compare(c.what);
        // The three changes cover a replaced value, a new section and a line with blanks around
        // its key. They are asserted because the checks after them mean nothing if one was
        // refused.
        ASSERT_EQ(1, inisetentry(file.c_str(), "two", "delta", "changed", 0)) << c.what;
        ASSERT_EQ(1, iniinsertentry(file.c_str(), "Five", "new", "entry", 0)) << c.what;
        ASSERT_EQ(1, inisetentry(file.c_str(), "One", "beta", "three", 0)) << c.what;
        char buf[256];
        // The default is empty here, so an entry the profile reader does not find fails the
        // comparison.
        GetPrivateProfileStringA("two", "delta", "", buf, sizeof buf, file.c_str());
        EXPECT_STREQ("changed", buf) << c.what;
        GetPrivateProfileStringA("Five", "new", "", buf, sizeof buf, file.c_str());
        EXPECT_STREQ("entry", buf) << c.what;
        GetPrivateProfileStringA("One", "beta", "", buf, sizeof buf, file.c_str());
        EXPECT_STREQ("three", buf) << c.what;
        // All pairs once more, so that entries the three changes did not name, such as two/alpha,
        // are still read alike by both.
        compare(c.what);
    }
}

// When the new text cannot take the old file's place, the old file stays as
// it was and no temporary file is left behind.
TEST(initext, a_failed_replace_keeps_the_old_file)
{
    ts::tempdir dir;
    std::string file = dir.file("held.ini");
    writetext(file, "[s]\nk=1\n");
    // Sharing only reads lets the editor open the file for reading, but keeps anyone from writing,
    // deleting or replacing it while the handle is open.
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_EQ(0, inisetentry(file.c_str(), "s", "k", "2", 0));
    EXPECT_EQ(0, iniaddsection(file.c_str(), "t"));
    CloseHandle(h);
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    WIN32_FIND_DATAA fd;
    // The new text goes through a temporary file in the same directory; a failed replace has to
    // remove it.
    HANDLE f = FindFirstFileA((dir.path() + "\\ini*").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, f);
    if (f != INVALID_HANDLE_VALUE)
        FindClose(f);
    // The same call works once the handle is closed, so the handle alone caused the refusals
    // above.
    EXPECT_EQ(1, inisetentry(file.c_str(), "s", "k", "2", 0));
    EXPECT_EQ("[s]\nk=2\n", readtext(file));
}

// The file is read as bytes: lines end at CR LF, LF or a lone CR, a UTF-8
// mark before the first line belongs to no line, NUL and Ctrl-Z are bytes.
// Every line the change does not touch keeps its bytes, its line end too;
// new lines take the file's first line end.
TEST(initext, a_change_keeps_the_bytes_it_does_not_touch)
{
    // The length is given because a string made from the literal alone would stop at the NUL and
    // be empty.
    const std::string nul("\0", 1);
    std::string big, bigline(48, 'b');
    // The lines come to 1,108,890 bytes, 51 each plus the digits of the number; with both headers
    // and y=1 the file has 1,108,902. The set in [z] must add just the 4 bytes of "k=v\n".
    for (int i = 0; i < 20000; i++)
        big += "e" + std::to_string(i) + "=" + bigline + "\n";
    big = "[a]\n" + big + "[z]\ny=1\n";
    const char* none = "<none>";
    // A blank line put in before the next header takes the file's first line end too:
    // "[a]\rx=1\r[b]" becomes "[a]\rx=2\r\r[b]". Deleting an entry adds no blank line and leaves
    // mixed ends alone. An unended last line gets its end only when a line follows it, so "[a]"
    // alone becomes "[a]\r\ny=2\r\n", with CR LF for want of an example in the file.
    change cases[] = {
        { "LF line ends stay LF", "[a]\nx=1\n[b]\ny=2\n",
          [](const char* f) { return inisetentry(f, "a", "k", "v", 0); }, 1,
          "[a]\nx=1\nk=v\n\n[b]\ny=2\n" },
        { "CR line ends: the first section is found", "[a]\rx=1\r[b]\ry=2\r",
          [](const char* f) { return inisetentry(f, "a", "x", "2", 0); }, 1, "[a]\rx=2\r\r[b]\ry=2\r" },
        { "CR line ends: a section added", "[a]\rx=1\r",
          [](const char* f) { return iniaddsection(f, "b"); }, 1, "[a]\rx=1\r\r[b]\r" },
        { "mixed line ends each stay", "[a]\r\nx=1\n; note\r[b]\r\ny=2\r\n",
          [](const char* f) { return inidelentry(f, "a", "x", 0); }, 1, "[a]\r\n; note\r[b]\r\ny=2\r\n" },
        { "UTF-8 mark: the first section is found, the mark kept", "\xEF\xBB\xBF[a]\r\nk=1\r\n",
          [](const char* f) { return inisetentry(f, "a", "k", "2", 0); }, 1, "\xEF\xBB\xBF[a]\r\nk=2\r\n" },
        { "UTF-8 mark stays when the first section goes", "\xEF\xBB\xBF[a]\nk=1\n[b]\nj=2\n",
          [](const char* f) { return inidelsection(f, "a"); }, 1, "\xEF\xBB\xBF[b]\nj=2\n" },
        { "Ctrl-Z: the sections after it stay", "[a]\r\nk=1\x1A\r\n[b]\r\nj=2\r\n\x1A",
          [](const char* f) { return inisetentry(f, "b", "j", "3", 0); }, 1,
          "[a]\r\nk=1\x1A\r\n[b]\r\nj=3\r\n\x1A" },
        { "NUL: the line after it stays a line", "[a]\r\nk=1" + nul + "tail\r\nj=2\r\n",
          [](const char* f) { return inisetentry(f, "a", "j", "3", 0); }, 1,
          "[a]\r\nk=1" + nul + "tail\r\nj=3\r\n" },
        { "a last line without its end keeps it so", "[a]\nx=1\n[b]\ny=2",
          [](const char* f) { return inidelentry(f, "a", "x", 0); }, 1, "[a]\n[b]\ny=2" },
        { "a last line without its end gets one before a new line", "[a]\nx=1",
          [](const char* f) { return inisetentry(f, "a", "y", "2", 0); }, 1, "[a]\nx=1\ny=2\n" },
        { "a file without line ends: new lines get CR LF", "[a]",
          [](const char* f) { return inisetentry(f, "a", "y", "2", 0); }, 1, "[a]\r\ny=2\r\n" },
        { "a new file gets CR LF", none, [](const char* f) { return iniinsertentry(f, "s", "k", "v", 0); },
          1, "[s]\r\nk=v\r\n" },
        { "a 1 MB LF file grows by the new line only", big,
          [](const char* f) { return inisetentry(f, "z", "k", "v", 0); }, 1, big + "k=v\n" },
    };
    ts::tempdir dir;
    int serial = 0;
    for (auto& c : cases) {
        std::string file = dir.file(("b" + std::to_string(serial++) + ".ini").c_str());
        if (c.input != none)
            ts::writefile(file, c.input);
        EXPECT_EQ(c.result, c.op(file.c_str())) << c.what;
        // Read as bytes, since this table is about line ends and control characters that a text
        // comparison could hide.
        std::string got = bytesof(file);
        // Compared inside EXPECT_TRUE, so that a failure prints at most 400 characters of each
        // side and the two sizes instead of the whole megabyte.
        EXPECT_TRUE(got == c.output) << c.what << "\nwant: " << shown(c.output).substr(0, 400)
                                     << "\ngot:  " << shown(got).substr(0, 400) << "\nsizes "
                                     << c.output.size() << " " << got.size();
    }
    EXPECT_TRUE(notemp(dir.path()));
}

// A file of UTF-16 text has no 8-bit lines: every change is refused and the
// file keeps its bytes (the profile functions read it whole); the queries
// find nothing in it.
TEST(initext, a_unicode_file_is_refused_and_kept)
{
    // The marks of both byte orders. The loop puts the zero byte after each ASCII character for
    // little-endian and before it for big-endian.
    std::string le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (char c : std::string("[s]\r\nk=1\r\n[t]\r\nj=2\r\n")) {
        le += std::string(1, c) + std::string(1, '\0');
        be += std::string(1, '\0') + std::string(1, c);
    }
    // The last two are queries: they answer 0 as well, and inicountkey gives 0 rather than the -1
    // of a missing section.
    const iniop ops[] = {
        [](const char* f) { return inisetentry(f, "s", "k", "2", 0); },
        [](const char* f) { return iniinsertentry(f, "s", "k", "2", 0); },
        [](const char* f) { return inidelentry(f, "s", "k", 0); },
        [](const char* f) { return inidelkey(f, "t", "j"); },
        [](const char* f) { return inidelsection(f, "s"); },
        [](const char* f) { return iniaddsection(f, "u"); },
        [](const char* f) { return inihassection(f, "s"); },
        [](const char* f) { return inicountkey(f, "s", 0); },
    };
    ts::tempdir dir;
    // Goes over pointers, so the address tells which text is in use and picks the file name.
    for (const std::string* text : { &le, &be }) {
        std::string file = dir.file(text == &le ? "le.ini" : "be.ini");
        ts::writefile(file, *text);
        int n = 0;
        for (auto& op : ops) {
            EXPECT_EQ(0, op(file.c_str())) << file << " operation " << n;
            // Checked after each operation, so the message names the one that changed the file.
            EXPECT_TRUE(bytesof(file) == *text) << file << " operation " << n;
            n++;
        }
        char buf[16];
        // Windows still finds j=2 in the second section, so the text is whole beyond its first
        // lines.
        GetPrivateProfileStringA("t", "j", "", buf, sizeof buf, file.c_str());
        EXPECT_STREQ("2", buf) << file;
    }
    EXPECT_TRUE(notemp(dir.path()));
}

// A section, key or value with a line end would write lines of its own (a
// value "x\n[boot]\nshell=evil.exe" adds a section), a key with "=" an entry
// that reads back as another key: refused, the file left as it was.
TEST(initext, texts_that_are_not_one_entry_line_are_refused)
{
    // Each row has one fault in one place: LF or CR in the value, "=" or a line end in the key, a
    // line end in the section. A lone CR counts, because the editor ends lines there too.
    struct bad { const char* section; const char* key; const char* value; } cases[] = {
        { "s", "k", "x\n[boot]\nshell=evil.exe" },
        { "s", "k", "x\rshell=evil.exe" },
        { "s", "k=evil", "1" },
        { "s", "k\r\nevil", "1" },
        { "s]\n[boot", "k", "1" },
        { "s\r", "k", "1" },
    };
    ts::tempdir dir;
    std::string file = dir.file("t.ini");
    const std::string text = "[s]\r\nk=1\r\n";
    ts::writefile(file, text);
    const char* f = file.c_str();
    // Never written by the test. If a refusal came only after the file was made, this path would
    // exist.
    std::string fresh = dir.file("fresh.ini");
    for (auto& c : cases) {
        std::string what = std::string(c.section) + "|" + c.key + "|" + c.value;
        EXPECT_EQ(0, inisetentry(f, c.section, c.key, c.value, 0)) << what;
        EXPECT_EQ(0, iniinsertentry(f, c.section, c.key, c.value, 0)) << what;
        EXPECT_EQ(0, inisetentry(fresh.c_str(), c.section, c.key, c.value, 0)) << what;
        EXPECT_TRUE(bytesof(file) == text) << what;
        EXPECT_FALSE(ts::fileexists(fresh)) << what;
    }
    // iniaddsection has no key or value to check, so the section name is tested on its own, for an
    // existing file and a missing one.
    EXPECT_EQ(0, iniaddsection(f, "u\n[boot]"));
    EXPECT_EQ(0, iniaddsection(fresh.c_str(), "u\r"));
    EXPECT_TRUE(bytesof(file) == text);
    EXPECT_FALSE(ts::fileexists(fresh));
    // "=" is fine in a value and in a section name.
    EXPECT_EQ(1, inisetentry(f, "a=b", "k", "x=y", 0));
    dstring v;
    EXPECT_EQ(1, inigetvalue(f, "a=b", "k", &v, 0));
    EXPECT_STREQ("x=y", v.text());
}
