// Registry key paths against Wine's registry, under a key of this test
// process below HKCU\Software; every value written is read back by Wine's
// own reg.exe as the independent reader.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include "keypath.h"
#include "fstrm.h"
#include "memstrm.h"
#include "testsupport.h"
#include "sysprobe.h"

namespace {

// Gives each test a key of its own, named by process id and serial, so runs side by side and
// earlier tests leave nothing in its way. No key is created until a test calls create.
class registry : public ::testing::Test {
protected:
    std::string path;     // below HKCU
    std::string full;     // with the long root name, as reg.exe writes it
    void SetUp() override
    {
        static int serial = 0;
        path = "Software\\quarn-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial++);
        full = "HKEY_CURRENT_USER\\" + path;
    }
    // Runs after a failed assertion too, and takes the subkeys along. A key that was never created
    // only makes the call fail, which is ignored.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }
    keypath key(const std::string& below = "") const
    {
        // The joined string dies at the end of this statement while the keypath is used long
        // after, so the keypath must hold its own copy.
        return keypath(keypath::hkcu, below.empty() ? path.c_str() : (path + "\\" + below).c_str());
    }
};

}

TEST(keytext, roots_and_names)
{
    // The indexes run from 0 to 4. 5 and -1 lie just outside on either side and give the name
    // Unknown and a handle of -1.
    struct { int root; const char* shortname; const char* longname; HKEY hkey; } cases[] = {
        { 0, "HKLM\\a\\b", "HKEY_LOCAL_MACHINE\\a\\b", HKEY_LOCAL_MACHINE },
        { 1, "HKCR\\a\\b", "HKEY_CLASSES_ROOT\\a\\b", HKEY_CLASSES_ROOT },
        { 2, "HKCU\\a\\b", "HKEY_CURRENT_USER\\a\\b", HKEY_CURRENT_USER },
        { 3, "HKUS\\a\\b", "HKEY_USERS\\a\\b", HKEY_USERS },
        { 4, "HKCF\\a\\b", "HKEY_CURRENT_CONFIG\\a\\b", HKEY_CURRENT_CONFIG },
        { 5, "Unknown\\a\\b", "Unknown\\a\\b", (HKEY)(intptr_t)-1 },
        { -1, "Unknown\\a\\b", "Unknown\\a\\b", (HKEY)(intptr_t)-1 },
    };
    for (auto& c : cases) {
        keypath k(c.root, "a\\b");
        char buf[64];
        EXPECT_EQ(1, k.shortname(buf, sizeof buf));
        EXPECT_STREQ(c.shortname, buf);
        EXPECT_EQ(1, k.longname(buf, sizeof buf));
        EXPECT_STREQ(c.longname, buf);
        EXPECT_EQ(c.hkey, k.roothkey()) << c.root;
    }
    keypath k(0, "SOFTWARE\\x");
    char small[8];
    EXPECT_EQ(0, k.longname(small, sizeof small));  // cut, but terminated
    // Seven characters and the terminator fill the 8 bytes.
    EXPECT_STREQ("HKEY_LO", small);
    EXPECT_EQ(2, keyrootindex("HKEY_CURRENT_USER"));
    // Long and short root names are both taken, in either case; -1 means no such root.
    EXPECT_EQ(0, keyrootindex("hklm"));
    EXPECT_EQ(-1, keyrootindex("HKXX"));

    keypath fresh;
    EXPECT_EQ(0, fresh.root());
    EXPECT_STREQ("", fresh.path());
    EXPECT_EQ(nullptr, fresh.key);
}

TEST(keytext, split_and_append)
{
    keypath k(2, "A\\B\\C");
    char* at = 0;
    // at receives what unsplit needs to put the last part back, so the two calls go in pairs with
    // the path left alone between them. append and unappend work the same way with end.
    ASSERT_EQ(1, k.splitlast(&at));
    EXPECT_STREQ("A\\B", k.path());
    k.unsplit(at);
    EXPECT_STREQ("A\\B\\C", k.path());
    keypath flat(2, "A");
    // A path of one part has no parent to split off; it stays whole and at is not to be used.
    EXPECT_EQ(0, flat.splitlast(&at));
    EXPECT_STREQ("A", flat.path());

    char* end = 0;
    ASSERT_EQ(1, k.append("D", &end));
    EXPECT_STREQ("A\\B\\C\\D", k.path());
    k.unappend(end);
    EXPECT_STREQ("A\\B\\C", k.path());
    keypath top(2, "");
    ASSERT_EQ(1, top.append("Software", &end));
    EXPECT_STREQ("Software", top.path());         // no '\' in front of a top key

    std::string longer(254, 'k');   // "A\\B\\C\\" and these are 260
    // The 5 characters there, a separator and 254 more make 260, which is refused; the path stays
    // as it was.
    EXPECT_EQ(0, k.append(longer.c_str(), &end));
    EXPECT_STREQ("A\\B\\C", k.path());
    // A refused set changes nothing at all: the root stays 2 although 1 was passed.
    EXPECT_EQ(0, k.set(1, (longer + longer).c_str()));
    EXPECT_STREQ("A\\B\\C", k.path());
    EXPECT_EQ(2, k.root());
}

TEST_F(registry, values_written_are_read_back_by_reg)
{
    keypath k = key();
    ASSERT_EQ(1, k.create());
    EXPECT_NE(nullptr, k.key);                  // left open for the caller
    k.close();
    EXPECT_EQ(nullptr, k.key);

    const char text[] = "c:\\program files\\app";
    const char expand[] = "%SystemRoot%\\x";
    // The literal's own terminator is the second null that ends a REG_MULTI_SZ: 4 + 4 + 1 = 9
    // bytes by sizeof.
    const char multi[] = "one\0two\0";
    DWORD number = 0x12345678;
    const unsigned char bytes[] = { 0x01, 0xff, 0x00, 0x7f };
    // k was closed above, so setvalue opens the key itself. The size counts bytes with the
    // terminator, which sizeof of an array includes.
    ASSERT_EQ(1, k.setvalue("text", REG_SZ, sizeof text, text));
    ASSERT_EQ(1, k.setvalue("expand", REG_EXPAND_SZ, sizeof expand, expand));
    ASSERT_EQ(1, k.setvalue("multi", REG_MULTI_SZ, sizeof multi, multi));
    ASSERT_EQ(1, k.setvalue("number", REG_DWORD, sizeof number, &number));
    ASSERT_EQ(1, k.setvalue("bytes", REG_BINARY, sizeof bytes, bytes));
    // The empty name is the key's default value, which reg.exe lists as (Default). 4 is "def" with
    // its terminator.
    ASSERT_EQ(1, k.setvalue("", REG_SZ, 4, "def"));

    regquery q(full);
    ASSERT_TRUE(q.found);
    // The data is in reg.exe's way of writing: the strings of a multi value parted by a literal
    // \0, a number in hex with 0x, binary as capital hex digits without blanks.
    std::map<std::string, regvalue> want = {
        { "text", { "REG_SZ", text } },
        { "expand", { "REG_EXPAND_SZ", expand } },
        { "multi", { "REG_MULTI_SZ", "one\\0two" } },
        { "number", { "REG_DWORD", "0x12345678" } },
        { "bytes", { "REG_BINARY", "01FF007F" } },
        { "(Default)", { "REG_SZ", "def" } },
    };
    for (auto& w : want) {
        // Checked first because operator[] would add an empty entry for a missing name.
        ASSERT_TRUE(q.values.count(w.first)) << w.first;
        EXPECT_EQ(w.second.type, q.values[w.first].type) << w.first;
        EXPECT_EQ(w.second.data, q.values[w.first].data) << w.first;
    }

    // Our own readers give the same.
    DWORD type = 0, size = 0;
    // The caller owns the array and frees it with delete[]. Type and size come back through the
    // pointers.
    unsigned char* raw = k.getraw("bytes", &type, &size);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ((DWORD)REG_BINARY, type);
    EXPECT_EQ(ts::hex(bytes, sizeof bytes), ts::hex(raw, size));
    delete[] raw;
    EXPECT_EQ(nullptr, k.key);
    char buf[64];
    EXPECT_EQ(1, k.gettext("text", buf, sizeof buf));
    EXPECT_STREQ(text, buf);
    EXPECT_EQ(1, k.gettext("expand", buf, sizeof buf));
    EXPECT_STREQ(expand, buf);                  // as stored, not expanded
    // The text ends at its first null, so only the first string of a multi value comes back.
    EXPECT_EQ(1, k.gettext("multi", buf, sizeof buf));
    EXPECT_STREQ("one", buf);
    EXPECT_EQ(1, k.gettext("", buf, sizeof buf));
    EXPECT_STREQ("def", buf);
    EXPECT_EQ(6, k.valuecount());

    EXPECT_EQ(1, k.deletevalue("number"));
    EXPECT_EQ(0, k.deletevalue("number"));
    // Asks reg.exe anew, since q holds the values as they were before the deletion.
    EXPECT_FALSE(regquery(full).values.count("number"));
    EXPECT_EQ(5, k.valuecount());
}

TEST_F(registry, text_answers_of_other_values)
{
    keypath k = key();
    ASSERT_EQ(1, k.create());
    k.close();
    DWORD number = 7;
    ASSERT_EQ(1, k.setvalue("number", REG_DWORD, sizeof number, &number));
    // Stored without a terminator: the text still ends.
    ASSERT_EQ(1, k.setvalue("bare", REG_SZ, 3, "abc"));
    // Ten digits and the terminator, more than the 8 bytes of buf below.
    ASSERT_EQ(1, k.setvalue("long", REG_SZ, 11, "0123456789"));

    char buf[8];
    // A mark to show that a failed read leaves the caller's buffer alone, be it for a wrong type,
    // a missing value or a missing key.
    strcpy(buf, "keep");
    EXPECT_EQ(0, k.gettext("number", buf, sizeof buf));
    EXPECT_STREQ("keep", buf);
    EXPECT_EQ(0, k.gettext("missing", buf, sizeof buf));
    EXPECT_STREQ("keep", buf);
    EXPECT_EQ(nullptr, k.key);                  // a failed read leaves no key open
    DWORD type, size;
    EXPECT_EQ(nullptr, k.getraw("missing", &type, &size));
    EXPECT_EQ(nullptr, k.key);
    EXPECT_EQ(0, key("nokey").gettext("x", buf, sizeof buf));
    EXPECT_STREQ("keep", buf);

    EXPECT_EQ(keypath::textwhole, k.gettext("bare", buf, sizeof buf));
    EXPECT_STREQ("abc", buf);
    // A cut text says so; one that just fits does not.
    memset(buf, '#', sizeof buf);
    EXPECT_EQ(keypath::textcut, k.gettext("long", buf, sizeof buf));   // cut to the buffer, terminated
    EXPECT_STREQ("0123456", buf);
    // Seven characters and the terminator are exactly the 8 bytes of buf, the largest text that is
    // not cut.
    ASSERT_EQ(1, k.setvalue("fits", REG_SZ, 8, "0123456"));
    EXPECT_EQ(keypath::textwhole, k.gettext("fits", buf, sizeof buf));
    EXPECT_STREQ("0123456", buf);
}

// The common-files folder is never a cut one: with a value too long for a
// path (seen through this process's own view of HKLM, a key of the test's)
// the folder is refused, not set to its first 259 characters.
TEST_F(registry, a_cut_common_files_folder_is_refused)
{
    // The path below the test's key repeats the one below HKLM, so that it is found there once
    // HKLM points to the test's key.
    keypath cv = key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    ASSERT_EQ(1, cv.create());
    cv.close();
    std::string longdir = "c:\\" + std::string(300, 'd');
    // 3 + 300 = 303 characters, and one byte more for the terminator.
    ASSERT_EQ(1, cv.setvalue("CommonFilesDir", REG_SZ, (DWORD)longdir.size() + 1, longdir.c_str()));
    HKEY fake;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &fake));
    // From here until the reset, HKLM means the test's key for the whole process. No ASSERT may
    // stand in between: it would return early and leave later tests with the false root. The
    // answers are therefore kept in variables and checked after the reset.
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_LOCAL_MACHINE, fake));
    stcpath common("unchanged");
    int got = common.setcommondir();
    std::string shortdir = "c:\\common";
    // cv lies below HKCU, so the override does not touch it, and the same value can be replaced by
    // a short one while the override holds. This second call shows that the refusal came from the
    // length and not from the override.
    cv.setvalue("CommonFilesDir", REG_SZ, (DWORD)shortdir.size() + 1, shortdir.c_str());
    stcpath whole;
    int gotwhole = whole.setcommondir();
    // A null key gives HKLM its real meaning back.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, 0);
    RegCloseKey(fake);
    EXPECT_EQ(0, got);
    EXPECT_STREQ("unchanged", common.get());
    EXPECT_EQ(1, gotwhole);
    EXPECT_EQ(shortdir, whole.get());
}

TEST_F(registry, subkeys_counted_enumerated_removed)
{
    keypath k = key();
    EXPECT_EQ(0, k.exists());
    // A missing key and a key without subkeys both count 0; exists tells them apart.
    EXPECT_EQ(0, k.subkeycount());              // missing key
    ASSERT_EQ(1, k.create());
    k.close();
    EXPECT_EQ(1, k.exists());
    EXPECT_EQ(0, k.subkeycount());              // no subkeys
    for (const char* s : { "alpha", "beta", "gamma" }) {
        keypath sub = key(s);
        ASSERT_EQ(1, sub.create());
    }
    EXPECT_EQ(3, k.subkeycount());
    EXPECT_EQ(3u, regquery(full).subkeys.size());

    // subkey and valuename work on a key the caller has opened, with the right to enumerate or to
    // query. The counting calls open the key themselves.
    ASSERT_EQ(1, k.open(KEY_ENUMERATE_SUB_KEYS));
    std::vector<std::string> names;
    keypath sub;
    // The index runs until subkey answers 0. sub receives the root and the whole path below it,
    // not just the last name, so it can be used as a key at once. The key's subkeys must stay as
    // they are during the loop, or indexes would shift.
    for (int i = 0; k.subkey(i, &sub); i++) {
        EXPECT_EQ(keypath::hkcu, sub.root());
        names.push_back(sub.path());
    }
    k.close();
    // The order of enumeration is not promised, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{ path + "\\alpha", path + "\\beta", path + "\\gamma" }), names);

    ASSERT_EQ(1, key("beta").setvalue("v", REG_SZ, 2, "x"));
    keypath beta = key("beta");
    ASSERT_EQ(1, beta.open(KEY_QUERY_VALUE));
    char name[maxpath];
    EXPECT_EQ(1, beta.valuename(0, name));
    EXPECT_STREQ("v", name);
    // beta has one value, so index 1 is already past the end.
    EXPECT_EQ(0, beta.valuename(1, name));
    beta.close();

    EXPECT_EQ(1, key("alpha").remove());
    EXPECT_EQ(0, key("alpha").remove());
    EXPECT_FALSE(regquery(full + "\\alpha").found);
    // Removing alpha must leave its neighbours alone.
    EXPECT_TRUE(regquery(full + "\\beta").found);
    EXPECT_EQ(2, k.subkeycount());
    EXPECT_EQ(0, key("nokey").valuecount());
}

TEST(keystore, both_stored_forms)
{
    keypath k(keypath::hkcu, "Software\\x");
    obsmem out;
    ASSERT_EQ(1, k.write(&out));
    // The first byte, 0a, is the length of the path, 10 characters without a terminator; the root
    // 2 follows as four bytes, lowest first.
    EXPECT_EQ("0a 53 6f 66 74 77 61 72 65 5c 78 02 00 00 00", ts::hex(out.bytes()));
    keypath back;
    ibsmem in(out.data(), out.size());
    ASSERT_EQ(1, back.read(&in));
    EXPECT_STREQ("Software\\x", back.path());
    EXPECT_EQ(2, back.root());
    // A stream that ends inside the root fails the record.
    ibsmem cut(out.data(), out.size() - 1);
    // One byte less leaves three of the root's four, although the path before it is whole.
    EXPECT_EQ(0, keypath().read(&cut));

    ts::tempdir tmp;
    std::string f = tmp.file("key.bin");
    {
        int ok = 0;
        // The inner block ends the stream's life, so the file is closed and complete before it is
        // read below.
        fstrm s(&ok, conpath(f.c_str()), "wb");
        ASSERT_EQ(1, ok);
        ASSERT_EQ(1, s.writekey(k));
    }
    // In a file the root comes first and the path after it, the reverse of the memory form, so one
    // reader cannot take the other's record.
    EXPECT_EQ("02 00 00 00 0a 53 6f 66 74 77 61 72 65 5c 78", ts::hex(ts::readfile(f)));
    int ok = 0;
    fstrm s(&ok, conpath(f.c_str()), "rb");
    ASSERT_EQ(1, ok);
    keypath again;
    ASSERT_EQ(1, s.readkey(&again));
    EXPECT_STREQ("Software\\x", again.path());
    EXPECT_EQ(2, again.root());
    // Closed by hand because s lives on to the end of the test, while the same file is opened for
    // writing below.
    s.close();

    // A stored path too long for a key is refused, not cut.
    std::string big(300, 'p');
    {
        int w = 0;
        fstrm o(&w, conpath(f.c_str()), "wb");
        // Writes the record by hand in the file's order, root and then path, because a keypath
        // cannot hold 300 characters.
        ASSERT_EQ(1, o.writelong(0) && o.writestr(big.c_str()));
    }
    fstrm r(&ok, conpath(f.c_str()), "rb");
    // Filled beforehand, so that a refused read which had changed the path would show.
    keypath kept(1, "kept");
    EXPECT_EQ(0, r.readkey(&kept));
    // The stream itself names the reason, so a caller can tell a refused record from the plain 0.
    EXPECT_EQ(fstrm::refused, r.error);
    EXPECT_STREQ("kept", kept.path());
}
