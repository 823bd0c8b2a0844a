// The usage box of upconv.exe, run as a program of its own on the test
// display: no owner, the system's default caption, one OK button; after OK
// the program ends with its usage status and writes nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

#include "testsupport.h"
#include "upgrade.h"
#include "wintest.h"

namespace {

std::string program()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string s = exe;
    return s.substr(0, s.rfind('\\') + 1) + "upconv.exe";
}

struct found {
    DWORD pid;
    HWND box;
};

BOOL CALLBACK findbox(HWND h, LPARAM lp)
{
    found* f = (found*)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (pid == f->pid && IsWindowVisible(h) && !strcmp(cls, "#32770")) {
        f->box = h;
        return FALSE;
    }
    return TRUE;
}

// Runs upconv.exe with the arguments, answers the one box it shows with OK
// and gives back what the box showed and the exit status.
void runusage(const std::string& args, wt::snap* seen, DWORD* status, const char* shot)
{
    std::string cmd = "\"" + program() + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) << cmd;
    // The box is up once the program waits for input in its modal loop.
    found f = { pi.dwProcessId, 0 };
    DWORD until = GetTickCount() + 30000;
    while (!f.box && GetTickCount() < until
           && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
        WaitForInputIdle(pi.hProcess, 1000);
        EnumWindows(findbox, (LPARAM)&f);
        if (!f.box)
            MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_TRUE(f.box != 0) << "no usage box for: " << cmd;
    if (f.box) {
        wt::take(f.box, seen);
        if (shot) {
            wt::image img;
            if (wt::grabscreen(f.box, &img))
                wt::writebmp(img, shot);
        }
        HWND ok = GetDlgItem(f.box, IDOK);
        EXPECT_TRUE(ok != 0);
        PostMessageA(f.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)ok);
    }
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), (DWORD)WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, status);
    if (*status == STILL_ACTIVE)
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(upconv_usage, box_for_every_path_that_names_nothing)
{
    ts::tempdir dir;
    std::string missing = dir.file("missing.inf");
    struct {
        const char* what;
        std::string args;
    } cases[] = {
        { "no path", "" },
        { "a path that does not exist", missing },
        { "the same in quotes", "\"" + missing + "\"" },
        { "a path longer than a path can hold", std::string(300, 'a') + ".inf" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        wt::snap seen;
        DWORD status = 0;
        std::string shot = dir.file("usage.bmp");
        runusage(c.args, &seen, &status, c.args.empty() ? shot.c_str() : nullptr);
        EXPECT_EQ(status, (DWORD)upconvusage);
        EXPECT_TRUE(seen.owner == 0);
        EXPECT_EQ(seen.caption, "Error");       // the system's caption for none
        EXPECT_NE(seen.alltext().find("Usage: upconv <path to v2.2 inf file>"), std::string::npos)
            << seen.alltext();
        EXPECT_EQ(seen.visiblebuttons(), std::vector<std::string>({ "OK" }));
        EXPECT_FALSE(ts::fileexists(dir.file("v30.inf")));
        if (c.args.empty()) {
            // The box as the display shows it, kept in the build tree.
            const char* build = getenv("QUARN_BUILD");
            if (build)
                CopyFileA(shot.c_str(), (std::string(build) + "\\upconv-usage.bmp").c_str(), FALSE);
        }
    }
}

}
