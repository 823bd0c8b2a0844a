// A whole make of a style with a compiler: the make pipeline copies the
// runtime, generates the source and prompts; the prompt's Launch runs the
// compile script, OK goes on once the new "zqmain.exe" is there, and the
// package's "install.exe" carries that installer, which the loader unpacks
// and which then reports the script's code cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "build.h"
#include "bstl.h"
#include "gensrc.h"
#include "gentest.h"
#include "inifile.h"
#include "resource.h"
#include "scenes.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"

namespace {

BOOL CALLBACK findprompt(HWND h, LPARAM lp)
{
    char caption[32];
    if (GetWindowTextA(h, caption, sizeof caption) && !strcmp(caption, "Make Project")) {
        *(HWND*)lp = h;
        return FALSE;
    }
    return TRUE;
}

struct driver {
    std::string exe;
    int launched = 0;
    int answered = 0;
    int ownerdisabled = 0;      // the progress dialog, while the prompt is up
    DWORD start = 0;
};
driver* drive = 0;

// Launch once, then OK as soon as the compiled installer exists.
void CALLBACK answer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = 0;
    EnumThreadWindows(GetCurrentThreadId(), findprompt, (LPARAM)&box);
    if (!drive || !box)
        return;
    if (!drive->launched) {
        HWND owner = GetWindow(box, GW_OWNER);
        drive->ownerdisabled = owner && !IsWindowEnabled(owner);
        drive->launched = 1;
        PostMessageA(box, WM_COMMAND, idc_msgbutton, 0);
    } else if (ts::fileexists(drive->exe) || GetTickCount() - drive->start > 180000) {
        KillTimer(0, id);
        drive->answered = 1;
        PostMessageA(box, WM_COMMAND, ts::fileexists(drive->exe) ? idc_msgbutton + 1 : idc_msgbutton + 2, 0);
    }
}

int runwait(std::string cmd)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, 0, &si, &pi))
        return -1;
    WaitForSingleObject(pi.hProcess, 120000);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return (int)code;
}

class makefix : public wt::fixture {
protected:
    void TearDown() override
    {
        setgenplaces(0, 0);
        wt::fixture::TearDown();
    }
    ts::tempdir proj, settings, out;
};

TEST_F(makefix, makeShipsTheFreshlyCompiledInstaller)
{
    gt::record();
    stcpath bin;
    ASSERT_TRUE(bin.setmoduledir());
    std::string ini = settings.file("quarn.ini");
    std::string script = std::string(bin.get()) + "\\zqcc";
    iniwritestr(conpath(ini.c_str()), "compiler-path", "1", script.c_str());
    iniwritestr(conpath(ini.c_str()), "compiler-pext", "1", "ide");
    setgenplaces(bin.get(), ini.c_str());

    ASSERT_TRUE(makescene("make:" + proj.path(), proj.file("p.inf")));
    ASSERT_TRUE(thedoc.save());

    driver d;
    d.exe = proj.file("user\\zqmain.exe");
    d.start = GetTickCount();
    drive = &d;
    wt::expectleave("progress dialog");
    wt::expectleave("Make Project");
    UINT_PTR t = SetTimer(0, 0, 50, answer);
    int made = makepackage(1);
    KillTimer(0, t);
    drive = 0;
    for (const std::string& e : gt::errors())
        ADD_FAILURE() << e;
    EXPECT_TRUE(d.answered);
    EXPECT_TRUE(d.ownerdisabled);
    ASSERT_TRUE(ts::fileexists(d.exe)) << gt::readtext(proj.file("user\\zqcc.log"));
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(ts::fileexists(proj.file("user\\zqmain.lib")));
    EXPECT_TRUE(ts::fileexists(proj.file("user\\zqmain.ide")));

    // The loader unpacks exactly the compiled installer.
    std::string exe = proj.file("temp\\install.exe");
    ASSERT_EQ(runwait("\"" + exe + "\" /extract \"" + out.path() + "\""), 0);
    EXPECT_EQ(ts::readfile(out.file("zqmain.exe")), ts::readfile(d.exe));

    std::string report = out.file("report.txt");
    ASSERT_EQ(runwait("\"" + out.file("zqmain.exe") + "\" \"" + out.file("install.in") + "\" /report \"" +
                      report + "\""), 0);
    std::string rep = gt::readtext(report);
    EXPECT_NE(rep.find("(package) setup.exe\tsetup.exe\t"), std::string::npos) << rep;
    EXPECT_NE(rep.find("doitcom 4 type 0 = 1 r 1\n"), std::string::npos) << rep;
    EXPECT_NE(rep.find("moddos lines = \"SET USER=Ann\\r\\nREM 70 times\"\n"), std::string::npos) << rep;
    EXPECT_NE(rep.find("text user = \"Ann\"\ndone\n"), std::string::npos) << rep;
}

}
