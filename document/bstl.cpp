/*
 * Holds the settings of a build style with its diskette names, and supplies the files the style
 * itself adds to a package. read and write must handle the same fields in the same order, and the
 * compiler number passes through a translation table each way. getfiles with rebuild makes new
 * records from the document's loader and language flags; without it the stored list is handed out
 * again, so bldinfo can visit a style twice and meet the same records.
 */
#include "bstl.h"
#include "check.h"
#include "doclist.h"
#include "xlator.h"
#include "zqdoc.h"

#include <stdio.h>

diskd::diskd()
{
    // Gives Installation Disk 1 and DISK01.
    description.printf("Installation Disk %d", 1);
    label.printf("DISK%02d", 1);
}

int diskd::assign(const diskd& o)
{
    return description.assign(o.description) && label.assign(o.label);
}

int diskd::read(ibstrm* s)
{
    return s->readdstr(&description) && s->readdstr(&label);
}

int diskd::write(obstrm* s)
{
    return s->writedstr(description) && s->writedstr(label);
}

int ddlist::read(ibstrm* s)
{
    // Two empty strings take one byte each, hence the minimum of 2.
    return readlist(s, *this, 2);
}

int ddlist::write(obstrm* s)
{
    return writelist(s, *this);
}

int ddlist::copy(const ddlist& other)
{
    return copylist(*this, other);
}

bstl::bstl() : rundir("c:\\prj\\stl\\run"), userdir("c:\\prj\\stl\\usr"), tempdir("c:\\prj\\stl\\tmp")
{
}

int bstl::assign(const bstl& o)
{
    floppy = o.floppy;
    disktype = o.disktype;
    timemode = o.timemode;
    clustersize = o.clustersize;
    clusterentries = o.clusterentries;
    rootentries = o.rootentries;
    clusters = o.clusters;
    compiler = o.compiler;
    selfextract = o.selfextract;
    explicittime = o.explicittime;
    rundir = o.rundir;
    userdir = o.userdir;
    tempdir = o.tempdir;
    return name.assign(o.name) && disks.copy(o.disks);
}

int bstl::disksused() const
{
    flnode* l = locations.last();
    // A last location with firstdisk 2 and diskcount 1 gives 3. This relies on the last location
    // lying on the highest disk.
    return l ? l->firstdisk + l->diskcount : 0;
}

// One own install file: local path dir\name, archive name arch.
static int addfile(iflist& files, ifnode** tail, const char* dir, const char* name,
                   const char* arch, int aux, int compressed)
{
    ifnode* ref;
    dfnode* rec;
    if (!newifnode(&ref, &rec))
        return 0;
    rec->aux = aux;
    rec->compressed = compressed;
    if (!rec->local.join(dir, name) || !rec->archive.set(arch)) {
        // The reference does not own its record, so each needs its own delete.
        delete ref;
        delete rec;
        return 0;
    }
    files.insertafter(*tail, ref);
    *tail = ref;
    return 1;
}

int bstl::getfiles(iflist* out, int rebuild)
{
    if (rebuild) {
        files.clear();
        ifnode* tail = nullptr;
        const char* loader = thedoc.loader ? thedoc.loader->loadername() : "install.exe";
        // On failure the entries made so far stay in files, where bldinfo::updatelocations fetches
        // them with rebuild 0 to keep their records alive.
        if (!addfile(files, &tail, tempdir.get(), "install.exe", loader, 0, 0))
            return 0;
        for (int i = 0; i < nlanguages; i++) {
            if (!thedoc.languages.flags[i])
                continue;
            static const char* const exts[] = { "dll", "hlp" };
            for (const char* ext : exts) {
                char name[32];
                // Each flagged language adds two files; a langcode of xx would give zqxx.dll and
                // zqxx.hlp, both taken from userdir.
                snprintf(name, sizeof name, "zq%s.%s", langcode(i), ext);
                if (!addfile(files, &tail, userdir.get(), name, name, 1, 1))
                    return 0;
            }
        }
    }
    return out->copyrefs(files);
}

// The compiler is stored in the file's codes.
static const xlpair compilercodes[] = { { 0, 0 }, { 1, 2 }, { 2, 4 }, { -1, -1 } };
// File codes 1 and 2 both load as compiler 1, and 3 and 4 as 2. Saving writes 2 or 4, so a loaded
// 3 comes back as 4.
static const xlpair compilerids[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { -1, -1 } };
static const xlator tofile(compilercodes), fromfile(compilerids);

int bstl::read(ibstrm* s)
{
    int code;
    if (!s->readint(&floppy) || !s->readint(&disktype) || !s->readint(&timemode)
        || !s->readint(&clustersize) || !s->readint(&clusterentries)
        || !s->readint(&rootentries) || !s->readint(&clusters) || !s->readint(&code)
        || !s->readint(&selfextract) || !files.read(s) || !locations.read(s) || !disks.read(s)
        || !s->readdstr(&name) || !s->readpath(&rundir) || !s->readpath(&userdir)
        || !s->readpath(&tempdir) || !explicittime.read(s))
        return 0;
    compiler = fromfile.map(code);
    // Range checks wait until the whole record is read; floppy 25 passes as drive Z, 26 fails the
    // read.
    return floppy >= 0 && floppy <= 25 && disktype >= 0 && disktype <= 1 && timemode >= 0
        && timemode <= 2 && compiler >= 0 && compiler <= 2 && clustersize >= 0
        && clusterentries >= 0 && rootentries >= 0 && clusters >= 0;
}

int bstl::write(obstrm* s)
{
    return s->writeint(floppy) && s->writeint(disktype) && s->writeint(timemode)
        && s->writeint(clustersize) && s->writeint(clusterentries) && s->writeint(rootentries)
        && s->writeint(clusters) && s->writeint(tofile.map(compiler))
        && s->writeint(selfextract) && files.write(s) && locations.write(s) && disks.write(s)
        && s->writedstr(name) && s->writepath(rundir) && s->writepath(userdir)
        && s->writepath(tempdir) && explicittime.write(s);
}

// Nine ints, three empty lists, four empty strings, six time ints.
enum { minbstl = 9 * 2 + 3 * 4 + 4 + 6 * 2 };

int bslist::read(ibstrm* s)
{
    return readlist(s, *this, minbstl);
}

int bslist::write(obstrm* s)
{
    return writelist(s, *this);
}
