// The directory walker on temporary trees: order, stopping, search traces and
// the deleting walks.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "walker.h"
#include "check.h"
#include "testsupport.h"

namespace {

// Records every call as "entry <name>" (the path below the walk's base).
class recorder : public enumfile {
public:
    explicit recorder(const std::string& b) : base(b) {}
    int onentry(const abspath& p, int isdir) override
    {
        // The extra 1 steps over the backslash after the base, so the base must be given without a
        // trailing one. With base "C:\t" the folder "C:\t\a\b" is recorded as "dir a\b".
        calls.push_back(std::string(isdir ? "dir " : "file ") + (p.get() + base.size() + 1));
        return enumfile::onentry(p, isdir);
    }
    int onfile(const abspath& p) override
    {
        if (tracefound)
            calls.push_back(std::string("found ") + (p.get() + base.size() + 1));
        // Returning 0 asks the walk to stop. With stopat empty every file is accepted; otherwise
        // the one file whose path below the base equals it is refused.
        return stopat.empty() || stopat != p.get() + base.size() + 1;
    }
    int cancontinue() override { return go; }
    std::string base;
    std::vector<std::string> calls;
    std::string stopat;
    int go = 1;
    int tracefound = 0;
};

// Gives each test a temporary folder of its own. Names are relative to it, and a parent has to be
// made before its children because CreateDirectoryA makes one level at a time.
class tree : public ::testing::Test {
protected:
    ts::tempdir tmp;
    void dir(const char* name) { ASSERT_TRUE(CreateDirectoryA(tmp.file(name).c_str(), 0)) << name; }
    void file(const char* name) { ASSERT_TRUE(ts::writefile(tmp.file(name), "x")) << name; }
    conpath base() const { return conpath(tmp.path().c_str()); }
};

}

TEST_F(tree, recursive_walk_visits_contents_first)
{
    dir("a");
    dir("a\\b");
    dir("a\\b\\c");
    file("a\\b\\c\\f.txt");
    recorder r(tmp.path());
    r.recursive = 1;
    EXPECT_EQ(1, r.walk(base()));
    // The order can be compared exactly because each folder here holds a single entry, so the
    // system's listing order plays no part.
    EXPECT_EQ((std::vector<std::string>{ "file a\\b\\c\\f.txt", "dir a\\b\\c", "dir a\\b", "dir a" }),
              r.calls);

    recorder one(tmp.path());
    // The flag is set here too, yet the walk started from the path object reports just the entry
    // directly in the base.
    one.recursive = 1;
    EXPECT_EQ(1, base().walk(&one));      // one level only
    EXPECT_EQ((std::vector<std::string>{ "dir a" }), one.calls);
}

TEST_F(tree, stopping)
{
    file("f.txt");
    // With cancontinue answering 0 from the start, the walk gives 0 before a single entry is
    // recorded.
    recorder never(tmp.path());
    never.go = 0;
    EXPECT_EQ(0, never.walk(base()));
    EXPECT_TRUE(never.calls.empty());

    recorder stop(tmp.path());
    stop.stopat = "f.txt";
    EXPECT_EQ(0, stop.walk(base()));

    // A folder that does not exist gives 0, an empty one gives 1. Neither records a call, so the
    // result is what tells them apart.
    recorder missing(tmp.path());
    EXPECT_EQ(0, missing.walk(conpath(tmp.file("none").c_str())));
    dir("empty");
    EXPECT_EQ(1, missing.walk(conpath(tmp.file("empty").c_str())));
    EXPECT_TRUE(missing.calls.empty());

    // Walking a plain file as if it were a folder still gives 1, but leaves a check report. The
    // log is cleared first so that this report is the one line in it; its text is compared whole,
    // line number included.
    ts::clearchecklog();
    EXPECT_EQ(1, missing.walk(conpath(tmp.file("f.txt").c_str())));
    EXPECT_EQ((std::vector<std::string>{ "Check failed at line 47 in file ENUMFILE" }), ts::checklines());
}

TEST_F(tree, search_finds_pattern_and_traces)
{
    dir("src");
    dir("src\\sub");
    file("src\\a.c");
    file("src\\b.h");
    file("src\\sub\\c.c");
    dir("src\\dir.c");                    // a directory is never a match
    const char* log = "c:\\search.log";
    // Kept as a pointer: EXPECT_EQ on two char pointers compares addresses, not text, so the
    // search must put back the very same pointer.
    const char* before = checklog();

    // A flat search logs a single "entering" line and no "leaving". A recursive one logs three
    // lines for each of the three folders, nine in all, and goes down into dir.c although that
    // folder is not reported as found. The found lists must be written in sorted order, since the
    // loop sorts just the recorded side.
    struct { int recursive; std::vector<std::string> found, trace; } cases[] = {
        { 0, { "found src\\a.c" }, { "entering " + tmp.file("src\\*.c") } },
        { 1, { "found src\\a.c", "found src\\sub\\c.c" },
          { "entering " + tmp.file("src\\*.c"),
            "searching into subdirectories of " + tmp.file("src"),
            "entering " + tmp.file("src\\dir.c\\*.c"),
            "searching into subdirectories of " + tmp.file("src\\dir.c"),
            "leaving " + tmp.file("src\\dir.c\\*.c"),
            "entering " + tmp.file("src\\sub\\*.c"),
            "searching into subdirectories of " + tmp.file("src\\sub"),
            "leaving " + tmp.file("src\\sub\\*.c"),
            "leaving " + tmp.file("src\\*.c") } },
    };
    for (auto& c : cases) {
        // Each case starts without the log, so no lines of the round before are read back.
        DeleteFileA(log);
        recorder r(tmp.path());
        r.tracefound = 1;
        r.recursive = c.recursive;
        EXPECT_EQ(1, r.search(conpath(tmp.file("src\\*.c").c_str())));
        EXPECT_EQ(before, checklog());    // reports go where they went before
        std::vector<std::string> found = r.calls;
        // The comparison covers all recorded calls, so it also shows that the search reports
        // nothing through onentry.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(c.found, found);
        std::vector<std::string> trace;
        FILE* f = fopen(log, "rt");
        ASSERT_TRUE(f);
        char line[600];
        while (fgets(line, sizeof line, f)) {
            // fgets keeps the line end; it is cut off so that the lines equal the expected ones.
            line[strcspn(line, "\r\n")] = 0;
            // Other programs may search at the same time: keep our own lines.
            if (strstr(line, tmp.path().c_str()))
                trace.push_back(line);
        }
        fclose(f);
        // Subdirectories come in the listing's order; compare as sets of
        // lines but keep entering first and leaving last.
        ASSERT_FALSE(trace.empty());
        // First and last must be checked before the sorting below, which destroys the logged
        // order.
        EXPECT_EQ(c.trace.front(), trace.front());
        EXPECT_EQ(c.trace.back(), trace.back());
        std::sort(trace.begin(), trace.end());
        std::sort(c.trace.begin(), c.trace.end());
        EXPECT_EQ(c.trace, trace);
    }

    // A search stopped from onfile gives 0 and must still restore the check log, as a finished one
    // does.
    recorder stop(tmp.path());
    stop.stopat = "src\\a.c";
    stop.recursive = 1;
    EXPECT_EQ(0, stop.search(conpath(tmp.file("src\\*.c").c_str())));
    EXPECT_EQ(before, checklog());
    DeleteFileA(log);
}

TEST_F(tree, rmtree_removes_a_tree)
{
    dir("t");
    dir("t\\a");
    dir("t\\a\\b");
    file("t\\f");
    file("t\\a\\g");
    file("t\\a\\b\\h");
    dir("t\\empty");
    std::string tname = tmp.file("t");
    conpath t(tname.c_str());
    // clear empties the folder but keeps the folder itself, while rmtree takes that too. The
    // second rmtree finds nothing and gives 0.
    EXPECT_EQ(1, conpath(tmp.file("t\\a").c_str()).clear());
    EXPECT_TRUE(conpath(tmp.file("t\\a").c_str()).isdir());
    EXPECT_FALSE(conpath(tmp.file("t\\a").c_str()).hasfiles());
    EXPECT_EQ(1, t.rmtree());
    EXPECT_FALSE(t.exists());
    EXPECT_EQ(0, t.rmtree());

    // Never from an empty path or a root.
    for (const char* p : { "", "c:", "c:\\", "\\", "c:\\\\", "\\\\srv\\share", "\\\\srv\\share\\" }) {
        EXPECT_EQ(0, conpath(p).rmtree()) << p;
        EXPECT_EQ(0, conpath(p).clear()) << p;
    }
}

// Roots are judged on the path the system resolves, whatever the spelling;
// nothing here is deleted (the UNC shares do not exist), only asked.
TEST_F(tree, every_spelling_of_a_root_resolves_to_one)
{
    // "c:\windows\.." climbs back to the drive and "\\srv\share\sub\.." to the share. "c:\. " and
    // "c:\..." count because Windows drops trailing dots and spaces, and the empty path is judged
    // a root as well.
    for (const char* p : { "", "c:", "c:\\", "C:/", "c:\\.", "c:\\windows\\..", "C:/windows/../.",
                           "c:\\.\\", "c:\\. ", "c:\\...", "\\\\srv\\share", "\\\\srv\\share\\",
                           "\\\\srv\\share\\.", "\\\\srv\\share\\sub\\..", "//srv/share/", "//srv/share/sub/../.",
                           "\\\\srv", "\\\\?\\c:\\", "\\\\?\\c:\\windows\\..", "\\\\?\\UNC\\srv\\share\\",
                           "\\\\.\\c:\\", "\\" })
        EXPECT_EQ(1, conpath(p).resolvesroot()) << p;
    // A ".." alone does not make a root: "c:\windows\system32\.." ends at "c:\windows", one level
    // below it.
    for (const char* p : { "c:\\windows", "C:/windows/", "c:\\windows\\system32\\..", "\\\\srv\\share\\sub",
                           "//srv/share/sub/", "\\\\?\\c:\\windows", "\\\\?\\UNC\\srv\\share\\sub" })
        EXPECT_EQ(0, conpath(p).resolvesroot()) << p;
    // Relative spellings count from the current folder.
    char old[MAX_PATH];
    // The current folder belongs to the whole process, so it is saved here and put back after each
    // part for the tests that follow.
    GetCurrentDirectoryA(sizeof old, old);
    ASSERT_TRUE(SetCurrentDirectoryA("c:\\"));
    // From "c:\" the path ".." has nowhere higher to go and stays at the root, and "c:." means the
    // current folder of that drive.
    for (const char* p : { ".", ".\\", "..", "c:.", "windows\\..", "windows/../." })
        EXPECT_EQ(1, conpath(p).resolvesroot()) << p;
    EXPECT_EQ(0, conpath("windows").resolvesroot());
    EXPECT_EQ(0, conpath("c:windows").resolvesroot());
    SetCurrentDirectoryA(old);
    // The same "." that was a root above is none when the current folder lies deeper.
    std::string deep = tmp.file("d");
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), 0));
    ASSERT_TRUE(SetCurrentDirectoryA(deep.c_str()));
    EXPECT_EQ(0, conpath(".").resolvesroot());
    // Leave the folder again: Windows does not delete a directory while it is a process's current
    // one.
    SetCurrentDirectoryA(old);
}
