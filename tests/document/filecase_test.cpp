// The distinct files of a build name each file once, however the case of its
// letters is spelled: "caf\xe9" and "CAF\xc9" (an accented letter of the ANSI
// code page) are one file to the file system, so they must ship once.
#include <gtest/gtest.h>
#include <string.h>

#include "docfix.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

class filecase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts::clearchecklog();
        newproject(dir.file("c.inf"));
        thedoc.events.clear();
    }
    tfiles* add(const char* local, const char* archive)
    {
        tfiles* e = new tfiles;
        e->local.set(local);
        e->archive.set(archive);
        thedoc.events.insertafter(thedoc.events.last(), e);
        return e;
    }
    static distf* fileof(event* e) { return static_cast<tfiles*>(e)->files.first()->file; }
    // The style's locations of the test files.
    static std::vector<flnode*> ours(bstl* s)
    {
        std::vector<flnode*> v;
        for (flnode* l = s->locations.first(); l; l = s->locations.next(l))
            if (_strnicmp(l->file()->localtext(), "c:\\f\\", 5) == 0)
                v.push_back(l);
        return v;
    }
    ts::tempdir dir;
};

TEST_F(filecase, namesDifferingInTheCaseOfAnAccentedLetterAreOneFile)
{
    struct {
        const char* local;
        const char* archive;
        int merged;
    } cases[] = {
        { "C:\\F\\CAF\xc9.TXT", "CAF\xc9.TXT", 1 },
        { "c:\\f\\\xc9T\xc9\\caf\xe9.txt", "caf\xe9.txt", 0 },   // another folder
        { "c:\\f\\cafe.txt", "cafe.txt", 0 },                    // another letter
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.local);
        thedoc.events.clear();
        event* a = add("c:\\f\\caf\xe9.txt", "caf\xe9.txt");
        event* b = add(c.local, c.archive);
        ASSERT_TRUE(thedoc.updatelocations(1));
        EXPECT_EQ(c.merged, fileof(a) == fileof(b));
        EXPECT_EQ(c.merged, fileof(a)->equals(*fileof(b)));
        EXPECT_EQ(c.merged ? 1u : 2u, ours(thedoc.build->style(0)).size());
    }
    EXPECT_TRUE(ts::checklines().empty());
}

// A location keeps what the archive writer recorded when its event names the
// same file in another case.
TEST_F(filecase, aKnownLocationSurvivesAnotherCaseOfItsFile)
{
    tfiles* e = add("c:\\f\\\xe9t\xe9.dat", "\xe9t\xe9.dat");
    ASSERT_TRUE(thedoc.updatelocations(1));
    bstl* s = thedoc.build->style(0);
    ASSERT_EQ(1u, ours(s).size());
    flnode* l = ours(s)[0];
    l->setstartdisk(2);
    l->setoffset(700);
    l->setvalid();
    e->local.set("C:\\F\\\xc9T\xc9.DAT");
    e->archive.set("\xc9T\xc9.DAT");
    ASSERT_TRUE(thedoc.updatelocations(1));
    ASSERT_EQ(1u, ours(s).size());
    l = ours(s)[0];
    EXPECT_TRUE(l->valid);
    EXPECT_EQ(2, l->firstdisk);
    EXPECT_EQ(700u, l->offset);
    EXPECT_TRUE(ts::checklines().empty());
}

}
