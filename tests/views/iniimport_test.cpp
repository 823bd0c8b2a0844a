// The INI import reads the file as bytes: every line end the system's profile
// functions know ends a line, a UTF-8 mark and Ctrl-Z take no entry away, and
// what the import cannot keep (UTF-16 text, a NUL byte, a text longer than
// the project file holds) refuses the file with a message that names it.
#include "vwhost.h"
#include "evsetini.h"
#include "iniimport.h"

namespace {

struct want {
    std::string section, key, value;
};

// The events of one import, as texts; "<refused>" alone when there were none.
std::vector<want> imported(const std::string& path)
{
    int n = -1;
    event** made = importini(path.c_str(), &n);
    std::vector<want> got;
    // A null array means importini refused the file; the marker entry keeps that apart from an
    // import that found no entries.
    if (!made)
        return { { "<refused>", "", "" } };
    for (int i = 0; i < n; i++) {
        evsetini* e = static_cast<evsetini*>(made[i]);
        EXPECT_EQ(std::string(e->file.text()), path);
        got.push_back({ e->section.text(), e->key.text(), e->value.text() });
        delete made[i];
    }
    // The caller owns the events and the array: each event goes in the loop, the array last.
    delete[] made;
    return got;
}

// Joins the entries so that one comparison covers them all: a, k, 1 becomes "[a] k=1 | ".
std::string shown(const std::vector<want>& v)
{
    std::string s;
    for (auto& w : v)
        s += "[" + w.section + "] " + w.key + "=" + w.value + " | ";
    return s;
}

}

TEST_F(vwfixture, iniimporttakeseverylineasbytes)
{
    // The length is given because a string built from the bare literal would end at the NUL and be
    // empty.
    const std::string nul("\0", 1);
    // 65535 characters is the longest text the import keeps; the refusal test uses 65536.
    std::string value(65535, 'v'), key(300, 'k'), section(200, 's');
    const struct {
        const char* what;
        std::string text;
        std::vector<want> entries;
    } cases[] = {
        { "CR LF, LF and a lone CR end lines", "[a]\r\nk=1\nj=2\rl=3\r\n",
          { { "a", "k", "1" }, { "a", "j", "2" }, { "a", "l", "3" } } },
        { "a UTF-8 mark before the first header", "\xEF\xBB\xBF[a]\nk=1\n", { { "a", "k", "1" } } },
        { "Ctrl-Z is a blank at an end and a byte inside",
          "[a]\r\nk=1\x1A\r\nm=x\x1Ay\r\n[b]\r\nj=2\r\n\x1A", 
          { { "a", "k", "1" }, { "a", "m", "x\x1Ay" }, { "b", "j", "2" } } },
        { "a NUL in a comment takes nothing", "; a" + nul + "b\r\n[a]\r\nk=1\r\n", { { "a", "k", "1" } } },
        { "long texts are kept whole",
          "[" + section + "]\n" + key + "=" + value + "\n" + key + "x=" + value.substr(1) + "\n",
          { { section, key, value }, { section, key + "x", value.substr(1) } } },
    };
    int serial = 0;
    for (auto& c : cases) {
        std::string file = dir.file(("i" + std::to_string(serial++) + ".ini").c_str());
        ASSERT_TRUE(ts::writefile(file, c.text));
        std::vector<want> got = imported(file);
        // A failure prints both strings, so only 300 characters are compared here. In the long
        // case these are 203 of section and brackets and 97 of the key; a damaged value is caught
        // only by the whole comparison that follows, which prints neither string.
        EXPECT_EQ(shown(c.entries).substr(0, 300), shown(got).substr(0, 300)) << c.what;
        EXPECT_TRUE(shown(c.entries) == shown(got)) << c.what;
    }
}

TEST_F(vwfixture, iniimportrefuseswhatitcannotkeepwithamessage)
{
    std::string utf16("\xFF\xFE", 2);
    // A zero byte follows each character, as in little-endian UTF-16: 'k' becomes 6B 00.
    for (char c : std::string("[a]\r\nk=1\r\n"))
        utf16 += std::string(1, c) + std::string(1, '\0');
    std::string big(65536, 'v');
    const struct {
        const char* name;
        std::string text;
        const char* message;    // after the file's path
    } cases[] = {
        { "u.ini", utf16, " is Unicode (UTF-16) text, which cannot be imported: save it as ANSI text first" },
        { "n.ini", std::string("[a]\r\nk=1\0junk\r\nj=2\r\n", 22),
          " was not imported: line 2 holds a NUL byte" },
        { "h.ini", std::string("k=1\r\n[a\0b]\r\nj=2\r\n", 18), " was not imported: line 2 holds a NUL byte" },
        { "v.ini", "[a]\nk=1\n\nj=" + big + "\n", " was not imported: line 4 holds a text longer than 65535 characters" },
        { "k.ini", "[a]\r" + big + "=1\r", " was not imported: line 2 holds a text longer than 65535 characters" },
        { "s.ini", "[" + big + "]\nk=1\n", " was not imported: line 1 holds a text longer than 65535 characters" },
    };
    // script sends no notifications, so this entry leaves edits.inserts at 0.
    script({ newentry("first") });
    for (auto& c : cases) {
        std::string file = dir.file(c.name);
        ASSERT_TRUE(ts::writefile(file, c.text));
        int before = count();
        std::string msg = "<no message>";
        // The box comes up while importfile runs, so its answer must be arranged first.
        expecterror(&msg);
        EXPECT_FALSE(es().importfile(file.c_str())) << c.name;
        EXPECT_EQ(msg, file + c.message);
        EXPECT_EQ(count(), before) << c.name;
        EXPECT_EQ(edits.inserts, 0) << c.name;
        EXPECT_EQ(lines(es()), 1) << c.name;
    }
}
