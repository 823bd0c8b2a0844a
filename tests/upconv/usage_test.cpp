// The boxes of upconv.exe, run as a program of its own on the test display:
// no owner, the system's default caption, one OK button. After OK on the
// usage box the program ends with its usage status and writes nothing; the
// boxes that refuse a file or name the records left out end it with their
// own statuses.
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
void runbox(const std::string& args, wt::snap* seen, DWORD* status, const char* shot)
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
        runbox(c.args, &seen, &status, c.args.empty() ? shot.c_str() : nullptr);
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

// An old file with the given auxiliary files (uncompressed flag 0, target,
// source) and nothing else, as the 2.2 format lays it out.
std::string oldfile(const std::vector<std::pair<std::string, std::string>>& aux)
{
    std::string b;
    auto num = [&](int32_t v) { b.append((const char*)&v, 4); };
    auto text = [&](const std::string& t) {
        if (t.size() < 255)
            b += (char)t.size();
        else {
            b += (char)255;
            num((int32_t)t.size());
        }
        b += t;
    };
    num(210);
    for (int v : { 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0 })
        num(v);
    b.append(16, '\0');
    num(0);
    num(0);
    for (const char* t : { "", "", "Old Application", "" })
        text(t);
    b.append(48, '\0');
    for (int list = 0; list < 9; list++)
        num(0);
    num((int32_t)aux.size());
    for (auto& a : aux) {
        num(0);
        text(a.first);
        text(a.second);
    }
    num(0);
    return b;
}

TEST(upconv_usage, refusals_and_left_out_records_are_told_in_a_box)
{
    ts::tempdir dir;
    std::string self = dir.file("v30.inf"), old = dir.file("old.inf");
    std::string kept = oldfile({ { "f.dll", "c:\\f.dll" } });
    struct {
        const char* what;
        std::string path, data, text;
        DWORD status;
        bool converted;
    } cases[] = {
        { "the old file is v30.inf", self, kept,
          "Unable to convert " + self + ": the converted project \"v30.inf\" would replace it. "
          "Rename the old project and convert it again.", (DWORD)upconvself, false },
        { "a source path of 300 characters", old,
          oldfile({ { "t", std::string(300, 's') }, { "f.dll", "c:\\f.dll" } }),
          old + " was converted into " + self + " without these records:\n"
          "Auxiliary file 1: its source path has 300 characters, more than the 259 a path holds",
          (DWORD)upconvleftout, true },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(self.c_str());
        DeleteFileA(old.c_str());
        ASSERT_TRUE(ts::writefile(c.path, c.data));
        wt::snap seen;
        DWORD status = 0;
        runbox(c.path, &seen, &status, nullptr);
        EXPECT_EQ(c.status, status);
        EXPECT_TRUE(seen.owner == 0);
        EXPECT_EQ(seen.caption, "Error");
        EXPECT_NE(seen.alltext().find(c.text), std::string::npos) << seen.alltext();
        EXPECT_EQ(seen.visiblebuttons(), std::vector<std::string>({ "OK" }));
        if (c.converted)
            EXPECT_TRUE(ts::fileexists(self));
        else
            EXPECT_EQ(c.data, std::string((const char*)ts::readfile(self).data(), ts::readfile(self).size()));
    }
}

}
