// File operations on a temporary tree in Wine's real file system.
#include <gtest/gtest.h>
#include <windows.h>
#include <direct.h>
#include <string>
#include "fpath.h"
#include "fileops.h"
#include "filetime.h"
#include "testsupport.h"

namespace {

// Each test gets a fresh folder of its own, so fixed names such as a.txt cannot meet those of
// another test.
class files : public ::testing::Test {
protected:
    ts::tempdir tmp;
    std::string at(const char* name) const { return tmp.file(name); }
    void make(const std::string& path, const std::string& text = "x")
    {
        // A failed ASSERT here returns from make only; the test is marked as failed but runs on.
        ASSERT_TRUE(ts::writefile(path, text)) << path;
    }
};

// A file path of exactly n characters below dir: a directory of about half the
// length, then the file name.
std::string pathoflength(const std::string& dir, size_t n)
{
    // With a dir of 27 characters and n = 127, sub is 50, d has 27 + 1 + 49 = 77 and the file name
    // 127 - 77 - 1 = 49. The split keeps the folder under the 248 characters CreateDirectoryA
    // takes, and each name under 255. n must exceed the length of dir by at least 4, or a name
    // comes out empty or its length wraps around.
    size_t sub = (n - dir.size()) / 2;
    std::string d = dir + "\\" + std::string(sub - 1, 'd');
    CreateDirectoryA(d.c_str(), 0);
    return d + "\\" + std::string(n - d.size() - 1, 'f');
}

}

TEST_F(files, mkdir_answers_created_existed_failed)
{
    std::string plain = at("plain");
    make(plain);
    stcpath d(at("new").c_str());
    // The answers are 0 for created, 1 for already there and 2 for failed; makedirs below uses the
    // same three.
    EXPECT_EQ(0, d.mkdir());
    EXPECT_EQ(1, d.mkdir());
    EXPECT_EQ(1, conpath("c:").mkdir());
    EXPECT_EQ(2, conpath(plain.c_str()).mkdir());                 // a file is no directory
    // mkdir makes one level only, so a missing parent fails it; makedirs creates the parents too.
    EXPECT_EQ(2, conpath(at("missing\\sub").c_str()).mkdir());
    EXPECT_EQ(2, conpath("").mkdir());

    stcpath deep(at("a\\b\\c").c_str());
    EXPECT_EQ(0, deep.makedirs());
    EXPECT_TRUE(deep.isdir());
    EXPECT_EQ(1, deep.makedirs());
    EXPECT_EQ(2, conpath(plain.c_str()).makedirs());
    // A file in the middle of the path blocks all that would lie below it.
    EXPECT_EQ(2, conpath((plain + "\\x\\y").c_str()).makedirs());

    // The plain-string form gives the same answers.
    EXPECT_EQ(0, makedirs(at("s\\t\\u").c_str()));
    EXPECT_TRUE(conpath(at("s\\t\\u").c_str()).isdir());
    EXPECT_EQ(1, makedirs(at("s\\t\\u").c_str()));
    EXPECT_EQ(1, makedirs("c:"));
    EXPECT_EQ(2, makedirs(plain.c_str()));
    EXPECT_EQ(2, makedirs((plain + "\\x").c_str()));
}

TEST_F(files, unique_names_and_backups)
{
    stcpath dir(tmp.path().c_str()), p;
    EXPECT_EQ(1, p.uniquename(dir, "tmp"));
    EXPECT_STREQ(at("tmp000.000").c_str(), p.get());
    make(p.get());
    make(at("tmp000.001"));
    // The folder comes from the path of any.txt, which does not exist and need not. Numbers 000
    // and 001 are taken by files, so 002 is the next free one.
    EXPECT_EQ(1, p.uniquenamenear(conpath(at("any.txt").c_str()), "tmp"));
    EXPECT_STREQ(at("tmp000.002").c_str(), p.get());

    // The plain form keeps its counter on the name it handed out.
    char a[maxpath], b[maxpath];
    ASSERT_EQ(0, uniquefile(tmp.path().c_str(), "ini", a));
    ASSERT_EQ(0, uniquefilein(at("x.ini").c_str(), "ini", b));
    // Nothing was created between the two calls, so both give the same name; it is taken only once
    // a file of that name exists.
    EXPECT_STREQ(a, b);
    make(a);
    ASSERT_EQ(0, uniquefile(tmp.path().c_str(), "ini", b));
    EXPECT_STRNE(a, b);
    EXPECT_EQ(strlen(at("ini000.000").c_str()), strlen(b));

    stcpath src(at("a.ini").c_str()), bak;
    // a.ini is never created here, so the answer rests on finding a free name alone. The order is
    // a.bak first, then a.000, a.001 and on.
    EXPECT_EQ(1, bak.makebackup(src));
    EXPECT_STREQ(at("a.bak").c_str(), bak.get());
    make(at("a.bak"));
    EXPECT_EQ(1, bak.makebackup(src));
    EXPECT_STREQ(at("a.000").c_str(), bak.get());
    make(at("a.000"));
    EXPECT_EQ(1, bak.makebackup(src));
    EXPECT_STREQ(at("a.001").c_str(), bak.get());
}

TEST_F(files, long_paths_up_to_259)
{
    // 259 characters and the terminator fill MAX_PATH, which is 260.
    for (size_t n : { 127, 128, 200, 259 }) {
        std::string f = pathoflength(tmp.path(), n);
        ASSERT_EQ(n, f.size());
        make(f, "hello world");
        conpath p(f.c_str());
        EXPECT_TRUE(p.exists()) << n;
        EXPECT_EQ(11, p.size()) << n;
        EXPECT_EQ(11, filelength(f.c_str())) << n;
        // "hello " takes bytes 0 to 5, so the match starts at 6.
        EXPECT_EQ(6, p.findbytes("world")) << n;
        EXPECT_EQ(1, p.truncate(5)) << n;
        EXPECT_EQ(5, p.size()) << n;
        int a = 0;
        // getattr and setattr answer 0 for success and -1 for failure, while truncate, remove and
        // rename answer 1 for success and 0 for failure.
        EXPECT_EQ(0, p.getattr(&a)) << n;
        EXPECT_FALSE(a & FILE_ATTRIBUTE_DIRECTORY) << n;
        EXPECT_EQ(1, p.remove()) << n;
        EXPECT_FALSE(p.exists()) << n;
        EXPECT_EQ(0, p.remove()) << n;
        EXPECT_EQ(-1, p.size()) << n;
    }
}

TEST_F(files, rename_keeps_both_paths_apart)
{
    std::string a = at("first.txt"), b = at("second.txt");
    make(a, "content");
    // Both temporaries live until the end of the statement. If they shared one buffer, rename
    // would see the same name twice.
    EXPECT_EQ(1, conpath(a.c_str()).rename(conpath(b.c_str())));
    EXPECT_FALSE(ts::fileexists(a));
    // The vector lives to the end of the statement, long enough for the string to copy its 7
    // bytes.
    EXPECT_EQ("content", std::string((const char*)ts::readfile(b).data(), 7));
    EXPECT_EQ(0, conpath(a.c_str()).rename(conpath(b.c_str())));   // nothing to rename

    char before[maxpath];
    ASSERT_TRUE(_getcwd(before, sizeof before));
    // renamein takes bare names inside the folder. The current folder is noted before and compared
    // after, since the call may not leave it changed.
    EXPECT_EQ(1, conpath(tmp.path().c_str()).renamein("second.txt", "third.txt"));
    EXPECT_TRUE(ts::fileexists(at("third.txt")));
    char after[maxpath];
    ASSERT_TRUE(_getcwd(after, sizeof after));
    EXPECT_STREQ(before, after);
    EXPECT_EQ(0, conpath(at("nodir").c_str()).renamein("third.txt", "x.txt"));
    EXPECT_TRUE(ts::fileexists(at("third.txt")));
}

TEST_F(files, chdir_takes_either_case_of_drive)
{
    std::string dir = tmp.path();
    ASSERT_EQ(':', dir[1]);
    for (char drive : { (char)toupper(dir[0]), (char)tolower(dir[0]) }) {
        std::string d = dir;
        d[0] = drive;
        // Starting from another drive makes the next chdir change the drive as well as the folder.
        // This needs a drive z:, which Wine sets up by default.
        ASSERT_EQ(1, conpath("z:\\").chdir());
        EXPECT_EQ(1, conpath(d.c_str()).chdir()) << d;
        char cwd[maxpath];
        ASSERT_TRUE(_getcwd(cwd, sizeof cwd));
        // The system may report the drive letter in either case, so case is ignored.
        EXPECT_EQ(0, _stricmp(dir.c_str(), cwd)) << cwd;
    }
    EXPECT_EQ(0, conpath(at("missing").c_str()).chdir());
}

TEST_F(files, questions_on_real_files)
{
    std::string d = at("d"), f = at("d\\f.txt");
    CreateDirectoryA(d.c_str(), 0);
    // Both path objects are made before f.txt exists. The answer of hasfiles turns from 0 to 1
    // after make, so it looks at the disk on each call.
    conpath dir(d.c_str()), file(f.c_str());
    EXPECT_EQ(0, dir.hasfiles());
    make(f);
    EXPECT_EQ(1, dir.hasfiles());
    EXPECT_TRUE(dir.isdir());
    EXPECT_FALSE(file.isdir());
    EXPECT_TRUE(conpath("c:").exists());
    EXPECT_FALSE(conpath(at("none").c_str()).exists());
    EXPECT_FALSE(conpath("").exists());

    EXPECT_TRUE(file.writable());
    EXPECT_EQ(0, file.setattr(FILE_ATTRIBUTE_READONLY));
    int a = 0;
    EXPECT_EQ(0, file.getattr(&a));
    EXPECT_TRUE(a & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(file.writable());
    // Takes the read-only mark off again with the same call that set it.
    EXPECT_EQ(0, file.setattr(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(-1, conpath(at("none").c_str()).getattr(&a));
    EXPECT_EQ(-1, conpath(at("none").c_str()).setattr(0));
}

TEST_F(files, findbytes_across_blocks)
{
    std::string data(200000, 'a');
    // The word covers bytes 65534 to 65537: two in the first block of 65536, two in the second. A
    // search that looks at each block alone would miss it.
    data.replace(65534, 4, "NEED");         // across the first block's end
    // 150000 lies in the third block, at 131072 + 18928, so the answer must count the blocks
    // already passed.
    data.replace(150000, 3, "END");
    std::string f = at("big.bin");
    make(f, data);
    conpath p(f.c_str());
    EXPECT_EQ(0, p.findbytes("aaaa"));
    EXPECT_EQ(65534, p.findbytes("NEED"));
    EXPECT_EQ(150000, p.findbytes("END"));
    // NEED is there but an 'a' follows it, so a match that breaks off must not count.
    EXPECT_EQ(-1, p.findbytes("NEEDLE"));
    EXPECT_EQ(-1, conpath(at("none").c_str()).findbytes("a"));
}

TEST_F(files, short_and_long_names)
{
    std::string d = at("Long Directory Name");
    std::string f = d + "\\another long file.text";
    CreateDirectoryA(d.c_str(), 0);
    make(f);
    char expect[maxpath];
    // The system's own short form is the measure, whatever it looks like; the call needs the file
    // to exist.
    ASSERT_GT(GetShortPathNameA(f.c_str(), expect, sizeof expect), 0u);

    stcpath p(f.c_str());
    EXPECT_EQ(1, p.shortpath());
    EXPECT_STREQ(expect, p.get());
    stcpath shortdir;
    // Keeps the folder in its short form, because longname below expands the last name only and
    // leaves the folder short.
    p.dir(&shortdir);
    EXPECT_EQ(1, p.longname());
    EXPECT_EQ(std::string(shortdir.get()) + "\\another long file.text", p.get());

    stcpath shortone(at("a.txt").c_str());
    make(shortone.get());
    // a.txt already fits the short form, so it stays as it is and the call still succeeds.
    EXPECT_EQ(1, shortone.shortname());
    EXPECT_STREQ(at("a.txt").c_str(), shortone.get());

    stcpath missing((d + "\\none\\x.txt").c_str());
    EXPECT_EQ(0, missing.shortpath());
    EXPECT_EQ(1, conpath("c:").isroot());
    stcpath root("c:");
    // A root has nothing to shorten, which counts as success.
    EXPECT_EQ(1, root.shortpath());
}

TEST_F(files, full_paths_and_system_folders)
{
    // fullpath completes a relative path from the current folder, so that must be the temporary
    // one first.
    ASSERT_EQ(1, conpath(tmp.path().c_str()).chdir());
    stcpath p;
    EXPECT_EQ(1, conpath("x\\y.txt").fullpath(&p));
    EXPECT_EQ(0, _stricmp(at("x\\y.txt").c_str(), p.get())) << p.get();
    // The root loses its backslash: "c:\" comes out as "c:", the form used for roots throughout
    // these tests.
    EXPECT_EQ(1, conpath("c:\\").fullpath(&p));
    EXPECT_STREQ("c:", p.get());
    EXPECT_EQ(1, conpath("\\\\srv\\share\\x").fullpath(&p));
    EXPECT_STREQ("\\\\srv\\share\\x", p.get());

    char sys[maxpath];
    GetSystemDirectoryA(sys, sizeof sys);
    EXPECT_EQ(1, p.setsysdir());
    EXPECT_EQ(0, _stricmp(sys, p.get())) << p.get();

    // "x\.." cancels out although no x exists. The result is written over the input and is longer
    // than it, so the buffer has the full maxpath.
    char full[maxpath] = "x\\..\\y";
    EXPECT_EQ(1, fullpathinplace(full));
    EXPECT_EQ(0, _stricmp(at("y").c_str(), full)) << full;
}

TEST_F(files, times_set_read_and_compared)
{
    std::string a = at("a.txt"), b = at("b.txt");
    make(a);
    make(b);
    conpath pa(a.c_str()), pb(b.c_str()), missing(at("none").c_str()), dir(tmp.path().c_str());
    filetime older, newer;
    older.wYear = 2001; older.wMonth = 2; older.wDay = 3; older.wHour = 4; older.wMinute = 5; older.wSecond = 6;
    newer = older;
    // One second apart, the smallest step wSecond can show; the order must come from that field
    // alone.
    newer.wSecond = 7;
    ASSERT_EQ(1, pa.setftime(older));
    ASSERT_EQ(1, pb.setftime(newer));
    filetime t;
    ASSERT_EQ(1, pa.getftime(&t));
    EXPECT_EQ(0, t.compare(older));
    EXPECT_EQ(0, missing.getftime(&t));
    EXPECT_EQ(0, missing.setftime(older));

    EXPECT_EQ(-1, pa.compareftime(pb));
    EXPECT_EQ(1, pb.compareftime(pa));
    EXPECT_EQ(0, pa.compareftime(pa));
    // A missing file counts as having the empty stamp: two of them are equal, and a real file is
    // newer than a missing one.
    EXPECT_EQ(0, missing.compareftime(conpath(at("none2").c_str())));   // both the empty stamp
    EXPECT_EQ(1, pa.compareftime(missing));
    EXPECT_EQ(-1, missing.compareftime(pa));
    EXPECT_EQ(2, dir.compareftime(pa));          // exists, but no file time to read
    EXPECT_EQ(2, pa.compareftime(dir));
}
