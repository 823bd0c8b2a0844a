// The launcher with real child processes: Win32 children, a window, a Linux
// program (no process handle) and a program path with blanks.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "launcher.h"
#include "testsupport.h"
#include "sysprobe.h"

namespace {

proccmd command(const std::string& line)
{
    proccmd c;
    EXPECT_LT(line.size(), sizeof c.cmdline);
    strcpy(c.cmdline, line.c_str());
    return c;
}

std::string inquotes(const std::string& s)
{
    return "\"" + s + "\"";
}

// The Linux name of a file, as Wine maps it; empty when it has none.
std::string unixname(const std::string& path)
{
    typedef char*(CDECL * tounix)(LPCWSTR);
    auto conv = (tounix)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    WCHAR w[MAX_PATH];
    if (!conv || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, w, MAX_PATH))
        return "";
    char* u = conv(w);
    if (!u)
        return "";
    std::string s = u;
    HeapFree(GetProcessHeap(), 0, u);
    return s;
}

// Waits (at most 30 s) for a file another process writes.
bool appears(const std::string& path)
{
    for (int i = 0; i < 600; i++) {
        if (ts::fileexists(path))
            return true;
        Sleep(50);
    }
    return false;
}

}

TEST(launcher, waiting_gives_the_exit_code)
{
    int before = GetThreadPriority(GetCurrentThread());
    struct { std::string line; int code; } cases[] = {
        { inquotes(probepath()) + " exit 3", 3 },
        { "cmd /c exit 5", 5 },
        { inquotes(probepath()) + " exit 259", 259 },   // the code of a running process
    };
    for (auto& c : cases) {
        proccmd cmd = command(c.line);
        int code = -1;
        EXPECT_EQ(1, runwaitexit(&cmd, &code)) << c.line;
        EXPECT_EQ(c.code, code) << c.line;
    }
    EXPECT_EQ(before, GetThreadPriority(GetCurrentThread()));

    int code = -1;
    proccmd cmd = command(inquotes(probepath()) + " exit 0");
    EXPECT_EQ(1, runwaitexit(&cmd, 0));
    proccmd shell = command(probepath());   // through the shell: no arguments, code 100
    shell.shellexecute = 1;
    code = -1;
    EXPECT_EQ(1, runwaitexit(&shell, &code));
    EXPECT_EQ(100, code);
    proccmd none = command("c:\\no\\such\\program.exe");
    code = -1;
    EXPECT_EQ(0, runwaitexit(&none, &code));
    EXPECT_EQ(-1, code);
    EXPECT_EQ(before, GetThreadPriority(GetCurrentThread()));
}

namespace {

struct countingwait : procwaitexit {
    int polls = 0;
    void poll() override
    {
        polls++;
        procwaitexit::poll();
    }
};

}

// A quit posted while a child runs (the frame closed during a build) stays
// for the outer loop, and the wait still sleeps instead of spinning on it.
TEST(launcher, wait_sleeps_while_a_quit_is_pending)
{
    ts::tempdir tmp;
    std::string gone = tmp.file("gone");
    std::string cls = "quarnquit" + std::to_string(GetCurrentProcessId());
    proccmd cmd = command(inquotes(probepath()) + " window " + cls + " probe 500 " + inquotes(gone));
    PostQuitMessage(7);
    countingwait w;
    EXPECT_EQ(1, w.run(&cmd));
    EXPECT_TRUE(ts::fileexists(gone));
    EXPECT_LT(w.polls, 100) << "the wait spun on the pending quit";
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is left for the outer loop";
    EXPECT_EQ(7, (int)m.wParam);
}

TEST(launcher, nowait_returns_while_the_child_runs)
{
    ts::tempdir tmp;
    std::string marker = tmp.file("held");
    std::string event = "quarn-hold-" + std::to_string(GetCurrentProcessId());
    HANDLE release = CreateEventA(0, TRUE, FALSE, event.c_str());
    ASSERT_TRUE(release);
    proccmd cmd = command(inquotes(probepath()) + " hold " + inquotes(marker) + " " + event);
    EXPECT_EQ(1, runnowait(&cmd));
    EXPECT_TRUE(appears(marker));
    EXPECT_FALSE(ts::fileexists(marker + ".done"));   // still held: it cannot have ended
    SetEvent(release);
    EXPECT_TRUE(appears(marker + ".done"));
    CloseHandle(release);
}

TEST(launcher, waits_for_a_window_to_come_and_go)
{
    ts::tempdir tmp;
    std::string gone = tmp.file("gone");
    std::string cls = "quarnprobe" + std::to_string(GetCurrentProcessId());
    proccmd cmd = command(inquotes(probepath()) + " window " + cls + " probe 300 " + inquotes(gone));
    EXPECT_EQ(1, runwaitwnd(&cmd, cls.c_str(), ""));
    EXPECT_TRUE(ts::fileexists(gone));
    EXPECT_EQ(nullptr, FindWindowA(cls.c_str(), 0));

    // A program that ends without ever showing the window ends the wait.
    proccmd quiet = command(inquotes(probepath()) + " exit 0");
    EXPECT_EQ(1, runwaitwnd(&quiet, cls.c_str(), ""));
}

TEST(launcher, a_child_without_process_handle_ends_the_wait)
{
    // A Linux program runs, but Wine gives no process handle for it. It runs
    // until the test lets it go (at most 30 s, and then it leaves a file that
    // says so): a wait that outlived the missing handle would see it end late.
    ts::tempdir tmp;
    for (int kind = 0; kind < 2; kind++) {
        SCOPED_TRACE(kind ? "window wait" : "exit wait");
        std::string release = tmp.file(kind ? "release1" : "release0");
        std::string late = release + ".late", done = release + ".done";
        std::string r = unixname(release), l = unixname(late), e = unixname(done);
        ASSERT_FALSE(r.empty());
        proccmd cmd = command("z:\\bin\\sh -c \"i=0; while [ ! -e '" + r + "' ] && [ $i -lt 600 ]; do "
                              "sleep 0.05; i=$((i+1)); done; [ -e '" + r + "' ] || : > '" + l + "'; : > '" +
                              e + "'\"");
        int code = -1;
        EXPECT_EQ(1, kind ? runwaitwnd(&cmd, "nosuchclass", "") : runwaitexit(&cmd, &code));
        EXPECT_EQ(-1, code);
        EXPECT_FALSE(ts::fileexists(late)) << "the wait ended only with the child";
        EXPECT_TRUE(ts::writefile(release, "go"));
        EXPECT_TRUE(appears(done));             // the child is gone before its folder
    }
}

TEST(launcher, program_path_with_blanks_is_quoted)
{
    ts::tempdir tmp;
    std::string dir = tmp.file("a b");
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), 0));
    std::string child = dir + "\\child.exe";
    ASSERT_TRUE(CopyFileA(probepath().c_str(), child.c_str(), FALSE));
    // The program the unquoted line would start first: it answers 100 to
    // the arguments it would get.
    ASSERT_TRUE(CopyFileA(probepath().c_str(), tmp.file("a.exe").c_str(), FALSE));
    proccmd cmd = command(child + " exit 3");
    int code = -1;
    EXPECT_EQ(1, runwaitexit(&cmd, &code));
    EXPECT_EQ(3, code);

    // Neither the program nor its folders exist, and a.exe stands where the
    // unquoted line stops first: nothing starts and the failure is reported.
    std::string missing = tmp.file("a c\\sub dir\\x.exe");
    proccmd gone = command(missing + " exit 3");
    code = -1;
    EXPECT_EQ(0, runwaitexit(&gone, &code));
    EXPECT_EQ(-1, code);

    char out[1100];
    struct { std::string in, out; } cases[] = {
        { child + " exit 3", inquotes(child) + " exit 3" },
        { dir + "\\child exit 3", inquotes(dir + "\\child") + " exit 3" },
        { inquotes(child) + " exit 3", inquotes(child) + " exit 3" },
        { "cmd /c exit 3", "cmd /c exit 3" },
        { probepath() + " a b", probepath() + " a b" },
        { tmp.file("none here.exe") + " x", inquotes(tmp.file("none here.exe")) + " x" },
        { tmp.file("none here") + " x", tmp.file("none here") + " x" },
        // Missing, with a.exe standing where the unquoted line stops first.
        { dir + "\\missing.exe x", inquotes(dir + "\\missing.exe") + " x" },
        { missing + " exit 3", inquotes(missing) + " exit 3" },
        { tmp.file("a c\\sub dir\\x") + " exit 3", tmp.file("a") + " c\\sub dir\\x exit 3" },
        // An argument that ends in .exe is no program.
        { dir + "\\child -r out.exe", inquotes(dir + "\\child") + " -r out.exe" },
        { dir + "\\child -r c:\\out\\x.exe", inquotes(dir + "\\child") + " -r c:\\out\\x.exe" },
        { dir + "\\child /o sub dir\\x.exe", inquotes(dir + "\\child") + " /o sub dir\\x.exe" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(1, quoteprogram(c.in.c_str(), out, sizeof out)) << c.in;
        EXPECT_EQ(c.out, out);
    }
    EXPECT_EQ(0, quoteprogram(child.c_str(), out, (int)child.size() + 2));
}
