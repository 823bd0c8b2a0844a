// The make pipeline and its commands, in-process with the real progress
// dialog and message boxes: output naming, the installer executable, the
// archive writer's incremental and proportional skips, name clashes,
// diskette spans and disk descriptions, Build Disk Set, Purge and Run.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <string.h>
#include <map>
#include <utility>
#include <vector>

#include "archwriter.h"
#include "build.h"
#include "dlgprog.h"
#include "evkind.h"
#include "evfile.h"
#include "instexe.h"
#include "mkfix.h"
#include "outnames.h"
#include "resource.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"
#include "zqhead.h"
#include "sysinfo.h"
#include "msgbox.h"
#include "ownerstack.h"

namespace {

// The tests share one global document, so each builds its own project in a fresh temporary folder
// before it makes, purges or runs. Dialog answers are queued before the call that raises the
// dialogs, because the test gets no turn in between.
class make : public wt::fixture {
protected:
    void SetUp() override
    {
        wt::fixture::SetUp();
        si.detect();
        ts::clearchecklog();
        // A new shell each time, since some tests put their own save or editdisks into it and
        // these must not reach the next test.
        theshell = buildshell();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, wt::pending()) << "dialogs that never came";
        for (auto& l : ts::checklines())
            ADD_FAILURE() << l;
        wt::fixture::TearDown();
    }
    // Make with the progress dialog left alone; answers for the boxes in
    // between are queued by the caller first.
    // The progress dialog comes first; answers to the boxes of the make
    // follow it in the queue.
    static void progress() { wt::expectleave("progress"); }
    // With queued set, the caller has already put the progress entry and the box answers into the
    // queue in order; a second progress entry here would be left over and fail TearDown.
    int domake(int mk, int queued = 0)
    {
        if (!queued)
            progress();
        return makepackage(mk);
    }
    std::string run(const char* name) { return dir.path() + "\\run\\" + name; }
    ts::tempdir dir;
    wt::snap box;
};

uint64_t mtime(const std::string& p)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(p.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return (uint64_t)a.ftLastWriteTime.dwHighDateTime << 32 | a.ftLastWriteTime.dwLowDateTime;
}

void setold(const std::string& p)
{
    HANDLE h = CreateFileA(p.c_str(), FILE_WRITE_ATTRIBUTES, 0, 0, OPEN_EXISTING, 0, 0);
    // The third field is the weekday, which the conversion ignores; the fourth is the day of the
    // month. File times are kept in UTC, hence the second conversion.
    SYSTEMTIME st = { 2001, 1, 0, 1, 12, 0, 0, 0 };
    FILETIME ft, lt;
    SystemTimeToFileTime(&st, &lt);
    LocalFileTimeToFileTime(&lt, &ft);
    SetFileTime(h, 0, 0, &ft);
    CloseHandle(h);
}

// Every file below a folder, relative name -> bytes.
void listfiles(const std::string& d, std::map<std::string, std::vector<unsigned char>>* out)
{
    // Keyed by relative name, so two of these maps are equal only when both the set of files and
    // their bytes agree. Entries are added to what out already holds.
    for (auto& n : filesbelow(d))
        (*out)[n] = ts::readfile(d + "\\" + n);
}

// The fixture with single-file install events of 100-byte sources below src
// (file name, archive name) in place of its own; its current style, per-file
// archives, with the locations updated. Null when it could not be made.
bstl* singlefiles(const std::string& dir, std::initializer_list<std::pair<const char*, const char*>> files)
{
    if (!makefixture(dir, mkopts()))
        return nullptr;
    // The fixture's event covers src with a wildcard; it goes so that only the files listed here
    // come from src.
    thedoc.events.clear();
    for (auto& f : files) {
        std::string p = dir + "\\src\\" + f.first;
        if (!writesource(p, 0, 100, 1))
            return nullptr;
        evfile* e = new evfile;
        e->local.set(p.c_str());
        e->srcname.set(f.second);
        e->srcdir.set("$s");
        e->autoupdate();
        thedoc.events.insertafter(thedoc.events.last(), e);
    }
    if (!thedoc.updatelocations(1))
        return nullptr;
    bstl* s = curstyle();
    if (s)
        s->selfextract = 0;
    return s;
}

// The archive names of the locations of the sources below src, in order.
std::vector<std::string> srcarchives(bstl* s)
{
    std::vector<std::string> out;
    for (flnode* l = s->locations.first(); l; l = s->locations.next(l))
        if (strstr(l->file()->localtext(), "\\src\\"))
            out.push_back(l->file()->archivetext());
    return out;
}

}

TEST(makenames, outputNamesFollowTheStyleAndTheLoader)
{
    static int k = initevkinds();
    (void)k;
    ts::tempdir d;
    ASSERT_TRUE(thedoc.newdoc("Names", (d.path() + "\\n.inf").c_str()));
    bstl* s = thedoc.build->style(1);
    s->rundir.set("c:\\out");
    dfnode f;
    f.archive.set("sub\\readme.txt");
    flnode l;
    l.ref.file = &f;
    l.firstdisk = 2;
    // firstdisk counts from 0 and the folders from 1: first disk 2 plus chunk 2 gives disk005.
    // Per-file archives number later chunks by the chunk itself (.002), while a self-extracting
    // package numbers by disk, so chunk 1 on disk index 3 is setup.003. Without diskettes the
    // folder is dropped but the number stays.
    struct { int disktype, selfextract, compressed, setup, chunk; const char* path; } cases[] = {
        { 1, 0, 1, 0, 0, "c:\\out\\disk003\\sub\\readme.tx_" },
        { 1, 0, 1, 0, 2, "c:\\out\\disk005\\sub\\readme.002" },
        { 1, 0, 0, 0, 0, "c:\\out\\disk003\\sub\\readme.txt" },
        { 0, 0, 1, 0, 0, "c:\\out\\sub\\readme.tx_" },
        { 1, 1, 1, 0, 0, "c:\\out\\disk003\\install.002" },
        { 1, 1, 1, 1, 1, "c:\\out\\disk004\\setup.003" },
        { 0, 1, 1, 1, 0, "c:\\out\\setup.002" },
    };
    for (auto& c : cases) {
        s->disktype = c.disktype;
        s->selfextract = c.selfextract;
        f.compressed = c.compressed;
        thedoc.loader->callsetup = c.setup;
        stcpath p;
        // -1 takes the first disk from the location; the call after the loop passes 0 instead and
        // lands in disk001 although l says 2.
        ASSERT_TRUE(chunkpath(s, &p, &l, c.chunk, -1));
        EXPECT_STREQ(c.path, p.get());
    }
    s->selfextract = 0;
    s->disktype = 1;
    f.compressed = 0;
    stcpath p;
    ASSERT_TRUE(chunkpath(s, &p, &l, 0, 0));
    EXPECT_STREQ("c:\\out\\disk001\\sub\\readme.txt", p.get()) << "an explicit first disk";
    l.ref.file = nullptr;
    EXPECT_TRUE(ts::checklines().empty());
}

TEST(makenames, ordinalSuffixes)
{
    // 11 to 13 take "th" although they end in 1 to 3, and 111 and 112 show that the last two
    // digits decide.
    struct { int n; const char* s; } cases[] = { { 1, "st" }, { 2, "nd" }, { 3, "rd" }, { 4, "th" },
        { 11, "th" }, { 12, "th" }, { 13, "th" }, { 21, "st" }, { 22, "nd" }, { 23, "rd" },
        { 101, "st" }, { 111, "th" }, { 112, "th" } };
    for (auto& c : cases)
        EXPECT_STREQ(c.s, ordinalsuffix(c.n)) << c.n;
}

TEST(makenames, archiveNamesStayInsideThePackage)
{
    // Refused are names that climb out, start at a root or name a drive, even the drive-relative
    // c:x, and also forward slashes, empty names and empty parts. Two dots count only as a whole
    // part, so ..a passes.
    struct { const char* name; int ok; } cases[] = { { "readme.txt", 1 }, { "sub\\dir\\a.b", 1 },
        { "..\\x", 0 }, { "a\\..\\..\\x", 0 }, { "\\windows\\x", 0 }, { "c:\\x", 0 }, { "c:x", 0 },
        { "a/b", 0 }, { "", 0 }, { "a\\\\b", 0 }, { "..a", 1 } };
    for (auto& c : cases)
        EXPECT_EQ(c.ok, archnameok(c.name)) << c.name;
}

TEST(makenames, loaderMessageIsBoundedToItsField)
{
    // 80 is exactly the width of the message field, which then has no room for a terminating zero;
    // 100 is 20 bytes too long and would run into the icon size.
    std::string m80(80, 'm'), m100(100, 'x');
    zqhead h;
    h.iconsize = 7;
    unsigned char raw[zqheadsize];
    zqpack(m80.c_str(), h, raw);
    EXPECT_EQ(0, memcmp(raw + 2, m80.data(), 80));
    EXPECT_EQ(7u, zqget4(raw + zqofficon)) << "the icon size follows the full field directly";
    zqpack(m100.c_str(), h, raw);
    EXPECT_EQ(0, memcmp(raw + 2, m100.data(), 80));
    EXPECT_EQ(7u, zqget4(raw + zqofficon)) << "a longer message is cut, never spilt";
    // raw still holds the x bytes of the long message, so the zero at 2 + 5, just behind the five
    // letters, must come from this call.
    zqpack("short", h, raw);
    EXPECT_EQ(0, raw[2 + 5]);
    zqhead back;
    ASSERT_TRUE(zqunpack(raw, &back));
    EXPECT_STREQ("short", back.message);
}

TEST_F(make, installExeKeepsTheOldLengthOnlyWhenSlightlyShorter)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    std::string exe = dir.path() + "\\tmp\\install.exe";
    // without an old file to keep the length of
    ASSERT_TRUE(DeleteFileA(exe.c_str()));
    ASSERT_TRUE(makeinstallexe(1));
    std::vector<unsigned char> made = ts::readfile(exe);
    ASSERT_GT(made.size(), 1000u);
    zqhead h;
    stcpath stub;
    ASSERT_TRUE(programfile(&stub, "ldstub.exe"));
    long stublen = (long)stub.size();
    ASSERT_GT(stublen, 0);
    ASSERT_TRUE(zqunpack(made.data() + stublen, &h));
    EXPECT_EQ(0u, h.iconsize);
    EXPECT_EQ(made.size(), stublen + 308 + h.unzsize + h.mainsize + h.catsize)
        << "no icon: the decompressor follows the header, and nothing trails";
    // The old length is kept while the old file is less than 64 bytes longer: 63 extra stay, 64
    // are dropped. With -5 the old file is the shorter one, and the new file has its own full
    // length.
    struct { int oldextra; size_t want; } cases[] = {
        { 10, made.size() + 10 }, { 63, made.size() + 63 }, { 64, made.size() }, { -5, made.size() },
    };
    for (auto& c : cases) {
        std::vector<unsigned char> old = made;
        // The extra bytes are 0xEE, so any old tail left in place would show up in the check for
        // zeros.
        old.resize(made.size() + c.oldextra, 0xEE);
        ASSERT_TRUE(ts::writefile(exe, old.data(), old.size()));
        ASSERT_TRUE(makeinstallexe(1));
        std::vector<unsigned char> now = ts::readfile(exe);
        EXPECT_EQ(c.want, now.size()) << c.oldextra;
        EXPECT_TRUE(std::equal(made.begin(), made.end(), now.begin())) << c.oldextra;
        for (size_t i = made.size(); i < now.size(); i++)
            ASSERT_EQ(0, now[i]) << "padding with zeros " << c.oldextra;
    }
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\tmp\\install.new"));
}

TEST_F(make, secondMakeRewritesOnlyInstallExe)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    EXPECT_FALSE(thedoc.modified());
    std::map<std::string, std::vector<unsigned char>> before, after;
    listfiles(dir.path() + "\\run", &before);
    ASSERT_GE(before.size(), 7u);
    // Stamped far in the past, so a rewrite shows even when both makes fall within the same tick
    // of the clock.
    for (auto& f : before)
        setold(run(f.first.c_str()));
    setold(dir.path() + "\\p.inf");
    uint64_t project = mtime(dir.path() + "\\p.inf");
    ASSERT_TRUE(domake(1));
    listfiles(dir.path() + "\\run", &after);
    EXPECT_TRUE(before == after) << "the same bytes";
    uint64_t old = mtime(run("readme.tx_"));
    for (auto& f : after) {
        if (f.first == thedoc.loader->loadername())
            EXPECT_NE(old, mtime(run(f.first.c_str()))) << "the loader is written again";
        else
            EXPECT_EQ(old, mtime(run(f.first.c_str()))) << f.first << " was rewritten";
    }
    EXPECT_EQ(project, mtime(dir.path() + "\\p.inf")) << "nothing changed, so nothing was saved";
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(make, aChangedSourceIsWrittenAgainAndThePassRepeats)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    uint32_t before = 0;
    for (flnode* l = curstyle()->locations.first(); l; l = curstyle()->locations.next(l))
        if (strstr(l->file()->localtext(), "readme.txt"))
            before = l->file()->compsize();
    ASSERT_TRUE(writesource(dir.path() + "\\src\\readme.txt", 0, 20000, 9));
    // Static because the lambda below captures nothing; set to 0 by hand, as a static would keep
    // its count if the test ran twice in one process.
    static int saves;
    saves = 0;
    theshell.save = [] { saves++; return thedoc.save(); };
    ASSERT_TRUE(domake(1));
    EXPECT_GE(saves, 1) << "a pass that changed locations is followed by another";
    EXPECT_FALSE(thedoc.modified());
    for (flnode* l = curstyle()->locations.first(); l; l = curstyle()->locations.next(l))
        if (strstr(l->file()->localtext(), "readme.txt")) {
            EXPECT_EQ(20000u, l->file()->origsize());
            EXPECT_NE(before, l->file()->compsize());
        }
}

namespace {

// Records what each skipped or written file puts, block by block.
class recwriter : public archwriter {
public:
    // Notes the size before passing the block on, so the file is written as usual and the list
    // holds one entry per call, empty blocks included.
    int write(const void* b, int n) override
    {
        puts[rec->archivetext()].push_back(n);
        return archwriter::write(b, n);
    }
    std::map<std::string, std::vector<int>> puts;
};

}

TEST_F(make, skippedFilesPutTheirStoredSizeInProportion)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    distf* notes = nullptr;
    distf* one = nullptr;
    for (flnode* l = curstyle()->locations.first(); l; l = curstyle()->locations.next(l)) {
        if (strstr(l->file()->localtext(), "notes.txt"))
            notes = l->file();
        if (strstr(l->file()->localtext(), "one.bin"))
            one = l->file();
    }
    ASSERT_TRUE(notes && one);
    ASSERT_EQ(3000u, notes->origsize());
    ASSERT_EQ(1024u, one->origsize());
    // Only the recorded size is changed, not the source, so the file is still skipped and there is
    // a round total of 1000 to share out.
    notes->setcompsize(1000);
    uint32_t onestored = one->compsize();
    recwriter w;
    wt::expectleave("progress");
    // run is called without makepackage, so the test has to open, show and close the progress
    // dialog itself.
    appprogress.create();
    ShowWindow(appprogress.hwnd(), SW_SHOW);
    int ok = w.run(1);
    appprogress.close();
    EXPECT_TRUE(ok);
    // The 3000 bytes fall into blocks of 1024, 1024 and 952. Each full one puts 1000 * 1024 / 3000
    // = 341, and the last puts what is left, 1000 - 682 = 318, so the sum is exactly the stored
    // size.
    EXPECT_EQ(std::vector<int>({ 341, 341, 318 }), w.puts["sub\\notes.txt"]);
    EXPECT_EQ(std::vector<int>({ (int)onestored, 0 }), w.puts["one.bin"])
        << "1024 bytes: one full block and one empty block";
}

TEST_F(make, clashingArchiveNamesAreRenamed)
{
    // Compression turns the last letter into an underscore, so readme.txt, readme.txx and
    // readme.tx_ all become readme.tx_. The first keeps its name and the other two are renamed;
    // the one in sub lies in another folder and clashes with nothing.
    bstl* s = singlefiles(dir.path(), { { "readme.txt", "readme.txt" }, { "readme.txx", "readme.txx" },
                                        { "sub\\readme.txz", "sub\\readme.txz" }, { "readme.tx_", "readme.tx_" } });
    ASSERT_TRUE(s);
    clashcounter = 999998;
    // The result says whether anything was renamed, not how many: two names change and it is still
    // 1.
    EXPECT_EQ(1, renameclashes(s));
    EXPECT_EQ(0, renameclashes(s)) << "renamed names no longer clash";
    // readme.tx_ itself is stored compressed as readme.tx_ too
    EXPECT_EQ(std::vector<std::string>({ "readme.txt", "zq999998.dat", "sub\\readme.txz", "zq999999.dat" }),
              srcarchives(s));
    EXPECT_EQ(0u, clashcounter) << "the counter starts again after 999999";
}

// Names that differ only in the case of a letter beyond A to Z ("\xe9" and
// "\xc9" in the ANSI code page) are one name to the file system as well.
TEST_F(make, archiveNamesDifferingInTheCaseOfAnAccentedLetterClash)
{
    bstl* s = singlefiles(dir.path(), { { "first.txt", "caf\xe9.txt" }, { "second.txt", "CAF\xc9.TXT" } });
    ASSERT_TRUE(s);
    std::vector<std::string> before = srcarchives(s);
    ASSERT_EQ(2u, before.size());
    clashcounter = 5;
    EXPECT_EQ(1, renameclashes(s)) << before[0] << " " << before[1];
    EXPECT_EQ(std::vector<std::string>({ before[0], "zq000005.dat" }), srcarchives(s));
}

TEST_F(make, archiveNameLeadingOutIsRefused)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    for (flnode* l = curstyle()->locations.first(); l; l = curstyle()->locations.next(l))
        if (strstr(l->file()->localtext(), "readme.txt"))
            l->file()->setarchivename(conpath("..\\..\\escaped.txt"));
    progress();
    wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "error box");
    EXPECT_FALSE(domake(1, 1));
    EXPECT_NE(std::string::npos, box.alltext().find("..\\..\\escaped.txt"));
    // From run, two steps up lead to the parent of the test folder; the second check covers a name
    // that climbs only one step. Both look for tx_ because the output is compressed.
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\..\\escaped.tx_"));
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\escaped.tx_"));
}

TEST_F(make, disketteOutputAsksForEnoughDiskDescriptions)
{
    mkopts o;
    o.diskette = 1;
    o.clusters = 200;
    ASSERT_TRUE(makefixture(dir.path(), o));
    bstl* s = curstyle();
    // makefixture adds 400 descriptions to keep this question away; one is left so that it comes.
    s->disks.clear();
    s->disks.insertafter(nullptr, new ddnode);
    wt::snap ask;
    progress();
    wt::expect(wt::look(&ask, wt::clickid(idc_msgbutton + 1)), "disk descriptions");
    EXPECT_FALSE(domake(0, 1));
    int used = s->disksused();
    ASSERT_GT(used, 2);
    EXPECT_EQ("Need More Disk Descriptions", ask.caption);
    EXPECT_NE(std::string::npos, ask.alltext().find(std::to_string(used) + " disk descriptions are needed"));

    // OK opens the editor, and the question comes again while still too few
    static int edits;
    edits = 0;
    theshell.editdisks = [] {
        edits++;
        bstl* st = curstyle();
        // The first edit only fills up to 2, fewer than the disks used, and so brings the question
        // back; the second goes all the way and lets the make go on.
        while (st->disks.count() < (edits == 1 ? 2 : st->disksused()))
            st->disks.insertafter(st->disks.last(), new ddnode);
    };
    progress();
    wt::expect(wt::clickid(idc_msgbutton), "disk descriptions");
    wt::expect(wt::clickid(idc_msgbutton), "disk descriptions again");
    EXPECT_TRUE(domake(1, 1));
    EXPECT_EQ(2, edits);
    EXPECT_GE(s->disks.count(), s->disksused());
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\run\\disk001\\setup.exe"));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\run\\disk002\\setup.001")) << "the loader spans disks";
}

TEST_F(make, purgeKeepsTheOutputsAndRemovesEmptyFolders)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    ASSERT_TRUE(domake(0));
    std::map<std::string, std::vector<unsigned char>> outputs, left;
    listfiles(dir.path() + "\\run", &outputs);
    // extra holds only a folder with a stale file, empty holds nothing, and sub holds a stray file
    // beside an output: the first two must go, the last must stay.
    CreateDirectoryA(run("extra").c_str(), 0);
    CreateDirectoryA(run("extra\\deeper").c_str(), 0);
    CreateDirectoryA(run("empty").c_str(), 0);
    ts::writefile(run("stale.dat"), "old");
    ts::writefile(run("extra\\deeper\\x.txt"), "x");
    ts::writefile(run("sub\\other.txt"), "y");
    wt::expectleave("progress");
    // The first argument 1 keeps the outputs of the package; 0 below removes them too. With 0 as
    // the second no question is queued; with 1 it comes before the progress dialog.
    EXPECT_TRUE(purgerun(1, 0));
    listfiles(dir.path() + "\\run", &left);
    EXPECT_TRUE(outputs == left);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(run("extra").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(run("empty").c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(run("sub").c_str())) << "it holds an output";

    wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "purge question");
    progress();
    EXPECT_TRUE(purgerun(0, 1));
    EXPECT_NE(std::string::npos, box.alltext().find(dir.path() + "\\run")) << "the folder is named";
    left.clear();
    listfiles(dir.path() + "\\run", &left);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\p.inf"));
}

TEST_F(make, purgeRefusesRootsAndFoldersHoldingTheProject)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    // A drive root, the folder of the project file, and its parent written with two dots, which a
    // plain comparison of text would miss.
    std::string cases[] = { "c:\\", dir.path(), dir.path() + "\\.." };
    for (auto& c : cases) {
        curstyle()->rundir.set(c.c_str());
        wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "refusal");
        EXPECT_FALSE(purgerun(0, 1)) << c;
        EXPECT_NE(std::string::npos, box.alltext().find("nothing was purged")) << c;
    }
    curstyle()->rundir.set((dir.path() + "\\run").c_str());
    curstyle()->userdir.set((dir.path() + "\\run\\usr").c_str());
    wt::expect(wt::look(&box, wt::clickid(idc_msgbutton)), "refusal");
    EXPECT_FALSE(purgerun(1, 1)) << "the user directory is inside";
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\p.inf"));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\src\\readme.txt"));
}

// The programs now running, as (process, parent) pairs.
static std::vector<std::pair<DWORD, DWORD>> processes()
{
    std::vector<std::pair<DWORD, DWORD>> all;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return all;
    PROCESSENTRY32 e;
    // Process32First fails unless the size is filled in first.
    e.dwSize = sizeof e;
    for (BOOL more = Process32First(snap, &e); more; more = Process32Next(snap, &e))
        all.push_back({ e.th32ProcessID, e.th32ParentProcessID });
    CloseHandle(snap);
    return all;
}

// Tells whether the process runs exactly this program file, by full path with case ignored. A
// process that has ended or may not be opened counts as no.
static bool runs(DWORD pid, const std::string& image)
{
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h)
        return false;
    char path[MAX_PATH] = "";
    DWORD n = sizeof path;
    bool same = QueryFullProcessImageNameA(h, 0, path, &n) && !lstrcmpiA(path, image.c_str());
    CloseHandle(h);
    return same;
}

// The box of the installer stand-in that this test's loader started (other
// tests' installers show boxes of the same caption); 0 when none came.
static HWND installerbox(const std::string& loader)
{
    // Goes from the window to its process and from there to the parent: the box is ours when that
    // parent is this test's loader. The loader must still be running, or its path can no longer be
    // read.
    auto ours = [&](HWND w) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        for (auto& p : processes())
            if (p.first == pid)
                return runs(p.second, loader);
        return false;
    };
    HWND shown = 0;
    wt::pumpuntil([&] {
        // FindWindowA gives only the first match, so the search goes on behind it; otherwise
        // another test's box in front would hide ours.
        for (HWND w = FindWindowA(nullptr, "Installer"); w; w = FindWindowExA(nullptr, w, nullptr, "Installer"))
            if (ours(w))
                return (shown = w) != 0;
        return false;
    }, 60000);
    return shown;
}

// The text of the box's labels.
static std::string boxlabels(HWND box)
{
    std::string all;
    char text[4096];
    for (HWND label = FindWindowExA(box, 0, "Static", nullptr); label;
         label = FindWindowExA(box, label, "Static", nullptr)) {
        GetWindowTextA(label, text, sizeof text);
        all += text;
    }
    return all;
}

static void closebox(HWND shown)
{
    // Posted, not sent, so the test keeps pumping messages and does not wait inside the other
    // process.
    PostMessageA(shown, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(wt::pumpuntil([&] { return !IsWindow(shown); }, 30000));
}

// No copy of the loader outlives the test: it would hold the test's output
// open, and the test would never be seen to end.
static void endloaders(const std::string& loader)
{
    for (auto& p : processes()) {
        if (!runs(p.first, loader))
            continue;
        HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, p.first);
        if (!h)
            continue;
        // A loader gets 30 seconds to end by itself. A failed expectation does not leave the loop,
        // so one that hangs is reported and then ended by the next call; on one that has already
        // ended that call changes nothing.
        EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0) << "the loader ends with its installer";
        TerminateProcess(h, 1);
        CloseHandle(h);
    }
}

TEST_F(make, runStartsTheMadeInstaller)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    wt::expectleave("progress");
    ASSERT_TRUE(runpackage());
    std::string loader = run(thedoc.loader->loadername());
    HWND shown = installerbox(loader);
    EXPECT_TRUE(shown) << "the installer stand-in shows what it would install";
    // A missing box is not fatal here, so that endloaders is still reached.
    if (shown) {
        EXPECT_NE(std::string::npos, boxlabels(shown).find("readme.txt")) << boxlabels(shown);
        closebox(shown);
    }
    endloaders(loader);
}

// Run starts the loader with WinExec, which returns only when the program
// started first looks at its messages (or after 30 s): the loader does so at
// once, not when the installer it runs has ended.
TEST_F(make, theLoaderIsReadyForItsStarterAtOnce)
{
    ASSERT_TRUE(makefixture(dir.path(), mkopts()));
    wt::expectleave("progress");
    ASSERT_TRUE(makepackage(1));
    std::string loader = run(thedoc.loader->loadername());
    std::string cmd = "\"" + loader + "\"";
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, 0, &si, &pi));
    CloseHandle(pi.hThread);
    // Nothing has closed the installer's box yet, so an idle loader now shows that it did not wait
    // for the installer first. 0 means idle; a timeout or a failure gives another value.
    EXPECT_EQ(WaitForInputIdle(pi.hProcess, 60000), 0u) << "the loader never said it was ready";
    HWND shown = installerbox(loader);
    EXPECT_TRUE(shown) << "the installer runs meanwhile";
    if (shown)
        closebox(shown);
    CloseHandle(pi.hProcess);
    endloaders(loader);
}
