// A make of a project in which nothing changed leaves everything as it was:
// the project file is not saved again, no file of the run folder is written
// again (the loader aside, which every pass writes, and then with the same
// bytes), and it takes one pass; the first make of a new project in a
// per-file layout or a stream on a hard disk takes two.
// In all four layouts, with a renamed name clash, the language files, the
// uninstaller's helper and chunks that keep the time they were written at.
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <string>
#include <vector>

#include "build.h"
#include "evfile.h"
#include "mkfix.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"

namespace {

struct filesnap {
    std::vector<unsigned char> bytes;
    uint64_t time = 0;
    bool operator==(const filesnap& o) const { return bytes == o.bytes && time == o.time; }
};

uint64_t writetime(const std::string& p)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(p.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return (uint64_t)a.ftLastWriteTime.dwHighDateTime << 32 | a.ftLastWriteTime.dwLowDateTime;
}

filesnap snapfile(const std::string& p)
{
    filesnap s;
    s.bytes = ts::readfile(p);
    s.time = writetime(p);
    return s;
}

// The project file and every file below the run folder.
struct packsnap {
    filesnap project;
    std::map<std::string, filesnap> run;
};

packsnap snapshot(const std::string& dir)
{
    packsnap s;
    s.project = snapfile(dir + "\\p.inf");
    for (auto& n : filesbelow(dir + "\\run"))
        s.run[n] = snapfile(dir + "\\run\\" + n);
    return s;
}

std::string counters()
{
    const sidoc& c = thedoc.current;
    return "edits " + std::to_string(c.edits) + " updates " + std::to_string(c.updates) + " lastedits "
        + std::to_string(c.lastedits) + " lastupdates " + std::to_string(c.lastupdates) + " locchanges "
        + std::to_string(c.locchanges);
}

int saves;

class unchanged : public wt::fixture {
protected:
    void SetUp() override
    {
        wt::fixture::SetUp();
        ts::clearchecklog();
        theshell = buildshell();
        theshell.save = [](int) {
            saves++;
            return thedoc.save();
        };
    }
    void TearDown() override
    {
        theshell = buildshell();
        EXPECT_EQ(0, wt::pending()) << "dialogs that never came";
        for (auto& l : ts::checklines())
            ADD_FAILURE() << l;
        wt::fixture::TearDown();
    }
    // One make as "quarn P.inf -m" runs it; the number of saves it made.
    int makeonce()
    {
        saves = 0;
        wt::expectleave("progress");
        EXPECT_TRUE(makepackage(1));
        return saves;
    }
    // The project opened afresh, as a new start of the program opens it.
    void reopen(const std::string& inf)
    {
        thedoc.clear();
        ASSERT_TRUE(thedoc.load(inf.c_str()));
        thedoc.setpath(inf.c_str());
        clashcounter = 0;
    }
    ts::tempdir dir;
};

}

TEST_F(unchanged, aSecondMakeWritesNothingButTheLoader)
{
    // The first make of a new project: a pass that records the locations and
    // one that confirms them. On diskettes a stream's cuts move with the
    // loader's length, which the first pass cannot know (0: not counted).
    struct { const char* name; int diskette, selfextract, firstpasses; } layouts[] = {
        { "per-file", 0, 0, 2 }, { "self-extracting", 0, 1, 2 },
        { "per-file diskettes", 1, 0, 2 }, { "self-extracting diskettes", 1, 1, 0 },
    };
    int n = 0;
    for (auto& lay : layouts) {
        SCOPED_TRACE(lay.name);
        std::string d = dir.path() + "\\" + std::to_string(n++);
        ASSERT_TRUE(CreateDirectoryA(d.c_str(), 0));
        mkopts o;
        o.diskette = lay.diskette;
        o.selfextract = lay.selfextract;
        ASSERT_TRUE(makefixture(d, o));
        // a second file whose archive name clashes with readme.txt's (readme.tx_)
        std::string extra = d + "\\extra";
        ASSERT_TRUE(CreateDirectoryA(extra.c_str(), 0));
        ASSERT_TRUE(writesource(extra + "\\readme.txx", 0, 4000, 7));
        evfile* e = new evfile;
        e->local.set((extra + "\\readme.txx").c_str());
        e->srcname.set("readme.txx");
        e->srcdir.set("$s");
        e->tgtdir.set("$i");
        e->autoupdate();
        thedoc.events.insertafter(thedoc.events.last(), e);
        curstyle()->timemode = 1;       // chunks keep the time they were written at
        std::string inf = d + "\\p.inf";
        ASSERT_TRUE(thedoc.save());
        clashcounter = 0;

        // a new project is saved at the start of every pass
        int passes = makeonce();
        if (lay.firstpasses) {
            EXPECT_EQ(lay.firstpasses, passes) << "passes of the first make";
        }
        EXPECT_FALSE(thedoc.modified());
        packsnap first = snapshot(d);
        std::string loader = std::string(lay.diskette ? "disk001\\" : "") + thedoc.loader->loadername();
        ASSERT_TRUE(first.run.count(loader));
        int renamed = 0;
        for (auto& f : first.run)
            renamed += f.first.find("zq000000.da_") != std::string::npos;
        EXPECT_EQ(lay.selfextract ? 0 : 1, renamed) << "the clash is renamed in the per-file layouts";
        std::string locs = locationsjson(), count = counters();

        // the same program again, then a new start of it
        for (int start = 0; start < 2; start++) {
            SCOPED_TRACE(start ? "after a new start" : "in the same run");
            if (start)
                reopen(inf);
            Sleep(20);
            EXPECT_EQ(0, makeonce()) << "nothing changed, so nothing is saved";
            EXPECT_FALSE(thedoc.modified());
            EXPECT_EQ(count, counters());
            EXPECT_EQ(locs, locationsjson());
            packsnap now = snapshot(d);
            EXPECT_TRUE(first.project == now.project) << "the project file was written again";
            ASSERT_EQ(first.run.size(), now.run.size());
            for (auto& f : first.run) {
                const filesnap& g = now.run[f.first];
                if (f.first == loader)
                    EXPECT_TRUE(f.second.bytes == g.bytes) << f.first << " has other bytes";
                else
                    EXPECT_TRUE(f.second == g) << f.first << " was written again";
            }
        }
    }
}
