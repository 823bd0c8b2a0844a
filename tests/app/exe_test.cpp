// quarn.exe itself: the command line, closing a modified project and the
// window placement, watched from outside the program.
#include "quarnrun.h"
#include "evkind.h"
#include "zqdoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Settings that name no window placement and no recent files, so a run starts without either.
const char nohistory[] = "[general]\r\ndirrcc=\r\n";

// What one command line must lead to. The boxes are answered in the order given; then a row with a
// title is checked and closed by the test, while the others end by themselves through -x.
struct lineresult {
    const char* args;
    std::vector<std::string> boxes;     // texts, "%d" standing for the folder
    const char* recent;                 // MRU entry 0 afterwards (file in the folder), or null
    const char* title;                  // the frame's title while it runs (no "-x"), or null
};

// Replaces the first "%d" only, and returns a pattern without one unchanged.
std::string fill(const std::string& pattern, const std::string& dir)
{
    std::string s = pattern;
    size_t at = s.find("%d");
    if (at != std::string::npos)
        s.replace(at, 2, dir);
    return s;
}

}

TEST(commandline, tokenslefttoright)
{
    std::string longtoken(300, 'a');
    const lineresult rows[] = {
        { "p.inf -m -x", {}, "p.inf", nullptr },
        { "p.inf -x", {}, "p.inf", nullptr },
        { "-x junk.inf", {}, nullptr, nullptr },
        { "My_Project.inf -x", {}, "My Project.inf", nullptr },
        { "-M -x", { "%d\\-M not found" }, nullptr, nullptr },
        { "missing.inf bad.inf p.inf -x",
            { "%d\\missing.inf not found", "%d\\bad.inf contains invalid data" }, "p.inf", nullptr },
        { "", {}, nullptr, "Corvane Constructor - [No Document]" },
        { "p.inf", {}, "p.inf", "Corvane Constructor - [%d\\p.inf]" },
    };
    for (const lineresult& r : rows) {
        SCOPED_TRACE(r.args);
        quarnrun q;
        q.settings(nohistory);
        q.project("p.inf");
        q.project("My Project.inf");
        q.project("junk.inf");
        ASSERT_TRUE(ts::writefile(q.file("bad.inf"), "no project at all"));
        // The directories of the current style ("Online Package"), for a make.
        const char* dirs[] = { "usr", "online", "online\\run", "online\\tmp" };
        // CreateDirectory makes only the last folder of a path, so "online" has to come before the
        // two folders inside it.
        for (const char* d : dirs)
            CreateDirectoryA(q.file(d).c_str(), 0);
        ASSERT_TRUE(q.start(r.args));
        for (const std::string& b : r.boxes) {
            HWND box = q.dialog();
            ASSERT_TRUE(box != 0) << "no box " << b;
            EXPECT_EQ(boxtext(box), fill(b, q.dir.path()));
            EXPECT_EQ(wintext(box), "Error");
            q.press(box, 0);
        }
        // These rows have no -x, so the program stays open until the test sends the exit command.
        if (r.title) {
            HWND f = q.frame();
            ASSERT_TRUE(f != 0);
            EXPECT_EQ(wintext(f), fill(r.title, q.dir.path()));
            EXPECT_TRUE(q.dialog(0) == 0);
            q.postcommand(107);
        }
        EXPECT_EQ(q.wait(), 0);
        // The setup program must exist exactly when -m was given. The search is case-sensitive
        // like the switch, so the -M row expects none.
        EXPECT_EQ(ts::fileexists(q.file("online\\run\\setup.exe")),
            std::string(r.args).find("-m") != std::string::npos);
        if (r.recent) {
            EXPECT_EQ(q.setting("MRU Files", "0"), q.file(r.recent));
        } else {
            // No project was opened in these rows, so the entry must be absent.
            EXPECT_EQ(q.setting("MRU Files", "0"), "<none>");
        }
    }
}

// The token has 404 characters, far more than MAX_PATH. The message must stay under 200, so it
// cannot quote the token in full.
TEST(commandline, overlongtokenisrefused)
{
    quarnrun q;
    q.settings(nohistory);
    std::string token(400, 'a');
    ASSERT_TRUE(q.start(token + ".inf -x"));
    HWND box = q.dialog();
    ASSERT_TRUE(box != 0);
    std::string text = boxtext(box);
    EXPECT_NE(text.find("is too long"), std::string::npos) << text;
    EXPECT_LT(text.size(), 200u);
    q.press(box, 0);
    EXPECT_EQ(q.wait(), 0);
}

// File > Exit on a modified project: Yes saves, No drops, Cancel keeps the
// program running (then Exit and No end it).
TEST(closing, modifiedprojectanswers)
{
    // A static initialiser runs once. The kinds are needed here because the test also loads
    // projects into its own document, apart from the one in the running program.
    static int kinds = initevkinds();
    (void)kinds;
    // The buttons count from 0: Yes, No, Cancel. A null creator means the file must still hold the
    // name read before the run.
    struct row {
        int button;
        const char* creator;    // in the file afterwards
    } rows[] = { { 0, "Changed" }, { 1, nullptr }, { 2, nullptr } };
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        quarnrun q;
        q.settings(nohistory);
        q.project("p.inf");
        ASSERT_TRUE(thedoc.load(q.file("p.inf").c_str()));
        std::string before = thedoc.summary->creator.text();
        thedoc.clear();
        ASSERT_TRUE(q.start("p.inf"));
        ASSERT_TRUE(q.frame() != 0);
        q.postcommand(111);                     // Edit > Summary
        HWND d = q.dialog();
        ASSERT_TRUE(d != 0);
        EXPECT_EQ(wintext(d), "Summary");
        HWND creator = GetDlgItem(d, 102);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(102, EN_SETFOCUS), (LPARAM)creator);
        // The system carries the text of WM_SETTEXT across to the other process, so a pointer from
        // this one works.
        SendMessageA(creator, WM_SETTEXT, 0, (LPARAM) "Changed");
        // Posted and not sent, so the test is not held up inside the dialog and the wait below can
        // time out.
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        DWORD start = GetTickCount();
        // The unsigned difference stays right when the tick count wraps. Waiting on the process
        // gives a pause of 20 ms, and none once the program has ended.
        while (IsWindow(d) && GetTickCount() - start < 10000)
            WaitForSingleObject(q.pi.hProcess, 20);
        // The dialog must be gone before Exit is posted, or the next search could find it in place
        // of the question box.
        ASSERT_FALSE(IsWindow(d));
        q.postcommand(107);                     // File > Exit
        HWND box = q.dialog();
        ASSERT_TRUE(box != 0);
        EXPECT_EQ(boxtext(box), "File not saved. Save it now?");
        EXPECT_EQ(wintext(box), "Abandon Changes");
        q.press(box, r.button);
        if (r.button == 2) {
            EXPECT_TRUE(q.frame(0) != 0);
            // A timeout means that the process has not ended: Cancel kept it running. The second
            // Exit is answered No, so this row also leaves the file as it was.
            EXPECT_EQ(WaitForSingleObject(q.pi.hProcess, 0), (DWORD)WAIT_TIMEOUT);
            q.postcommand(107);
            HWND again = q.dialog();
            ASSERT_TRUE(again != 0);
            q.press(again, 1);
        }
        EXPECT_EQ(q.wait(), 0);
        ASSERT_TRUE(thedoc.load(q.file("p.inf").c_str()));
        EXPECT_EQ(std::string(thedoc.summary->creator.text()), r.creator ? r.creator : before);
        thedoc.clear();
    }
}

// The placement from "history", and the placement kept on exit.
TEST(placement, restoredandsaved)
{
    struct row {
        const char* ini;
        int iconic, zoomed;
        // Left, top, right, bottom: x = 30 with w = 600 gives right 630, and y = 40 with h = 400
        // gives bottom 440.
        RECT r;     // for state 2
    } rows[] = {
        { "[history]\r\nstate=2\r\nx=30\r\ny=40\r\nw=600\r\nh=400\r\n", 0, 0, { 30, 40, 630, 440 } },
        { "[history]\r\nstate=1\r\n", 0, 1, {} },
        { nohistory, 0, 0, {} },
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.ini);
        quarnrun q;
        q.settings(r.ini);
        ASSERT_TRUE(q.start(""));
        HWND f = q.frame();
        ASSERT_TRUE(f != 0);
        EXPECT_EQ(IsIconic(f) != 0, r.iconic != 0);
        EXPECT_EQ(IsZoomed(f) != 0, r.zoomed != 0);
        RECT got;
        // Read while the window still exists, because the saved values are compared with it after
        // the exit.
        GetWindowRect(f, &got);
        // A right edge of 0 marks a row without an expected rectangle.
        if (r.r.right) {
            EXPECT_EQ(got.left, r.r.left);
            EXPECT_EQ(got.top, r.r.top);
            EXPECT_EQ(got.right, r.r.right);
            EXPECT_EQ(got.bottom, r.r.bottom);
        }
        q.postcommand(107);
        EXPECT_EQ(q.wait(), 0);
        if (r.zoomed) {
            EXPECT_EQ(q.setting("history", "state"), "1");
        } else {
            EXPECT_EQ(q.setting("history", "state"), "2");
            // The width is saved, not the right edge: 630 - 30 gives 600 in the first row. The row
            // without a history is held to its actual rectangle in the same way.
            EXPECT_EQ(q.setting("history", "x"), std::to_string(got.left));
            EXPECT_EQ(q.setting("history", "w"), std::to_string(got.right - got.left));
        }
    }
}
