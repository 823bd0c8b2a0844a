/*
 * Creates, loads, saves and swaps a project document. Reading and writing both handle a marker
 * byte, a version number and then the field table of doctable, so they share one order. load fills
 * a second zqdoc and exchanges parts with it once the read has succeeded; save writes a temporary
 * file and renames it over the project. The table and the shared translators dfxl and evxl need
 * the part objects to exist, so createparts comes before either. Comparing the counters in current
 * and saved tells whether there are changes to save.
 */
#include "zqdoc.h"
#include "bsfile.h"
#include "memstrm.h"
#include "check.h"
#include "porttype.h"

#include <windows.h>
#include <ctype.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

zqdoc thedoc;

int sidoc::read(ibstrm* s)
{
    uint32_t v[5];
    for (uint32_t& x : v)
        if (!s->read4(&x))
            return 0;
    edits = (int32_t)v[0];
    updates = (int32_t)v[1];
    lastedits = (int32_t)v[2];
    lastupdates = (int32_t)v[3];
    locchanges = (int32_t)v[4];
    return 1;
}

int sidoc::write(obstrm* s)
{
    return s->write4((uint32_t)edits) && s->write4((uint32_t)updates)
        && s->write4((uint32_t)lastedits) && s->write4((uint32_t)lastupdates)
        && s->write4((uint32_t)locchanges);
}

int sidoc::equals(const sidoc& o) const
{
    return edits == o.edits && updates == o.updates && lastedits == o.lastedits
        && lastupdates == o.lastupdates && locchanges == o.locchanges;
}

zqdoc::zqdoc()
{
    // takeparts does not exchange compview, so this pointer stays right when a load swaps the
    // contents.
    compview.doc = this;
}

zqdoc::~zqdoc()
{
    clear();
}

void zqdoc::clear()
{
    valid = 0;
    delete info;
    delete summary;
    delete build;
    delete screen;
    delete loader;
    delete uninstaller;
    // clear runs again from newdoc and the destructor, so no pointer may stay behind to be deleted
    // twice.
    info = nullptr;
    summary = nullptr;
    build = nullptr;
    screen = nullptr;
    loader = nullptr;
    uninstaller = nullptr;
    events.clear();
    components.clear();
    auxfiles.clear();
    auxfiles.files.clear();
    dialogs.clear();
    dialogs.files.clear();
}

int zqdoc::setpath(const char* path)
{
    // Setting the current path again succeeds without counting an update, so it does not make the
    // document modified.
    if (conpath(path).equals(projectfile))
        return 1;
    // Both parts are made first, so that a refused path changes nothing.
    stcpath file, dir;
    if (!path || !*path || !file.set(path) || !conpath(path).dir(&dir))
        return 0;
    projectfile = file;
    projectdir = dir;
    current.updates++;
    return 1;
}

const char* zqdoc::shortname() const
{
    static char buf[9];
    const char* name = info ? info->appname.text() : "";
    // Counting stops at the first other character or after 8: "Demo-2024" gives "Demo",
    // "Installation" gives "Installa", and "(Demo)" gives "corvane".
    int n = 0;
    while (n < 8 && isalnum((unsigned char)name[n]))
        n++;
    if (!n)
        return strcpy(buf, "corvane");
    memcpy(buf, name, n);
    buf[n] = 0;
    return buf;
}

int zqdoc::fileindex(distf* f)
{
    if (!build)
        return -1;
    int i = 0;
    for (dfnode* d = build->files.first(); d; d = build->files.next(d), i++)
        if (d == f)
            return i;
    return -1;
}

distf* zqdoc::fileat(int i)
{
    if (!build || i < 0 || i >= build->files.count())
        return nullptr;
    return build->files.nodeat(i);
}

int zqdoc::updatelocations(int always)
{
    check("ZQDOC", 944, build != nullptr);
    return build ? build->updatelocations(*this, always) : 0;
}

// The old pointers are overwritten, not deleted, so the document must be new or cleared. When
// memory runs out, the parts already made stay until the next clear deletes them.
int zqdoc::createparts()
{
    build = new (std::nothrow) bldinfo;
    info = new (std::nothrow) ginfo;
    summary = new (std::nothrow) docsum;
    screen = new (std::nothrow) instscr;
    loader = new (std::nothrow) instldr;
    uninstaller = new (std::nothrow) uninst;
    return build && info && summary && screen && loader && uninstaller;
}

int zqdoc::newdoc(const char* appname, const char* path)
{
    clear();
    version = fileversion;
    reserved = 0;
    current = sidoc();
    saved = sidoc();
    // One edit against none in saved makes a new project modified from the start.
    current.edits = 1;
    languages = langset();
    languages.deflang = 3;
    languages.flags[3] = 1;
    if (!projectfile.set(path) || !conpath(path).dir(&projectdir))
        return 0;
    // createparts must run first, because the next two calls use info and build. On a failure
    // valid is still 0, so save and image refuse.
    if (!createparts() || !info->setappname(appname) || !build->setdefaults(projectdir.get()))
        return 0;
    summary->date.now();
    adddefaulttexts(appname);
    adddefaultscript(appname);
    valid = 1;
    return 1;
}

// The document's field table: 15 entries, 13 in version-300 files, which
// have neither components nor user dialogs.
namespace {

struct doctable {
    strmsrci reserved;
    strmsrcc current, info, build, events, auxfiles, components, dialogs, summary,
        languages, screen, loader, uninstaller;
    strmsrcp projectdir, projectfile;
    // Room for 15 entries and the null that ends them. The pointers lead into this object, so it
    // must outlive the read or write that uses them.
    strmsrc* table[16];

    // The part pointers are dereferenced here, so none may be null. The order of the entries is
    // the layout of the project file.
    strmsrc** bind(zqdoc& d, int* res, int version)
    {
        reserved.bind(*res);
        current.bind(d.current);
        info.bind(*d.info);
        build.bind(*d.build);
        events.bind(d.events);
        auxfiles.bind(d.auxfiles);
        components.bind(d.components);
        dialogs.bind(d.dialogs);
        summary.bind(*d.summary);
        languages.bind(d.languages);
        projectdir.bind(d.projectdir);
        projectfile.bind(d.projectfile);
        screen.bind(*d.screen);
        loader.bind(*d.loader);
        uninstaller.bind(*d.uninstaller);
        strmsrc** p = table;
        *p++ = &reserved;
        *p++ = &current;
        *p++ = &info;
        *p++ = &build;
        *p++ = &events;
        *p++ = &auxfiles;
        if (version >= 301) {
            *p++ = &components;
            *p++ = &dialogs;
        }
        *p++ = &summary;
        *p++ = &languages;
        *p++ = &projectdir;
        *p++ = &projectfile;
        *p++ = &screen;
        *p++ = &loader;
        *p++ = &uninstaller;
        *p = 0;
        return table;
    }
};

// The translators point into one document only while it is read or written.
struct designation {
    explicit designation(zqdoc& d)
    {
        dfxl.designate(&d.build->files);
        evxl.designate(&d.events);
    }
    // Runs on early returns too, so a failed read leaves no translator pointing into a document
    // about to be deleted.
    ~designation()
    {
        dfxl.designate(nullptr);
        evxl.designate(nullptr);
    }
};

}

int zqdoc::readfile(const char* path)
{
    valid = 0;
    // Set first, so that the plain failure returns below report invalid data.
    lasterror = loadinvalid;
    DWORD attr = GetFileAttributesA(path);
    if (attr == INVALID_FILE_ATTRIBUTES) {
        lasterror = loadnotfound;
        return 0;
    }
    if (attr & FILE_ATTRIBUTE_DIRECTORY)
        return 0;
    // The whole file is read first: counts are then checked against what
    // remains without touching the file again.
    std::vector<unsigned char> bytes;
    {
        ibsFILE file;
        if (!file.path.set(path) || !file.open())
            return 0;
        // Read into one block of memory: a project file holds less than 2 GB.
        int64_t n = file.length();
        if (n < 0 || n > INT_MAX)
            return 0;
        bytes.resize((size_t)n);
        if (n && !file.readraw(bytes.data(), (int)n))
            return 0;
    }
    ibsmem f(bytes.data(), (int)bytes.size());
    std::vector<unsigned char>().swap(bytes);      // the stream holds its own copy
    f.open();
    uint8_t mark;
    if (!f.read1(&mark) || (mark != 0x10 && mark != 0x20))
        return 0;
    // Must be known before the first readint: mark 0x10 means short integers, 0x20 full ones.
    f.shortint = mark == 0x10;
    if (!createparts())
        return 0;
    designation on(*this);
    int v;
    if (!f.readint(&v) || v < 300 || v > fileversion)
        return 0;
    // Needed before the fields are read: langset, for one, takes 11 flags below version 302 and 20
    // from there on.
    f.version = v;
    int res = 0;
    doctable t;
    if (!readfields(&f, t.bind(*this, &res, v)))
        return 0;
    reserved = 0;
    valid = 1;
    saved = current;
    // An older file counts as edited, since a save would now write it as version 302.
    if (v != fileversion) {
        version = fileversion;
        current.edits++;
    } else
        version = v;
    lasterror = loadok;
    return 1;
}

// What belongs to the running program stays: the observers, the pending editors, settling,
// lasterror and compview. After the exchange o holds the old project, so deleting o frees it.
void zqdoc::takeparts(zqdoc& o)
{
    std::swap(version, o.version);
    std::swap(reserved, o.reserved);
    std::swap(valid, o.valid);
    std::swap(current, o.current);
    std::swap(saved, o.saved);
    std::swap(info, o.info);
    std::swap(summary, o.summary);
    std::swap(uninstaller, o.uninstaller);
    std::swap(build, o.build);
    std::swap(screen, o.screen);
    std::swap(loader, o.loader);
    std::swap(languages, o.languages);
    std::swap(projectdir, o.projectdir);
    std::swap(projectfile, o.projectfile);
    events.swap(o.events);
    auxfiles.swap(o.auxfiles);
    auxfiles.files.swap(o.auxfiles.files);
    components.swap(o.components);
    dialogs.swap(o.dialogs);
    dialogs.files.swap(o.dialogs.files);
}

int zqdoc::load(const char* path)
{
    zqdoc* fresh = new (std::nothrow) zqdoc;
    if (!fresh) {
        lasterror = loadinvalid;
        return 0;
    }
    int ok = fresh->readfile(path);
    lasterror = fresh->lasterror;
    if (ok)
        takeparts(*fresh);
    delete fresh;           // the failed file's parts, or the old project's
    return ok;
}

void zqdoc::loadmessage(char* buffer, int size, const char* path) const
{
    if (lasterror == loadnotfound)
        snprintf(buffer, size, "%s not found", path);
    else
        snprintf(buffer, size, "%s contains invalid data", path);
}

int zqdoc::writeto(obstrm* s)
{
    designation on(*this);
    int res = 0;
    doctable t;
    // Writes version 302 with all 15 entries, whatever version was loaded.
    return s->write1(0x20) && s->writeint(fileversion) && writefields(s, t.bind(*this, &res, fileversion));
}

int zqdoc::writefile(const char* path)
{
    obsFILE f;
    if (!f.path.set(path) || !f.open())
        return 0;
    int ok = writeto(&f);
    // close comes first so that the file is closed after a failed write too, and a failing close
    // fails the save.
    return f.close() && ok;
}

int zqdoc::writable() const
{
    return valid && build && info && summary && screen && loader && uninstaller;
}

int zqdoc::image(std::vector<unsigned char>* out)
{
    if (!writable())
        return 0;
    obsmem m;
    if (!m.open())
        return 0;
    int ok = writeto(&m);
    m.close();
    if (ok)
        *out = m.bytes();
    return ok;
}

int zqdoc::save()
{
    if (!writable())
        return 0;
    // The temporary file goes beside the project: the replace is then a
    // rename within one directory.
    stcpath tmp;
    if (!tmp.tempbeside(projectfile))
        return 0;
    // Whichever step fails, the temporary file is removed and the old project file is still in
    // place.
    if (!writefile(tmp.get())
        || !MoveFileExA(tmp.get(), projectfile.get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(tmp.get());
        return 0;
    }
    saved = current;
    return 1;
}
