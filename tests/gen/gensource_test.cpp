// The make step of the generator: the runtime copies, the compiler switch in
// "build.ini", the time table that decides between regenerating, prompting
// and going on, the "Make Project" prompt, and a real compile it launches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bstl.h"
#include "evkind.h"
#include "evwelcome.h"
#include "fpath.h"
#include "gensrc.h"
#include "gentest.h"
#include "inifile.h"
#include "resource.h"
#include "scenes.h"
#include "testsupport.h"
#include "wintest.h"
#include "zqdoc.h"

namespace {

const int launchid = idc_msgbutton, okid = idc_msgbutton + 1, cancelid = idc_msgbutton + 2;
const char* const prompttext = "Now you should go to the compiler to make the project\n\nPress OK when finished";

// Minutes from a fixed time a day ago, as a file's last write time.
void stamp(const std::string& path, int minutes)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    t.QuadPart -= 86400ULL * 10000000ULL;
    t.QuadPart -= t.QuadPart % (60ULL * 10000000ULL);
    t.QuadPart += (unsigned long long)minutes * 60ULL * 10000000ULL;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, OPEN_EXISTING, 0, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(h, 0, 0, &ft));
    CloseHandle(h);
}

ULONGLONG writetime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return ((ULONGLONG)a.ftLastWriteTime.dwHighDateTime << 32) | a.ftLastWriteTime.dwLowDateTime;
}

class gensrc : public wt::fixture {
protected:
    void SetUp() override
    {
        wt::fixture::SetUp();
        gt::record();
        // A program directory of its own: every row of the runtime table as
        // a small file named after it.
        CreateDirectoryA(prog.file("src").c_str(), 0);
        CreateDirectoryA(prog.file("b45").c_str(), 0);
        CreateDirectoryA(prog.file("v20").c_str(), 0);
        for (const rtfile& r : runtimetable)
            if (!r.kind)
                ts::writefile(prog.file("src\\") + r.name, std::string("src ") + r.name);
        for (const char* c : {"b45", "v20"}) {
            ts::writefile(prog.file(c) + "\\zqmain.ide", std::string("ide ") + c);
            ts::writefile(prog.file(c) + "\\zqmain.lib", std::string("lib ") + c);
        }
        ini = prog.file("quarn.ini");
        iniwritestr(conpath(ini.c_str()), "compiler-pext", "0", "ide");
        iniwritestr(conpath(ini.c_str()), "compiler-pext", "1", "ide");
        setgenplaces(prog.path().c_str(), ini.c_str());
        ASSERT_TRUE(makescene("full", proj.file("p.inf")));
        ASSERT_TRUE(thedoc.save());
        st = thedoc.build->currentstyle();
        st->compiler = 1;
        st->userdir.set(user.path().c_str());
        // The text a fresh generation writes.
        ASSERT_TRUE(writesource(conpath(proj.file("fresh.cpp").c_str())));
        fresh = gt::readtext(proj.file("fresh.cpp"));
    }
    void TearDown() override
    {
        setgenplaces(0, 0);
        wt::fixture::TearDown();
    }
    std::string u(const char* name) { return user.file(name); }
    std::string src() { return gt::readtext(u("zqtcom.cpp")); }
    void answerprompt(int id, wt::snap* s = 0)
    {
        static wt::snap ignored;
        wt::expect(wt::look(s ? s : &ignored, wt::clickid(id)), "Make Project");
    }

    ts::tempdir prog, proj, user;
    std::string ini;
    bstl* st = 0;
    std::string fresh;
};

// The table of a make: source ("zqtcom.cpp") and compiler output
// ("zqmain.exe") against the project file, which is always at minute 10.
struct makecase {
    const char* what;
    int cpp, exe;           // minutes; -1 missing
    int sametext;           // the source holds what a fresh generation writes
    int modified;           // the project changed since it was saved
    int prompt;             // the prompt shows (answered OK)
    int regenerated;        // the source afterwards is the fresh text
    int touched;            // source and output got the current time
};

const makecase makes[] = {
    {"no source yet", -1, -1, 0, 0, 1, 1, 0},
    {"source and output newer", 20, 30, 0, 0, 0, 0, 0},
    {"output as old as the source", 20, 20, 0, 0, 1, 0, 0},
    {"output older than the source", 20, 15, 0, 0, 1, 0, 0},
    {"no output", 20, -1, 0, 0, 1, 0, 0},
    {"source as old as the project, same text", 10, 30, 1, 0, 0, 1, 1},
    {"source older, same text", 5, 30, 1, 0, 0, 1, 1},
    {"source older, other text", 5, 30, 0, 0, 1, 1, 0},
    {"source older, same text, output older", 5, 2, 1, 0, 1, 1, 0},
    {"modified project, source and output newer, other text", 20, 30, 0, 1, 1, 1, 0},
    {"modified project, source and output newer, same text", 20, 30, 1, 1, 0, 1, 1},
};

TEST_F(gensrc, makeTable)
{
    for (const makecase& c : makes) {
        SCOPED_TRACE(c.what);
        DeleteFileA(u("zqtcom.cpp").c_str());
        DeleteFileA(u("zqmain.exe").c_str());
        stamp(proj.file("p.inf"), 10);
        if (c.cpp >= 0) {
            ts::writefile(u("zqtcom.cpp"), c.sametext ? fresh : std::string("stale\n"));
            // The writer's text is written in text mode.
            if (c.sametext) {
                ASSERT_TRUE(writesource(conpath(u("zqtcom.cpp").c_str())));
            }
            stamp(u("zqtcom.cpp"), c.cpp);
        }
        if (c.exe >= 0) {
            ts::writefile(u("zqmain.exe"), "exe");
            stamp(u("zqmain.exe"), c.exe);
        }
        thedoc.current.edits = thedoc.saved.edits + c.modified;
        ULONGLONG before = writetime(u("zqmain.exe"));
        if (c.prompt)
            answerprompt(okid);
        EXPECT_EQ(gensource(1), 1);
        EXPECT_EQ(wt::pending(), 0);
        EXPECT_EQ(src() == fresh, c.regenerated || c.sametext) << src();
        if (!c.regenerated && c.cpp >= 0) {
            EXPECT_EQ(src(), c.sametext ? fresh : "stale\n");
        }
        if (c.touched) {
            EXPECT_GT(writetime(u("zqmain.exe")), before + 60ULL * 60 * 10000000ULL);
        } else if (c.exe >= 0) {
            EXPECT_EQ(writetime(u("zqmain.exe")), before);
        }
        EXPECT_FALSE(ts::fileexists(u("zqtcom.new")));
        EXPECT_TRUE(gt::errors().empty());
    }
    thedoc.current.edits = thedoc.saved.edits;
}

// A build writes the source and prompts whatever the times say.
TEST_F(gensrc, buildAlwaysGenerates)
{
    ts::writefile(u("zqtcom.cpp"), "stale\n");
    stamp(proj.file("p.inf"), 10);
    stamp(u("zqtcom.cpp"), 20);
    ts::writefile(u("zqmain.exe"), "exe");
    stamp(u("zqmain.exe"), 30);
    answerprompt(okid);
    EXPECT_EQ(gensource(0), 1);
    EXPECT_EQ(src(), fresh);
}

TEST_F(gensrc, noCompilerDoesNothing)
{
    st->compiler = 0;
    EXPECT_EQ(gensource(1), 1);
    EXPECT_FALSE(ts::fileexists(u("std.h")));
    EXPECT_FALSE(ts::fileexists(u("build.ini")));
}

// Another compiler than the one the user directory was made for: the three
// outputs go, the new id is recorded, and the compiler's own rows come from
// its folder.
TEST_F(gensrc, compilerSwitch)
{
    std::string binipath = u("build.ini");
    conpath bini(binipath.c_str());
    iniwriteint(bini, "x", "compiler", 2);
    for (const char* f : {"zqmain.exe", "zqmain.lib", "zqtcom.obj"})
        ts::writefile(u(f), "old");
    answerprompt(okid);
    EXPECT_EQ(gensource(1), 1);
    EXPECT_FALSE(ts::fileexists(u("zqmain.exe")));
    EXPECT_FALSE(ts::fileexists(u("zqtcom.obj")));
    EXPECT_EQ(gt::readtext(u("zqmain.lib")), "lib b45");
    EXPECT_EQ(gt::readtext(u("zqmain.ide")), "ide b45");
    EXPECT_EQ(inireadint(bini, "x", "compiler", 0), 1);
    for (const rtfile& r : runtimetable)
        EXPECT_TRUE(ts::fileexists(u(r.name))) << r.name;

    // The same id again leaves the outputs alone.
    ts::writefile(u("zqtcom.obj"), "obj");
    answerprompt(okid);
    EXPECT_EQ(gensource(1), 1);
    EXPECT_TRUE(ts::fileexists(u("zqtcom.obj")));

    st->compiler = 2;
    answerprompt(okid);
    EXPECT_EQ(gensource(1), 1);
    EXPECT_FALSE(ts::fileexists(u("zqtcom.obj")));
    EXPECT_EQ(gt::readtext(u("zqmain.lib")), "lib v20");
    EXPECT_EQ(gt::readtext(u("zqmain.ide")), "ide b45");      // the author's, never replaced
    EXPECT_EQ(inireadint(bini, "x", "compiler", 0), 2);
}

// Rows 0 and 1 are never copied over an existing file; the others always in
// a build, and in a make only when the runtime's file is newer.
TEST_F(gensrc, whichRowsAreCopied)
{
    iniwritestr(conpath(ini.c_str()), "compiler-pext", "0", "prj");
    ts::writefile(prog.file("b45\\zqmain.prj"), "prj b45");
    for (const char* f : {"zqmain.prj", "zquser.h", "std.h", "zqtest.h"})
        ts::writefile(u(f), std::string("mine ") + f);
    stamp(prog.file("b45\\zqmain.prj"), 50);
    stamp(prog.file("src\\zquser.h"), 50);
    stamp(prog.file("src\\std.h"), 50);
    stamp(prog.file("src\\zqtest.h"), 50);
    stamp(u("zqmain.prj"), 10);
    stamp(u("zquser.h"), 10);
    stamp(u("std.h"), 10);          // older than the runtime's
    stamp(u("zqtest.h"), 60);       // newer than the runtime's
    answerprompt(okid);
    EXPECT_EQ(gensource(1), 1);
    EXPECT_EQ(gt::readtext(u("zqmain.prj")), "mine zqmain.prj");
    EXPECT_EQ(gt::readtext(u("zquser.h")), "mine zquser.h");
    EXPECT_EQ(gt::readtext(u("std.h")), "src std.h");
    EXPECT_EQ(gt::readtext(u("zqtest.h")), "mine zqtest.h");
    EXPECT_FALSE(ts::fileexists(u("zqmain.ide")));

    answerprompt(okid);
    EXPECT_EQ(gensource(0), 1);
    EXPECT_EQ(gt::readtext(u("zqmain.prj")), "mine zqmain.prj");
    EXPECT_EQ(gt::readtext(u("zquser.h")), "mine zquser.h");
    EXPECT_EQ(gt::readtext(u("zqtest.h")), "src zqtest.h");
}

// A runtime file that cannot be copied asks to retry; Cancel stops the make
// before the source and the prompt, Retry tries again.
TEST_F(gensrc, failedCopy)
{
    std::string missing = prog.file("src\\zqtest.h");
    DeleteFileA(missing.c_str());
    wt::snap s;
    wt::expect(wt::look(&s, wt::clickid(idc_msgbutton + 1)), "copy question");
    EXPECT_EQ(gensource(1), 0);
    EXPECT_EQ(s.caption, "Error");
    EXPECT_NE(s.alltext().find("Unable to install to " + u("zqtest.h")), std::string::npos) << s.alltext();
    EXPECT_EQ(s.visiblebuttons(), (std::vector<std::string>{"&Retry", "&Cancel"}));
    EXPECT_FALSE(ts::fileexists(u("zqtcom.cpp")));
    EXPECT_FALSE(ts::fileexists(u("evautox.h")));       // a later row

    wt::expect([missing](HWND dlg, int) {
        ts::writefile(missing, "back");
        wt::click(dlg, idc_msgbutton);
        return 0;
    }, "copy question");
    answerprompt(okid);
    EXPECT_EQ(gensource(1), 1);
    EXPECT_EQ(gt::readtext(u("zqtest.h")), "back");
    EXPECT_EQ(src(), fresh);
}

// A source that cannot be written stops the make with its message and keeps
// the old source.
TEST_F(gensrc, failedSourceWrite)
{
    ts::writefile(u("zqtcom.cpp"), "stale\n");
    stamp(proj.file("p.inf"), 10);
    stamp(u("zqtcom.cpp"), 5);
    ASSERT_TRUE(CreateDirectoryA(u("zqtcom.tmp").c_str(), 0));
    EXPECT_EQ(gensource(1), 0);
    EXPECT_EQ(gensource(0), 0);
    EXPECT_EQ(src(), "stale\n");
    ASSERT_EQ(gt::errors().size(), 2u);
    EXPECT_EQ(gt::errors()[0], "Unable to open " + u("zqtcom.tmp"));
}

// A text that names no variable of the project stops the make before the
// prompt, with the generator's message, and leaves no source behind.
TEST_F(gensrc, unknownReferenceStopsTheMake)
{
    evwelcome* w = static_cast<evwelcome*>(getevkind(0)->create());
    w->text.set("Hello $PARAMi");
    thedoc.events.append(w);
    EXPECT_EQ(gensource(1), 0);
    EXPECT_EQ(gensource(0), 0);
    ASSERT_EQ(gt::errors().size(), 2u);
    EXPECT_EQ(gt::errors()[0], "The text \"Hello $PARAMi\" names $PARAMi, which is not an installer variable");
    EXPECT_FALSE(ts::fileexists(u("zqtcom.cpp")));
    EXPECT_FALSE(ts::fileexists(u("zqtcom.new")));
}

TEST_F(gensrc, promptButtons)
{
    wt::snap s;
    answerprompt(cancelid, &s);
    EXPECT_EQ(gensource(0), 0);
    EXPECT_EQ(s.caption, "Make Project");
    EXPECT_NE(s.alltext().find(prompttext), std::string::npos) << s.alltext();
    EXPECT_EQ(s.visiblebuttons(), (std::vector<std::string>{"&Launch", "&OK", "&Cancel"}));

    wt::expect(wt::keyto(VK_ESCAPE), "Make Project");
    EXPECT_EQ(gensource(0), 0);

    // Launch without a compiler says so and keeps the box up.
    wt::expect([](HWND dlg, int step) {
        if (step == 0)
            wt::click(dlg, launchid);
        else if (step == 5)
            wt::click(dlg, okid);
        return step < 5;
    }, "Make Project");
    EXPECT_EQ(gensource(0), 1);
    ASSERT_EQ(gt::errors().size(), 1u);
    EXPECT_EQ(gt::errors()[0], "Unable to launch the compiler");
}

// Launch starts the compile script on the project file; the box waits until
// the author presses OK, here as soon as a new "zqmain.exe" is there, which
// then runs under Wine and reports the script's code cases.
struct launchrun {
    std::string exe, cpp;
    DWORD start = 0;
    int step = 0;
    int timedout = 0;
};
launchrun* running = 0;

// The prompt among this thread's windows (tests run side by side).
BOOL CALLBACK findprompt(HWND h, LPARAM lp)
{
    char caption[32];
    if (GetWindowTextA(h, caption, sizeof caption) && !strcmp(caption, "Make Project")) {
        *(HWND*)lp = h;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK drivelaunch(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = 0;
    EnumThreadWindows(GetCurrentThreadId(), findprompt, (LPARAM)&box);
    if (!running || !box)
        return;
    if (running->step == 0) {
        running->step = 1;
        PostMessageA(box, WM_COMMAND, launchid, 0);
    } else if (writetime(running->exe) > writetime(running->cpp)) {
        KillTimer(0, id);
        PostMessageA(box, WM_COMMAND, okid, 0);
    } else if (GetTickCount() - running->start > 180000) {
        KillTimer(0, id);
        running->timedout = 1;
        PostMessageA(box, WM_COMMAND, cancelid, 0);
    }
}

TEST_F(gensrc, launchCompilesForReal)
{
    stcpath bin;
    ASSERT_TRUE(bin.setmoduledir());
    setgenplaces(bin.get(), ini.c_str());
    char script[MAX_PATH * 2];
    snprintf(script, sizeof script, "%s\\zqcc", bin.get());
    iniwritestr(conpath(ini.c_str()), "compiler-path", "0", script);
    launchrun r;
    r.exe = u("zqmain.exe");
    r.cpp = u("zqtcom.cpp");
    r.start = GetTickCount();
    running = &r;
    wt::expectleave("Make Project");
    UINT_PTR t = SetTimer(0, 0, 50, drivelaunch);
    int result = gensource(1);
    KillTimer(0, t);
    running = 0;
    ASSERT_FALSE(r.timedout) << gt::readtext(u("zqcc.log"));
    for (const std::string& e : gt::errors())
        ADD_FAILURE() << e;
    for (const std::string& e : ts::checklines())
        ADD_FAILURE() << e;
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(ts::fileexists(r.exe));

    std::string report = u("report.txt");
    std::string cmd = "\"" + r.exe + "\" \"" + proj.file("p.inf") + "\" /report \"" + report + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessA(0, &cmd[0], 0, 0, FALSE, 0, 0, 0, &si, &pi));
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 120000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(code, 0u);
    std::string rep = gt::readtext(report);
    EXPECT_NE(rep.find("doitcom 3 type 9 = 1 r 1\nwelcome sfm 0\nwelcome msg = \"Hello Ann, welcome!\"\n"),
              std::string::npos) << rep;
    EXPECT_NE(rep.find("int isyes = 70\ntext user = \"Ann\"\ndone\n"), std::string::npos) << rep;
}

}
