// The commands that use a made package: Run, Build Disk Set, Zip and Purge.
#include "build.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include "check.h"
#include "dlgprog.h"
#include "installr.h"
#include "instexe.h"
#include "launcher.h"
#include "msgbox.h"
#include "outnames.h"
#include "ownerstack.h"
#include "progdlg.h"
#include "walker.h"
#include "xferjob.h"
#include "zqdoc.h"

// Run, disk set and zip all begin with makepackage(1) and go on only when it returns 1, so they
// work on a package just completed. That success also means a current style exists, since the make
// fails without one; purgerun can be called without a make and tests for it itself. Copying to
// diskettes and purging are done by walker subclasses whose callbacks return 0 to refuse or fail.
// Zip purges the unneeded files first, because it packs the run directory by wildcard.
static bstl* curstyle()
{
    return thedoc.build ? thedoc.build->currentstyle() : nullptr;
}

int runpackage()
{
    if (!makepackage(1))
        return 0;
    bstl* style = curstyle();
    stcpath dir, exe;
    // The loader is started from the folder of disk 0, the first one.
    if (!diskfolder(style, &dir, 0) || !exe.join(dir.get(), thedoc.loader->loadername()))
        return 0;
    // Quoted, so that a run directory with blanks cannot start another program.
    char cmd[maxpath + 3];
    snprintf(cmd, sizeof cmd, "\"%s\"", exe.get());
    WinExec(cmd, SW_SHOW);
    return 1;
}

const char* ordinalsuffix(int n)
{
    // The last two digits decide before the last one does: 11, 12, 13 and 111 give "th", while 21
    // gives "st" and 102 gives "nd".
    int tens = n % 100;
    if (tens >= 11 && tens <= 13)
        return "th";
    switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    }
    return "th";
}

namespace {

// Copies each diskette's folder onto the style's diskette drive, emptying
// the drive first; only a drive the system calls removable is ever emptied.
class diskcopier : public outwalker {
public:
    diskcopier(bstl* s, gaugeprogress* g) : outwalker(s), gauge(g)
    {
        // floppy counts from 0: 0 gives "A:\", 1 gives "B:\".
        root[0] = (char)('A' + s->floppy);
        root[1] = ':';
        root[2] = '\\';
        root[3] = 0;
    }
    // Prepares one diskette: asks for it, empties it and sets source, which onchunk needs for its
    // copies. disk counts from 0, so disk 0 is asked for as the 1st.
    int newdisk(int disk) override
    {
        msgbox m;
        m.printf("Please insert the %d%s disk into drive %s.\n\nEvery file on %s will be deleted.",
                 disk + 1, ordinalsuffix(disk + 1), root, root);
        m.setstdicon(MB_ICONINFORMATION);
        m.setbuttons2("&OK", "&Cancel");
        m.setcancel(1);
        if (m.runowned(appowners.hwnd(), "Insert Disk", 1, 1) != 0)
            return 0;
        // Must stay ahead of emptydir: a drive letter that belongs to a hard disk ends here with
        // its files untouched.
        if (GetDriveTypeA(root) != DRIVE_REMOVABLE) {
            appowners.errorbox("Drive %s is not a removable drive: nothing was deleted", root);
            return 0;
        }
        appprogress.setline1("Deleting existing files in %s", root);
        appprogress.setline2("");
        appprogress.setline3("");
        installr engine;
        if (!engine.emptydir(root))
            return 0;
        return diskfolder(style, &source, disk);
    }
    int onchunk(int, const abspath& name) override
    {
        stcpath from, to;
        if (!from.join(source.get(), name.get()) || !to.join(root, name.get()))
            return 0;
        appprogress.setline1("Copying...");
        appprogress.setline2("From: %s", from.get());
        appprogress.setline3("To: %s", to.get());
        installr engine;
        if (!engine.copywith(from.get(), to.get(), gauge))
            return 0;
        filetime t;
        // Set after the copy, since writing the target would stamp it anew. A time that cannot be
        // read or set does not fail the chunk.
        if (from.getftime(&t))
            to.setftime(t);
        return 1;
    }
    gaugeprogress* gauge;
    char root[4];
    stcpath source;
};

}

int builddisks()
{
    if (!makepackage(1))
        return 0;
    progressuse p;
    appprogress.settitle("Build Disk Set");
    bstl* style = curstyle();
    check("BUILD", 189, style->disktype == 1);
    if (style->disktype != 1)
        return 0;
    int total = 0;
    // The gauge's total in KB, counting the size a file has in the package. Each file is rounded
    // down (2,560 bytes add 2, 1,000 bytes add 0), so the total is approximate and the gauge is
    // set to 100 explicitly at the end.
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l))
        total += (int)((storedcompressed(l->file()) ? l->file()->compsize() : l->file()->origsize()) / 1024);
    gaugeprogress gauge(&appprogress, total);
    diskcopier copier(style, &gauge);
    if (!copier.walk())
        return 0;
    appprogress.gauge().setpercent(100);
    buildpause(600);
    return 1;
}

int zippackage()
{
    if (!makepackage(1))
        return 0;
    bstl* style = curstyle();
    // A refused purge (its message shown) would zip what the package does not use.
    if (!purgerun(1, 0))
        return 0;
    stcpath zip, ini, aside;
    char name[32];
    snprintf(name, sizeof name, "%s.zip", thedoc.shortname());
    // The aside name differs from the zip's only in its last character: "demo.zip" gives
    // "demo.zi~" in the same directory.
    if (!zip.join(style->tempdir.get(), name) || !programfile(&ini, "quarn.ini") || !aside.set(zip.get())
        || !aside.setextchar('~'))
        return 0;
    char setting[512];
    GetPrivateProfileStringA("general", "zipcmdl", "", setting, sizeof setting, ini.get());
    if (!*setting) {
        appowners.errorbox("No zip command line is set (\"zipcmdl\" in section \"general\" of %s)", ini.get());
        return 0;
    }
    // The paths are quoted, so that blanks in them cannot change the command.
    proccmd cmd;
    // The setting goes in unquoted because it may carry options after the program: "packer -a"
    // becomes packer -a "c:\tmp\demo.zip" "c:\run\*.*".
    int n = snprintf(cmd.cmdline, sizeof cmd.cmdline, "%s \"%s\" \"%s\\*.*\"", setting, zip.get(),
                     style->rundir.get());
    // snprintf returns the length the whole text needs, so a result of the buffer's size or more
    // means it was cut; a cut command must not run.
    if (n < 0 || n >= (int)sizeof cmd.cmdline) {
        appowners.errorbox("The zip command line is too long");
        return 0;
    }
    cmd.show = SW_SHOW;
    // The old zip is moved aside, not deleted, until the program has started:
    // one that never started leaves it as it was.
    int had = zip.exists();
    // Replacing lets the move succeed even when an aside file is left from an earlier run.
    if (had && !MoveFileExA(zip.get(), aside.get(), MOVEFILE_REPLACE_EXISTING)) {
        appowners.errorbox("Unable to delete %s", zip.get());
        return 0;
    }
    int code = 0;
    if (!runwaitexit(&cmd, &code)) {
        if (had)
            MoveFileExA(aside.get(), zip.get(), MOVEFILE_REPLACE_EXISTING);
        appowners.errorbox("Unable to start the zip program: %s", cmd.cmdline);
        return 0;
    }
    if (had)
        aside.remove();
    return 1;
}

namespace {

// Serves two walks, chosen by dirs: with 0 it deletes files, with 1 it removes empty directories
// and leaves files alone.
class purgewalker : public enumfile {
public:
    purgewalker(bstl* s, int u) : style(s), unneeded(u) { recursive = 1; }
    int cancontinue() override { return !cancelled(); }
    int onfile(const abspath& path) override
    {
        if (cancelled())
            return 0;
        appprogress.setline1("Checking %s", path.get());
        if (dirs)
            return 1;
        // With unneeded 0 every file goes; with 1 only those isoutput does not count as the
        // style's.
        if (!unneeded || !isoutput(style, path)) {
            installr engine;
            return engine.remove(path.get());
        }
        return 1;
    }
    int ondir(const abspath& path) override
    {
        if (cancelled())
            return 0;
        appprogress.setline1("Checking %s", path.get());
        if (dirs && isemptydir(path))
            path.rmdir();
        return 1;
    }
    static int isemptydir(const abspath& dir)
    {
        stcpath pat;
        pat.join(dir.get(), "*.*");
        findrec r;
        // A directory that cannot be listed counts as not empty and is kept.
        if (!pat.findfirst(&r))
            return 0;
        int any = 0;
        do {
            // "." and ".." are listed even in an empty directory, so they do not count.
            if (strcmp(r.data.cFileName, ".") && strcmp(r.data.cFileName, ".."))
                any = 1;
        } while (!any && pat.findnext(&r));
        pat.findclose(&r);
        return !any;
    }
    bstl* style;
    int unneeded;
    int dirs = 0;
};

// The run directory may be emptied unless it is a drive's root or holds the
// project or the user directory, decided on the paths as the system resolves
// them (an 8.3 short name, another case of an accented letter, "." and ".."
// name the same folder).
int purgeable(bstl* style)
{
    const stcpath& run = style->rundir;
    std::string full;
    if (run.isempty() || run.isroot() || run.resolvesroot() || !resolvedpath(run, &full)) {
        appowners.errorbox("The run directory %s is a drive's root: nothing was purged", run.get());
        return 0;
    }
    // An empty path is held by nothing, but one that cannot be resolved counts as held, so doubt
    // refuses the purge. With the run directory C:\PROJ, a project in C:\PROJ\SRC is refused and
    // one in C:\PROJ2 is not; a run directory below the project's is allowed.
    auto holds = [&](const abspath& p) {
        std::string fp;
        return !p.isempty() && (!resolvedpath(p, &fp) || resolvedwithin(fp, full));
    };
    if (holds(thedoc.projectfile) || holds(thedoc.projectdir) || holds(style->userdir)) {
        appowners.errorbox("The run directory %s holds the project or the user directory: nothing was purged",
                           run.get());
        return 0;
    }
    return 1;
}

}

// unneeded 1 spares the package's own files, 0 deletes them too; ask 0 skips the question, as
// zippackage does. Returns 0 when refused, declined or stopped.
int purgerun(int unneeded, int ask)
{
    bstl* style = curstyle();
    if (!style || !purgeable(style))
        return 0;
    if (ask) {
        msgbox m;
        if (unneeded)
            m.printf("Every file in %s that the package does not use will be deleted.", style->rundir.get());
        else
            m.printf("Every file in %s will be deleted.", style->rundir.get());
        m.setstdicon(MB_ICONQUESTION);
        m.setbuttons2("&OK", "&Cancel");
        m.setcancel(1);
        if (m.runowned(appowners.hwnd(), "Purge", 1, 1) != 0)
            return 0;
    }
    progressuse p;
    appprogress.settitle("Purging Unwanted Files");
    purgewalker w(style, unneeded);
    if (!w.walk(style->rundir))
        return 0;
    appprogress.gauge().setpercent(100);
    buildpause(300);
    appprogress.gauge().setpercent(0);
    appprogress.settitle("Purging Empty Directories");
    // Directories come second, because those the first walk emptied can only be removed once their
    // files are gone.
    w.dirs = 1;
    if (!w.walk(style->rundir))
        return 0;
    appprogress.gauge().setpercent(100);
    buildpause(300);
    return 1;
}
