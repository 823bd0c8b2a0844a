// The Registration Keys view and the import of a .reg file through the
// converter program.
#include "vwhost.h"
#include "evsetreg.h"
#include "regimport.h"

#include <stdint.h>
#include <string.h>

namespace {

// The index counts events of the whole script, not lines of the view, and the cast is unchecked: a
// caller must know that a registry event stands there, as the import test does by checking
// typeid_() before it reads the fields.
evsetreg* regat(int g)
{
    return static_cast<evsetreg*>(thedoc.events.nodeat(g));
}

// Folder of the running test program, without a closing backslash: the path is cut at its last
// one. Both converter programs are expected beside the test.
std::string bindir()
{
    char p[MAX_PATH];
    GetModuleFileNameA(0, p, sizeof p);
    *strrchr(p, '\\') = 0;
    return p;
}

// The record file's encoding, written by hand.
struct recbytes {
    std::string b;
    // Low byte first, whatever the machine's order: 42 becomes 2a 00 00 00 and -5 becomes fb ff ff
    // ff. The shift is done unsigned so that negative values give their plain bit pattern.
    recbytes& i32(int32_t v)
    {
        for (int k = 0; k < 4; k++)
            b += (char)((uint32_t)v >> (8 * k) & 0xff);
        return *this;
    }
    // One length byte up to 254. From 255 on, a byte 255 and then the length in two bytes, low one
    // first: 300 becomes ff 2c 01. Lengths over 65535 do not fit.
    recbytes& str(const std::string& s)
    {
        if (s.size() < 255) {
            b += (char)s.size();
        } else {
            b += (char)255;
            b += (char)(s.size() & 0xff);
            b += (char)(s.size() >> 8 & 0xff);
        }
        b += s;
        return *this;
    }
    // One whole record, its fields in file order. The number of records is not part of it and goes
    // once before the first, as in i32(1).rec(...).
    recbytes& rec(int root, const char* key, const char* name, int type, const char* value)
    {
        return i32(root).str(key).str(name).i32(type).str(value);
    }
};

// Gives three records: two values, and one for the key that has none. The tests below count on
// this number and on the order.
const char* const regtext =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Quarn Test]\r\n"
    "\"name\"=\"value one\"\r\n"
    "\"count\"=dword:0000002a\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Empty Key]\r\n";

// Imports with the temporary folder pointed at a private one with a blank
// in its name, so that what is left there can be seen.
class regfixture : public vwfixture {
protected:
    // The base goes first, since dir and the views come from it. TMP is changed for the whole
    // process, and a converter started from here inherits it.
    void SetUp() override
    {
        vwfixture::SetUp();
        tmp = dir.file("tmp dir");
        ASSERT_TRUE(CreateDirectoryA(tmp.c_str(), 0));
        // Stays empty when TMP is not set, which TearDown takes as the sign to remove the variable
        // again.
        char old[MAX_PATH] = "";
        GetEnvironmentVariableA("TMP", old, sizeof old);
        oldtmp = old;
        SetEnvironmentVariableA("TMP", tmp.c_str());
        regdir = dir.file("reg files");
        ASSERT_TRUE(CreateDirectoryA(regdir.c_str(), 0));
    }
    void TearDown() override
    {
        // A null value deletes the variable instead of leaving it set to nothing.
        SetEnvironmentVariableA("TMP", oldtmp.empty() ? 0 : oldtmp.c_str());
        vwfixture::TearDown();
    }
    std::vector<std::string> lefttmp() { return ts::filesin(tmp); }
    // The body is a std::string so that zero bytes reach the file. The check is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value.
    std::string regfile(const char* name, const std::string& body)
    {
        std::string p = regdir + "\\" + name;
        EXPECT_TRUE(ts::writefile(p, body));
        return p;
    }
    std::string regscan() { return bindir() + "\\regscan.exe"; }
    // Used where a test supplies the record bytes itself: the file passed as the .reg file is then
    // already in record form.
    std::string fakeconv() { return bindir() + "\\fakeconv.exe"; }

    std::string tmp, oldtmp, regdir;
};

}

TEST_F(regfixture, importsthevaluesandtheemptykeywithblanksinallpaths)
{
    // The converter too sits in a folder with a blank.
    std::string convdir = dir.file("the converter");
    ASSERT_TRUE(CreateDirectoryA(convdir.c_str(), 0));
    std::string conv = convdir + "\\regscan.exe";
    ASSERT_TRUE(CopyFileA(regscan().c_str(), conv.c_str(), FALSE));
    std::string reg = regfile("my values.reg", regtext);
    // The first event of type 39 is the marker for registry events. The view is still empty, so
    // the imported events go right behind it, from marker + 1 on.
    int marker = thedoc.eventindex(0, 39);
    ASSERT_GE(marker, 0);
    ASSERT_TRUE(rs().importfile(conv.c_str(), reg.c_str()));
    // The three events arrive as a single edit, not one for each record.
    EXPECT_EQ(edits.inserts, 1);
    ASSERT_EQ(lines(rs()), 3);
    // The dword 0000002a is held as decimal text, "42". A key without values becomes an event of
    // type 6 with no name and no value.
    struct { int root; const char* key; const char* name; int type; const char* value; } want[] = {
        { 2, "Software\\Quarn Test", "name", 0, "value one" },
        { 2, "Software\\Quarn Test", "count", 2, "42" },
        { 0, "Software\\Empty Key", "", 6, "" },
    };
    for (int i = 0; i < 3; i++) {
        evsetreg* e = regat(marker + 1 + i);
        ASSERT_EQ(e->typeid_(), 6);
        EXPECT_EQ(e->root, want[i].root);
        EXPECT_STREQ(e->key.text(), want[i].key);
        EXPECT_STREQ(e->name.text(), want[i].name);
        EXPECT_EQ(e->vtype, want[i].type);
        EXPECT_STREQ(e->value.text(), want[i].value);
        EXPECT_EQ(line(rs(), i), want[i].key);
    }
    // The element after << is read only when the check fails, and then the list has at least one.
    EXPECT_TRUE(lefttmp().empty()) << lefttmp()[0];

    // A second import appends after the last listed registry event.
    ASSERT_TRUE(rs().importfile(conv.c_str(), reg.c_str()));
    EXPECT_EQ(lines(rs()), 6);
    // The first import fills marker + 1 to marker + 3, so the second one's first record, "name",
    // is at marker + 4.
    EXPECT_STREQ(regat(marker + 4)->name.text(), "name");
    EXPECT_TRUE(lefttmp().empty());
}

TEST_F(regfixture, theconvertersmessageisshown)
{
    // A UTF-16 export the converter refuses.
    std::string body = "\xff\xfe";
    // Each ASCII character gets a zero byte behind it, which makes it UTF-16 with the low byte
    // first, as the ff fe mark says. The zero is added as a char; as a string literal it would add
    // nothing.
    for (char c : std::string("Windows Registry Editor Version 5.00\r\n"))
        body += std::string(1, c) + '\0';
    std::string reg = regfile("wide file.reg", body);
    int before = count();
    std::string msg;
    // Has to come before the import: the box is answered while importfile is still running, and
    // msg is filled then.
    expecterror(&msg);
    EXPECT_FALSE(rs().importfile(regscan().c_str(), reg.c_str()));
    EXPECT_NE(msg.find("UTF-16 file not supported: export it as REGEDIT4"), std::string::npos) << msg;
    EXPECT_NE(msg.find("wide file.reg"), std::string::npos) << msg;
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(lefttmp().empty());

    // A parse error, likewise.
    reg = regfile("bad.reg", "REGEDIT4\r\n\r\n[HKEY_NOWHERE\\x]\r\n\"a\"=\"b\"\r\n");
    expecterror(&msg);
    EXPECT_FALSE(rs().importfile(regscan().c_str(), reg.c_str()));
    // rfind from position 0 tests for a prefix: the message starts with the path and a colon. The
    // next check wants some text after that.
    EXPECT_EQ(msg.rfind(reg + ": ", 0), 0u) << msg;
    EXPECT_GT(msg.size(), reg.size() + 2) << msg;
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(lefttmp().empty());
}

TEST_F(regfixture, atruncatedrecordfileimportsthecompleterecordsandsaysso)
{
    // The real converter's record file, cut inside its last record.
    std::string reg = regfile("values.reg", regtext);
    std::string rec = dir.file("records.bin");
    // Each path is quoted because the folder names hold blanks. The converter takes the .reg file
    // first and the record file to write second.
    std::string cmd = "\"" + regscan() + "\" \"" + reg + "\" \"" + rec + "\"";
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    // CreateProcessA takes the command line as a writable buffer, so it gets a copy with its own
    // closing zero.
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back(0);
    ASSERT_TRUE(CreateProcessA(0, line.data(), 0, 0, FALSE, CREATE_NO_WINDOW, 0, 0, &si, &pi));
    // The record file can be relied on only after the converter has ended.
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    std::vector<unsigned char> bytes = ts::readfile(rec);
    ASSERT_GT(bytes.size(), 20u);
    // The last record ends in its type, 06 00 00 00, and one zero byte for the empty value.
    // Without the last three bytes the type itself is incomplete, while the count at the start
    // still says 3.
    std::string cut(bytes.begin(), bytes.end() - 3);
    std::string damaged = regfile("damaged.bin", cut);
    int marker = thedoc.eventindex(0, 39);
    std::string msg;
    expecterror(&msg);
    ASSERT_TRUE(rs().importfile(fakeconv().c_str(), damaged.c_str()));
    EXPECT_NE(msg.find("2 of 3"), std::string::npos) << msg;
    ASSERT_EQ(lines(rs()), 2);
    EXPECT_STREQ(regat(marker + 2)->name.text(), "count");
    EXPECT_TRUE(lefttmp().empty());

    // Not even the count: nothing, and nothing to say.
    damaged = regfile("short.bin", std::string("\x01\x00", 2));
    EXPECT_FALSE(rs().importfile(fakeconv().c_str(), damaged.c_str()));
    EXPECT_EQ(lines(rs()), 2);
    EXPECT_TRUE(lefttmp().empty());

    // A converter that cannot be started: nothing.
    EXPECT_FALSE(rs().importfile(dir.file("missing.exe").c_str(), reg.c_str()));
    EXPECT_TRUE(lefttmp().empty());
}

TEST_F(regfixture, recordsarecheckedastheyareread)
{
    const std::string good = recbytes().rec(1, "k", "n", 0, "v").b;
    // count is the number of events that must come out, announced the number the file claims, with
    // a negative claim read as 0. The claim of 0x7fffffff must come back as it is without setting
    // oom, though only one record follows.
    struct {
        const char* what;
        std::string bytes;
        int count, announced;
    } cases[] = {
        { "no records", recbytes().i32(0).b, 0, 0 },
        { "a negative count", recbytes().i32(-5).b + good, 0, 0 },
        { "two good", recbytes().i32(2).b + good + good, 2, 2 },
        { "a count far beyond the file", recbytes().i32(0x7fffffff).b + good, 1, 0x7fffffff },
        { "root 4 is no root of these events", recbytes().i32(1).rec(4, "k", "", 0, "").b, 0, 1 },
        { "a negative root", recbytes().i32(1).rec(-1, "k", "", 0, "").b, 0, 1 },
        { "type 7 is unknown", recbytes().i32(2).b + good + recbytes().rec(3, "k", "", 7, "").b, 1, 2 },
        { "a negative type", recbytes().i32(1).rec(0, "k", "", -1, "").b, 0, 1 },
        { "type 4 and root 3 are known", recbytes().i32(1).rec(3, "k", "", 4, "f.bin").b, 1, 1 },
        { "a long text beyond the end", recbytes().i32(1).i32(0).b + "\xff\x00\x10" + "abc", 0, 1 },
        { "a 300-byte value", recbytes().i32(1).rec(0, "k", "", 0, std::string(300, 'x').c_str()).b, 1, 1 },
    };
    for (auto& c : cases) {
        std::string p = dir.file("case.bin");
        ASSERT_TRUE(ts::writefile(p, c.bytes));
        regimported r;
        // The events and their array belong to the caller afterwards, so the loop deletes each
        // event and then the array.
        readrecords(p.c_str(), &r);
        EXPECT_FALSE(r.oom) << c.what;
        EXPECT_EQ(r.count, c.count) << c.what;
        EXPECT_EQ(r.announced, c.announced) << c.what;
        for (int i = 0; i < r.count; i++) {
            ASSERT_TRUE(r.events[i] != 0) << c.what;
            evsetreg* e = static_cast<evsetreg*>(r.events[i]);
            EXPECT_GE(e->root, 0) << c.what;
            EXPECT_LE(e->root, 3) << c.what;
            delete e;
        }
        // The array may be null when nothing was read. Otherwise a null pointer follows the last
        // event.
        if (r.events)
            EXPECT_TRUE(r.events[r.count] == 0) << c.what;
        delete[] r.events;
    }
}

TEST_F(vwfixture, thetypechoiceturnstheselectionintoanothertype)
{
    // The registry events come first, so line g of the view is also event g of the script. The
    // event of kind 19 is not listed there.
    script({ newregkey("a", 0), newregkey("b", 0), newregkey("c", 2), newkind(19) });
    select(rs(), { 0, 1, 2 });
    // Mixed types: no choice, no value page.
    EXPECT_EQ(SendMessageA(item(rs(), setregmx::typeid_), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(rs().mx.socket.shows(""));
    // One choice changes all three selected events, of types 0, 0 and 2, in one replace.
    pick(rs(), setregmx::typeid_, "REG_BINARY");
    EXPECT_EQ(edits.replaces, 1);
    for (int g = 0; g < 3; g++)
        EXPECT_EQ(regat(g)->vtype, 3);
    EXPECT_TRUE(rs().mx.socket.shows("DLGEVSETREG32BIN"));
    EXPECT_EQ(line(vs(), 0), at(0)->summary());

    // A string stays on the string page (another page object); REG_NONE
    // has none.
    select(rs(), { 0 });
    pick(rs(), setregmx::typeid_, "REG_SZ");
    EXPECT_TRUE(rs().mx.socket.shows("DLGEVSETREG32SZ"));
    pick(rs(), setregmx::typeid_, "REG_EXPAND_SZ");
    EXPECT_EQ(regat(0)->vtype, 1);
    EXPECT_TRUE(rs().mx.socket.shows("DLGEVSETREG32SZ"));
    pick(rs(), setregmx::typeid_, "REG_NONE");
    EXPECT_EQ(regat(0)->vtype, 6);
    EXPECT_TRUE(rs().mx.socket.shows(""));
}

TEST_F(vwfixture, emptyvaluesareacceptedonlyforthestringtypes)
{
    struct { int type; bool emptyok; } cases[] = {
        { 0, true }, { 1, true }, { 2, false }, { 3, false }, { 4, false }, { 5, true },
    };
    for (auto& c : cases) {
        script({ newregkey("a", c.type), newregkey("b", c.type) });
        select(rs(), { 0 });
        type(rs(), 200, "");
        std::string msg;
        if (!c.emptyok)
            expecterror(&msg);
        select(rs(), { 1 });
        if (c.emptyok) {
            EXPECT_STREQ(regat(0)->value.text(), "") << c.type;
            EXPECT_EQ(selected(rs()), (std::vector<int>{ 1 })) << c.type;
        } else {
            EXPECT_EQ(msg, "Invalid data") << c.type;
            // newregkey does not set the value, so "value" is what a new evsetreg starts with: the
            // refused text has not touched it.
            EXPECT_STREQ(regat(0)->value.text(), "value") << c.type;
            EXPECT_EQ(selected(rs()), (std::vector<int>{ 0 })) << c.type;
            // Puts an acceptable text in the form, so that the next round does not start with a
            // refused one pending.
            type(rs(), 200, "1");
        }
    }
    // An empty key path is refused.
    select(rs(), { 0 });
    type(rs(), setregmx::keyid, "");
    std::string msg;
    expecterror(&msg);
    select(rs(), { 1 });
    EXPECT_EQ(msg, "Invalid data");
    EXPECT_STREQ(regat(0)->key.text(), "a");
    type(rs(), setregmx::keyid, "a");
}
