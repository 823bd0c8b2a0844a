// Build information: distinct files, file locations and their setters.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string.h>

#include "docfix.h"
#include "memstrm.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

// Checks how the files that events ask for become distinct file records and locations in each
// style, and how these survive later changes. A test adds events built from filedef rows and calls
// updatelocations, which gathers the files, merges equal ones into thedoc.build->files and fills
// the styles' locations; fileof and locations then look at the result. All of this lives in the
// global document, so the fixture starts a new project before each test. The test that writes and
// reads a style by itself also has to designate the file list to dfxl first and withdraw it at the
// end.
struct filedef {
    const char* local;
    const char* archive;
    int compressed;
    int aux;
    const char* only;
};

class buildinfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts::clearchecklog();
        newproject(dir.file("b.inf"));
        // Leaves just the events a test adds, whatever newproject put into the document.
        thedoc.events.clear();
    }
    // Appends at the end, so the order of the calls is the order of the events and, after an
    // update, of their locations.
    tfiles* add(const filedef& f)
    {
        tfiles* e = new tfiles;
        e->local.set(f.local);
        e->archive.set(f.archive);
        e->compressed = f.compressed;
        e->aux = f.aux;
        // A null only becomes an empty string, which tfiles::isforstyle takes as belonging to
        // every style.
        e->only.set(f.only ? f.only : "");
        thedoc.events.insertafter(thedoc.events.last(), e);
        return e;
    }
    // Works only once the event has a file reference, that is after an update or a rebuild by
    // getfiles. The cast is unchecked, so the event has to be a tfiles.
    static distf* fileof(event* e) { return static_cast<tfiles*>(e)->files.first()->file; }
    // local paths of a style's locations, in order
    static std::string locations(bstl* s)
    {
        std::string out;
        // Adds what follows the five characters "c:\f\" of each path, so c:\f\a and c:\f\b give
        // "ab". A style's own files, such as its installer, have other paths and are skipped.
        for (flnode* l = s->locations.first(); l; l = s->locations.next(l))
            if (strncmp(l->file()->localtext(), "c:\\f\\", 5) == 0)
                out += l->file()->localtext() + 5;
        return out;
    }
    ts::tempdir dir;
};

TEST_F(buildinfo, equalFilesMergeIntoOneDistinctFile)
{
    // Local and archive names match without regard to case, and compressed has to be equal too. A
    // different aux does not keep files apart: the merged record has aux 1 if either file had it.
    struct { filedef a, b; int merged; int aux; } cases[] = {
        { { "c:\\f\\x", "x", 1, 0, 0 }, { "c:\\f\\x", "x", 1, 0, 0 }, 1, 0 },
        { { "c:\\f\\x", "x", 1, 0, 0 }, { "C:\\F\\X", "X", 1, 1, 0 }, 1, 1 },
        { { "c:\\f\\x", "x", 1, 1, 0 }, { "c:\\f\\x", "x", 1, 0, 0 }, 1, 1 },
        { { "c:\\f\\x", "x", 1, 0, 0 }, { "c:\\f\\x", "x", 0, 0, 0 }, 0, 0 },
        { { "c:\\f\\x", "x", 1, 0, 0 }, { "c:\\f\\x", "y", 1, 0, 0 }, 0, 0 },
    };
    for (auto& c : cases) {
        thedoc.events.clear();
        event* a = add(c.a);
        event* b = add(c.b);
        ASSERT_TRUE(thedoc.updatelocations(1));
        // Compares pointers: a merge makes both events refer to one record, not to two equal ones.
        EXPECT_EQ(c.merged, fileof(a) == fileof(b)) << c.b.local << c.b.archive;
        if (c.merged) {
            EXPECT_EQ(c.aux, fileof(a)->aux);
        }
        // Merged or not, a record that an event refers to has to be in the build's list. A
        // reference left on a dropped record would show up here.
        std::set<distf*> listed;
        for (dfnode* d = thedoc.build->files.first(); d; d = thedoc.build->files.next(d))
            listed.insert(d);
        EXPECT_TRUE(listed.count(fileof(a)) && listed.count(fileof(b)));
    }
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(buildinfo, eachStyleLocatesItsOwnersFilesOnce)
{
    // File a is asked for twice and b is limited to one style, so style 0 must give "ab" rather
    // than "aba", and style 1 just "a".
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    add({ "c:\\f\\b", "b", 1, 0, "Online Package" });
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    ASSERT_TRUE(thedoc.updatelocations(1));
    EXPECT_EQ("ab", locations(thedoc.build->style(0)));
    EXPECT_EQ("a", locations(thedoc.build->style(1)));
    // the style's own files: the installer and the US English support files
    bstl* online = thedoc.build->style(0);
    // This part relies on order: the installer comes first and the support file second. The
    // installer is stored uncompressed and under another name than its local one.
    flnode* first = online->locations.first();
    EXPECT_EQ(dir.path() + "\\online\\tmp\\install.exe", first->file()->localtext());
    EXPECT_STREQ("setup.exe", first->file()->archivetext());
    EXPECT_EQ(0, first->file()->compressed);
    flnode* dll = online->locations.next(first);
    EXPECT_EQ(dir.path() + "\\usr\\zqenu.dll", dll->file()->localtext());
    EXPECT_EQ(1, dll->file()->aux);
    // the two styles share a user directory: their support files are one file each
    EXPECT_EQ(dll->file(), thedoc.build->style(1)->locations.next(thedoc.build->style(1)->locations.first())->file());
}

TEST_F(buildinfo, knownLocationsSurviveAMoveOfTheirEvents)
{
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    add({ "c:\\f\\b", "b", 1, 0, 0 });
    add({ "c:\\f\\c", "c", 1, 0, 0 });
    ASSERT_TRUE(thedoc.updatelocations(1));
    bstl* s = thedoc.build->style(0);
    // The values are derived from the disk number: a gets 1, 100 and 1001, b gets 2, 200 and 1002,
    // c gets 3, 300 and 1003. After the move they tell which old location a path has kept.
    int disk = 1;
    for (flnode* l = s->locations.first(); l; l = s->locations.next(l)) {
        if (strncmp(l->file()->localtext(), "c:\\f\\", 5) != 0)
            continue;
        l->setstartdisk(disk);
        l->setoffset(100u * disk);
        l->setorigsize(1000u + disk);
        l->setvalid();
        disk++;
    }
    thedoc.moveevent(2, 0);
    int changes = thedoc.current.locchanges;
    // The move alone is reason enough for an update without `always`. The counter rises by one for
    // the update as a whole, although several locations changed places.
    ASSERT_TRUE(thedoc.updatelocations(0));
    EXPECT_EQ(changes + 1, thedoc.current.locchanges);
    EXPECT_EQ("cab", locations(s));
    std::map<std::string, int> firstdisk;
    for (flnode* l = s->locations.first(); l; l = s->locations.next(l)) {
        if (strncmp(l->file()->localtext(), "c:\\f\\", 5) != 0)
            continue;
        EXPECT_TRUE(l->valid);
        firstdisk[l->file()->localtext()] = l->firstdisk;
        EXPECT_EQ(100u * l->firstdisk, l->offset);
        // The original size is kept in the file record and not in the location, so this shows that
        // the record's data came through as well.
        EXPECT_EQ(1000u + l->firstdisk, l->file()->osize);
    }
    EXPECT_EQ(3, firstdisk["c:\\f\\c"]);
    EXPECT_EQ(1, firstdisk["c:\\f\\a"]);
    // nothing changed since: a second update without `always` does nothing
    changes = thedoc.current.locchanges;
    ASSERT_TRUE(thedoc.updatelocations(0));
    EXPECT_EQ(changes, thedoc.current.locchanges);
}

TEST_F(buildinfo, locationSettersCountOnlyRealChanges)
{
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    ASSERT_TRUE(thedoc.updatelocations(1));
    floc* l = thedoc.build->style(0)->locations.first();
    flstamp stamp = { 1, filetime() };
    stamp.time.wYear = 2001;
    struct step { const char* what; int (*set)(floc*, const flstamp&); int expect; };
    // The steps run in order on one location and build on each other. Offset and first disk count
    // as changed even when first set to 0, whereas a disk count of 1 and an original size of 0 are
    // already in place and count as no change.
    const step steps[] = {
        { "offset 0 on a new location", [](floc* f, const flstamp&) { return f->setoffset(0); }, 1 },
        { "first disk 0 on a new location", [](floc* f, const flstamp&) { return f->setstartdisk(0); }, 1 },
        { "valid", [](floc* f, const flstamp&) { return f->setvalid(); }, 1 },
        { "valid again", [](floc* f, const flstamp&) { return f->setvalid(); }, 0 },
        { "offset 0 again", [](floc* f, const flstamp&) { return f->setoffset(0); }, 0 },
        { "offset 5", [](floc* f, const flstamp&) { return f->setoffset(5); }, 1 },
        { "disk count 1 again", [](floc* f, const flstamp&) { return f->setdiskcount(1); }, 0 },
        { "disk count 2", [](floc* f, const flstamp&) { return f->setdiskcount(2); }, 1 },
        { "original size 0 again", [](floc* f, const flstamp&) { return f->setorigsize(0); }, 0 },
        { "compressed size 9", [](floc* f, const flstamp&) { return f->setcompsize(9); }, 1 },
        { "stamp", [](floc* f, const flstamp& s) { return f->setstamp(s); }, 1 },
        { "stamp again", [](floc* f, const flstamp& s) { return f->setstamp(s); }, 0 },
    };
    for (const step& s : steps) {
        // The setter's result and the growth of locchanges have to agree: 1 for a change, 0 for a
        // value that was already there.
        int before = thedoc.current.locchanges;
        EXPECT_EQ(s.expect, s.set(l, stamp)) << s.what;
        EXPECT_EQ(before + s.expect, thedoc.current.locchanges) << s.what;
    }
    // The size was set through the location but ends up in its file record.
    EXPECT_EQ(9u, l->file()->csize);
    stamp.time.wMilliseconds = 1;       // milliseconds count as a change
    EXPECT_EQ(1, l->setstamp(stamp));
}

TEST_F(buildinfo, compilerIsStoredInItsFileCodes)
{
    // Reading gives (stored + 1) / 2, so 1 and 2 both mean compiler 1, and 3 and 4 both mean 2.
    // The -1 marks a code that read has to refuse. Writing uses the even code, id * 2.
    struct { int stored; int read; } cases[] = {
        { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, -1 },
    };
    bstl proto;
    dfxl.designate(&thedoc.build->files);
    for (auto& c : cases) {
        obsmem out;
        out.open();
        proto.compiler = 0;
        ASSERT_TRUE(proto.write(&out));
        std::vector<unsigned char> b = out.bytes();
        // Int 7 starts at byte 28. Changing its low byte is enough, since compiler 0 was written
        // and the other three bytes are 0.
        b[7 * 4] = (unsigned char)c.stored;         // the eighth int
        bstl back;
        ibsmem in(b.data(), (int)b.size());
        in.open();
        EXPECT_EQ(c.read >= 0, back.read(&in)) << c.stored;
        if (c.read >= 0) {
            EXPECT_EQ(c.read, back.compiler);
        }
    }
    for (int id = 0; id <= 2; id++) {
        obsmem out;
        out.open();
        proto.compiler = id;
        ASSERT_TRUE(proto.write(&out));
        EXPECT_EQ(id * 2, out.data()[7 * 4]) << id;
    }
    // Keeps later tests from working with this project's file list.
    dfxl.designate(nullptr);
}

TEST_F(buildinfo, manyStylesHaveRoomForTheirOwners)
{
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    // The event names no style, so each of the 60 added styles has to locate its file just as the
    // project's own styles do.
    for (int i = 0; i < 60; i++)
        thedoc.build->styles.insertafter(thedoc.build->styles.last(), new bsnode);
    ASSERT_TRUE(thedoc.updatelocations(1));
    EXPECT_TRUE(ts::checklines().empty());
    for (bsnode* s = thedoc.build->styles.first(); s; s = thedoc.build->styles.next(s))
        EXPECT_EQ("a", locations(s));
}

// An owner that cannot make its files stops the update: the old locations
// stay and every reference still names a live record.
TEST_F(buildinfo, failedUpdateKeepsTheOldLocations)
{
    struct tfailing : public tfiles {
        int getfiles(iflist* out, int rebuild) override
        {
            // Fails before the base class clears files, so the event still has the references from
            // the last good update.
            if (rebuild && fail)
                return 0;
            return tfiles::getfiles(out, rebuild);
        }
        int fail = 0;
    };
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    tfailing* f = new tfailing;
    f->local.set("c:\\f\\b");
    f->archive.set("b");
    // The failing event stands between two good ones, so the update breaks off with an event on
    // either side.
    thedoc.events.insertafter(thedoc.events.last(), f);
    add({ "c:\\f\\c", "c", 1, 0, 0 });
    ASSERT_TRUE(thedoc.updatelocations(1));
    bstl* s = thedoc.build->style(0);
    s->locations.first()->setvalid();
    f->fail = 1;
    // The first event now asks for z. The failed update must not let that through, so the
    // locations stay "abc"; only the next good one gives "zbc".
    static_cast<tfiles*>(thedoc.events.first())->local.set("c:\\f\\z");
    EXPECT_FALSE(thedoc.updatelocations(1));
    std::vector<std::string> reports = { "Check failed at line 511 in file BLDINFO" };
    EXPECT_EQ(reports, ts::checklines());
    EXPECT_EQ("abc", locations(s));
    EXPECT_TRUE(s->locations.first()->valid);
    std::set<distf*> listed;
    for (dfnode* d = thedoc.build->files.first(); d; d = thedoc.build->files.next(d))
        listed.insert(d);
    for (flnode* l = s->locations.first(); l; l = s->locations.next(l))
        EXPECT_TRUE(listed.count(l->file()));
    // The first event may already have made a new record for z when the update stopped. Whatever
    // it refers to now must still be in the build's list.
    for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e))
        EXPECT_TRUE(listed.count(fileof(e))) << fileof(e)->localtext();
    f->fail = 0;
    ASSERT_TRUE(thedoc.updatelocations(1));
    EXPECT_EQ("zbc", locations(s));
}

TEST_F(buildinfo, styleCopyAndDisksUsed)
{
    bstl* s = thedoc.build->style(1);
    s->disks.insertafter(nullptr, new ddnode);
    s->clusters = 99;
    add({ "c:\\f\\a", "a", 1, 0, 0 });
    ASSERT_TRUE(thedoc.updatelocations(1));
    flnode* last = s->locations.last();
    last->setstartdisk(4);
    last->setdiskcount(2);
    // First disk 4 plus disk count 2 gives 6.
    EXPECT_EQ(6, s->disksused());
    bstl copy;
    // The copy takes over settings, name and disks but neither locations nor files. Its disksused
    // is therefore 0, as that number comes from the locations.
    ASSERT_TRUE(copy.assign(*s));
    EXPECT_EQ(99, copy.clusters);
    EXPECT_STREQ("Diskette Package", copy.name.text());
    EXPECT_EQ(1, copy.disks.count());
    // The inserted disk was given no texts, so these are the ones a new disk starts with.
    EXPECT_STREQ("Installation Disk 1", copy.disks.first()->description.text());
    EXPECT_STREQ("DISK01", copy.disks.first()->label.text());
    EXPECT_EQ(0, copy.locations.count());
    EXPECT_EQ(0, copy.files.count());
    EXPECT_EQ(0, copy.disksused());
    EXPECT_STREQ("c:\\prj\\stl\\tmp", bstl().tempdir.get());
}

}
