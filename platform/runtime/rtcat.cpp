/*
 * Turns a catalogue file into the plain records of rtcat.h and lists its file locations in a
 * report. Control enters at rtloadcat: unpack yields a path that can be read as plain text or
 * data, the global document thedoc loads it, and the locations, events and variables are then read
 * out of that document. The error sink has to be set before the load, because the callback that
 * the document code is given writes through it. The caller gets heap copies, which rtfreecat
 * releases.
 */
#include "rtcat.h"

#include <cstring>
#include <windows.h>
#include <zlib.h>

#include "everror.h"
#include "evautox.h"
#include "evfile.h"
#include "evkind.h"
#include "varlist.h"
#include "zqdoc.h"

// Static because the reporter callback receives nothing but the text; rtloadcat sets it.
static FILE* errsink;

static void toreport(const char* text)
{
    if (errsink)
        fprintf(errsink, "error %s\n", text);
}

// A gzip catalogue is unpacked into a temporary file first; 1 with the path
// to read in out (and temp set when it must be deleted).
static int unpack(const char* path, char* out, int* temp)
{
    *temp = 0;
    FILE* f = fopen(path, "rb");
    if (!f)
        return 0;
    unsigned char magic[2] = {0, 0};
    size_t n = fread(magic, 1, 2, f);
    fclose(f);
    // A file without the two gzip bytes, or shorter than two bytes, is read in place: its own path
    // is handed back. A path that does not fit MAX_PATH gives 0.
    if (n < 2 || magic[0] != 0x1f || magic[1] != 0x8b)
        return snprintf(out, MAX_PATH, "%s", path) < MAX_PATH;
    char dir[MAX_PATH];
    // With 0 as its number GetTempFileNameA creates the file as well as naming it, so from here on
    // the caller has to delete it even when unpacking fails.
    if (!GetTempPathA(sizeof dir, dir) || !GetTempFileNameA(dir, "zqc", 0, out))
        return 0;
    *temp = 1;
    gzFile in = gzopen(path, "rb");
    FILE* o = fopen(out, "wb");
    int ok = in && o;
    char buf[8192];
    int k;
    while (ok && (k = gzread(in, buf, sizeof buf)) > 0)
        ok = fwrite(buf, 1, k, o) == (size_t)k;
    // ok is tested first because k has no value when the loop never ran; a negative k means that
    // the compressed data could not be read.
    if (ok && k < 0)
        ok = 0;
    if (in)
        gzclose(in);
    // Closing flushes the last buffer, so a full disk may show up only here.
    if (o && fclose(o) != 0)
        ok = 0;
    return ok;
}

// Where the script puts a file: the folder and name of the install-file
// event that hands it to the build (a file of a pattern keeps its own name);
// a file no event names is shown by its archive name.
static void target(distf* f, char* out, int size)
{
    const char* a = f->archivetext();
    const char* slash = strrchr(a, '\\');
    const char* own = slash ? slash + 1 : a;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e)) {
        if (e->typeid_() != 3)
            continue;
        evfile* ev = static_cast<evfile*>(e);
        for (ifnode* r = ev->files.first(); r; r = ev->files.next(r))
            if (r->file == f) {
                // The event's name is used only when it hands over exactly one location and has no
                // wildcard. For the archive name "sub\a.txt", the name "b.txt" gives "DIR\b.txt",
                // while "*.txt" or an empty name gives "DIR\a.txt".
                const char* name = ev->tgtname.text();
                if (ev->locals.count() != 1 || !name[0] || strpbrk(name, "*?"))
                    name = own;
                snprintf(out, size, "%s\\%s", ev->tgtdir.text(), name);
                return;
            }
    }
    snprintf(out, size, "(package) %s", a);
}

// One line per file location, as the prebuilt installer stand-in lists them.
static void reportlocations(FILE* report)
{
    bstl* style = thedoc.build ? thedoc.build->currentstyle() : 0;
    if (!style)
        return;
    for (flnode* l = style->locations.first(); l; l = fllist::next(l)) {
        distf* f = l->file();
        if (!f)
            continue;
        char where[1024];
        target(f, where, sizeof where);
        // Disks are counted from 0 in the document and from 1 in the report: firstdisk 0 is
        // printed as 1.
        fprintf(report, "%s\t%s\t%u\t%d\t%u\n", where, f->archivetext(), (unsigned)f->origsize(),
                l->firstdisk + 1, (unsigned)l->offset);
    }
}

// On a 0 return out has not been touched, so there is nothing to free.
int rtloadcat(const char* path, rtcatalog* out, FILE* report)
{
    errsink = report;
    setevreporter(toreport);
    initevkinds();
    char file[MAX_PATH];
    int temp = 0;
    if (!unpack(path, file, &temp)) {
        fprintf(report, "error Unable to open %s\n", path);
        if (temp)
            DeleteFileA(file);
        return 0;
    }
    int ok = thedoc.load(file);
    if (temp)
        DeleteFileA(file);
    if (!ok) {
        char why[512];
        // The message is given the caller's path, since the file really read may be a temporary
        // one that is already gone.
        thedoc.loadmessage(why, sizeof why, path);
        fprintf(report, "error %s\n", why);
        return 0;
    }
    reportlocations(report);

    out->count = thedoc.events.count();
    out->events = new rtevent[out->count ? out->count : 1];
    int i = 0;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e), i++) {
        out->events[i].type = e->typeid_();
        out->events[i].text = 0;
        // Only type 10 may be cast to evautox; the other events keep a null text, which rtfreecat
        // can pass to delete[].
        if (e->typeid_() == 10) {
            const dstring& lines = static_cast<evautox*>(e)->autox;
            out->events[i].text = new char[lines.length() + 1];
            strcpy(out->events[i].text, lines.text());
        }
    }
    // Events and dialogs both declare variables, so the list is completed before the array is
    // sized from it.
    varlist vars;
    for (event* e = thedoc.events.first(); e; e = evlist::next(e))
        e->declarevars(&vars);
    thedoc.dialogs.declarevars(&vars);
    out->nvars = vars.count();
    out->vars = new rtvar[out->nvars ? out->nvars : 1];
    for (int k = 0; k < out->nvars; k++) {
        strcpy(out->vars[k].name, vars.at(k).name);
        out->vars[k].isint = vars.at(k).isint;
    }
    return 1;
}

// Leaves the catalogue empty, so that a second call does nothing.
void rtfreecat(rtcatalog* c)
{
    for (int i = 0; i < c->count; i++)
        delete[] c->events[i].text;
    delete[] c->events;
    delete[] c->vars;
    c->events = 0;
    c->vars = 0;
    c->count = c->nvars = 0;
}
