// The engine's registry, shared-DLL, INI-mapping, self-registration, font and
// free-space operations against Wine's registry (read back with reg.exe).
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "installr.h"
#include "instfix.h"
#include "instsys.h"
#include "memstrm.h"
#include "sysinfo.h"
#include "testsupport.h"
#include "wintest.h"
#include <map>
#include "xferjob.h"

namespace {

// Base for the tests that work under a registry key of their own. Google Test builds a new object
// for each test, so the engine and the log start fresh and the tests can run in any order.
class engreg : public wt::fixture {
protected:
    std::string path, full;
    installr eng;
    oplist log;
    void SetUp() override
    {
        wt::fixture::SetUp();
        // This runs before the test body because the derived fixture and the mapping test build
        // their key names from si.cvkey().
        si.detect();
        // The counter is static because each test has a new fixture object. Together with the
        // process id it keeps tests, and test programs running at the same time, out of each
        // other's keys.
        static int serial = 0;
        path = "Software\\quarn-install-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(serial++);
        full = "HKEY_CURRENT_USER\\" + path;
        eng.setlog(&log);
    }
    void TearDown() override
    {
        // The result is ignored because some tests delete the key themselves and others never
        // create it.
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        wt::fixture::TearDown();
    }
    keypath key(const std::string& below = "") const
    {
        // With no argument this is the test's own key. The joined string is a temporary that lasts
        // until the whole return expression has been evaluated, so its pointer is valid while the
        // constructor runs.
        return keypath(keypath::hkcu, below.empty() ? path.c_str() : (path + "\\" + below).c_str());
    }
};

using T = opentry;

// The log written to its binary stream and read back into back, as the
// installer's uninstall reads it.
int throughstream(oplist& log, oplist* back)
{
    obsmem out;
    if (log.writeto(&out) != 1)
        return 0;
    ibsmem in(out.data(), out.size());
    return back->readfrom(&in) == 1;
}

}

TEST_F(engreg, a_value_on_a_missing_chain_logs_the_keys_first)
{
    keypath k = key("a\\b\\c");
    ASSERT_EQ(1, eng.settext(k, "name", "text"));
    // Four keys are logged and not three, since the test's own key is missing too. Undo runs last
    // first, so with this order the value goes before its key and each child before its parent.
    EXPECT_EQ((std::vector<int>{ T::tkeycreated, T::tkeycreated, T::tkeycreated, T::tkeycreated,
                                 T::tvaluecreated }),
              types(log));
    // Parent first: the test's own key, then a, b, c.
    EXPECT_STREQ(path.c_str(), entry<opkey>(log, 0)->key.path());
    EXPECT_STREQ((path + "\\a\\b\\c").c_str(), entry<opkey>(log, 3)->key.path());
    regquery q(full + "\\a\\b\\c");
    ASSERT_TRUE(q.found);
    EXPECT_EQ("REG_SZ", q.values["name"].type);
    EXPECT_EQ("text", q.values["name"].data);
}

TEST_F(engreg, a_changed_binary_value_keeps_its_exact_old_bytes_and_undo_restores_them)
{
    keypath k = key();
    const unsigned char old[] = { 0x00, 0xff, 0x10, 0x00, 0x7f };
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), "bin", REG_BINARY, old, sizeof old));
    ASSERT_EQ(1, eng.settext(k, "bin", "now text"));
    ASSERT_EQ(1, log.count());
    auto* e = entry<opvaluechanged>(log, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(REG_BINARY, e->oldtype);
    EXPECT_EQ(ts::hex(old, sizeof old), ts::hex(e->old.data, e->old.size));
    EXPECT_EQ("REG_SZ", regquery(full).values["bin"].type);

    // Through the stream and back, then undone against the real engine.
    oplist back;
    ASSERT_TRUE(throughstream(log, &back));
    installr undo;
    EXPECT_EQ(0, back.undoall(undo, 1));
    EXPECT_EQ(T::undone, back.at(0)->status);
    regvalue v = regquery(full).values["bin"];
    EXPECT_EQ("REG_BINARY", v.type);
    EXPECT_EQ("00FF10007F", v.data);
}

TEST_F(engreg, delete_order_subkeys_values_key)
{
    keypath sub = key("sub");
    ASSERT_EQ(1, eng.settext(sub, "s", "1"));
    keypath top = key();
    ASSERT_EQ(1, eng.settext(top, "v1", "a"));
    ASSERT_EQ(1, eng.settext(top, "v2", "b"));
    // The setup has logged its own creations. Clearing them leaves just the deletion for the
    // checks and for the undo further down.
    log.clear();
    ASSERT_EQ(1, eng.deletekey(top));
    // The subkey is emptied and removed before the values of the top key go, and the top key goes
    // last. Read backwards, the same list first recreates a key and then fills it, which is the
    // order undo needs.
    EXPECT_EQ((std::vector<int>{ T::tvaluedeleted, T::tkeydeleted, T::tvaluedeleted, T::tvaluedeleted,
                                 T::tkeydeleted }),
              types(log));
    EXPECT_STREQ("s", entry<opvaluedeleted>(log, 0)->name.text());
    EXPECT_STREQ("a", (const char*)entry<opvaluedeleted>(log, 2)->old.data);
    EXPECT_FALSE(regquery(full).found);
    // Deleting what is already gone succeeds and adds no entry, as the unchanged count of five
    // shows.
    EXPECT_EQ(1, eng.deletekey(top));        // nothing left to delete
    EXPECT_EQ(5, log.count());
    EXPECT_EQ(1, eng.deletevalue(top, "gone"));

    // Undone, last first: the key comes back with its values and subkey.
    installr undo;
    EXPECT_EQ(0, log.undoall(undo, 1));
    regquery q(full);
    ASSERT_TRUE(q.found);
    EXPECT_EQ("a", q.values["v1"].data);
    EXPECT_EQ("1", regquery(full + "\\sub").values["s"].data);
}

// Value names longer than a path, up to the registry's own limit: every
// value is deleted, logged with its data, and brought back by the undo.
TEST_F(engreg, delete_key_logs_values_with_long_names)
{
    keypath top = key();
    std::string mid(300, 'm'), longest(16383, 'z');
    struct { std::string name, data; } values[] = {
        { "a", "first" }, { mid, "middle" }, { longest, "longest" }, { "z", "after" },
    };
    for (auto& v : values)
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), v.name.c_str(), REG_SZ,
                                                 v.data.c_str(), (DWORD)v.data.size() + 1))
            << v.name.size();
    log.clear();
    ASSERT_EQ(1, eng.deletekey(top));
    EXPECT_FALSE(regquery(full).found);
    std::vector<int> want(4, T::tvaluedeleted);
    want.push_back(T::tkeydeleted);
    ASSERT_EQ(want, types(log));
    std::map<std::string, std::string> logged;
    for (int i = 0; i < 4; i++) {
        auto* e = entry<opvaluedeleted>(log, i);
        logged[e->name.text()] = (const char*)e->old.data;
    }
    for (auto& v : values)
        EXPECT_EQ(v.data, logged[v.name]) << v.name.size();

    // Through the stream and back, undone: every value returns.
    oplist back;
    ASSERT_TRUE(throughstream(log, &back));
    installr undo;
    EXPECT_EQ(0, back.undoall(undo, 1));
    for (auto& v : values) {
        char got[64] = "";
        DWORD n = sizeof got;
        EXPECT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_CURRENT_USER, path.c_str(), v.name.c_str(), RRF_RT_REG_SZ,
                                              0, got, &n)) << v.name.size();
        EXPECT_EQ(v.data, got) << v.name.size();
    }
    EXPECT_EQ("middle", regquery(full).values[mid].data);

    // A value the engine cannot read back under its listed name (a name
    // outside the ANSI code page lists as "?"): its deletion could not be
    // logged, so nothing below the key is deleted.
    keypath sub = key("sub");
    ASSERT_EQ(1, eng.settext(sub, "kept", "1"));
    std::wstring wide(path.begin(), path.end());
    const wchar_t odd[] = L"\u4e00\u4e01";
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, wide.c_str(), odd, REG_SZ, L"w", 4));
    log.clear();
    eng.quiet = 1;
    EXPECT_EQ(0, eng.deletekey(top));
    EXPECT_EQ(installr::reported, eng.error);
    EXPECT_EQ(0, log.count());
    regquery after(full);
    EXPECT_EQ(values[0].data, after.values["a"].data);
    EXPECT_EQ(values[3].data, after.values["z"].data);
    EXPECT_EQ("1", regquery(full + "\\sub").values["kept"].data);
    DWORD n = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, wide.c_str(), odd, RRF_RT_REG_SZ, 0, 0, &n));
}

TEST_F(engreg, undo_of_a_created_key_with_subkeys_asks_first)
{
    keypath k = key("made");
    ASSERT_EQ(1, eng.createkey(k));
    keypath child = key("made\\child");
    // The child is made behind the engine's back, so no entry covers it. Its handle goes into
    // child.key so that the close() below can release it before the key is deleted.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, child.path(), &child.key));
    child.close();
    opkeycreated e;
    e.key = k;
    wt::snap q;
    // The answer must be arranged before undoit() runs, because the question keeps that call from
    // returning until it is answered. The look step stores the dialog's caption and texts in q and
    // then clicks button 104, which refuses.
    wt::expect(wt::look(&q, wt::clickid(104)), "the non-empty key question");
    installr undo;
    EXPECT_EQ(0, e.undoit(undo));
    EXPECT_EQ(T::undofailed, e.status);
    EXPECT_EQ("Non-Empty Registration Key", q.caption);
    EXPECT_EQ("Registration key " + path + "\\made not empty\nDelete all subkeys?", q.find(102)->text);
    EXPECT_TRUE(regquery(full + "\\made\\child").found);
    wt::expect(wt::clickid(103), "the question again");
    // The entry stands at undofailed from the refusal, yet it can be undone again. Button 103
    // agrees, and the key goes together with its child.
    EXPECT_EQ(1, e.undoit(undo));
    EXPECT_FALSE(regquery(full + "\\made").found);
}

namespace {
class engshared : public engreg {
protected:
    std::string file, valuekey;
    keypath sharedkey;
    void SetUp() override
    {
        engreg::SetUp();
        char sys[MAX_PATH];
        GetSystemDirectoryA(sys, sizeof sys);
        // The name has to lie in the system directory because the engine keeps no count for files
        // elsewhere. No file of this name is created; just its count is used.
        file = std::string(sys) + "\\quarn-shared-" + std::to_string(GetCurrentProcessId()) + ".dll";
        // The same key is kept in two forms: as text for the query that reads it back, and as a
        // keypath for writing values past the engine.
        valuekey = std::string("HKEY_LOCAL_MACHINE\\") + si.cvkey() + "\\SharedDLLs";
        sharedkey.set(keypath::hklm, (std::string(si.cvkey()) + "\\SharedDLLs").c_str());
    }
    void TearDown() override
    {
        // The shared key lies under HKEY_LOCAL_MACHINE, outside the tree that the base class
        // deletes, so this value needs its own removal. The key itself and the other values in it
        // are left alone.
        sharedkey.deletevalue(file.c_str());
        engreg::TearDown();
    }
    // Indexing the map gives an empty regvalue for a name that is absent, which is why the tests
    // see a removed count as an empty type.
    regvalue value() { return regquery(valuekey).values[file]; }
};
}

TEST_F(engshared, counts_through_the_registry)
{
    EXPECT_EQ(0, eng.sharedcount(file.c_str()));
    EXPECT_EQ(0, eng.releaseshared(file.c_str()));      // no value: nothing written
    EXPECT_EQ(0, log.count());
    EXPECT_EQ("", value().type);

    EXPECT_EQ(1, eng.addshared(file.c_str()));
    EXPECT_EQ("REG_BINARY", value().type);
    // A new count is four bytes with the low one first, so 1 reads as 01000000.
    EXPECT_EQ("01000000", value().data);
    EXPECT_EQ(2, eng.addshared(file.c_str()));
    EXPECT_EQ(1, eng.releaseshared(file.c_str()));
    EXPECT_EQ(0, eng.releaseshared(file.c_str()));      // count 1: the value goes
    EXPECT_EQ("", value().type);
    EXPECT_EQ(T::tvaluedeleted, log.at(log.count() - 1)->type());

    // A REG_DWORD count stays one; other types count as 0.
    DWORD five = 5;
    ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_DWORD, 4, &five));
    // The old type is kept while the number grows from 5 to 6. A count the engine starts itself is
    // REG_BINARY, as checked above.
    EXPECT_EQ(6, eng.addshared(file.c_str()));
    EXPECT_EQ("REG_DWORD", value().type);
    EXPECT_EQ("0x6", value().data);
    ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_SZ, 2, "7"));
    EXPECT_EQ(0, eng.sharedcount(file.c_str()));
    const unsigned char three[] = { 3, 0, 0, 0, 0 };
    ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_BINARY, 5, three));
    // The first four bytes do hold 3, but a binary count must be exactly four bytes long, so this
    // five-byte value counts as 0.
    EXPECT_EQ(0, eng.sharedcount(file.c_str()));

    // Only files of the system or common-files directory have counts.
    EXPECT_EQ(-1, eng.setshared("c:\\elsewhere\\x.dll", 1));
}

TEST_F(engshared, undo_of_a_created_shared_file_asks_at_count_one)
{
    ts::tempdir dir;
    // The file itself lives in the scratch folder; its count is kept under
    // a system-directory name, as the engine keys it.
    opfilecreated e;
    e.path.set(file.c_str());
    eng.addshared(file.c_str());
    eng.addshared(file.c_str());
    installr undo;
    // Two calls to addshared made the count 2. The first undo takes off one reference without
    // asking and leaves 1.
    EXPECT_EQ(1, e.undoit(undo));                       // count 2: lowered, kept
    EXPECT_EQ(1, eng.sharedcount(file.c_str()));
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the reference-count question");
    // Releasing the last reference would bring the count to zero, so the user is asked first.
    // Button 103 means No here, whereas in the question about a non-empty key it lets the deletion
    // go on. A No still returns 1 and leaves the count at 1.
    EXPECT_EQ(1, e.undoit(undo));                       // "&No": kept, still counted
    EXPECT_EQ("Query", q.caption);
    EXPECT_EQ((std::vector<std::string>{ "&No", "&Yes" }), q.visiblebuttons());
    EXPECT_NE(std::string::npos, q.find(102)->text.find("The reference count of " + file + " has reached zero."));
    EXPECT_EQ(1, eng.sharedcount(file.c_str()));
}

namespace {
// A DLL put in place as an installation does it: a copy through the
// engine with the shared-DLL finish, every change in the log.
int installshared(installr& eng, const std::string& from, const std::string& to, bool skip = false)
{
    xferjob job;
    job.targetpath.set(to.c_str());
    filesource src(from.c_str());
    alwayscmp cmp;
    // "New is newer" goes on under relation 2 and is skipped under relation 0.
    cmp.relation = skip ? 0 : 2;
    filetarget tgt;
    plainprogress progress;
    sharedfinish fin;
    job.setsource(&src);
    job.setcompare(&cmp);
    job.settarget(&tgt);
    job.setprogress(&progress);
    job.setfinish(&fin);
    eng.run(&job);
    return job.status;
}

std::vector<std::string> tempnames(const std::string& dir)
{
    std::vector<std::string> v;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\tmp*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do
            v.push_back(fd.cFileName);
        while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    return v;
}
}

// An installation that overwrites a DLL another application counts, then
// its uninstall (the stored log undone, last first): the other users'
// count comes back, the DLL keeps its name, nothing is asked or reported.
// A DLL only this installation counted is asked about and deleted on "&Yes".
// A copy that was skipped (the DLL in place kept) still counted one user:
// the uninstall takes that count back and leaves the DLL alone.
TEST_F(engshared, uninstalling_an_overwritten_shared_dll)
{
    ts::tempdir dir;
    std::string src = dir.file("new.dll");
    ts::writefile(src, "new");
    char sysdir[MAX_PATH];
    GetSystemDirectoryA(sysdir, sizeof sysdir);
    struct { bool existed; uint32_t before; bool asks; bool skip; } cases[] = {
        { true, 1, false, false }, { true, 2, false, false }, { true, 0x7FFFFFFF, false, false },
        { false, 0, true, false }, { true, 0, true, false },
        { true, 1, false, true }, { true, 0, false, true },
    };
    for (auto& c : cases) {
        sharedkey.deletevalue(file.c_str());
        DeleteFileA(file.c_str());
        if (c.existed)
            ts::writefile(file, "old");
        if (c.before)
            ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_DWORD, 4, &c.before));
        auto temps = tempnames(sysdir);
        oplist installed;
        installr ins;
        ins.setlog(&installed);
        ASSERT_EQ(c.skip ? xferjob::skipped : xferjob::done, installshared(ins, src, file, c.skip))
            << c.before;
        EXPECT_EQ(c.before + 1, (uint32_t)eng.sharedcount(file.c_str())) << c.before;

        oplist back;
        ASSERT_TRUE(throughstream(installed, &back));
        installr undo;
        wt::snap q;
        if (c.asks)
            wt::expect(wt::look(&q, wt::clickid(104)), "the reference-count question");
        EXPECT_EQ(0, back.undoall(undo, 1)) << c.before;
        EXPECT_EQ(installr::noerror, undo.error) << c.before;
        EXPECT_EQ(temps, tempnames(sysdir)) << c.before << ": no temporary name left or taken";
        if (c.asks) {
            EXPECT_EQ("Query", q.caption);
            EXPECT_FALSE(ts::fileexists(file)) << c.before;
            EXPECT_EQ("", value().type) << c.before;
        } else {
            auto bytes = ts::readfile(file);
            EXPECT_EQ(c.skip ? "old" : "new", std::string(bytes.begin(), bytes.end())) << c.before;
            EXPECT_EQ(c.before, (uint32_t)eng.sharedcount(file.c_str())) << c.before;
            if (!c.before)
                EXPECT_EQ("", value().type) << "no count before, none after";
        }
    }
    DeleteFileA(file.c_str());
}

// Counts are unsigned and saturate; a value that is no count the engine
// can trust is asked about, never deleted without a question.
TEST_F(engshared, counts_that_wrap_or_cannot_be_trusted)
{
    struct { uint32_t stored; uint32_t after; } adds[] = {
        { 0x7FFFFFFF, 0x80000000u }, { 0xFFFFFFFEu, 0xFFFFFFFFu }, { 0xFFFFFFFFu, 0xFFFFFFFFu },
    };
    for (auto& a : adds) {
        ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_DWORD, 4, &a.stored));
        eng.addshared(file.c_str());
        EXPECT_EQ(a.after, (uint32_t)eng.sharedcount(file.c_str())) << a.stored;
    }

    // The undo of a created file: a huge count is lowered and the file kept.
    ts::writefile(file, "dll");
    opfilecreated made;
    made.path.set(file.c_str());
    uint32_t big = 0x80000000u;
    ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), REG_BINARY, 4, &big));
    installr undo;
    EXPECT_EQ(1, made.undoit(undo));
    EXPECT_TRUE(ts::fileexists(file));
    EXPECT_EQ(0x7FFFFFFFu, (uint32_t)eng.sharedcount(file.c_str()));

    // A value that holds no count: the question, and "&No" keeps both.
    struct { DWORD type; std::string data; } odd[] = {
        { REG_SZ, std::string("7\0", 2) }, { REG_BINARY, std::string("\3\0\0\0\0", 5) },
        { REG_BINARY, std::string("\1", 1) },
    };
    for (auto& o : odd) {
        ASSERT_EQ(1, sharedkey.setvalue(file.c_str(), o.type, (DWORD)o.data.size(), o.data.data()));
        wt::snap q;
        wt::expect(wt::look(&q, wt::clickid(103)), "the reference-count question");
        EXPECT_EQ(1, made.undoit(undo)) << o.type;
        EXPECT_EQ("Query", q.caption) << o.type;
        EXPECT_TRUE(ts::fileexists(file)) << o.type;
        EXPECT_NE("", value().type) << o.type;
    }
    DeleteFileA(file.c_str());
}

// Whether a file is inside the system or common-files folder is decided on
// its full path; the count is kept under that path.
TEST_F(engshared, inside_the_system_folder_by_the_full_path)
{
    char sys[MAX_PATH];
    GetSystemDirectoryA(sys, sizeof sys);
    std::string name = file.substr(file.rfind('\\') + 1);
    std::string outside = std::string(sys) + "\\..\\..\\" + name;
    EXPECT_EQ(-1, eng.setshared(outside.c_str(), 3));
    keypath k(keypath::hklm, (std::string(si.cvkey()) + "\\SharedDLLs").c_str());
    char full[MAX_PATH];
    GetFullPathNameA(outside.c_str(), sizeof full, full, 0);
    EXPECT_EQ("", regquery(valuekey).values[full].type) << full;
    EXPECT_EQ("", regquery(valuekey).values[outside].type) << outside;

    std::string roundabout = std::string(sys) + "\\sub\\..\\" + name;
    EXPECT_EQ(3, eng.setshared(roundabout.c_str(), 3));
    EXPECT_EQ("03000000", value().data) << "kept under " << file;
    EXPECT_EQ(3u, eng.sharedcount(roundabout.c_str()));
    EXPECT_EQ(3u, eng.sharedcount(file.c_str()));
}

TEST_F(engreg, ini_mapping_of_a_windows_file)
{
    char win[MAX_PATH];
    GetWindowsDirectoryA(win, sizeof win);
    std::string name = "quarnmap" + std::to_string(GetCurrentProcessId()) + ".ini";
    std::string file = std::string(win) + "\\" + name;
    std::string map = std::string(si.cvkey()) + "\\IniFileMapping\\" + name;
    keypath k(keypath::hklm, map.c_str());
    ASSERT_EQ(1, k.create());
    k.close();
    k.setvalue("Sys", REG_SZ, 0, "");
    const char* sys = "#SYS:Software\\Quarn Mapped";
    // The size includes the terminator, as the registry expects for text values, hence the extra
    // 1.
    k.setvalue("Sys", REG_SZ, (DWORD)strlen(sys) + 1, sys);
    const char* def = "USR:Software\\Quarn Default";
    // The unnamed value serves sections that have no value or subkey of their own.
    k.setvalue("", REG_SZ, (DWORD)strlen(def) + 1, def);
    // A subkey named after the section, in place of a value, maps its keys one by one.
    keypath sub(keypath::hklm, (map + "\\Sub").c_str());
    sub.create();
    sub.close();
    const char* subkey = "SYS:Software\\Quarn Sub";
    sub.setvalue("key", REG_SZ, (DWORD)strlen(subkey) + 1, subkey);
    const char* bad = "Software\\No Prefix";
    sub.setvalue("other", REG_SZ, (DWORD)strlen(bad) + 1, bad);

    keypath out;
    // SYS: selects HKEY_LOCAL_MACHINE. The leading # and the prefix are stripped, and the path is
    // used as it stands, without the section name.
    EXPECT_EQ(1, inimapping(file.c_str(), "Sys", "k", &out));
    EXPECT_EQ(keypath::hklm, out.root());
    EXPECT_STREQ("Software\\Quarn Mapped", out.path());
    // USR: selects HKEY_CURRENT_USER. As this mapping comes from the unnamed value, the section
    // name is added to the path, which keeps different sections apart.
    EXPECT_EQ(1, inimapping(file.c_str(), "Else", "k", &out));
    EXPECT_EQ(keypath::hkcu, out.root());
    EXPECT_STREQ("Software\\Quarn Default\\Else", out.path());
    EXPECT_EQ(1, inimapping(file.c_str(), "Sub", "key", &out));
    EXPECT_EQ(keypath::hklm, out.root());
    EXPECT_STREQ("Software\\Quarn Sub", out.path());
    // Text with neither SYS: nor USR: names no root and gives no mapping. The file in another
    // directory fails too, although its name is not the one registered either.
    EXPECT_EQ(0, inimapping(file.c_str(), "Sub", "other", &out));
    EXPECT_EQ(0, inimapping("c:\\elsewhere\\quarnmap.ini", "Sys", "k", &out));
    // The mapping lies under HKEY_LOCAL_MACHINE, where the fixture's cleanup does not reach, so it
    // is removed here. The check after it also shows that the answer follows the registry and is
    // not remembered.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, map.c_str());
    EXPECT_EQ(0, inimapping(file.c_str(), "Sys", "k", &out));
}

TEST_F(engreg, self_registration_of_a_library_and_a_program)
{
    char me[MAX_PATH];
    GetModuleFileNameA(0, me, sizeof me);
    std::string bin(me);
    bin = bin.substr(0, bin.rfind('\\') + 1);
    ts::tempdir dir;
    // A folder with a blank: the program's path must reach the system quoted.
    std::string blank = dir.path() + "\\with blank";
    CreateDirectoryA(blank.c_str(), 0);
    std::string srv = blank + "\\selfsrv.dll", none = blank + "\\selfnone.dll", exe = blank + "\\selfexe.exe";
    ASSERT_TRUE(CopyFileA((bin + "selfsrv.dll").c_str(), srv.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "selfnone.dll").c_str(), none.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "selfexe.exe").c_str(), exe.c_str(), FALSE));

    EXPECT_EQ(1, eng.selfregister(srv.c_str(), 1));
    EXPECT_EQ("register", std::string((const char*)ts::readfile(srv + ".called").data(), 8));
    EXPECT_EQ(1, eng.selfregister(srv.c_str(), 0));
    auto un = ts::readfile(srv + ".called");
    EXPECT_EQ("unregister", std::string(un.begin(), un.end()));

    wt::snap q, r;
    wt::expect(wt::look(&q, wt::clickid(103)), "the register failure");
    EXPECT_EQ(0, eng.selfregister(none.c_str(), 1));
    EXPECT_EQ("Error", q.caption);
    EXPECT_EQ("Unable to register OLE2 server " + none, q.find(102)->text);
    wt::expect(wt::look(&r, wt::clickid(103)), "the unregister failure");
    EXPECT_EQ(0, eng.selfregister((blank + "\\missing.dll").c_str(), 0));
    EXPECT_EQ("Unable to unregister OLE2 server " + blank + "\\missing.dll", r.find(102)->text);

    EXPECT_EQ(1, eng.selfregister(exe.c_str(), 1));
    ASSERT_TRUE(wt::pumpuntil([&] { return ts::readfile(exe + ".args").size() > 0; }, 20000));
    // The file may still be being written when it first shows: read until whole.
    std::string args;
    wt::pumpuntil([&] {
        auto b = ts::readfile(exe + ".args");
        args.assign(b.begin(), b.end());
        return args.find("/reg") != std::string::npos;
    }, 10000);
    EXPECT_EQ("\"" + exe + "\" /reg", args);

    // The server's answer and the program's exit code are the result: a
    // failure is reported, not taken for a registration.
    std::string badsrv = blank + "\\selffail.dll", badexe = blank + "\\selffail.exe";
    ASSERT_TRUE(CopyFileA((bin + "selfsrv.dll").c_str(), badsrv.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "selfexe.exe").c_str(), badexe.c_str(), FALSE));
    struct { std::string file; int reg; std::string message, called; } failures[] = {
        { badsrv, 1, "Unable to register OLE2 server ", ".called" },
        { badsrv, 0, "Unable to unregister OLE2 server ", ".called" },
        { badexe, 1, "Unable to register OLE2 server ", ".args" },
        { badexe, 0, "Unable to unregister OLE2 server ", ".args" },
    };
    for (auto& f : failures) {
        DeleteFileA((f.file + f.called).c_str());
        wt::snap m;
        wt::expect(wt::look(&m, wt::clickid(103)), "the failure");
        EXPECT_EQ(0, eng.selfregister(f.file.c_str(), f.reg)) << f.file << " " << f.reg;
        EXPECT_EQ(f.message + f.file, m.find(102)->text);
        EXPECT_TRUE(ts::fileexists(f.file + f.called)) << f.file << ": it ran before the answer";
    }
}

TEST_F(engreg, free_space_and_drives)
{
    char win[MAX_PATH];
    GetWindowsDirectoryA(win, sizeof win);
    unsigned long units = 0;
    ASSERT_EQ(1, eng.freespace(win, &units));
    EXPECT_GT(units, 0ul);
    EXPECT_EQ(0, eng.checkspace(win, 1));
    unsigned long needed = units < 0x0FFFFFFF ? units + 0x100000 : 0x0FFFFFFF;
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the free-space failure");
    EXPECT_EQ(1, eng.checkspace(win, needed));
    unsigned long want = 0, have = 0;
    ASSERT_EQ(2, sscanf(q.find(102)->text.c_str(), "%lu K free space required but you only have %lu K", &want, &have));
    EXPECT_EQ(needed * 10, want);
    // What the system lets this user write, in K: the disk is shared with
    // other programs while the test runs, so within 64 MB.
    ULARGE_INTEGER avail, total, freebytes;
    ASSERT_TRUE(GetDiskFreeSpaceExA(win, &avail, &total, &freebytes));
    unsigned long long k = avail.QuadPart / 10240 * 10;
    EXPECT_NEAR((double)(k > 0xFFFFFFFFull ? 0xFFFFFFFFull : k), (double)have, 65536.0);
    EXPECT_NEAR((double)units, (double)have / 10, 6554.0);
    EXPECT_EQ(1, drivekind(win));
    EXPECT_EQ(1, drivekind("c:"));
    // The first drive the system calls a CD-ROM, or -1 (drives of every kind,
    // CD-ROM drives among them, are tests/engine/drives_peer.py's).
    int cd = -1;
    for (int i = 25; i >= 0; i--) {
        char root[4] = { (char)('A' + i), ':', '\\', 0 };
        if (GetDriveTypeA(root) == DRIVE_CDROM)
            cd = i;
    }
    EXPECT_EQ(cd, firstcdrom());
    EXPECT_EQ(-1, drivekind("\\\\.\\nowhere"));
}

TEST_F(engreg, a_font_added)
{
    ts::tempdir dir;
    std::string font = dir.file("quarnfont.ttf");
    // Wine maps drive Z: to the root of the Unix file system, so this copies a font from the host.
    ASSERT_TRUE(CopyFileA("Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans-Bold.ttf", font.c_str(), FALSE));
    ASSERT_EQ(1, eng.addfont(font.c_str()));
    ASSERT_EQ((std::vector<int>{ T::tfontadded }), types(log));
    EXPECT_STREQ(font.c_str(), entry<opfontadded>(log, 0)->path.text());
    // (Wine 8 removes no font added this way, so the undo is not run here.)

    std::string notfont = dir.file("plain.txt");
    ts::writefile(notfont, "no font here");
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the font failure");
    // The rejected file must leave no entry: the count checked below is still the 1 from the real
    // font.
    EXPECT_EQ(0, eng.addfont(notfont.c_str()));
    EXPECT_EQ("Unable to install font", q.find(102)->text);
    EXPECT_EQ(1, log.count());
}
