// The Files view: files and directories dropped from the shell.
#include "vwhost.h"
#include "evfile.h"

#include <windows.h>

namespace {

// g is an index into the whole event list, not a line of the view. The cast is unchecked, so the
// caller must know that a file event stands there.
evfile* fileat(int g)
{
    return static_cast<evfile*>(thedoc.events.nodeat(g));
}

}

TEST_F(vwfixture, droppedfilesfollowtheirkind)
{
    // The script's empty Files view: the drop goes right after the first
    // "Show progress dialog" event.
    int marker = thedoc.eventindex(0, 33);
    ASSERT_GE(marker, 0);
    std::string sub = dir.file("data");
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), 0));
    // The -1 stands for a drop on no line. The last two names are the same folder without and with
    // its trailing backslash.
    drop({ "C:\\app\\lib\\ctl.ocx", "C:\\app\\bin\\Tool.DLL", "C:\\app\\vb\\grid.vbx",
           "C:\\app\\readme.txt", sub, sub + "\\" }, -1);
    ASSERT_EQ(lines(fs()), 6);
    // Six dropped names go in as one insert, not six.
    EXPECT_EQ(edits.inserts, 1);
    struct { const char* local; const char* name; int library; } cases[] = {
        { "C:\\app\\lib\\ctl.ocx", "ctl.ocx", 1 },
        { "C:\\app\\bin\\Tool.DLL", "Tool.DLL", 1 },
        { "C:\\app\\vb\\grid.vbx", "grid.vbx", 1 },
        { "C:\\app\\readme.txt", "readme.txt", 0 },
    };
    // A fresh event supplies the expected values, so the test follows the defaults instead of
    // repeating them.
    evfile defaults;
    for (int i = 0; i < 4; i++) {
        // The new events stand right after the marker in the order of the drop: grid.vbx, with i =
        // 2, is at marker + 3.
        evfile* e = fileat(marker + 1 + i);
        ASSERT_EQ(e->typeid_(), 3);
        EXPECT_STREQ(e->local.text(), cases[i].local);
        EXPECT_STREQ(e->srcname.text(), cases[i].name);
        EXPECT_STREQ(e->tgtname.text(), cases[i].name);
        EXPECT_EQ(line(fs(), i), cases[i].local);
        // The extension decides, whatever its case: "Tool.DLL" gets the same settings as
        // "ctl.ocx".
        if (cases[i].library) {
            EXPECT_EQ(e->undo, 1) << cases[i].local;
            EXPECT_EQ(e->cmp, 3);
            EXPECT_EQ(e->shared, 1);
            EXPECT_STREQ(e->tgtdir.text(), "$y");
        } else {
            EXPECT_EQ(e->undo, defaults.undo);
            EXPECT_EQ(e->cmp, defaults.cmp);
            EXPECT_EQ(e->shared, defaults.shared);
            EXPECT_STREQ(e->tgtdir.text(), defaults.tgtdir.text());
        }
    }
    // A directory, with or without its trailing backslash, names every file
    // below it; the rest keeps the defaults.
    for (int i = 4; i < 6; i++) {
        evfile* e = fileat(marker + 1 + i);
        // Both spellings must give the same text, so the trailing backslash is not doubled before
        // "*.*".
        EXPECT_EQ(std::string(e->local.text()), "++" + sub + "\\*.*");
        EXPECT_STREQ(e->srcname.text(), defaults.srcname.text());
        EXPECT_STREQ(e->tgtdir.text(), defaults.tgtdir.text());
        EXPECT_EQ(e->undo, defaults.undo);
    }
    EXPECT_EQ(selected(fs()), (std::vector<int>{ 0, 1, 2, 3, 4, 5 }));
}

TEST_F(vwfixture, dropontoalineinsertsbeforeitandselectsthenew)
{
    script({ newfile("a"), newkind(19), newfile("b"), newfile("c"), newkind(19), newfile("d"),
             newfile("e") });
    // Selects "e", which the drop must replace with the new lines.
    select(fs(), { 4 });
    drop({ "C:\\x1.txt", "C:\\x2.txt", "C:\\x3.txt" }, 2);
    ASSERT_EQ(lines(fs()), 8);
    // Before the event of line 2 ("c"), after the other kind's event before it.
    const char* want[] = { "a", "b", "C:\\x1.txt", "C:\\x2.txt", "C:\\x3.txt", "c", "d", "e" };
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(line(fs(), i), want[i]);
    // The three names take events 3 to 5 and push "c" from 3 to 6.
    EXPECT_STREQ(fileat(3)->local.text(), "C:\\x1.txt");
    EXPECT_EQ(at(1)->typeid_(), 19);
    EXPECT_EQ(selected(fs()), (std::vector<int>{ 2, 3, 4 }));
    // This list counts events of every kind: 7 before and 3 dropped.
    EXPECT_EQ(vs().list.count(), 10);

    // Below the last line: right after the last listed event.
    drop({ "C:\\y.txt" }, -1);
    EXPECT_EQ(line(fs(), 8), "C:\\y.txt");
    // "e" has moved from event 6 to 9, so the new last file is event 10.
    EXPECT_STREQ(fileat(10)->local.text(), "C:\\y.txt");
    EXPECT_EQ(selected(fs()), (std::vector<int>{ 8 }));
}

TEST_F(vwfixture, anemptyviewwithoutmarkerdropsattheend)
{
    // Neither a file event nor a marker is there to drop after, so the new event is appended as
    // the third, index 2.
    script({ newkind(19), newkind(20) });
    drop({ "C:\\z.txt" }, -1);
    ASSERT_EQ(count(), 3);
    EXPECT_STREQ(fileat(2)->local.text(), "C:\\z.txt");
}

TEST_F(vwfixture, droppednamesarereadattheirfulllength)
{
    // As long as a path the project holds: 259 characters.
    std::string longname = "C:\\" + std::string(250, 'n') + "\\f.txt";
    ASSERT_EQ(longname.size(), 259u);
    drop({ longname }, -1);
    ASSERT_EQ(lines(fs()), 1);
    evfile* e = fileat(thedoc.eventindex(0, 3));
    EXPECT_EQ(std::string(e->local.text()), longname);
    EXPECT_STREQ(e->srcname.text(), "f.txt");
    // The list line shows the first 255 characters.
    EXPECT_EQ(line(fs(), 0), longname.substr(0, 255));
}

// What the project cannot hold is refused where it is typed, with its
// message, instead of by the make: a pattern list whose path holds a sign,
// a path or pattern longer than 259 characters.
TEST_F(vwfixture, alocalpaththeprojectcannotholdisrefusedwhereitistyped)
{
    std::string d = dir.path();
    const std::string sign = "A path in a pattern list cannot hold \"+\" or \"-\": ";
    std::string longpath = "C:\\" + std::string(299, 'n') + ".txt";
    std::string longdir = "C:\\" + std::string(260, 'd');
    std::string longsub = std::string(258 - d.size(), 's') + "\\*.h";
    struct row {
        std::string typed;
        std::string error;      // "" for taken
    } rows[] = {
        { "C:\\app\\setup.exe", "" },
        { "+" + d + "\\*.*-*.bak", "" },
        { "+c:\\my-app\\*.*", sign + "c:\\my" },
        { "++" + d + "\\c++lib\\*.*", sign + d + "\\c" },
        { longpath, "A local path holds at most 259 characters: " + longpath },
        { "+" + longdir + "\\*.*", "A pattern holds at most 259 characters: " + longdir + "\\*.*" },
        { "+" + d + "\\*.*+" + longsub, "A pattern holds at most 259 characters: " + d + "\\" + longsub },
    };
    ASSERT_EQ(longpath.size(), 306u);
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed);
        script({ newfile("readme.txt"), newfile("other.txt") });
        select(fs(), { 0 });
        type(fs(), 1101, r.typed.c_str());
        std::string error;
        if (r.error.size())
            expecterror(&error);
        select(fs(), { 1 });
        EXPECT_EQ(wt::pending(), 0);
        EXPECT_EQ(error, r.error);
        if (r.error.size()) {
            EXPECT_EQ(selected(fs()), std::vector<int>({ 0 }));
            EXPECT_STREQ(fileat(0)->local.text(), "readme.txt");
            EXPECT_EQ(text(fs(), 1101), r.typed);
        } else {
            EXPECT_EQ(selected(fs()), std::vector<int>({ 1 }));
            EXPECT_EQ(fileat(0)->local.text(), r.typed);
        }
    }
}

// A dropped folder whose path holds a sign, or a name the project cannot
// hold, becomes no event: it is skipped and reported, and the others go in.
TEST_F(vwfixture, droppednamestheprojectcannotholdareskippedandreported)
{
    std::string d = dir.path();
    for (const char* sub : { "my-dir", "c++lib", "plain" })
        ASSERT_TRUE(CreateDirectoryA(dir.file(sub).c_str(), 0)) << sub;
    std::string longname = "C:\\" + std::string(291, 'n') + "\\f.txt";
    std::string msg;
    expecterror(&msg);
    drop({ dir.file("my-dir"), "C:\\app\\readme.txt", dir.file("c++lib"), longname, dir.file("plain") }, -1);
    EXPECT_EQ(wt::pending(), 0);
    const std::string sign = "A path in a pattern list cannot hold \"+\" or \"-\": ";
    EXPECT_EQ(msg, sign + d + "\\my\n" + sign + d + "\\c\n" +
                   "A local path holds at most 259 characters: " + longname);
    ASSERT_EQ(lines(fs()), 2);
    EXPECT_EQ(line(fs(), 0), "C:\\app\\readme.txt");
    EXPECT_EQ(line(fs(), 1), "++" + d + "\\plain\\*.*");
    EXPECT_EQ(edits.inserts, 1);
    EXPECT_EQ(selected(fs()), std::vector<int>({ 0, 1 }));
}

namespace {

// The second read of the second name says another length than the first.
UINT WINAPI unsteadyread(HDROP h, UINT i, LPSTR buf, UINT n)
{
    UINT r = DragQueryFileA(h, i, buf, n);
    return buf && i == 1 ? r - 1 : r;
}

}

TEST_F(vwfixture, adroppednamereadtwodifferentwaysisskippedandreported)
{
    dragquery = unsteadyread;
    std::string msg;
    expecterror(&msg);
    drop({ "C:\\a.txt", "C:\\b.txt", "C:\\c.txt" }, -1);
    dragquery = DragQueryFileA;
    EXPECT_EQ(wt::pending(), 0);
    EXPECT_EQ(msg, "Unable to read the name of dropped item 2");
    ASSERT_EQ(lines(fs()), 2);
    EXPECT_EQ(line(fs(), 0), "C:\\a.txt");
    EXPECT_EQ(line(fs(), 1), "C:\\c.txt");
}

TEST_F(vwfixture, apendingeditthatdoesnotvalidateignoresthedrop)
{
    script({ newfile("a"), newfile("b") });
    select(fs(), { 0 });
    // Leaves an edit in the box that is not yet written to the event; the drop has to deal with it
    // first.
    type(fs(), 1101, "");
    std::string msg;
    // Must be set up before the drop, because the message comes while the drop is being handled.
    expecterror(&msg);
    drop({ "C:\\x.txt" }, 1);
    EXPECT_EQ(msg, "Invalid data");
    // Nothing was inserted, and the emptied box keeps its text for the user to correct.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(edits.inserts, 0);
    EXPECT_EQ(text(fs(), 1101), "");
}

TEST_F(vwfixture, editsoftheselectedfilesgobackinonereplace)
{
    script({ newfile("a"), newfile("b"), newfile("c") });
    // Set before the selection, so that the view loads three events with cmp 0, 5 and 0.
    fileat(1)->cmp = 5;
    select(fs(), { 0, 1, 2 });
    // The comparisons differ: the combo shows none.
    EXPECT_EQ(SendMessageA(item(fs(), 1325), CB_GETCURSEL, 0, 0), CB_ERR);
    type(fs(), 1119, "$w");
    pick(fs(), 1227, "Copy");
    // Changing the selection is what writes the pending edits back: three events, but a single
    // replace.
    select(fs(), { 1 });
    EXPECT_EQ(edits.replaces, 1);
    for (int g = 0; g < 3; g++) {
        EXPECT_STREQ(fileat(g)->tgtdir.text(), "$w");
        EXPECT_EQ(fileat(g)->prep, 1);
    }
    // The comparison combo was not touched, so each event keeps its own value instead of taking a
    // common one.
    EXPECT_EQ(fileat(0)->cmp, 0);
    EXPECT_EQ(fileat(1)->cmp, 5);
    EXPECT_EQ(text(fs(), 1119), "$w");
    // "Find Dup" changes nothing.
    click(fs(), editfs::idfinddup);
    // The sum over all kinds of edit is still 1, the replace made above.
    EXPECT_EQ(edits.replaces + edits.inserts + edits.deletes + edits.moves, 1);
}
