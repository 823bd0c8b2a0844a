// Version comparison against small modules with version resources built
// beside this program, and the "DLGAOW" dialog's answers.
#include "installr.h"
#include "vercomp.h"
#include "helpsys.h"
#include "jobwire.h"
#include "testsupport.h"
#include "wintest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks version comparison against real modules that lie in the test program's own folder.
// module() names such a file and placed() copies it into a temporary folder, so a target can be
// overwritten without touching the original. A case that raises the dialog queues its answer with
// wt::expect first, because the comparing call does not return until the dialog is closed;
// wt::pending() at 0 then shows that the answer was used. In the results 1 stands for copying the
// new file and -1 for leaving the old one.
std::string module(const char* name)
{
    char exe[MAX_PATH];
    // A null module handle gives the path of the running program. Cutting it at the last backslash
    // leaves the folder, so the current directory plays no part.
    GetModuleFileNameA(0, exe, sizeof exe);
    *strrchr(exe, '\\') = 0;
    return std::string(exe) + "\\" + name;
}

// A copy of a module as the file in place.
std::string placed(const ts::tempdir& d, const char* name)
{
    // The name is the same for every module: a second call with the same d replaces the earlier
    // target, and paths returned before then name the new content.
    std::string to = d.file("inplace.dll");
    CopyFileA(module(name).c_str(), to.c_str(), FALSE);
    return to;
}

TEST(vercomp, readverinfo)
{
    verinfo v;
    ASSERT_EQ(0, readverinfo(module("ver950.dll").c_str(), &v));
    EXPECT_EQ(0x00040000u, v.versionms);
    EXPECT_EQ(950u, v.versionls);
    EXPECT_EQ(0x0409, v.language);
    EXPECT_EQ(1200, v.codepage);
    EXPECT_EQ((unsigned)VFT_DLL, v.filetype);
    ASSERT_EQ(0, readverinfo(module("verapp.exe").c_str(), &v));
    EXPECT_EQ((unsigned)VFT_APP, v.filetype);
    EXPECT_EQ(1, v.translated);
    verinfo f;
    ASSERT_EQ(0, readverinfo(module("vernotr9.dll").c_str(), &f));
    EXPECT_EQ(0x00090000u, f.versionms);
    EXPECT_EQ(0, f.translated);
    EXPECT_EQ(1, readverinfo(module("vernone.dll").c_str(), &v));
    EXPECT_EQ(1, readverinfo(module("no such module.dll").c_str(), &v));
    EXPECT_STREQ("dynamic-link library", filetypename(2));
    EXPECT_STREQ("static-link library", filetypename(7));
    EXPECT_STREQ("unknown", filetypename(6));
    EXPECT_STREQ("communication", filesubtypename(10));
    EXPECT_STREQ("unknown", filesubtypename(11));
}

typedef wt::fixture vercmp;

TEST_F(vercmp, withoutquestion)
{
    struct {
        const char* newfile;
        const char* target;
        int want;
    } cases[] = {
        { "ver950.dll", "ver1111.dll", -1 },
        { "ver1111.dll", "ver950.dll", 1 },
        { "ver4010.dll", "ver9999.dll", 1 },
        { "ver9999.dll", "ver4010.dll", -1 },
        { "ver950.dll", "ver950.dll", 0 },
        { "vernone.dll", "ver950.dll", -1 },
        { "ver950.dll", "vernone.dll", 1 },
        { "vernone.dll", "vernone.dll", 0 },
        // Fixed version numbers without a translation still count: no
        // language to compare, so the numbers decide.
        { "ver950.dll", "vernotr9.dll", -1 },
        { "vernotr9.dll", "ver1111.dll", 1 },
        { "vernotr9.dll", "vernotr9.dll", 0 },
        { "vernone.dll", "vernotr9.dll", -1 },
        { "vernotr9.dll", "vernone.dll", 1 },
    };
    ts::tempdir d;
    for (auto& c : cases) {
        stcpath target(placed(d, c.target).c_str());
        EXPECT_EQ(c.want, vercompare(module(c.newfile).c_str(), &target))
            << c.newfile << " against " << c.target;
        EXPECT_EQ(d.file("inplace.dll"), target.get());
    }
    // The watchdog fails the test had any of them asked.
}

// Asks Windows for the name at run time, since VerLanguageNameA answers in the language of the
// system and a fixed English text would not match everywhere.
std::string langname(int lang)
{
    char t[61];
    VerLanguageNameA(lang, t, sizeof t);
    return t;
}

TEST_F(vercmp, languageortypediffers)
{
    ts::tempdir d;
    wt::snap s;
    // A newer file in another language is still a question: Skip.
    stcpath target(placed(d, "ver950.dll").c_str());
    std::string newfile = module("vergerman.dll");
    wt::expect(wt::look(&s, wt::clickid(IDCANCEL)), "DLGAOW");
    EXPECT_EQ(-1, vercompare(newfile.c_str(), &target));
    EXPECT_EQ(0, wt::pending());
    EXPECT_EQ("File Attribute Incompatible", s.caption);
    struct { int id; std::string text; } items[] = {
        { 101, newfile }, { 102, "dynamic-link library" }, { 103, "unknown" },
        { 104, langname(0x0407) }, { 105, "4b0" }, { 106, "5.0.0.0" },
        { 107, target.get() }, { 108, "dynamic-link library" }, { 109, "unknown" },
        { 110, langname(0x0409) }, { 111, "4b0" }, { 112, "4.0.0.950" },
        { 1, "&Copy" }, { 2, "&Skip" }, { 113, "&Help" },
    };
    for (auto& i : items) {
        const wt::item* it = s.find(i.id);
        ASSERT_TRUE(it) << i.id;
        EXPECT_EQ(i.text, it->text) << i.id;
    }
    EXPECT_EQ("Edit", s.find(107)->cls);
    EXPECT_NE(langname(0x0407), langname(0x0409));

    // Copy; and the help button and the help query name context 13.
    int query = 0;
    wt::expect([&](HWND dlg, int step) {
        if (step == 0) {
            query = (int)helpcontextof(dlg);
            wt::click(dlg, 113);
            return 1;
        }
        return wt::clickid(IDOK)(dlg, step - 1);
    }, "DLGAOW");
    ts::writefile(d.file("quarn.hlp"), "help");
    apphelp.init(0, stcpath(d.file("quarn.hlp").c_str()), 0, 0);
    wt::helpcalls().clear();
    EXPECT_EQ(1, vercompare(newfile.c_str(), &target));
    EXPECT_EQ(13, query);
    ASSERT_EQ(1u, wt::helpcalls().size());
    EXPECT_EQ(13u, wt::helpcalls()[0].data);
    apphelp.file.set("");

    // A program against a library of the same version and language.
    stcpath lib(placed(d, "ver950.dll").c_str());
    wt::expect(wt::look(&s, wt::clickid(IDCANCEL)), "DLGAOW");
    EXPECT_EQ(-1, vercompare(module("verapp.exe").c_str(), &lib));
    EXPECT_EQ("application program", s.find(102)->text);
    // The kinds differ also when only one of them has a translation.
    stcpath fixedonly(placed(d, "vernotr9.dll").c_str());
    wt::expect(wt::look(&s, wt::clickid(IDCANCEL)), "DLGAOW");
    EXPECT_EQ(-1, vercompare(module("verapp.exe").c_str(), &fixedonly));
    EXPECT_EQ("9.0.0.0", s.find(112)->text);
    if (getenv("QUARN_SHOT")) {
        wt::expect([](HWND dlg, int step) {
            if (step < 5)
                return 1;
            wt::image img;
            wt::grabscreen(dlg, &img);
            wt::writebmp(img, getenv("QUARN_SHOT"));
            return wt::clickid(IDCANCEL)(dlg, 0);
        }, "DLGAOW");
        vercompare(newfile.c_str(), &target);
    }
}

TEST_F(vercmp, copytotheeditedpath)
{
    ts::tempdir d;
    std::string target = placed(d, "ver950.dll"), edited = d.file("edited.dll");
    std::string newfile = module("vergerman.dll");
    wt::expect([&](HWND dlg, int step) {
        if (step == 0) {
            wt::settext(dlg, 107, edited.c_str());
            return 1;
        }
        return wt::clickid(IDOK)(dlg, step - 1);
    }, "DLGAOW");
    installr eng;
    xferjob job;
    job.retry = 0;
    job.targetpath.set(target.c_str());
    filesource src(newfile.c_str());
    versioncmp cmp(newfile.c_str());
    filetarget tgt;
    attach(job, &src, &cmp, &tgt);
    eng.run(&job);
    EXPECT_EQ(0, wt::pending());
    EXPECT_EQ(xferjob::done, job.status);
    // The path typed into the dialog ends up in the job, so the copy lands there and the first
    // target keeps its bytes.
    EXPECT_EQ(edited, job.targetpath.get());
    EXPECT_TRUE(ts::readfile(edited) == ts::readfile(newfile));
    EXPECT_TRUE(ts::readfile(target) == ts::readfile(module("ver950.dll")));

    // An older new file is skipped, and an absent target is simply copied.
    xferjob old;
    old.targetpath.set(target.c_str());
    filesource osrc(module("ver950.dll").c_str());
    versioncmp ocmp(module("ver950.dll").c_str());
    filetarget otgt;
    attach(old, &osrc, &ocmp, &otgt);
    // Puts a higher version in place, so that ver950.dll is now the older file and is skipped
    // without a question.
    CopyFileA(module("ver1111.dll").c_str(), target.c_str(), FALSE);
    eng.run(&old);
    EXPECT_EQ(xferjob::skipped, old.status);
    old.targetpath.set(d.file("fresh.dll").c_str());
    // The same job runs again with only its path changed; the skipped status of the first run must
    // not stick.
    eng.run(&old);
    EXPECT_EQ(xferjob::done, old.status);
}

}

namespace {

// Through a temporary file, compared afterwards: the version read is the
// temporary copy's, and a skipped copy leaves neither it nor a change.
TEST(vercomp, viatemporaryfile)
{
    ts::tempdir d;
    std::string target = placed(d, "ver1111.dll");
    struct {
        const char* source;
        int status;
        const char* after;
    } cases[] = {
        { "ver950.dll", xferjob::skipped, "ver1111.dll" },
        { "ver4010.dll", xferjob::done, "ver4010.dll" },
    };
    // The target is not reset between rows: the skipped first row has to leave ver1111.dll there
    // for the second to replace.
    for (auto& c : cases) {
        installr eng;
        eng.quiet = 1;
        xferjob job;
        job.retry = 0;
        job.viatemp = 1;
        job.targetpath.set(target.c_str());
        filesource src(module(c.source).c_str());
        // This path names no file, and an unreadable version ranks lowest. The second row can
        // therefore only end as done if the version came from somewhere else.
        versioncmp cmp(d.file("not the file compared").c_str());
        filetarget tgt;
        attach(job, &src, &cmp, &tgt);
        eng.run(&job);
        EXPECT_EQ(c.status, job.status) << c.source;
        EXPECT_TRUE(ts::readfile(target) == ts::readfile(module(c.after))) << c.source;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(d.file("tmp*").c_str(), &fd);
        EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "no temporary file left";
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
    }
}

}
