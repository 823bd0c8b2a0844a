// The file owners among the kinds: the install-file event (its stored form,
// expansion, refresh, install files) and the uninstaller event.
#include "evfile.h"
#include "evtest.h"
#include "evuninst.h"
#include "testsupport.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Fixed path fields hold at most 259 characters: a longer one in a file makes
// the event invalid instead of being cut.
TEST(pathfields, longer_than_259_characters_fail)
{
    // 259 is the longest path that loads, 260 the first that fails and 300 lies well beyond, so a
    // limit that is off by one shows in either direction.
    for (int n : { 259, 260, 300 }) {
        std::string path(n, 'p');
        obsmem u;
        evt::writebase(&u);
        // A count of zero install-file references, so the load has no stored record number to
        // resolve. Four short strings follow, then the library path as the fifth string, then one
        // integer.
        u.write4(0);
        for (int i = 0; i < 4; i++)
            u.writestr("t");
        u.writestr(path.c_str());
        u.writeint(1);
        evuninst un;
        EXPECT_EQ(evt::loadall(&un, u.bytes()), n <= 259) << n;
        if (n <= 259) {
            EXPECT_EQ(un.userlib.get(), path);
        }

        // The install-file event has 13 integers, the count of install-file references (0), the
        // count of local files (1) with its path, then six strings. Here the tested length sits in
        // a node of the local file list, not in a field of the event.
        obsmem f;
        evt::writebase(&f);
        for (int i = 0; i < 13; i++)
            f.writeint(0);
        f.write4(0);
        f.write4(1);
        f.writestr(path.c_str());
        for (int i = 0; i < 6; i++)
            f.writestr("t");
        evfile fe;
        EXPECT_EQ(evt::loadall(&fe, f.bytes()), n <= 259) << n;
    }
}

TEST(fileform, read_only_is_stored_before_system)
{
    obsmem o;
    evt::writebase(&o);
    for (int i = 0; i < 13; i++)
        o.writeint(i == 11 ? 1 : 0);    // the twelfth integer is read-only
    // No install-file references and no local files.
    o.write4(0);
    o.write4(0);
    for (int i = 0; i < 6; i++)
        o.writestr("t");
    evfile e;
    ASSERT_TRUE(evt::loadall(&e, o.bytes()));
    EXPECT_EQ(e.readonly, 1);
    EXPECT_EQ(e.system, 0);
    EXPECT_EQ(e.hidden, 0);
    e.readonly = 0;
    e.system = 1;
    // Integers take 4 bytes here, low byte first, so the twelfth starts at basesize + 44 and the
    // thirteenth at basesize + 48. With values of 0 and 1 the first byte is enough to tell them
    // apart.
    std::vector<unsigned char> b = evt::saved(&e);
    EXPECT_EQ(b[evt::basesize + 11 * 4], 0);
    EXPECT_EQ(b[evt::basesize + 12 * 4], 1);
}

// The install files an owner hands out, as "archive name" texts; the records
// (which no distinct-file list owns here) are freed.
struct handed {
    std::vector<std::string> names;
    std::vector<std::string> locals;
    std::vector<int> flags;     // compressed * 10 + pre-compressed
};

// Copies the texts and flags out of the records, so the result stays usable after they are freed.
// The records stay referenced by the owner's own list, and the caller frees them through it. A
// caller that expects success can leave ok out.
handed take(fileowner* owner, int rebuild, int* ok = nullptr)
{
    handed h;
    iflist out;
    int r = owner->getfiles(&out, rebuild);
    if (ok)
        *ok = r;
    for (ifnode* f = out.first(); f; f = out.next(f)) {
        h.names.push_back(f->file->archivetext());
        h.locals.push_back(f->file->localtext());
        // 10 means compressed only, 1 pre-compressed only, 0 neither.
        h.flags.push_back(f->file->iscompressed() * 10 + f->file->isprecompressed());
    }
    return h;
}

// Deletes the records but leaves the nodes in the list, now pointing at freed memory. Before the
// list is read again it must be cleared or rebuilt.
void freerecords(iflist* files)
{
    for (ifnode* f = files->first(); f; f = files->next(f))
        delete f->file;
}

// The recorded error texts are shared by the whole program, so SetUp drops what earlier tests
// left. TearDown deletes the records that e.files still refers to; a test that frees them itself
// has to leave that list empty or rebuilt.
class evfiletest : public testing::Test {
protected:
    void SetUp() override { evt::clearerrors(); }
    void TearDown() override { freerecords(&e.files); }
    // The relative name doubles as the content. A failed assertion returns from this helper only,
    // not from the test that called it.
    void file(const std::string& rel) { ASSERT_TRUE(ts::writefile(dir.file(rel.c_str()), rel)); }
    void subdir(const char* rel) { ASSERT_TRUE(CreateDirectoryA(dir.file(rel).c_str(), 0)); }
    evfile e;
    ts::tempdir dir;
};

// Where a single file goes in the package: "$s" is the package's source
// directory and must start the source directory as a whole name.
TEST_F(evfiletest, archive_name_follows_the_source_directory)
{
    // A trailing backslash adds no empty level to the name. "$sx" and "$sys\\x" do start with the
    // two characters but go on with the same word, so they count as other names.
    struct { const char* srcdir; const char* name; int error; } rows[] = {
        { "$s", "setup.ini", 0 },
        { "$s\\disk1", "disk1\\setup.ini", 0 },
        { "$s\\", "setup.ini", 0 },
        { "$s\\a\\b", "a\\b\\setup.ini", 0 },
        { "$sx", nullptr, 1 },
        { "$sys\\x", nullptr, 1 },
        { "x$s", nullptr, 1 },
        { "", nullptr, 1 },
    };
    for (auto& r : rows) {
        evt::clearerrors();
        evfile f;
        f.local.set("c:\\no\\such\\file.dat");     // need not exist
        f.srcdir.set(r.srcdir);
        f.srcname.set("setup.ini");
        ASSERT_EQ(f.autoupdate(), 1);
        int ok;
        // A bad source directory does not make getfiles fail: it still returns 1, and the error
        // shows only in the message and in the empty list.
        handed h = take(&f, 1, &ok);
        EXPECT_EQ(ok, 1) << r.srcdir;
        if (r.error) {
            EXPECT_TRUE(h.names.empty()) << r.srcdir;
            ASSERT_EQ(evt::errors().size(), 1u) << r.srcdir;
            EXPECT_EQ(evt::errors()[0], "Source dir for c:\\no\\such\\file.dat doesn't start with $s");
        } else {
            ASSERT_EQ(h.names.size(), 1u) << r.srcdir;
            EXPECT_EQ(h.names[0], r.name);
            EXPECT_EQ(h.locals[0], "c:\\no\\such\\file.dat");
            EXPECT_TRUE(evt::errors().empty()) << r.srcdir;
        }
        // f is local to the loop, so the fixture's TearDown does not reach its records.
        freerecords(&f.files);
    }
}

TEST_F(evfiletest, preparation_decides_the_compression_flags)
{
    // With prep 0 the file is compressed whatever xfer says. With prep 1, xfer decides between
    // pre-compressed (0) and neither flag (1). With prep 2 no file is handed out.
    struct { int prep, xfer, count, flags; } rows[] = {
        { 0, 0, 1, 10 }, { 0, 1, 1, 10 }, { 1, 0, 1, 1 }, { 1, 1, 1, 0 }, { 2, 0, 0, 0 },
    };
    // The default local path is one plain file, so a row yields one record or none.
    e.autoupdate();
    for (auto& r : rows) {
        e.prep = r.prep;
        e.xfer = r.xfer;
        handed h = take(&e, 1);
        ASSERT_EQ((int)h.names.size(), r.count) << r.prep << r.xfer;
        if (r.count) {
            EXPECT_EQ(h.flags[0], r.flags) << r.prep << r.xfer;
        }
        // The row that hands out nothing has to stay last. TearDown frees the records in e.files
        // once more, and a last row with a record would leave a freed one there.
        freerecords(&e.files);
    }
    EXPECT_TRUE(evt::errors().empty());
}

TEST_F(evfiletest, without_rebuild_the_same_records_come_back_and_swap)
{
    e.autoupdate();
    iflist first, again;
    ASSERT_TRUE(e.getfiles(&first, 1));
    ASSERT_EQ(first.count(), 1);
    // Kept to compare by address: without a rebuild the owner must return this very object, not an
    // equal one.
    distf* rec = first.first()->file;
    ASSERT_TRUE(e.getfiles(&again, 0));
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.first()->file, rec);

    dfnode other;
    // Only the reference changes hands. The old record is not freed by the swap, so the test
    // deletes it below.
    e.swapfile(rec, &other);
    ASSERT_TRUE(e.getfiles(&again, 0));
    EXPECT_EQ(again.first()->file, &other);
    delete rec;
    // The list now refers to a record on the stack, which TearDown would try to delete.
    e.files.clear();
}

TEST_F(evfiletest, autoupdate_sees_added_and_removed_files)
{
    file("a.txt");
    file("b.txt");
    file("c.log");
    // The leading plus makes the path a pattern to expand; c.log does not match it and stays out
    // of the counts.
    e.local.set(("+" + dir.path() + "\\*.txt").c_str());
    EXPECT_EQ(e.autoupdate(), 1);
    EXPECT_EQ(e.locals.count(), 2);
    // The result 0 means that the list did not change, but a failed refresh returns 0 as well. The
    // check for no errors at the end rules that out here.
    EXPECT_EQ(e.autoupdate(), 0) << "nothing changed";
    file("new.txt");
    EXPECT_EQ(e.autoupdate(), 1);
    EXPECT_EQ(e.locals.count(), 3);
    ASSERT_TRUE(DeleteFileA(dir.file("a.txt").c_str()));
    EXPECT_EQ(e.autoupdate(), 1);
    EXPECT_EQ(e.locals.count(), 2);
    EXPECT_TRUE(evt::errors().empty());
}

// A pattern, a plain path or a found file that does not fit a path object
// fails the refresh with a message naming it in full; the old files stay.
TEST_F(evfiletest, overlong_paths_fail_naming_the_path)
{
    file("a.txt");
    e.local.set(("+" + dir.path() + "\\*.txt").c_str());
    ASSERT_EQ(e.autoupdate(), 1);

    std::string longdir = dir.path() + "\\" + std::string(260, 'd');
    // The rows reach the limit in three ways: in the first pattern, in a later part joined to the
    // first one's directory, and in a plain path without a plus. In the second row the joined path
    // has 265 characters whatever the length of the temporary directory: the directory, a
    // backslash, 260 less the directory's length, and 4 for ".txt".
    struct { std::string local; std::string named; } rows[] = {
        { "+" + longdir + "\\*.txt", longdir + "\\*.txt" },
        { "+" + dir.path() + "\\*.txt+" + std::string(260 - dir.path().size(), 'n') + ".txt",
          dir.path() + "\\" + std::string(260 - dir.path().size(), 'n') + ".txt" },
        { longdir + "\\plain.txt", longdir + "\\plain.txt" },
    };
    for (auto& r : rows) {
        evt::clearerrors();
        e.local.set(r.local.c_str());
        EXPECT_EQ(e.autoupdate(), 0);
        ASSERT_EQ(evt::errors().size(), 1u);
        EXPECT_EQ(evt::errors()[0], "Bad local path or out of memory: " + r.named);
        // The one file found by the first refresh must survive all three failures, which is why
        // that refresh is asserted before the loop.
        ASSERT_EQ(e.locals.count(), 1);
        EXPECT_EQ(std::string(e.locals.first()->path.get()), dir.file("a.txt"));
    }
}

TEST_F(evfiletest, found_file_beyond_259_characters_fails_the_expansion)
{
    // A file whose full path is longer than a path object holds, below a
    // directory that fits.
    std::string sub(250 - dir.path().size(), 's');
    subdir(sub.c_str());
    // The directory comes to 251 characters; a backslash, twenty letters and ".txt" bring the file
    // to 276.
    std::string deep = dir.path() + "\\" + sub + "\\" + std::string(20, 'f') + ".txt";
    // The prefix lifts the usual path length limit of the wide file functions. Without it the file
    // could be neither created here nor deleted at the end.
    std::wstring wdeep = L"\\\\?\\" + std::wstring(deep.begin(), deep.end());
    HANDLE h = CreateFileW(wdeep.c_str(), GENERIC_WRITE, 0, 0, CREATE_NEW, 0, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(h);
    // The second plus makes the search descend into subdirectories, where the long file lies.
    e.local.set(("++" + dir.path() + "\\*.txt").c_str());
    EXPECT_EQ(e.autoupdate(), 0);
    ASSERT_EQ(evt::errors().size(), 1u);
    EXPECT_NE(evt::errors()[0].find("Bad local path or out of memory: "), std::string::npos);
    EXPECT_NE(evt::errors()[0].find(dir.path()), std::string::npos) << evt::errors()[0];
    DeleteFileW(wdeep.c_str());
}

// A later pattern may climb out of the first one's directory; such a file
// keeps only its own name in the package.
TEST_F(evfiletest, file_outside_the_base_gets_its_own_name)
{
    subdir("sub");
    file("sub\\in.txt");
    file("out.txt");
    // The second pattern is taken relative to the first one's directory, sub, which is also the
    // base for package names. So in.txt is inside the base and out.txt one level above it, and the
    // latter becomes pkg\\out.txt with no ".." in its name.
    e.local.set(("+" + dir.path() + "\\sub\\*.txt+..\\*.txt").c_str());
    e.srcdir.set("$s\\pkg");
    ASSERT_EQ(e.autoupdate(), 1);
    handed h = take(&e, 1);
    ASSERT_EQ(h.names.size(), 2u);
    EXPECT_EQ(h.names[0], "pkg\\in.txt");
    EXPECT_EQ(h.names[1], "pkg\\out.txt");
}

TEST_F(evfiletest, copy_refers_to_the_same_records_and_copies_local_files)
{
    file("a.txt");
    file("b.txt");
    e.local.set(("+" + dir.path() + "\\*.txt").c_str());
    e.autoupdate();
    iflist out;
    ASSERT_TRUE(e.getfiles(&out, 1));
    std::unique_ptr<event> c(event::clone(&e));
    ASSERT_TRUE(c);
    evfile* f = static_cast<evfile*>(c.get());
    ASSERT_EQ(f->files.count(), 2);
    // Both events now refer to the same records, so these may be freed through one of the lists
    // only. TearDown does it through e.
    EXPECT_EQ(f->files.first()->file, e.files.first()->file);
    ASSERT_EQ(f->locals.count(), 2);
    // The nodes must differ while the paths agree: a shared node would tie the two local lists
    // together.
    EXPECT_NE(f->locals.first(), e.locals.first());
    EXPECT_TRUE(f->locals.samepaths(e.locals));
}

TEST(evuninsttest, hands_the_mover_and_the_user_library)
{
    char me[MAX_PATH];
    GetModuleFileNameA(0, me, sizeof me);
    // The mover is expected beside the running program: everything before the last backslash of
    // its path, then the fixed name. For c:\\b\\t.exe that is c:\\b\\movfix.exe.
    std::string mover = std::string(me, strrchr(me, '\\') - me) + "\\movfix.exe";

    evuninst u;
    handed h = take(&u, 1);
    ASSERT_EQ(h.names.size(), 1u);
    EXPECT_EQ(h.names[0], "movfix.exe");
    EXPECT_EQ(h.locals[0], mover);
    EXPECT_EQ(h.flags[0], 10);
    freerecords(&u.files);

    u.userlib.set("c:\\lib\\mine.dll");
    h = take(&u, 1);
    ASSERT_EQ(h.names.size(), 2u);
    // The library goes into the package under a fixed name, not as mine.dll.
    EXPECT_EQ(h.names[1], "zuuser.dll");
    EXPECT_EQ(h.locals[1], "c:\\lib\\mine.dll");
    EXPECT_EQ(h.flags[1], 10);

    // A changed library reaches the build at the next rebuild only.
    u.userlib.set("c:\\lib\\other.dll");
    // Without a rebuild these are the records of the previous call, which is why they were not
    // freed in between.
    h = take(&u, 0);
    EXPECT_EQ(h.locals[1], "c:\\lib\\mine.dll");
    freerecords(&u.files);
    h = take(&u, 1);
    EXPECT_EQ(h.locals[1], "c:\\lib\\other.dll");
    freerecords(&u.files);
}

}
