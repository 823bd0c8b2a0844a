// The engine's INI operations: what they log (with old values and indexes),
// and undo through the real engine putting entries back at their places.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include "initext.h"
#include "installr.h"
#include "instfix.h"
#include "testsupport.h"
#include "wintest.h"

namespace {

// Each test runs operations on eng, which records them in log, then checks the log and the file's
// text. Tests that undo either call undoall or fill in one log entry by hand and call its undoit,
// so an undo can be tried without the operation that would have logged it.
class iniops : public wt::fixture {
protected:
    ts::tempdir dir;
    std::string file;
    installr eng;
    oplist log;
    void SetUp() override
    {
        // The base fixture is set up first, and setlog comes before any operation, since the tests
        // count what eng logs from its first call on. The directory "sub" is not made here: the
        // first test expects the engine to create it and log that.
        wt::fixture::SetUp();
        file = dir.file("sub\\app.ini");
        eng.setlog(&log);
    }
    const char* f() const { return file.c_str(); }
    // Undo everything logged, last first, through a fresh engine.
    void undoall()
    {
        // This engine gets no setlog, so what the undo does is not added to the log being undone.
        installr undo;
        EXPECT_EQ(0, log.undoall(undo, 1));
    }
};

using T = opentry;

}

TEST_F(iniops, setprofile_logs_file_section_and_entry)
{
    // Neither directory, file nor section exists yet, so one call logs four steps, outermost
    // first. Undone last first, the entry goes before its section, the section before the file and
    // the file before the directory.
    ASSERT_EQ(1, eng.setprofile(f(), "Sec", "key", "one"));
    EXPECT_EQ((std::vector<int>{ T::tdircreated, T::tfilecreated, T::tsectionadded, T::tentryinserted }),
              types(log));
    log.clear();
    // 600 characters, so that an old value cut to a short buffer would show in the comparison
    // below.
    std::string longold(600, 'o');
    ASSERT_EQ(1, eng.setprofile(f(), "Sec", "key", longold.c_str()));
    ASSERT_EQ(1, eng.setprofile(f(), "Sec", "key", "three"));
    ASSERT_EQ((std::vector<int>{ T::tentrychanged, T::tentrychanged }), types(log));
    // Each entry holds the value from before its own call: the first change replaced "one", the
    // second the long text. Undoing them in reverse therefore ends at "one".
    EXPECT_STREQ("one", entry<opentrychanged>(log, 0)->value.text());
    EXPECT_EQ(longold, entry<opentrychanged>(log, 1)->value.text());      // kept whole
    // An existing empty section is no new one.
    writetext(file, "[Empty]\n[Other]\nx=1\n");
    log.clear();
    ASSERT_EQ(1, eng.setprofile(f(), "Empty", "k", "v"));
    EXPECT_EQ((std::vector<int>{ T::tentryinserted }), types(log));
    log.clear();
    // "empty" matches "[Empty]" without regard to case. The call succeeds but logs nothing, so an
    // undo cannot take away a section that was there before.
    ASSERT_EQ(1, eng.addsection(f(), "empty"));
    EXPECT_EQ(0, log.count());
    ASSERT_EQ(1, eng.addsection(f(), "New"));
    EXPECT_EQ((std::vector<int>{ T::tsectionadded }), types(log));
}

TEST_F(iniops, delsection_logs_each_entry_then_the_section)
{
    // "k" stands twice with "j" between them, so the undo has to restore the order as well as the
    // values.
    writetext(dir.file("d.ini"), "[a]\nx=1\n\n[s]\nk=1\nj=2\nk=3\n\n[b]\ny=2\n");
    file = dir.file("d.ini");
    ASSERT_EQ(1, eng.delsection(f(), "s"));
    ASSERT_EQ((std::vector<int>{ T::tentrydeleted, T::tentrydeleted, T::tentrydeleted, T::tsectiondeleted }),
              types(log));
    const char* keys[] = { "k", "j", "k" };
    const char* values[] = { "1", "2", "3" };
    for (int i = 0; i < 3; i++) {
        auto* e = entry<opentrydeleted>(log, i);
        EXPECT_STREQ(keys[i], e->key.text());
        EXPECT_STREQ(values[i], e->value.text());
        // Index 0 holds for the second "k" too: when k=3 is deleted, k=1 is already gone and k=3
        // is the first "k" left. The index counts entries of the same key at the moment of the
        // deletion, not lines of the section.
        EXPECT_EQ(0, e->index);
    }
    EXPECT_EQ("[a]\nx=1\n\n[b]\ny=2\n", readtext(file));
    // A missing section counts as success, and the log stays at its four entries, so the undo
    // below does not restore anything twice.
    EXPECT_EQ(1, eng.delsection(f(), "s"));          // gone: nothing to do
    EXPECT_EQ(4, log.count());
    undoall();
    dstring v;
    // A null key counts the entries of all keys: k, j and k again.
    EXPECT_EQ(3, inicountkey(f(), "s", 0));
    // Undone in reverse, k=3 returns first and k=1 is then inserted at index 0, in front of it.
    // The "k" at index 1 is therefore "3" again; undoing in logged order would leave "1" there.
    EXPECT_EQ(1, inigetvalue(f(), "s", "k", &v, 1));
    EXPECT_STREQ("3", v.text());
}

TEST_F(iniops, entries_by_index_and_their_undo)
{
    file = dir.file("e.ini");
    writetext(file, "[s]\nk=a\nk=b\nk=c\nz=1\n");
    // Insert at index 2: undone by deleting the third "k", not the first.
    ASSERT_EQ(1, eng.insertentry(f(), "s", "k", "new", 2));
    EXPECT_EQ("[s]\nk=a\nk=b\nk=new\nk=c\nz=1\n", readtext(file));
    ASSERT_EQ(T::tentryinserted, log.at(0)->type());
    EXPECT_EQ(2, entry<opentryinserted>(log, 0)->index);
    undoall();
    EXPECT_EQ("[s]\nk=a\nk=b\nk=c\nz=1\n", readtext(file));
    // Emptied so that entry 0 is the next operation's and the next undo does not replay this one.
    log.clear();

    // A deleted entry comes back at its place.
    ASSERT_EQ(1, eng.delentry(f(), "s", "k", 1));
    EXPECT_EQ("[s]\nk=a\nk=c\nz=1\n", readtext(file));
    undoall();
    EXPECT_EQ("[s]\nk=a\nk=b\nk=c\nz=1\n", readtext(file));
    log.clear();

    // A changed entry gets its old value back.
    ASSERT_EQ(1, eng.setentry(f(), "s", "k", "B", 1));
    EXPECT_STREQ("b", entry<opentrychanged>(log, 0)->value.text());
    EXPECT_EQ(1, entry<opentrychanged>(log, 0)->index);
    undoall();
    EXPECT_EQ("[s]\nk=a\nk=b\nk=c\nz=1\n", readtext(file));
    log.clear();

    // Appending past the end, into a new section and a new file.
    ASSERT_EQ(1, eng.setentry(f(), "s", "k", "d", 7));
    ASSERT_EQ(1, eng.appendentry(f(), "t", "n", "1"));
    std::string other = dir.file("more\\new.ini");
    // Index 5 in a file that does not exist: directory, file and section are made first, and the
    // entry becomes the first "m".
    ASSERT_EQ(1, eng.insertentry(other.c_str(), "u", "m", "2", 5));
    EXPECT_EQ("[s]\nk=a\nk=b\nk=c\nz=1\nk=d\n\n[t]\nn=1\n", readtext(file));
    EXPECT_EQ("[u]\nm=2\n", readtext(other));
    EXPECT_EQ((std::vector<int>{ T::tentryinserted, T::tsectionadded, T::tentryinserted, T::tdircreated,
                                 T::tfilecreated, T::tsectionadded, T::tentryinserted }),
              types(log));
    // The index logged is where the entry landed, not the one asked for: three "k" entries stood
    // before it, so 7 became 3, and below 5 became 0 in the new section. An undo by the requested
    // index would miss the entry.
    EXPECT_EQ(3, entry<opentryinserted>(log, 0)->index);
    EXPECT_EQ(0, entry<opentryinserted>(log, 6)->index);
    // Deleting an entry that is not there answers 1, as deleting a missing section does.
    EXPECT_EQ(1, eng.delentry(f(), "s", "nothing", 0));
}

TEST_F(iniops, undo_of_an_added_section_with_entries_asks)
{
    file = dir.file("q.ini");
    writetext(file, "[s]\nk=1\n");
    // Filled in by hand as if the engine had added [s], while the file already holds an entry in
    // it. That is the state after someone wrote into the section later.
    opsectionadded e;
    e.file.set(f());
    e.section.set("s");
    wt::snap q;
    // The click is arranged before undoit is called, because the question comes up inside that
    // call. 104 is the No button here and 103 is Yes.
    wt::expect(wt::look(&q, wt::clickid(104)), "the non-empty section question");
    installr undo;
    // With No the undo answers 0 and marks the entry undofailed; the same entry can be undone
    // again, as the second call shows.
    EXPECT_EQ(0, e.undoit(undo));
    EXPECT_EQ(T::undofailed, e.status);
    EXPECT_EQ("Non-Empty INI Section", q.caption);
    EXPECT_EQ("INI section s not empty\nDelete all entries?", q.find(102)->text);
    EXPECT_EQ((std::vector<std::string>{ "&Yes", "&No" }), q.visiblebuttons());
    wt::expect(wt::clickid(103), "the question again");
    EXPECT_EQ(1, e.undoit(undo));
    // The section went with its entry; the file itself stays, now empty.
    EXPECT_EQ("", readtext(file));
}

TEST_F(iniops, undo_of_a_created_directory_that_holds_a_file_asks)
{
    std::string d = dir.file("made");
    // mkdirs answers 0 on success, unlike the INI operations, which answer 1.
    ASSERT_EQ(0, eng.mkdirs(d.c_str()));
    ts::writefile(d + "\\left.txt", "x");
    opdircreated e;
    e.path.set(d.c_str());
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(104)), "the non-empty directory question");
    installr undo;
    EXPECT_EQ(0, e.undoit(undo));
    EXPECT_EQ(T::undofailed, e.status);
    EXPECT_EQ("Non-Empty Directory", q.caption);
    EXPECT_EQ("Directory " + d + " not empty\nDelete all\nfiles and subdirecotries?", q.find(102)->text);
    // After No the contents must be untouched, so the file is looked for before the second
    // question is answered.
    EXPECT_TRUE(ts::fileexists(d + "\\left.txt"));
    wt::expect(wt::clickid(103), "the question again");
    EXPECT_EQ(1, e.undoit(undo));
    EXPECT_FALSE(ts::fileexists(d));
}

TEST_F(iniops, undo_of_file_changes)
{
    // The steps below share one file and depend on their order: each starts from what the undo
    // before it left, under the name it left.
    std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    ts::writefile(a, "hello world");
    opfileappended app;
    app.path.set(a.c_str());
    // The length before the append: cutting "hello world" to 5 bytes leaves "hello".
    app.oldlength = 5;
    opattrchanged attr;
    attr.path.set(a.c_str());
    attr.oldattr = FILE_ATTRIBUTE_ARCHIVE;
    // Read-only now, so the attribute undo has to run before the append undo, which must write to
    // the file.
    SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY);
    installr undo;
    EXPECT_EQ(1, attr.undoit(undo));
    EXPECT_EQ(FILE_ATTRIBUTE_ARCHIVE, GetFileAttributesA(a.c_str()));
    EXPECT_EQ(1, app.undoit(undo));
    auto bytes = ts::readfile(a);
    EXPECT_EQ("hello", std::string(bytes.begin(), bytes.end()));
    // The move is done directly and described by hand: from is the old name a, to is the new name
    // b. The undo moves b back to a.
    ASSERT_TRUE(MoveFileA(a.c_str(), b.c_str()));
    opfilemoved mv;
    mv.from.set(a.c_str());
    mv.to.set(b.c_str());
    EXPECT_EQ(1, mv.undoit(undo));
    EXPECT_TRUE(ts::fileexists(a));
    opfilecreated made;
    made.path.set(a.c_str());
    EXPECT_EQ(1, made.undoit(undo));           // no shared count: deleted
    EXPECT_FALSE(ts::fileexists(a));
    opdirremoved gone;
    gone.path.set(dir.file("back").c_str());
    EXPECT_EQ(1, gone.undoit(undo));
    EXPECT_TRUE(ts::fileexists(dir.file("back")));
}

TEST_F(iniops, a_failed_change_is_reported_and_not_logged)
{
    file = dir.file("held.ini");
    writetext(file, "[s]\nk=1\n");
    // Others may read the file while this handle is open, but not write, delete or replace it, so
    // the engine can look up the entry and then fails to store the change.
    HANDLE h = CreateFileA(f(), GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the failure");
    EXPECT_EQ(0, eng.setentry(f(), "s", "k", "2", 0));
    CloseHandle(h);
    EXPECT_EQ("Unable to set INI entry k", q.find(102)->text);
    EXPECT_EQ(installr::reported, eng.error);
    EXPECT_EQ(0, log.count());
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    // No box is expected from here on; the failures below show only in the return value and in
    // eng.error.
    eng.quiet = 1;
    SetFileAttributesA(f(), FILE_ATTRIBUTE_READONLY);
    // A file that cannot be written is no file without the section.
    eng.error = 0;
    EXPECT_EQ(0, eng.delsection(f(), "s"));
    EXPECT_EQ(installr::reported, eng.error);
    EXPECT_EQ(0, eng.delentry(f(), "s", "k", 0));
    EXPECT_EQ("[s]\nk=1\n", readtext(file));
    // Windows refuses to delete a read-only file, so the attribute is taken off before the
    // temporary directory goes.
    SetFileAttributesA(f(), FILE_ATTRIBUTE_NORMAL);
}

// What the editor cannot write as one entry line, and a file of UTF-16 text
// that it cannot keep, are refused with a message before anything is made
// (not even the file's directory): nothing logged, the file as it was.
TEST_F(iniops, texts_and_files_the_editor_cannot_keep_are_refused)
{
    std::string u = dir.file("u.ini");
    // The UTF-16 little-endian mark; the loop below then writes each ASCII character as its byte
    // followed by a zero byte.
    std::string utf16("\xFF\xFE", 2);
    for (char c : std::string("[s]\r\nk=1\r\n"))
        utf16 += std::string(1, c) + std::string(1, '\0');
    ts::writefile(u, utf16);
    const char* uf = u.c_str();
    const std::string unicode = "the file is Unicode (UTF-16) text";
    // One call and the exact text of its box. The operations on a whole section and setprofile
    // name the file in the message, while the entry operations by index name only the key.
    struct refusal {
        std::function<int()> op;
        std::string message;
    } cases[] = {
        { [&] { return eng.setentry(f(), "s", "k", "x\n[boot]\nshell=evil.exe", 0); },
          "Unable to set INI entry k: the value holds a line end" },
        { [&] { return eng.setprofile(f(), "s", "k=evil", "1"); },
          "Unable to set INI entry k=evil in file " + file + ": the key holds \"=\"" },
        { [&] { return eng.setprofile(f(), "s", "k", "1\r[boot]"); },
          "Unable to set INI entry k in file " + file + ": the value holds a line end" },
        { [&] { return eng.insertentry(f(), "s\r\n[x]", "k", "1", 0); },
          "Unable to insert INI entry k: the section name holds a line end" },
        { [&] { return eng.appendentry(f(), "s", "k=v", "1"); },
          "Unable to insert INI entry k=v: the key holds \"=\"" },
        { [&] { return eng.addsection(f(), "s]\n[boot"); },
          "Unable to add INI section s]\n[boot in file " + file + ": the section name holds a line end" },
        { [&] { return eng.setprofile(uf, "s", "k", "2"); },
          "Unable to set INI entry k in file " + u + ": " + unicode },
        { [&] { return eng.addsection(uf, "t"); }, "Unable to add INI section t in file " + u + ": " + unicode },
        { [&] { return eng.delsection(uf, "s"); }, "Unable to del INI section s in file " + u + ": " + unicode },
        { [&] { return eng.insertentry(uf, "s", "k", "2", 0); }, "Unable to insert INI entry k: " + unicode },
        { [&] { return eng.appendentry(uf, "s", "k", "2"); }, "Unable to insert INI entry k: " + unicode },
        { [&] { return eng.setentry(uf, "s", "k", "2", 0); }, "Unable to set INI entry k: " + unicode },
        { [&] { return eng.delentry(uf, "s", "k", 0); }, "Unable to del INI entry k: " + unicode },
    };
    for (auto& c : cases) {
        wt::snap q;
        wt::expect(wt::look(&q, wt::clickid(103)), "the refusal");
        // Reset for each row, so that reported can only come from this call.
        eng.error = 0;
        EXPECT_EQ(0, c.op()) << c.message;
        EXPECT_EQ(installr::reported, eng.error) << c.message;
        // Without a text control in the snapshot, the row fails with "<no box>" instead of reading
        // through a null pointer.
        EXPECT_EQ(c.message, q.find(102) ? q.find(102)->text : std::string("<no box>"));
        EXPECT_EQ(0, log.count()) << c.message;
        // f() lies in "sub", which no test step makes, so its absence shows that the check runs
        // before any directory is created.
        EXPECT_FALSE(ts::fileexists(dir.file("sub"))) << c.message;
        auto b = ts::readfile(u);
        EXPECT_TRUE(std::string(b.begin(), b.end()) == utf16) << c.message;
        // Emptied so that one row that logs something does not make the rows after it fail too.
        log.clear();
    }
}
