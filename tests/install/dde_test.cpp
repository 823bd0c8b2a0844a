// The raw DDE client and Program Manager's DDE commands, against the tests'
// own DDE server (which logs what it is sent) and against Wine's own PROGMAN
// server (shell32's, answered by explorer).
#include <gtest/gtest.h>
#include <windows.h>
#include <dde.h>
#include <shlobj.h>
#include <string>
#include "dderaw.h"
#include "ddeserver.h"
#include "pmprogman.h"
#include "sysinfo.h"
#include "testsupport.h"

namespace {

// Tests run in parallel processes: each has a service name of its own.
std::string servicename = "QuarnTestPM" + std::to_string(GetCurrentProcessId());
const char* service = servicename.c_str();

// A top-level window that counts the initiates for one service name.
struct listener {
    static int count;
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_DDE_INITIATE) {
            char name[64] = "";
            GlobalGetAtomNameA(LOWORD(lp), name, sizeof name);
            if (!strcmp(name, "QuarnNobodyAnswers"))
                count++;
            return 0;
        }
        return DefWindowProcA(h, msg, wp, lp);
    }
    HWND wnd;
    listener()
    {
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(0);
        wc.lpszClassName = "QuarnTestListener";
        RegisterClassA(&wc);
        wnd = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, 0, 0, wc.hInstance, 0);
    }
    ~listener() { DestroyWindow(wnd); }
};
int listener::count = 0;

class dde : public ::testing::Test {
protected:
    void SetUp() override
    {
        si.detect();
        ts::clearchecklog();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ts::checklines().empty()) << ts::checklines().front();
    }
};

}

TEST_F(dde, nobody_answers_after_ten_broadcasts)
{
    listener l;
    listener::count = 0;
    dderaw d;
    EXPECT_EQ(0, d.connect("QuarnNobodyAnswers", "QuarnNobodyAnswers"));
    EXPECT_EQ(10, listener::count);
    EXPECT_EQ(10, d.broadcasts);
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(0, d.execute("[x()]"));
    EXPECT_EQ(nullptr, d.request("GROUPS", CF_TEXT));
}

TEST_F(dde, execute_and_request)
{
    ddeserver server(service);
    server.answer("GROUPS", "Main\r\nTools\r\n");
    dderaw d;
    ASSERT_EQ(1, d.connect(service, service));
    EXPECT_EQ(1, d.broadcasts);
    EXPECT_EQ(server.wnd, d.server);

    EXPECT_EQ(1, d.execute("[CreateGroup(\"x\")]"));
    char* text = d.request("GROUPS", CF_TEXT);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Main\r\nTools\r\n", text);
    delete[] text;
    ASSERT_TRUE(server.waitacks(1));
    EXPECT_EQ(0x8000, server.clientacks()[0] & 0x8000);

    // A refused request is no check report, only null.
    EXPECT_EQ(nullptr, d.request("nothing here", CF_TEXT));

    // Refused commands answer 0.
    server.setmode(ddeserver::refuse);
    EXPECT_EQ(0, d.execute("[DeleteGroup(\"x\")]"));

    // Data in another format than text is not taken, and the server is told so.
    server.setmode(ddeserver::otherformat);
    server.clearlog();
    EXPECT_EQ(nullptr, d.request("GROUPS", CF_TEXT));
    ASSERT_TRUE(server.waitacks(1));
    EXPECT_EQ(0, server.clientacks()[0] & 0x8000);

    // An answer from a window that is not the server is ignored: the
    // server's own counts.
    server.setmode(ddeserver::stranger);
    EXPECT_EQ(1, d.execute("[ShowGroup(\"x\", 1)]"));
    text = d.request("GROUPS", CF_TEXT);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Main\r\nTools\r\n", text);
    delete[] text;

    // A silent server: 0 after the time-out, the conversation stays.
    server.setmode(ddeserver::silent);
    d.timeout = 300;
    EXPECT_EQ(0, d.execute("[ShowGroup(\"x\", 2)]"));
    EXPECT_EQ(nullptr, d.request("GROUPS", CF_TEXT));
    EXPECT_TRUE(d.connected());

    d.disconnect();
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(nullptr, d.hwnd());
}

TEST_F(dde, progman_command_strings)
{
    ddeserver server(service);
    pmprogman pm(service);
    ASSERT_EQ(1, pm.connect(0));
    pmitem item;
    memset(&item, 0, sizeof item);
    strcpy(item.name, "My App");
    strcpy(item.cmdline, "c:\\nowhere\\app.exe -x");
    strcpy(item.iconpath, "c:\\nowhere\\app.ico");
    strcpy(item.workdir, "c:\\nowhere");
    item.iconindex = 2;
    item.x = 10;
    item.y = 20;
    item.hotkey = 0x641;
    item.minimized = 1;
    EXPECT_EQ(1, pm.creategroup("Tools"));
    EXPECT_EQ(1, pm.showgroup("Tools", 2));
    EXPECT_EQ(1, pm.showgroup("Tools", 9));
    EXPECT_EQ(1, pm.additem(&item));
    EXPECT_EQ(1, pm.additemshort("Short", "c:\\b.exe", "c:\\b.ico", 1, ""));
    EXPECT_EQ(1, pm.additemshort("Short", "c:\\b.exe", "", 0, "c:\\dir"));
    EXPECT_EQ(1, pm.deleteitem("Short"));
    EXPECT_EQ(1, pm.deletegroup("Tools"));
    std::string longcmd = "c:\\" + std::string(400, 'l') + ".exe";
    std::string longicon = "c:\\" + std::string(200, 'i');
    EXPECT_EQ(1, pm.additemshort("Long", longcmd.c_str(), longicon.c_str(), 0, "c:\\w"));

    // Names that would change a command are refused and nothing is sent.
    const char* bad[] = { "a\"b", "a)b", "a(b", "a]b", "a[b" };
    for (const char* name : bad) {
        EXPECT_EQ(0, pm.creategroup(name)) << name;
        EXPECT_EQ(0, pm.deleteitem(name)) << name;
        EXPECT_EQ(0, pm.additemshort(name, "c:\\x.exe", "", 0, "")) << name;
    }
    EXPECT_EQ(0, pm.additemshort("ok", "c:\\x.exe a,b", "", 0, ""));

    std::vector<std::string> want = {
        "[CreateGroup(\"Tools\")]",
        "[ShowGroup(\"Tools\", 2)]",
        "[CreateGroup(\"Tools\")]",
        "[AddItem(c:\\nowhere\\app.exe -x, \"My App\", c:\\nowhere\\app.ico, 2, 10, 20, c:\\nowhere, 1601, 1)]",
        "[AddItem(c:\\b.exe, \"Short\", c:\\b.ico, 1)]",
        "[AddItem(c:\\b.exe, \"Short\", , 0, , , c:\\dir)]",
        "[DeleteItem(\"Short\")]",
        "[DeleteGroup(\"Tools\")]",
        "[AddItem(" + longcmd + ", \"Long\", c:\\" + std::string(200, 'i') + ", 0, , , c:\\w)]",
    };
    EXPECT_EQ(want, server.commands());
    pm.disconnect(0);
}

TEST_F(dde, progman_group_answer)
{
    ddeserver server(service);
    server.answer("GROUPS", "Main\r\nTools\r\n");
    server.answer("Tools", "Tools,C:\\grp\\tools.grp,2\r\n"
                           "Item One,\"c:\\a.exe x,y\",c:\\work,c:\\a.ico,10,20,3,1601,1\r\n"
                           "Two,b.exe,,,,,,,\r\n"
                           "Three,not counted\r\n");
    pmprogman pm(service);
    ASSERT_EQ(1, pm.connect(0));
    EXPECT_EQ(1, pm.groupexists("tools"));
    EXPECT_EQ(1, pm.groupexists("Main"));
    EXPECT_EQ(0, pm.groupexists("Too"));
    pmgrouplist list;
    ASSERT_EQ(1, pm.listitems("Tools", &list));
    EXPECT_STREQ("Tools", list.group);
    ASSERT_EQ(2, list.count);
    EXPECT_STREQ("Item One", list.items[0].name);
    EXPECT_STREQ("c:\\a.exe x,y", list.items[0].cmdline);
    EXPECT_STREQ("c:\\work", list.items[0].workdir);
    EXPECT_STREQ("c:\\a.ico", list.items[0].iconpath);
    EXPECT_EQ(10, list.items[0].x);
    EXPECT_EQ(20, list.items[0].y);
    EXPECT_EQ(3, list.items[0].iconindex);
    EXPECT_EQ(1601, list.items[0].hotkey);
    EXPECT_EQ(1, list.items[0].minimized);
    EXPECT_STREQ("Two", list.items[1].name);
    EXPECT_EQ(0, list.items[1].x);
    pmitem item;
    EXPECT_EQ(1, pm.getitem("Tools", "item one", &item));
    EXPECT_EQ(1, pm.itemexists("Tools", "TWO"));
    EXPECT_EQ(0, pm.itemexists("Tools", "Three"));
    EXPECT_EQ(0, pm.itemexists("Main", "Two"));     // refused request
    pm.disconnect(0);
}

TEST(groupanswer, bounded_fields_and_counts)
{
    std::string huge(5000, 'n');
    pmgrouplist list;
    ASSERT_EQ(1, pmparsegroup(("G," + huge + ",1000\n" + huge + "," + huge + "\n").c_str(), &list));
    ASSERT_EQ(1, list.count);      // never more records than lines
    EXPECT_EQ(59u, strlen(list.items[0].name));
    EXPECT_EQ(511u, strlen(list.items[0].cmdline));
    ASSERT_EQ(1, pmparsegroup("G,x,-4\n", &list));
    EXPECT_EQ(0, list.count);
    EXPECT_EQ(0, pmparsegroup("", &list));
}

// Wine's own server: CreateGroup and AddItem make a folder and a .lnk in the
// programs folder of the prefix.
TEST_F(dde, wine_progman_makes_a_shortcut)
{
    char programs[MAX_PATH];
    ASSERT_EQ(S_OK, SHGetFolderPathA(0, CSIDL_PROGRAMS, 0, 0, programs));
    std::string group = "quarn-test-" + std::to_string(GetCurrentProcessId());
    std::string dir = std::string(programs) + "\\" + group;
    pmprogman pm;
    ASSERT_EQ(1, pm.connect(0));
    ASSERT_EQ(1, pm.creategroup(group.c_str()));
    // (Wine's server crashes on an empty argument: the icon path is given.)
    EXPECT_EQ(1, pm.additemshort("Notepad", "c:\\windows\\notepad.exe", "c:\\windows\\notepad.exe", 0, ""));
    EXPECT_TRUE(ts::fileexists(dir + "\\Notepad.lnk"));
    char* groups = pm.listgroups();
    ASSERT_NE(nullptr, groups);
    EXPECT_NE(nullptr, strstr(groups, group.c_str())) << groups;
    delete[] groups;
    EXPECT_EQ(1, pm.groupexists(group.c_str()));
    // Wine refuses a request for one group's items.
    pmgrouplist list;
    EXPECT_EQ(0, pm.listitems(group.c_str(), &list));
    pm.deletegroup(group.c_str());
    pm.disconnect(0);
    DeleteFileA((dir + "\\Notepad.lnk").c_str());
    RemoveDirectoryA(dir.c_str());
    if (HWND w = FindWindowA(0, group.c_str()))
        PostMessageA(w, WM_CLOSE, 0, 0);
}
