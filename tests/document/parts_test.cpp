// The small parts of the document: languages, auxiliary files, loader,
// user dialogs.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "docfix.h"
#include "memstrm.h"
#include "testsupport.h"

namespace {

// Checks the language settings, auxiliary files, the setup loader and user dialogs, mostly each on
// its own. Stored forms are tested with byte arrays that are built or trimmed by hand; version and
// shortint have to be set on the stream before the read, because they decide how many fields are
// expected and how wide they are, and the end position shows that exactly the given bytes were
// taken. collector notes variable declarations in call order, so one comparison covers names,
// types and order. The dialog tests need a whole project, since updatelocations merges their
// files.
struct collector : public varcollector {
    void declareint(const char* n) override { seen.push_back(std::string("int ") + n); }
    void declaretext(const char* n) override { seen.push_back(std::string("text ") + n); }
    std::vector<std::string> seen;
};

TEST(docparts, languageFlagsByVersionAndIntegerWidth)
{
    langset l;
    l.deflang = 3;
    for (int i = 0; i < nlanguages; i++)
        l.flags[i] = 1;
    obsmem out;
    out.open();
    ASSERT_TRUE(l.write(&out));
    // One int for deflang and 20 flags, four bytes each.
    EXPECT_EQ(4 + 80, out.size());
    // The version decides the number of flags and shortint only the width: 302 with short ints
    // takes 21 * 2 = 42 bytes, 301 with long ones 12 * 4 = 48.
    struct { int version; int shortint; int flagsread; } cases[] = {
        { 302, 0, 20 }, { 301, 0, 11 }, { 300, 0, 11 }, { 302, 1, 20 }, { 301, 1, 11 },
    };
    for (auto& c : cases) {
        std::vector<unsigned char> b;
        int w = c.shortint ? 2 : 4;
        // Int 0 is deflang with the value 3 and the flags follow with 1, which is why i runs up to
        // and including flagsread.
        for (int i = 0; i <= c.flagsread; i++)
            for (int k = 0; k < w; k++)
                b.push_back(k == 0 ? (i == 0 ? 3 : 1) : 0);
        langset back;
        ibsmem in(b.data(), (int)b.size());
        in.open();
        in.version = c.version;
        in.shortint = c.shortint;
        ASSERT_TRUE(back.read(&in)) << c.version;
        EXPECT_EQ(3, back.deflang);
        // Index 10 is the last flag of the older form. Flags 11 and 14 may be 1 only when all 20
        // were read.
        EXPECT_EQ(1, back.flags[10]);
        EXPECT_EQ(c.flagsread == 20, back.flags[11] == 1) << c.version;
        EXPECT_EQ(c.flagsread == 20, back.flags[14] == 1) << c.version;
        EXPECT_EQ((int)b.size(), in.pos());
    }
}

TEST(docparts, languageTable)
{
    EXPECT_STREQ("enu", langcode(3));
    EXPECT_STREQ("Portuguese", langname(14));
    EXPECT_EQ(11, langfromcode("FIN"));
    EXPECT_EQ(1, langfromcode("dea"));
    EXPECT_EQ(-1, langfromcode("xyz"));
    EXPECT_EQ(5, langfromname("French"));
    ts::clearchecklog();
    // An index outside the table gives an empty string, not null, and a report. The unknown code
    // above gives -1.
    EXPECT_STREQ("", langcode(15));
    EXPECT_STREQ("", langname(-1));
    std::vector<std::string> reports = { "Check failed at line 84 in file LANGSET",
                                         "Check failed at line 91 in file LANGSET" };
    EXPECT_EQ(reports, ts::checklines());
}

TEST(docparts, auxiliaryFilesBecomeAuxiliaryInstallFiles)
{
    aflist l;
    afnode* a = new afnode;
    a->source.set("c:\\s\\a.txt");
    a->target.set("a.txt");
    afnode* b = new afnode;
    // Only compression is changed here; both names stay at their defaults, which the checks on fb
    // expect.
    b->compress = 0;
    l.insertafter(nullptr, a);
    l.insertafter(a, b);
    iflist out;
    ASSERT_TRUE(l.getfiles(&out, 1));
    ASSERT_EQ(2, out.count());
    distf* fa = out.first()->file;
    distf* fb = out.next(out.first())->file;
    EXPECT_STREQ("c:\\s\\a.txt", fa->localtext());
    EXPECT_STREQ("a.txt", fa->archivetext());
    EXPECT_EQ(1, fa->aux);
    EXPECT_EQ(1, fa->compressed);
    EXPECT_STREQ("c:\\filename.exe", fb->localtext());
    EXPECT_STREQ("filename.exe", fb->archivetext());
    EXPECT_EQ(0, fb->compressed);
    EXPECT_EQ(0, fb->precompressed);
    // Without a rebuild the list hands out the records of the call before, so the pointers must be
    // the same.
    iflist again;
    ASSERT_TRUE(l.getfiles(&again, 0));
    EXPECT_EQ(fa, again.first()->file);
    EXPECT_EQ(fb, again.next(again.first())->file);
    // These records never went into a document's file list, so the test deletes them.
    delete fa;
    delete fb;
}

TEST(docparts, loaderNameFollowsTheSetupFlagOnly)
{
    instldr l;
    EXPECT_STREQ("setup.exe", l.loadername());
    // Set by itself first to show that it has no effect; the name changes only when callsetup
    // becomes 0.
    l.fromdos = 1;
    EXPECT_STREQ("setup.exe", l.loadername());
    l.callsetup = 0;
    EXPECT_STREQ("install.exe", l.loadername());
    instldr copy(l);
    EXPECT_STREQ("install.exe", copy.loadername());
    EXPECT_STREQ("Copying temporary support file. Please wait...", copy.message.text());
}

TEST(docparts, controlTypesSetTheirDefaultTexts)
{
    // One control runs through the types in turn, so earlier texts can show through: after type 0
    // the text is empty, but the choices set by type 3 are still there.
    usrctl c;
    c.settype(3);
    EXPECT_STREQ("x", c.text.text());
    EXPECT_STREQ("Choice1\r\nChoice2\r\nChoice3", c.strings.text());
    c.settype(0);
    EXPECT_STREQ("", c.text.text());
    EXPECT_STREQ("Choice1\r\nChoice2\r\nChoice3", c.strings.text());
    c.settype(5);
    EXPECT_STREQ("OK", c.text.text());
    c.settype(4);
    EXPECT_STREQ("OK", c.text.text());
    c.settype(2);
    EXPECT_STREQ("x", c.text.text());
}

// A new control names no bitmap file; a new dialog has its own defaults.
TEST(docparts, newControlAndDialogStoreTheirDefaults)
{
    // Both records are new, so the bytes are their defaults in stored order. Ints have the low
    // byte first: 0xf4, 1, 0, 0 is 500.
    struct {
        const char* what;
        strmsrc* record;
        std::vector<unsigned char> bytes;
    } cases[] = {
        { "control", new usrctl,
          { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0 } },
        { "dialog", new usrdlg,
          { 0xf4, 1, 0, 0, 0xf4, 1, 0, 0, 220, 0, 0, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 6, 'D', 'i', 'a', 'l', 'o', 'g', 5, 'T', 'i', 't', 'l', 'e' } },
    };
    for (auto& c : cases) {
        obsmem out;
        out.open();
        ASSERT_TRUE(c.record->write(&out)) << c.what;
        EXPECT_EQ(ts::hex(c.bytes), ts::hex(out.bytes())) << c.what;
        delete c.record;
    }
    EXPECT_STREQ("", usrctl().bitmap.file.get());
}

class userdialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts::clearchecklog();
        newproject(dir.file("d.inf"));
        thedoc.events.clear();
        udnode* d = new udnode;
        // The third control repeats the text "name" but has type 0, and it must not lead to a
        // second declaration.
        const struct { int type; const char* text; } controls[] = {
            { 2, "name" }, { 3, "choice" }, { 0, "name" }, { 1, 0 }, { 1, 0 }, { 1, 0 },
        };
        ucnode* prev = nullptr;
        for (auto& c : controls) {
            ucnode* n = new ucnode;
            n->settype(c.type);
            // Has to follow settype, which puts in a default text of its own and would overwrite
            // the name.
            if (c.text)
                n->text.set(c.text);
            // All six controls get the path, but only the three of type 1 are expected to ask for
            // a file, so getfiles gives 3 and not 6.
            n->bitmap.file.set("c:\\art\\same.bmp");
            d->controls.insertafter(prev, n);
            prev = n;
        }
        thedoc.dialogs.insertafter(nullptr, d);
    }
    ts::tempdir dir;
};

TEST_F(userdialogs, editAndComboControlsDeclareVariables)
{
    collector c;
    thedoc.dialogs.declarevars(&c);
    std::vector<std::string> expect = { "text name", "int choice" };
    EXPECT_EQ(expect, c.seen);
}

TEST_F(userdialogs, bitmapsOfTheSameFileMergeIntoOneDistinctFile)
{
    iflist out;
    ASSERT_TRUE(thedoc.dialogs.getfiles(&out, 1));
    EXPECT_EQ(3, out.count());
    ASSERT_TRUE(thedoc.updatelocations(1));
    // No rebuild here, so that the merged references are seen. The count is still 3 although out
    // was filled before: getfiles replaces its contents. Merging joins the records, not the
    // references to them.
    ASSERT_TRUE(thedoc.dialogs.getfiles(&out, 0));
    ASSERT_EQ(3, out.count());
    distf* f = out.first()->file;
    EXPECT_STREQ("c:\\art\\same.bmp", f->localtext());
    EXPECT_STREQ("same.bmp", f->archivetext());
    EXPECT_EQ(1, f->aux);
    for (ifnode* r = out.first(); r; r = out.next(r))
        EXPECT_EQ(f, r->file);
}

TEST_F(userdialogs, versionBefore302HasNoDialogFileList)
{
    // The update puts the dialogs' files into the build's list, and dfxl is pointed at that list;
    // both come before the write.
    ASSERT_TRUE(thedoc.updatelocations(1));
    dfxl.designate(&thedoc.build->files);
    obsmem out;
    out.open();
    ASSERT_TRUE(thedoc.dialogs.write(&out));
    std::vector<unsigned char> b = out.bytes();
    ASSERT_EQ(3, b[0]);
    // The current form begins with a four-byte count and three four-byte entries. Without these 16
    // bytes the rest is what a version 301 stream holds.
    b.erase(b.begin(), b.begin() + 4 + 3 * 4);      // the file list
    udlist back;
    ibsmem in(b.data(), (int)b.size());
    in.open();
    in.version = 301;
    ASSERT_TRUE(back.read(&in));
    EXPECT_EQ(1, back.count());
    EXPECT_EQ(6, back.first()->controls.count());
    // The older form has no such list, so it must stay empty and the following bytes must be read
    // as dialogs.
    EXPECT_EQ(0, back.files.count());
    EXPECT_EQ((int)b.size(), in.pos());
    udlist copy;
    ASSERT_TRUE(copy.copy(back));
    EXPECT_EQ(6, copy.first()->controls.count());
    EXPECT_STREQ("choice", copy.first()->controls.nodeat(1)->text.text());
    dfxl.designate(nullptr);
}

}
