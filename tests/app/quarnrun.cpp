/*
 * Runs a copy of quarn.exe as a child process and drives it through window messages. The
 * constructor fills the folder dir, settings and project write input files there, and start
 * creates the process and fills pi. The calls that look for windows, press buttons or wait all
 * work on pi, so they need a start that succeeded. Windows are matched by process id and class
 * name, which keeps another running copy from being taken for this one. The project file is made
 * by the document code inside the test process, not by the child.
 */
#include "quarnrun.h"
#include "evkind.h"
#include "bstl.h"
#include "zqdoc.h"

#include <gtest/gtest.h>

// Cuts the test program's own path before its last backslash: "C:\t\app.exe" gives "C:\t", so
// callers add the separator themselves.
static std::string bindir()
{
    char p[MAX_PATH];
    DWORD n = GetModuleFileNameA(0, p, sizeof p);
    std::string s(p, n);
    return s.substr(0, s.rfind('\\'));
}

quarnrun::quarnrun()
{
    const char* files[] = { "quarn.exe", "zpack.dll", "zunpack.dll", "tabstrip.dll",
        "ldstub.exe", "zqmain.exe", "movfix.exe" };
    for (const char* f : files)
        EXPECT_TRUE(CopyFileA((bindir() + "\\" + f).c_str(), file(f).c_str(), FALSE)) << f;
    // The language support files a make copies beside the package.
    for (const char* pattern : { "\\zq*.dll", "\\zq*.hlp" }) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((bindir() + pattern).c_str(), &fd);
        for (BOOL more = h != INVALID_HANDLE_VALUE; more; more = FindNextFileA(h, &fd))
            EXPECT_TRUE(CopyFileA((bindir() + "\\" + fd.cFileName).c_str(), file(fd.cFileName).c_str(), FALSE))
                << fd.cFileName;
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
    }
    // Wine draws the program's frames itself: no window manager to wait for.
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\quarn.exe\\X11 Driver", 0,
            0, 0, KEY_SET_VALUE, 0, &k, 0) == ERROR_SUCCESS) {
        RegSetValueExA(k, "Managed", 0, REG_SZ, (const BYTE*)"N", 2);
        RegCloseKey(k);
    }
}

quarnrun::~quarnrun()
{
    if (pi.hProcess) {
        // A zero wait only asks whether the process still runs. TerminateProcess returns before
        // the process is gone, hence the second wait; dir is destroyed after this body.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 10000);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
}

void quarnrun::settings(const std::string& text)
{
    ASSERT_TRUE(ts::writefile(file("quarn.ini"), text));
}

std::string quarnrun::setting(const char* section, const char* key)
{
    char buf[512] = "";
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, file("quarn.ini").c_str());
    return buf;
}

void quarnrun::project(const char* name)
{
    // The static runs initevkinds once for the test process, however many projects are made.
    static int kinds = initevkinds();
    (void)kinds;
    std::string p = file(name);
    ASSERT_TRUE(thedoc.newdoc("Run App", p.c_str()));
    // One disk description, so that "-m" makes the package without asking.
    bstl* s = thedoc.build ? thedoc.build->currentstyle() : nullptr;
    if (s && !s->disks.count())
        s->disks.insertafter(s->disks.last(), new ddnode);
    ASSERT_TRUE(thedoc.save());
    thedoc.clear();
}

bool quarnrun::start(const std::string& args, bool display)
{
    // The program path is quoted because it may hold spaces. CreateProcessA wants a writable
    // command line, hence &cmd[0] below.
    std::string cmd = "\"" + file("quarn.exe") + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string saved;
    char buf[256];
    DWORD n = GetEnvironmentVariableA("DISPLAY", buf, sizeof buf);
    if (!display) {
        // The child inherits this process's environment, so DISPLAY is emptied just for the call
        // and set again afterwards.
        saved.assign(buf, n);
        SetEnvironmentVariableA("DISPLAY", "");
    }
    BOOL ok = CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, dir.path().c_str(), &si, &pi);
    if (!display)
        SetEnvironmentVariableA("DISPLAY", saved.c_str());
    return ok != 0;
}

namespace {

struct search {
    DWORD pid;
    const char* cls;
    HWND found;
};

BOOL CALLBACK lookat(HWND h, LPARAM lp)
{
    search* s = (search*)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (pid == s->pid && IsWindowVisible(h) && !strcmp(cls, s->cls)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND findwindow(DWORD pid, const char* cls, HANDLE process, int ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        // The windows are looked at before the time is checked, so ms = 0 still gives one look;
        // wait relies on that through dialog(0).
        search s = { pid, cls, 0 };
        EnumWindows(lookat, (LPARAM)&s);
        if (s.found)
            return s.found;
        if ((int)(GetTickCount() - start) >= ms)
            return 0;
        // Wakes at once when the program ends.
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0) {
            search again = { pid, cls, 0 };
            EnumWindows(lookat, (LPARAM)&again);
            return again.found;
        }
    }
}

}

HWND quarnrun::dialog(int ms)
{
    return findwindow(pi.dwProcessId, "#32770", pi.hProcess, ms);
}

HWND quarnrun::frame(int ms)
{
    return findwindow(pi.dwProcessId, "wndclassquarn", pi.hProcess, ms);
}

void quarnrun::press(HWND box, int n)
{
    // Button n has the id 103 + n, so n = 1 presses 104. The message is posted, so a command that
    // opens another modal box does not block the test here.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(103 + n, BN_CLICKED), (LPARAM)GetDlgItem(box, 103 + n));
    DWORD start = GetTickCount();
    while (IsWindow(box) && IsWindowVisible(box) && GetTickCount() - start < 10000)
        WaitForSingleObject(pi.hProcess, 20);
}

void quarnrun::postcommand(int id)
{
    HWND f = frame();
    ASSERT_TRUE(f != 0);
    PostMessageA(f, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

int quarnrun::wait(int ms)
{
    if (WaitForSingleObject(pi.hProcess, (DWORD)ms) != WAIT_OBJECT_0) {
        // The box text is read before the process is ended, since its windows go with it.
        ADD_FAILURE() << "quarn.exe did not end; a box still open: " << boxtext(dialog(0));
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 10000);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}

std::string wintext(HWND h)
{
    char buf[1024] = "";
    // WM_GETTEXT reads a control of another process, which GetWindowText does not. The limit of 5
    // seconds keeps a hung program from hanging the test.
    if (h)
        SendMessageTimeoutA(h, WM_GETTEXT, sizeof buf, (LPARAM)buf, SMTO_ABORTIFHUNG, 5000, 0);
    return buf;
}

std::string boxtext(HWND box)
{
    return box ? wintext(GetDlgItem(box, 102)) : "";
}
