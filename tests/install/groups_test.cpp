// Program groups and items: shortcut files written and read through the
// shell's link object, and the engine's group operations over both
// implementations (the choice forced: Wine reports NT and answers PROGMAN).
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "ddeserver.h"
#include "installr.h"
#include "instfix.h"
#include "pmlinks.h"
#include "sysinfo.h"
#include "testsupport.h"
#include "wintest.h"

namespace {

std::string shortpath(const std::string& p)
{
    char buf[MAX_PATH];
    DWORD n = GetShortPathNameA(p.c_str(), buf, sizeof buf);
    // On success the call returns the length without the terminator, for a buffer too small the
    // size needed, and for a path that does not exist zero. In the last two cases the path is used
    // as it was.
    return n && n < sizeof buf ? std::string(buf, n) : p;
}

std::string notepad()
{
    char win[MAX_PATH];
    GetWindowsDirectoryA(win, sizeof win);
    return std::string(win) + "\\notepad.exe";
}

// The selector forced to one implementation for one test.
class groups : public wt::fixture {
protected:
    ts::tempdir dir;
    installr eng;
    oplist log;
    void SetUp() override
    {
        wt::fixture::SetUp();
        si.detect();
        eng.setlog(&log);
    }
    void force(int kind, const char* service = "")
    {
        pmselector& s = pmselector::instance();
        s.forced = kind;
        copybounded(s.service, sizeof s.service, service);
        copybounded(s.programs, sizeof s.programs, dir.path().c_str());
    }
    // Notepad as the item "Editor" of a group.
    static pmplace editorin(const char* group)
    {
        pmplace place;
        strcpy(place.group, group);
        strcpy(place.name, "Editor");
        strcpy(place.cmdline, notepad().c_str());
        return place;
    }
    void TearDown() override
    {
        EXPECT_EQ(0, pmselector::instance().users);
        pmselector::instance().forced = pmselector::chooseauto;
        copybounded(pmselector::instance().service, 64, "PROGMAN");
        pmselector::instance().programs[0] = 0;
        wt::fixture::TearDown();
    }
};

using T = opentry;

}

TEST_F(groups, a_shortcut_keeps_every_field)
{
    pmlinks links(dir.path().c_str());
    ASSERT_EQ(1, links.connect(0));
    ASSERT_EQ(1, links.creategroup("Round"));
    // additem takes no group name: the item goes into the group shown last.
    ASSERT_EQ(1, links.showgroup("Round", 1));
    ts::tempdir elsewhere;
    std::string work = elsewhere.file("work dir");
    // The directory must exist, or there would be no short path to compare with below. The blank
    // in its name makes the short form differ where the file system keeps short names.
    CreateDirectoryA(work.c_str(), 0);
    pmitem item;
    memset(&item, 0, sizeof item);
    strcpy(item.name, "Round Trip");
    snprintf(item.cmdline, sizeof item.cmdline, "%s -x y", notepad().c_str());
    strcpy(item.iconpath, notepad().c_str());
    strcpy(item.workdir, work.c_str());
    item.iconindex = 2;
    item.hotkey = 0x0641;
    item.minimized = 1;
    item.x = 5;
    ASSERT_EQ(1, links.additem(&item));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Round\\Round Trip.lnk"));
    EXPECT_EQ(1, links.itemexists("Round", "Round Trip"));
    pmitem back;
    ASSERT_EQ(1, links.getitem("Round", "Round Trip", &back));
    EXPECT_STREQ("Round Trip", back.name);
    // Paths come back from the link in their short form, with the arguments joined on again after
    // a blank.
    EXPECT_EQ(shortpath(notepad()) + " -x y", back.cmdline);
    EXPECT_EQ(shortpath(notepad()), back.iconpath);
    EXPECT_EQ(shortpath(work), back.workdir);
    EXPECT_EQ(2, back.iconindex);
    // Wine's link object stores the hotkey and the show command but does not
    // load them back: the file's header is read here (show command at 0x3c,
    // hotkey at 0x40).
    auto lnk = ts::readfile(dir.path() + "\\Round\\Round Trip.lnk");
    // Guards the fixed offsets read below.
    ASSERT_GT(lnk.size(), 0x44u);
    // The hotkey is stored low byte first: 0x41 at 0x40 and 0x06 at 0x41 give 0x0641.
    EXPECT_EQ(0x0641, lnk[0x40] | lnk[0x41] << 8);
    EXPECT_EQ(SW_SHOWMINNOACTIVE, lnk[0x3c]);
    // x was set to 5 but reads back as 0: a shortcut does not keep a position.
    EXPECT_EQ(0, back.x);
    EXPECT_EQ(0, back.y);

    pmgrouplist list;
    ASSERT_EQ(1, links.listitems("Round", &list));
    ASSERT_EQ(1, list.count);
    EXPECT_STREQ("Round Trip", list.items[0].name);
    char* all = links.listgroups();
    ASSERT_TRUE(all);
    EXPECT_STREQ("Round", all);
    // The list belongs to the caller.
    delete[] all;

    // Names that would leave the programs folder are refused.
    EXPECT_EQ(0, links.creategroup("..\\out"));
    EXPECT_EQ(0, links.creategroup("a\\b"));
    EXPECT_EQ(0, links.showgroup("..", 1));
    EXPECT_EQ(0, links.additemshort("..\\..\\x", notepad().c_str(), "", 0, ""));
    EXPECT_EQ(1, links.deletegroup("Round"));
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\Round"));
    links.disconnect(0);
}

TEST_F(groups, shortcuts_through_the_engine)
{
    force(pmselector::chooselinks);
    ASSERT_EQ(1, eng.pmconnect());
    pmplace place = editorin("Apps");
    ASSERT_EQ(1, eng.additem(place));
    EXPECT_EQ((std::vector<int>{ T::tgroupcreated, T::titemcreated }), types(log));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Apps\\Editor.lnk"));
    // Added again: the old item's deletion is logged before the new one.
    ASSERT_EQ(1, eng.additem(place));
    EXPECT_EQ((std::vector<int>{ T::tgroupcreated, T::titemcreated, T::titemdeleted, T::titemcreated }),
              types(log));
    EXPECT_EQ(shortpath(notepad()), entry<opitemdeleted>(log, 2)->item.cmdline);

    // An item that exists only as a program-information file.
    ts::writefile(dir.path() + "\\Apps\\Old.pif", "not a link");
    EXPECT_EQ(1, eng.groupnotempty("Apps"));
    log.clear();
    ASSERT_EQ(1, eng.deleteitem("Apps", "Old"));
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\Apps\\Old.pif"));
    ASSERT_EQ((std::vector<int>{ T::titemdeleted }), types(log));
    EXPECT_STREQ("Old", entry<opitemdeleted>(log, 0)->item.name);
    EXPECT_EQ(1, eng.deleteitem("Apps", "Old"));            // gone: nothing to do
    EXPECT_EQ(1, log.count());

    // The group with its item goes; undone, both come back.
    log.clear();
    ASSERT_EQ(1, eng.deletegroup("Apps"));
    EXPECT_EQ((std::vector<int>{ T::titemdeleted, T::tgroupdeleted }), types(log));
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\Apps"));
    installr undo;
    EXPECT_EQ(0, log.undoall(undo, 1));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Apps\\Editor.lnk"));

    // Undoing the group's creation while it holds items asks first.
    opgroupcreated made;
    made.group.set("Apps");
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(104)), "the non-empty group question");
    EXPECT_EQ(0, made.undoit(undo));
    EXPECT_EQ("Non-Empty Program Group", q.caption);
    EXPECT_EQ("Program group Apps not empty\nDelete all entries?", q.find(102)->text);
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Apps\\Editor.lnk"));
    wt::expect(wt::clickid(103), "the question again");
    EXPECT_EQ(1, made.undoit(undo));
    EXPECT_FALSE(ts::fileexists(dir.path() + "\\Apps"));
    eng.pmdisconnect(1);
}

// Names that Windows resolves to the programs folder itself or to another
// group ("Apps." and "Apps " name the folder "Apps") are refused by every
// group operation with its message: the folder and every group survive.
TEST_F(groups, names_that_resolve_to_the_programs_folder_are_refused)
{
    force(pmselector::chooselinks);
    ASSERT_EQ(1, eng.pmconnect());
    pmplace place = editorin("Apps");
    ASSERT_EQ(1, eng.additem(place));
    strcpy(place.group, "Other");
    ASSERT_EQ(1, eng.additem(place));
    log.clear();
    eng.quiet = 1;
    const char* bad[] = { "", ".", "..", "...", " ", ". ", "Apps.", "Apps ", "Apps. .", "Apps\\.",
                          "Apps\\..", "..\\Apps", "\\", "c:Apps" };
    for (const char* g : bad) {
        eng.error = 0;
        EXPECT_EQ(0, eng.deletegroup(g)) << "[" << g << "]";
        EXPECT_EQ(installr::reported, eng.error) << "[" << g << "]";
        EXPECT_EQ(0, eng.creategroup(g)) << "[" << g << "]";
        EXPECT_EQ(0, eng.deleteitem(g, "Editor")) << "[" << g << "]";
        pmplace p2 = place;
        strcpy(p2.group, g);
        EXPECT_EQ(0, eng.additem(p2)) << "[" << g << "]";
        EXPECT_EQ(0, eng.deleteitem("Apps", g)) << "[" << g << "]";
        EXPECT_EQ(0, eng.groupnotempty(g)) << "[" << g << "]";
    }
    EXPECT_EQ(0, log.count());
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Apps\\Editor.lnk"));
    EXPECT_TRUE(ts::fileexists(dir.path() + "\\Other\\Editor.lnk"));
    // The message names what was refused.
    eng.quiet = 0;
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the refusal");
    EXPECT_EQ(0, eng.deletegroup("."));
    EXPECT_EQ("Unable to delete group .", q.find(102)->text);
    eng.pmdisconnect(1);
}

namespace {
class ddegroups : public groups {
protected:
    // The process id keeps test runs going on at the same time from reaching each other's server.
    std::string service = "QuarnTestGroups" + std::to_string(GetCurrentProcessId());
    ddeserver* server = 0;
    void SetUp() override
    {
        groups::SetUp();
        server = new ddeserver(service.c_str());
        server->answer("GROUPS", "Main\r\nTools\r\n");
        // The first line is the group: name, file and number of items. Each further line is an
        // item: name, command, working directory, icon file, x, y, icon index, hotkey, minimized.
        // The table is fixed, so commands sent later do not change what the server answers.
        server->answer("Tools", "Tools,C:\\grp\\tools.grp,3\r\n"
                                "Item One,c:\\one.exe,c:\\w1,c:\\one.ico,10,20,1,0,0\r\n"
                                "Short,c:\\two.exe,,,30,40,0,0,0\r\n"
                                "Third,c:\\three.exe,,,50,60,0,0,1\r\n");
        // The server must be up before the engine connects. It answers the initiate, so no program
        // had to be launched.
        force(pmselector::choosedde, service.c_str());
        ASSERT_EQ(1, eng.pmconnect());
        EXPECT_EQ(0, pmselector::instance().launched);
        // Drops what connecting sent, so that a test sees its own traffic alone.
        server->clearlog();
    }
    void TearDown() override
    {
        // Disconnects while the server can still answer, and before the base class checks that no
        // user is left.
        eng.pmdisconnect(1);
        delete server;
        groups::TearDown();
    }
    // The commands sent, without the requests.
    std::vector<std::string> commands()
    {
        std::vector<std::string> v;
        for (auto& c : server->commands())
            if (c.rfind("request ", 0) != 0)
                v.push_back(c);
        return v;
    }
};
}

TEST_F(ddegroups, an_existing_item_is_deleted_first)
{
    pmplace place;
    strcpy(place.group, "Tools");
    strcpy(place.name, "Item One");
    strcpy(place.cmdline, "c:\\new.exe");
    place.x = 1;
    place.y = 2;
    place.full = 1;
    ASSERT_EQ(1, eng.additem(place));
    EXPECT_EQ((std::vector<int>{ T::titemdeleted, T::titemcreated }), types(log));
    auto* gone = entry<opitemdeleted>(log, 0);
    // The command and x = 10 come from the server's table, read before the item was deleted.
    EXPECT_STREQ("c:\\one.exe", gone->item.cmdline);
    EXPECT_EQ(10, gone->item.x);
    // With full set, one AddItem carries every field, the position 1, 2 included.
    EXPECT_EQ((std::vector<std::string>{
                  "[CreateGroup(\"Tools\")]", "[DeleteItem(\"Item One\")]", "[CreateGroup(\"Tools\")]",
                  "[AddItem(c:\\new.exe, \"Item One\", , 0, 1, 2, , 0, 0)]" }),
              commands());
}

TEST_F(ddegroups, a_short_item_with_a_working_directory_is_made_twice)
{
    pmplace place;
    strcpy(place.group, "Tools");
    strcpy(place.name, "Short");
    strcpy(place.cmdline, "c:\\two.exe");
    strcpy(place.workdir, "c:\\wd");
    place.minimized = 1;
    ASSERT_EQ(1, eng.additem(place));
    // Without full, the item is first added in the short form, then deleted and added again with
    // its directory and minimized flag. The position 30, 40 is the one in the server's table,
    // since place sets none.
    EXPECT_EQ((std::vector<std::string>{
                  "[CreateGroup(\"Tools\")]", "[DeleteItem(\"Short\")]", "[CreateGroup(\"Tools\")]",
                  "[AddItem(c:\\two.exe, \"Short\", , 0)]", "[DeleteItem(\"Short\")]",
                  "[AddItem(c:\\two.exe, \"Short\", , 0, 30, 40, c:\\wd, 0, 1)]" }),
              commands());
    // The second DeleteItem removes the item just made, so it is not logged.
    EXPECT_EQ((std::vector<int>{ T::titemdeleted, T::titemcreated }), types(log));
}

TEST_F(ddegroups, a_deleted_group_logs_its_items_after_it_is_gone)
{
    ASSERT_EQ(1, eng.deletegroup("Tools"));
    EXPECT_EQ((std::vector<int>{ T::titemdeleted, T::titemdeleted, T::titemdeleted, T::tgroupdeleted }),
              types(log));
    EXPECT_STREQ("Third", entry<opitemdeleted>(log, 2)->item.name);
    EXPECT_EQ((std::vector<std::string>{ "[DeleteGroup(\"Tools\")]" }), commands());
    EXPECT_EQ(1, eng.deletegroup("Nowhere"));        // not listed: nothing to do
    EXPECT_EQ(1, eng.creategroup("Main"));           // exists: nothing logged
    EXPECT_EQ(4, log.count());
    ASSERT_EQ(1, eng.creategroup("Fresh"));
    EXPECT_EQ(T::tgroupcreated, log.at(4)->type());
    // A name that would reach the programs folder itself is never sent.
    server->clearlog();
    eng.quiet = 1;
    for (const char* g : { ".", "..\\x", "Tools.", "Tools " })
        EXPECT_EQ(0, eng.deletegroup(g)) << g;
    EXPECT_TRUE(commands().empty());
    eng.quiet = 0;
    // A group name that would change the command is refused with a message.
    wt::snap q;
    wt::expect(wt::look(&q, wt::clickid(103)), "the failure");
    EXPECT_EQ(0, eng.creategroup("Bad\")]"));
    EXPECT_EQ("Unable to create group Bad\")]", q.find(102)->text);
}

TEST_F(ddegroups, the_selector_holds_one_implementation)
{
    pmselector& s = pmselector::instance();
    pmdde* first = s.current();
    ASSERT_TRUE(first);
    // pmconnect holds the one use; asking for current() adds none.
    EXPECT_EQ(1, s.users);
    ASSERT_EQ(1, eng.creategroup("Main"));          // one acquire/release pair inside
    // The same pointer shows that the inner release did not drop the implementation, as the
    // connection still holds it.
    EXPECT_EQ(first, s.current());
    EXPECT_EQ(1, s.users);
}
