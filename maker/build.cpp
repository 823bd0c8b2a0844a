// The make pipeline and the update of the file locations.
#include "build.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include <unordered_set>
#include "archwriter.h"
#include "check.h"
#include "dlgprog.h"
#include "gencall.h"
#include "installr.h"
#include "instexe.h"
#include "loadersize.h"
#include "msgbox.h"
#include "msgloop.h"
#include "outnames.h"
#include "packcache.h"
#include "ownerstack.h"
#include "progdlg.h"
#include "zqdoc.h"

buildshell theshell;
unsigned long clashcounter = 0;
int64_t buildpaused = 0;

// Polls until the deadline: messages are pumped, then the thread sleeps for input or at most 20
// ms, so the windows keep answering. The signed difference end - now stays right when the tick
// count wraps between start and end.
void buildpause(int ms)
{
    buildpaused += ms;
    DWORD end = GetTickCount() + ms;
    while ((int)(end - GetTickCount()) > 0) {
        apploop.pump(1);
        // Pumping may have run past the deadline. Seen as a DWORD, a negative rest is huge, so
        // without the sign test it would cost another 20 ms.
        DWORD left = end - GetTickCount();
        if ((int)left > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 20 ? left : 20, QS_ALLINPUT);
    }
}

void autoupdateevents()
{
    appprogress.settitle("Auto Update Events");
    appprogress.setline2("");
    appprogress.setline3("");
    int count = thedoc.events.count(), n = 0;
    for (event* e = thedoc.events.first(); e; e = thedoc.events.next(e)) {
        n++;
        appprogress.setline1("Auto updating: %s", e->description.isblank() ? e->summary() : e->description.text());
        progresspercent(n * 100 / count);
        if (e->autoupdate())
            thedoc.current.edits++;
    }
    buildpause(300);
}

// The events go first, so that the locations are updated after any change the events bring.
void updatelocs(int flag)
{
    progressuse p;
    autoupdateevents();
    thedoc.updatelocations(flag);
}

// A name as the clash check compares it: as the file system compares names.
static std::string lowered(const char* t)
{
    std::string s;
    folded(t, &s);
    return s;
}

int renameclashes(bstl* style)
{
    if (style->selfextract)
        return 0;
    appprogress.settitle("Detecting Name Conflicts");
    appprogress.setline2("");
    appprogress.setline3("");
    int count = style->locations.count(), n = 0, changed = 0;
    std::unordered_set<std::string> earlier;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l)) {
        n++;
        if (progressdue())
            appprogress.setline1("Checking %s", l->file()->localtext());
        progresspercent(n * 100 / count);
        // Each name is compared with the names the earlier locations have
        // now (renamed ones included), kept in a set instead of walking them.
        stcpath name;
        if (!archivechunkname(style, &name, l, 0))
            continue;
        if (earlier.count(lowered(name.get()))) {
            char fresh[16];
            snprintf(fresh, sizeof fresh, "zq%06lu.dat", clashcounter);
            if (++clashcounter > 999999)
                clashcounter = 0;
            stcpath renamed;
            renamed.set(l->file()->archivetext());
            if (strchr(renamed.get(), '\\') ? renamed.setname(fresh) : renamed.set(fresh)) {
                l->file()->setarchivename(renamed);
                // A change of the locations, not of the project: the next
                // make then finds nothing to update and keeps the new name
                // (an update would bring the clash back and rename it anew).
                thedoc.current.locchanges++;
                changed = 1;
            }
            archivechunkname(style, &name, l, 0);
        }
        earlier.insert(lowered(name.get()));
    }
    return changed;
}

int preparelangfiles(bstl* style)
{
    appprogress.settitle("Preparing Multi-lingual Support Files");
    static const char* const exts[] = { "dll", "hlp" };
    int steps = 0;
    int blank = 0;          // lines 2 and 3 are empty already: not drawn again
    for (int i = 0; i < nlanguages; i++) {
        for (const char* ext : exts) {
            steps++;
            char name[32];
            snprintf(name, sizeof name, "zq%s.%s", langcode(i), ext);
            stcpath source, target;
            programfile(&source, name);
            target.join(style->userdir.get(), name);
            if (thedoc.languages.flags[i]) {
                appprogress.setline1("Setting up support for %s", langname(i));
                blank = 0;
                appprogress.setline2("From: %s", source.get());
                appprogress.setline3("To: %s", target.get());
                installr engine;
                if (target.exists()) {
                    if (source.compareftime(target) == 1) {
                        stcpath old;
                        old.uniquenamenear(target, "old");
                        stcpath dir;
                        programfile(&dir, "");
                        msgbox m;
                        m.printf("%s is outdated by a newer version in %s. You can either rename it to %s "
                                 "and perform any customizations again later or delete it if you have "
                                 "never modified it.", target.get(), dir.get(), old.get());
                        m.setstdicon(MB_ICONINFORMATION);
                        m.setbuttons3("&Rename", "&Delete", "Cancel");
                        m.setcancel(2);
                        m.sethelp(14);
                        int r = m.runowned(appowners.hwnd(), "Outdated User File", 1, 1);
                        if (r == 0)
                            target.rename(old);
                        else if (r == 1)
                            target.remove();
                        else
                            return 0;
                        engine.copy(source.get(), target.get());
                    }
                } else if (!engine.copy(source.get(), target.get())) {
                    appowners.errorbox("Unable to copy a user file");
                    return 0;
                }
            } else {
                appprogress.setline1("Skipping support for %s", langname(i));
                if (!blank) {
                    appprogress.setline2("");
                    appprogress.setline3("");
                    blank = 1;
                }
            }
            progresspercent(steps * 100 / 30);
            buildpause(30);
        }
    }
    return 1;
}

static int savedoc(int checks)
{
    if (theshell.save)
        return theshell.save(checks);
    if (!thedoc.save()) {
        appowners.errorbox("Unable to save %s", thedoc.projectfile.get());
        return 0;
    }
    return 1;
}

// Ask until the style has a description for every disk it uses.
static int enoughdisks(bstl* style)
{
    // The need is compared again after each visit to the editor, so leaving it with too few
    // descriptions asks again. The box is shown even without an editor hook, so the user sees why
    // the make stops.
    while (style->disksused() > style->disks.count()) {
        msgbox m;
        m.printf("%d disk descriptions are needed", style->disksused());
        m.setstdicon(MB_ICONINFORMATION);
        m.setbuttons2("&OK", "&Cancel");
        m.setcancel(1);
        m.sethelp(13);
        if (m.runowned(appowners.hwnd(), "Need More Disk Descriptions", 1, 1) != 0 || !theshell.editdisks)
            return 0;
        theshell.editdisks();
    }
    return 1;
}

namespace {

// What one make did to the project file: whether it saved it, and whether a
// save was refused (by the author at a save check, or by the file system).
struct makesaves {
    int clean = 0;          // the project was as saved when the make began
    int saved = 0;          // the make saved it (its save checks were passed)
    int refused = 0;
};

int makepasses(int make, loaderguard* guard, makesaves* saves)
{
    updatelocs(0);
    bstl* style = thedoc.build ? thedoc.build->currentstyle() : nullptr;
    if (!style) {
        appowners.errorbox("There is no current build style");
        return 0;
    }
    makemark(mkupdate);
    while (renameclashes(style)) {
    }
    makemark(mkclashes);
    // Before the make writes anything: no chunk may land on a source.
    if (!sourcesapart(style) || !preparelangfiles(style))
        return 0;
    makemark(mklang);
    if (!generateinstaller(style, make))
        return 0;
    makemark(mkgenerate);
    for (;;) {
        // the loader's size as the project it carries will record it; files
        // of a stream that moved with it are all written again
        int writeall = thedoc.modified() && settleloadersize(style) == 2;
        // The save checks are asked at the make's first save only: the
        // passes after it save what the make itself changed.
        if (thedoc.modified()) {
            if (!savedoc(!saves->saved)) {
                saves->refused = 1;
                return 0;
            }
            saves->saved = 1;
        }
        makemark(mksave);
        if (!makeinstallexe(make))
            return 0;
        makemark(mkinstexe);
        DWORD assembled = GetTickCount();
        archwriter writer;
        writer.guard = guard;
        if (!writer.run(writeall ? 0 : make) || !enoughdisks(style))
            return 0;
        makemark(mkwriter);
        if (!thedoc.modified())
            return 1;
        // The next pass starts no earlier than 2 s after this one assembled
        // "install.exe", so that time stamps of one pass never equal the last's.
        DWORD gone = GetTickCount() - assembled;
        if (gone < 2000)
            buildpause(2000 - gone);
        makemark(mkwait);
        make = 1;
    }
}

}

int makepackage(int make)
{
    progressuse p;
    makesession session;
    loaderguard guard;
    makesaves saves;
    saves.clean = !thedoc.modified();
    int ok = makepasses(make, &guard, &saves) && guard.commit();
    if (ok)
        return 1;
    int gone = guard.stop();
    // A failed step has shown its message; the author's Cancel is told what
    // it left.
    if (cancelled()) {
        msgbox m;
        bstl* style = thedoc.build ? thedoc.build->currentstyle() : nullptr;
        const char* run = style ? style->rundir.get() : "";
        if (gone)
            m.printf("The make was cancelled. %s holds no loader now: some files of the previous package "
                     "were written again. The next make completes the package.", run);
        else
            m.printf("The make was cancelled. %s holds the previous package as it was.", run);
        m.setstdicon(MB_ICONINFORMATION);
        m.setbuttons(MB_OK);
        m.runowned(appowners.hwnd(), "Make Cancelled", 1, 1);
    }
    // What the make changed (the locations it wrote, the one it could not
    // write marked for writing again) is saved, asking nothing, so that the
    // project file tells the next make what the run directory holds and a
    // command line's "-x" finds nothing unsaved. Changes of the author's
    // that no save of this make took stay unsaved, as does a refused save.
    if (!saves.refused && (saves.clean || saves.saved) && thedoc.valid && thedoc.modified())
        savedoc(0);
    return 0;
}

// Paths resolved as the system resolves them.
int resolvedpath(const abspath& p, std::string* out)
{
    char t[maxpath];
    if (!p.copyto(t) || !t[0])
        return 0;
    char full[2 * maxpath];
    DWORD n = GetFullPathNameA(t, sizeof full, full, 0);
    if (n == 0 || n >= sizeof full)
        return 0;
    std::string s(full);
    // "c:\" keeps its backslash; "c:\dir\" drops it
    while (s.size() > 3 && (s.back() == '\\' || s.back() == '/'))
        s.pop_back();
    // A path with no '~' holds no other name's short form: it is its own long
    // form (the look-up below reads every directory of the path, and a make
    // resolves each folder of the sources).
    if (s.find('~') == std::string::npos) {
        *out = s;
        if (!out->empty())
            CharUpperBuffA(&(*out)[0], (DWORD)out->size());
        return 1;
    }
    // The longest leading part that exists, under its long name; what does
    // not exist yet stays as spelled.
    size_t cut = s.size();
    std::string head;
    for (;;) {
        std::string part = s.substr(0, cut);
        char lng[2 * maxpath];
        DWORD m = GetLongPathNameA(part.c_str(), lng, sizeof lng);
        if (m > 0 && m < sizeof lng) {
            head = lng;
            break;
        }
        size_t b = cut > 0 ? s.rfind('\\', cut - 1) : std::string::npos;
        if (b == std::string::npos || b < 3) {
            head = part;
            break;
        }
        cut = b;
    }
    *out = head + s.substr(cut);
    if (!out->empty())
        CharUpperBuffA(&(*out)[0], (DWORD)out->size());
    return 1;
}

int resolvedwithin(const std::string& path, const std::string& dir)
{
    size_t n = dir.size();
    if (path.compare(0, n, dir) != 0)
        return 0;
    return path.size() == n || path[n] == '\\' || (n > 0 && dir[n - 1] == '\\');
}
