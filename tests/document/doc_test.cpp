// The document's life, its project file and what bad files do to it.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "docfix.h"
#include "evdone.h"
#include "evprmstr.h"
#include "evuninst.h"
#include "evwelcome.h"
#include "testkinds.h"
#include "testsupport.h"

namespace {

// The directory belongs to one test, but thedoc is a global that outlives it, so a test first
// calls newproject or richproject to reach a known state.
class doclife : public ::testing::Test {
protected:
    // Emptied first, so that a later look at checklines sees only what this test caused.
    void SetUp() override { ts::clearchecklog(); }
    ts::tempdir dir;
    std::string path(const char* name) { return dir.file(name); }
};

TEST_F(doclife, countersAndModifiedStateFollowTheLifecycle)
{
    std::string p = path("life.inf");
    newproject(p);
    EXPECT_EQ(1, thedoc.valid);
    EXPECT_TRUE(thedoc.modified());                     // edits 1 against 0
    ASSERT_TRUE(thedoc.save());
    EXPECT_FALSE(thedoc.modified());
    // Two values that differ from each other and from the edit count of 1, so a counter stored in
    // the wrong place would show after the load.
    thedoc.current.locchanges = 7;
    thedoc.current.lastedits = 5;
    ASSERT_TRUE(thedoc.save());

    ASSERT_TRUE(thedoc.load(p.c_str()));
    EXPECT_FALSE(thedoc.modified());
    EXPECT_EQ(7, thedoc.current.locchanges);
    EXPECT_EQ(5, thedoc.current.lastedits);
    // Saving does not reset the edit count. It is still 1 in the file, and modified is false
    // because the saved side has caught up with it.
    EXPECT_EQ(1, thedoc.current.edits);

    int updates = thedoc.current.updates;
    // Setting a path counts as an update only when the path differs, and that one update is enough
    // to make the project modified.
    thedoc.setpath(p.c_str());                          // the same path
    EXPECT_FALSE(thedoc.modified());
    EXPECT_EQ(updates, thedoc.current.updates);
    std::string moved = path("moved.inf");
    thedoc.setpath(moved.c_str());
    EXPECT_TRUE(thedoc.modified());
    EXPECT_EQ(updates + 1, thedoc.current.updates);
    EXPECT_STREQ(moved.c_str(), thedoc.projectfile.get());
    // The project directory is taken from the new path in the same call, without a closing
    // backslash.
    EXPECT_STREQ(dir.path().c_str(), thedoc.projectdir.get());
}

TEST_F(doclife, shortNameCases)
{
    // The short name is the leading run of letters and digits, cut at 8 characters: the space ends
    // "My App 2" after "My", and "Abc123xyz" loses its ninth character. A name that starts with a
    // blank or a dot, or is empty, leaves nothing, and the fixed name "corvane" takes its place.
    struct { const char* app; const char* expect; } cases[] = {
        { "My App 2", "My" },
        { "ABCDEFGHIJKL", "ABCDEFGH" },
        { "Abc123xyz", "Abc123xy" },
        { " Leading blank", "corvane" },
        { ".dotted", "corvane" },
        { "", "corvane" },
    };
    for (auto& c : cases) {
        newproject(path("s.inf"), c.app);
        EXPECT_STREQ(c.expect, thedoc.shortname()) << c.app;
    }
}

TEST_F(doclife, newProjectHasTheDefaultsAndScript)
{
    std::string p = path("new.inf");
    newproject(p, "Tool");
    zqdoc& d = thedoc;
    // Type numbers in script order. The nodeat indexes and casts below rely on it: the two 12s at
    // indexes 6 and 9 are the prompts for the directory and the group, 41 at index 12 is the
    // uninstall event and 8 at index 17 the closing dialog.
    static const int types[] = { 14, 15, 16, 0, 1, 18, 12, 33, 34, 12, 35, 36, 41, 37, 38, 39, 40, 8 };
    // Stops the test on a wrong count, because the nodes fetched by index below are used without a
    // null test.
    ASSERT_EQ(18, d.events.count());
    int i = 0;
    for (event* e = d.events.first(); e; e = d.events.next(e), i++)
        EXPECT_EQ(types[i], e->typeid_()) << i;
    EXPECT_STREQ("w", static_cast<ev1ss*>(d.events.nodeat(0))->text().text());
    EXPECT_STREQ("y", static_cast<ev1ss*>(d.events.nodeat(1))->text().text());
    EXPECT_STREQ("t", static_cast<ev1ss*>(d.events.nodeat(2))->text().text());
    EXPECT_STREQ("minspace", static_cast<ev1ss*>(d.events.nodeat(5))->text().text());
    evwelcome* w = static_cast<evwelcome*>(d.events.nodeat(3));
    EXPECT_STREQ("Display the welcome dlg", w->description.text());
    EXPECT_EQ(1, w->sfm);
    // The 50 characters are the first two lines with their breaks, 30 + 2 + 16 + 2. The text after
    // them is not compared.
    EXPECT_EQ(0, strncmp("This program will install Tool\r\nonto your system\r\n", w->text.text(), 50));
    EXPECT_STREQ("Prompt for user name & company name", d.events.nodeat(4)->description.text());
    evprmstr* target = static_cast<evprmstr*>(d.events.nodeat(6));
    EXPECT_STREQ("Prompt for install target directory", target->description.text());
    EXPECT_EQ(6, target->help);
    EXPECT_EQ(1, target->strtype);
    EXPECT_EQ(1, target->makedir);
    EXPECT_EQ(1, target->chkspace);
    // The prompt refers by name to the text held by the event at index 5, so the two must stay
    // equal.
    EXPECT_STREQ("minspace", target->space.text());
    EXPECT_STREQ("c:\\Tool", target->defval.text());
    EXPECT_STREQ("Please enter the directory where the\r\nfiles of Tool\r\nwill be copied to\r\n"
                 "To accept the default, press enter", target->message.text());
    EXPECT_STREQ("i", target->var.text());
    EXPECT_STREQ("Target Directory", target->title.text());
    evprmstr* group = static_cast<evprmstr*>(d.events.nodeat(9));
    EXPECT_EQ(16, group->help);
    EXPECT_EQ(2, group->strtype);
    EXPECT_EQ(0, group->makedir);
    EXPECT_STREQ("Tool", group->defval.text());
    EXPECT_STREQ("We are about to create a program group\r\nto hold the icons for Tool. Please\r\n"
                 "enter a name for it", group->message.text());
    EXPECT_STREQ("g", group->var.text());
    EXPECT_STREQ("Program Group", group->title.text());
    // The $ form refers to "g", the variable of the group prompt at index 9. Renaming one without
    // the other would break the link.
    EXPECT_STREQ("$g", static_cast<evuninst*>(d.events.nodeat(12))->group.text());
    evdone* done = static_cast<evdone*>(d.events.nodeat(17));
    EXPECT_STREQ("Display completion dialog", done->description.text());
    EXPECT_EQ(1, done->notify);
    EXPECT_EQ(1, done->now);
    EXPECT_EQ(3, d.languages.deflang);
    EXPECT_EQ(1, d.languages.flags[3]);
    EXPECT_STREQ("Tool", d.info->appname.text());
    ASSERT_EQ(2, d.build->styles.count());
    EXPECT_EQ(0, d.build->current);
    bstl* online = d.build->style(0);
    bstl* flop = d.build->style(1);
    EXPECT_STREQ("Online Package", online->name.text());
    // The directories of both styles are built from the project's directory, so they are compared
    // with the test's own temporary one.
    EXPECT_EQ((dir.path() + "\\online\\run"), online->rundir.get());
    EXPECT_EQ((dir.path() + "\\usr"), online->userdir.get());
    EXPECT_EQ((dir.path() + "\\online\\tmp"), online->tempdir.get());
    EXPECT_STREQ("Diskette Package", flop->name.text());
    EXPECT_EQ(1, flop->disktype);
    EXPECT_EQ(1, flop->selfextract);
    EXPECT_EQ((dir.path() + "\\flop\\tmp"), flop->tempdir.get());
    EXPECT_EQ(1, d.issetup());
    EXPECT_EQ(1, d.current.edits);
    EXPECT_EQ(0, d.saved.edits);

    // the screen's two texts: the name in red, the platform line in yellow after it
    ASSERT_EQ(2, d.screen->texts.count());
    gtnode* name = d.screen->texts.first();
    gtnode* line = d.screen->texts.next(name);
    EXPECT_STREQ("Tool", name->text.text());
    EXPECT_STREQ("Times New Roman", name->font.text());
    EXPECT_EQ(30, name->x);
    EXPECT_EQ(30, name->y);
    EXPECT_EQ(140, name->h);
    // The width depends on the fonts of the machine, so it is compared with a fresh measurement
    // instead of a number. The check above zero rules out two failed measurements that agree.
    EXPECT_EQ(name->naturalwidth(), name->w);
    EXPECT_GT(name->w, 0);
    EXPECT_EQ(1, name->effect);
    EXPECT_EQ(1, name->bold);
    EXPECT_EQ(1, name->italic);
    EXPECT_EQ(RGB(255, 0, 0), name->colour);
    EXPECT_STREQ("For Windows 95-NT", line->text.text());
    // The second text starts 10 units after the end of the first, so its place moves with the
    // length of the application name.
    EXPECT_EQ(name->x + name->w + 10, line->x);
    EXPECT_EQ(117, line->y);
    EXPECT_EQ(38, line->h);
    EXPECT_EQ(line->naturalwidth(), line->w);
    EXPECT_EQ(0, line->effect);
    EXPECT_EQ(RGB(255, 255, 0), line->colour);

    // With "Tool" the application name and the short name are the same. "My App 2" tells them
    // apart and shows that the default directory uses the short one.
    newproject(path("t.inf"), "My App 2");
    EXPECT_STREQ("c:\\My", static_cast<evprmstr*>(d.events.nodeat(6))->defval.text());
    EXPECT_TRUE(ts::checklines().empty());
}

TEST_F(doclife, saveLoadSaveGivesTheSameBytes)
{
    richproject(path("rich.inf"));
    std::vector<unsigned char> first = savedbytes();
    ASSERT_FALSE(first.empty());
    // The file opens with the byte 0x20, then the version in two bytes, low byte first: 302 is
    // stored as 0x2e 0x01.
    EXPECT_EQ(0x20, first[0]);
    EXPECT_EQ(302, first[1] | first[2] << 8);
    ASSERT_TRUE(thedoc.load(thedoc.projectfile.get()));
    // Comparing whole files covers fields that no test names: a value that is written but not read
    // back comes out different the second time.
    EXPECT_EQ(first, savedbytes());
    EXPECT_TRUE(ts::checklines().empty());
}

// A failed save keeps the last good file and leaves no temporary file.
TEST_F(doclife, failedSaveKeepsTheLastGoodFile)
{
    std::string p = path("keep.inf");
    newproject(p);
    ASSERT_TRUE(thedoc.save());
    std::vector<unsigned char> good = ts::readfile(p);
    // an event that cannot be written makes the write fail part-way
    struct tbroken : public tmarker {
        tbroken() : tmarker(35) {}
        int savefields(obstrm*) override { return 0; }
    };
    // From here thedoc holds an event that cannot be saved, until the next newproject clears it.
    thedoc.insertevent(0, new tbroken);
    EXPECT_FALSE(thedoc.save());
    // The saved counters may move only after a complete write, or the user's changes would look
    // stored when they are not.
    EXPECT_TRUE(thedoc.modified());
    EXPECT_EQ(good, ts::readfile(p));
    EXPECT_EQ(std::vector<std::string>{ "keep.inf" }, ts::filesin(dir.path()));
}

// Every path a project may be given can be saved: a folder of 248 characters
// and more (too long for a system temporary name), a path of 259 characters
// with a one-letter name. The temporary file beside it goes again.
TEST_F(doclife, everyAcceptedPathCanBeSaved)
{
    // With maxpath at 260 the file name gets 258 minus the folder length: 10 letters for 248, 8
    // for 250 and 1 for 257. The full path is 259 characters each time.
    for (size_t folderlen : { 248u, 250u, 257u }) {
        SCOPED_TRACE(folderlen);
        std::string folder = dir.path();
        while (folder.size() < folderlen) {
            // One character is kept back for the backslash. From a start of 50, a target of 248 is
            // reached by four steps of 41 to 214 and a last one of 1 + 33.
            size_t part = std::min<size_t>(40, folderlen - folder.size() - 1);
            if (part == 0)
                part = 1;
            folder += "\\" + std::string(part, (char)('a' + folder.size() % 26));
            // A folder that exists already is fine, because the letter depends only on the length
            // so far and the three targets therefore share their first folders.
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), 0) || GetLastError() == ERROR_ALREADY_EXISTS)
                << folder.size();
        }
        // A part has at least one character, so the loop could end past the target. The name
        // length below is right only for the exact folder length.
        ASSERT_EQ(folderlen, folder.size());
        std::string p = folder + "\\" + std::string(maxpath - 2 - folderlen, 'p');
        ASSERT_EQ(259u, p.size());
        // The project starts under a short path, so that setpath alone has to accept the long one.
        newproject(path("short.inf"));
        ASSERT_EQ(1, thedoc.setpath(p.c_str()));       // saved under a path the author chose
        ASSERT_STREQ(p.c_str(), thedoc.projectfile.get());
        EXPECT_TRUE(thedoc.save());
        std::vector<unsigned char> first = ts::readfile(p);
        ASSERT_FALSE(first.empty());
        // Replaced on the second save, through a temporary file that goes.
        thedoc.current.edits++;
        EXPECT_TRUE(thedoc.save());
        EXPECT_TRUE(thedoc.load(p.c_str()));
        // Only the sizes are compared, since the raised edit count makes the bytes of the two
        // saves differ.
        EXPECT_EQ(first.size(), ts::readfile(p).size());
        std::string name = p.substr(folder.size() + 1);
        std::vector<std::string> left = ts::filesin(folder);
        // Folders are left out of the listing, so a leftover temporary file would be a second
        // entry beside the project. The fileexists test comes first because GetFileAttributesA
        // returns all bits set when it fails, which would pass for a directory.
        left.erase(std::remove_if(left.begin(), left.end(), [&](const std::string& f) {
            return ts::fileexists(folder + "\\" + f) && GetFileAttributesA((folder + "\\" + f).c_str()) &
                   FILE_ATTRIBUTE_DIRECTORY; }), left.end());
        EXPECT_EQ(std::vector<std::string>{ name }, left);
        DeleteFileA(p.c_str());
    }
}

// A path that does not fit is refused and changes nothing: the next save
// still goes to the file the project had.
TEST_F(doclife, aRefusedPathChangesNothing)
{
    std::string p = path("kept.inf");
    newproject(p);
    ASSERT_TRUE(thedoc.save());
    int updates = thedoc.current.updates;
    std::string dirbefore = thedoc.projectdir.get();
    // The 300 letters alone exceed the limit of 259, whatever the length of the temporary
    // directory.
    std::string toolong = dir.path() + "\\" + std::string(300, 'x') + ".inf";
    EXPECT_EQ(0, thedoc.setpath(toolong.c_str()));
    EXPECT_EQ(0, thedoc.setpath(""));
    EXPECT_STREQ(p.c_str(), thedoc.projectfile.get());
    // File, directory and update count are all checked, since a refusal that came after one of
    // them had changed would leave a mixed state.
    EXPECT_EQ(dirbefore, thedoc.projectdir.get());
    EXPECT_EQ(updates, thedoc.current.updates);
    EXPECT_FALSE(thedoc.modified());
    std::string other = path("other.inf");
    EXPECT_EQ(1, thedoc.setpath(other.c_str()));
    EXPECT_STREQ(other.c_str(), thedoc.projectfile.get());
    // A new project whose path does not fit is refused as well.
    registertestkinds();
    // The steps of newproject are repeated here because that helper drops the result of newdoc,
    // and the result is what matters.
    thedoc.clear();
    EXPECT_EQ(0, thedoc.newdoc("Long", toolong.c_str()));
}

TEST_F(doclife, missingAndInvalidFilesNameTheirReason)
{
    newproject(path("open.inf"));
    std::string missing = path("nothere.inf");
    EXPECT_FALSE(thedoc.load(missing.c_str()));
    EXPECT_EQ(zqdoc::loadnotfound, thedoc.loaderror());
    char msg[600];
    // The message uses the name passed in, not the path that was tried, so the caller decides how
    // the file is shown.
    thedoc.loadmessage(msg, sizeof msg, "x.inf");
    EXPECT_STREQ("x.inf not found", msg);
    std::string bad = path("bad.inf");
    // One byte is enough: the first byte of a project must be 0x20, and a file that exists but
    // fails is reported as invalid, not as missing.
    ts::writefile(bad, "\x30", 1);
    EXPECT_FALSE(thedoc.load(bad.c_str()));
    EXPECT_EQ(zqdoc::loadinvalid, thedoc.loaderror());
    thedoc.loadmessage(msg, sizeof msg, "x.inf");
    EXPECT_STREQ("x.inf contains invalid data", msg);
}

// The project that was open stays as it was when another file fails.
class badfiles : public doclife {
protected:
    // The rich project is built only for its bytes. The small one made after it is the project
    // that has to survive the failed loads.
    void SetUp() override
    {
        doclife::SetUp();
        richproject(path("rich.inf"));
        richevents = thedoc.events.count();
        rich = savedbytes();
        ASSERT_FALSE(rich.empty());
        open = path("open.inf");
        newproject(open, "Still Open");
        event* first = thedoc.events.first();
        // Taking out the first event leaves 17 of the 18 a new project has, so a document rebuilt
        // with its defaults cannot pass for the open one. The node is fetched before it is
        // unlinked, and deleting it is up to the caller.
        thedoc.events.removeafter(nullptr);
        delete first;
        // This also writes the shortened project to open.inf, which the mutation test loads again
        // after each success.
        before = savedbytes();
        ASSERT_FALSE(before.empty());
    }
    // Loading bytes fails and leaves the open project unchanged.
    void refused(const std::vector<unsigned char>& bytes, const std::string& what)
    {
        std::string p = path("bad.inf");
        ts::writefile(p, bytes.data(), bytes.size());
        EXPECT_FALSE(thedoc.load(p.c_str())) << what;
        EXPECT_EQ(zqdoc::loadinvalid, thedoc.loaderror()) << what;
        EXPECT_EQ(1, thedoc.valid) << what;
        EXPECT_STREQ("Still Open", thedoc.info->appname.text()) << what;
        EXPECT_EQ(17, thedoc.events.count()) << what;
    }
    std::vector<unsigned char> rich, before;
    int richevents = 0;
    std::string open;
};

TEST_F(badfiles, everyTruncatedPrefixFails)
{
    // Starts with an empty file and ends one byte short, as the full length is a valid project.
    for (size_t n = 0; n < rich.size(); n++)
        refused(std::vector<unsigned char>(rich.begin(), rich.begin() + n),
                "prefix of " + std::to_string(n));
    // refused looks at a few values only. The whole project is compared once, after all the failed
    // loads.
    EXPECT_EQ(before, savedbytes());
}

TEST_F(badfiles, badHeadersFail)
{
    struct { const char* what; int at; int value; } cases[] = {
        { "first byte 0x30", 0, 0x30 }, { "first byte 0", 0, 0 },
        { "version 299", 1, 299 }, { "version 303", 1, 303 },
    };
    for (auto& c : cases) {
        std::vector<unsigned char> b = rich;
        if (c.at == 0)
            b[0] = (unsigned char)c.value;
        else {
            // Low byte first, as in the file: 299 becomes 0x2b 0x01 and 303 becomes 0x2f 0x01.
            b[1] = c.value & 0xff;
            b[2] = c.value >> 8 & 0xff;
        }
        refused(b, c.what);
    }
}

// Byte offsets of the values to damage are found from the saved layout.
static size_t find(const std::vector<unsigned char>& b, const std::string& s, size_t from = 0)
{
    auto it = std::search(b.begin() + from, b.end(), s.begin(), s.end());
    return it == b.end() ? std::string::npos : (size_t)(it - b.begin());
}

TEST_F(badfiles, badValuesFail)
{
    // the rich project's second event: type 15, undo mode 2, then its texts
    size_t cond = find(rich, std::string("\x06" "a == 1", 7));
    // A short text is stored as a length byte and its characters. The literal is split after \x06
    // because the letter a would otherwise be read as part of the hex number.
    ASSERT_NE(std::string::npos, cond);
    std::vector<unsigned char> undo = rich;
    // Three 4-byte numbers stand before the condition, the type at -12 and the undo mode at -8.
    // Testing the old value first proves that the offset is right, so the refusal comes from the
    // intended field.
    ASSERT_EQ(2, undo[cond - 8]);
    undo[cond - 8] = 3;
    refused(undo, "undo mode 3");

    std::vector<unsigned char> type = rich;
    ASSERT_EQ(15, type[cond - 12]);
    type[cond - 12] = 13;
    refused(type, "event type 13");

    // the first component's sub-component index (2) becomes 3
    size_t all = find(rich, std::string("\x03" "All", 4));
    ASSERT_NE(std::string::npos, all);
    size_t at = all + 4 + 1 + 2 + 2 + 4;   // past description, texts, event count: sub count
    std::vector<unsigned char> comp = rich;
    ASSERT_EQ(1, comp[at]);
    ASSERT_EQ(2, comp[at + 4]);
    // Three components allow the indexes 0 to 2, so 3 is the first one out of range.
    comp[at + 4] = 3;
    refused(comp, "component index 3");

    // a project directory of 260 characters
    std::vector<unsigned char> longpath = rich;
    std::string dirtext = dir.path();
    size_t pd = find(rich, std::string(1, (char)dirtext.size()) + dirtext);
    ASSERT_NE(std::string::npos, pd);
    std::string bigdir(260, 'd');
    std::vector<unsigned char> b(rich.begin(), rich.begin() + pd);
    // A length that does not fit in one byte is written as 255 and then two bytes, low byte first:
    // 260 gives 4 and 1. The old length byte and text are left out when the rest is appended.
    b.push_back(255);
    b.push_back(260 & 0xff);
    b.push_back(260 >> 8);
    b.insert(b.end(), bigdir.begin(), bigdir.end());
    b.insert(b.end(), rich.begin() + pd + 1 + dirtext.size(), rich.end());
    refused(b, "path of 260 characters");
}

TEST_F(badfiles, countsBeyondTheFileFailWithoutAllocating)
{
    // the event count stands before the first event (type 14, variable "w")
    std::string firstevent("\x0e\0\0\0\0\0\0\0\0\0\0\0\x01" "1" "\0\x01" "w\x0f\0\0\0", 21);
    size_t count = find(rich, firstevent);
    ASSERT_NE(std::string::npos, count);
    // The number before the first event is four bytes long. Setting its top byte to 0x7f makes it
    // huge but still positive as a signed value, so a test for negative counts would not catch it.
    count -= 4;
    std::vector<unsigned char> b = rich;
    ASSERT_EQ(richevents, b[count] | b[count + 1] << 8);
    b[count + 3] = 0x7f;
    refused(b, "event count beyond the file");
    // the component count stands 16 bytes before the first one's name
    size_t comps = find(rich, std::string("\x03" "All", 4));
    ASSERT_NE(std::string::npos, comps);
    comps -= 16;
    std::vector<unsigned char> c = rich;
    ASSERT_EQ(3, c[comps]);
    // Turns the count of 3 into 0x400003, over four million components.
    c[comps + 2] = 0x40;
    refused(c, "component count");
}

TEST_F(badfiles, tenThousandMutationsLoadOrFailCleanly)
{
    // The fixed seed repeats the same mutations in every run, so the number in a failure message
    // is enough to find the case again.
    std::mt19937 rng(20261221);
    std::string p = path("mut.inf"), again = path("again.inf");
    int loaded = 0;
    for (int i = 0; i < 10000; i++) {
        std::vector<unsigned char> b = rich;
        int edits = 1 + rng() % 4;
        // Erasing can shorten the data, and an empty vector would make the next remainder a
        // division by zero.
        for (int k = 0; k < edits && !b.empty(); k++) {
            size_t at = rng() % b.size();
            switch (rng() % 3) {
            case 0: b[at] ^= (unsigned char)(1 << rng() % 8); break;
            case 1: b.insert(b.begin() + at, (unsigned char)rng()); break;
            case 2: b.erase(b.begin() + at); break;
            }
        }
        ts::writefile(p, b.data(), b.size());
        if (thedoc.load(p.c_str())) {
            loaded++;
            EXPECT_EQ(1, thedoc.valid);
            // What loads also saves, and loads again to the same bytes.
            ASSERT_EQ(1, thedoc.setpath(again.c_str()));
            std::vector<unsigned char> first = savedbytes();
            ASSERT_FALSE(first.empty()) << "mutation " << i << " loaded but did not save";
            ASSERT_TRUE(thedoc.load(again.c_str())) << "mutation " << i;
            // again.inf is already the project's path by now, so this call counts no update
            // between the two saves that are compared.
            ASSERT_EQ(1, thedoc.setpath(again.c_str()));
            ASSERT_EQ(first, savedbytes()) << "mutation " << i;
            // Brings back the open project, which the branch for a failed load expects to find in
            // the next round.
            ASSERT_TRUE(thedoc.load(open.c_str()));
        } else
            EXPECT_STREQ("Still Open", thedoc.info->appname.text());
    }
    ts::clearchecklog();
    // Both outcomes have to occur, or the loop would have tested only one of its two branches.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 10000);
}

}
