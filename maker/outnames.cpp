// Output naming and the walk over a style's outputs.
#include "outnames.h"

#include <string.h>
#include "check.h"
#include "zqdoc.h"

// disk counts from 0 and the folder names from 1, so disk 0 gives "disk001". For other disk types
// the number has no effect.
int diskfolder(bstl* style, varpath* out, int disk)
{
    if (!out->set(style->rundir.get()))
        return 0;
    if (style->disktype != 1)
        return 1;
    char name[16];
    snprintf(name, sizeof name, "disk%03d", disk + 1);
    return out->join(style->rundir.get(), name);
}

int streamchunkname(bstl* style, varpath* out, int chunk)
{
    check("BUILD", 323, style->selfextract != 0);
    const char* base = thedoc.issetup() ? "setup" : "install";
    if (chunk == 0)
        return out->printf("%s.exe", base);
    return out->printf("%s.%03d", base, chunk);
}

int storedcompressed(const distf* f)
{
    return f->iscompressed() && !f->isprecompressed();
}

// Walks the name one folder at a time. An empty part, as in two backslashes in a row, and a part
// that is exactly ".." are refused, while "a..b" passes. Null and an empty name are refused as
// well.
int archnameok(const char* name)
{
    if (!name || !*name || name[0] == '\\' || strchr(name, ':') || strchr(name, '/'))
        return 0;
    for (const char* p = name; *p;) {
        const char* e = strchr(p, '\\');
        size_t n = e ? (size_t)(e - p) : strlen(p);
        if (n == 0 || (n == 2 && p[0] == '.' && p[1] == '.'))
            return 0;
        p += n;
        if (*p)
            p++;
    }
    return 1;
}

int archivechunkname(bstl* style, varpath* out, const floc* loc, int chunk)
{
    check("BUILD", 346, style->selfextract == 0);
    distf* f = loc->file();
    if (!f || !f->archivename(out))
        return 0;
    if (chunk == 0)
        return storedcompressed(f) ? out->setextchar('_') : 1;
    // Later chunks replace the whole extension, so chunk 2 of "readme.txt" becomes "readme.002".
    char ext[16];
    snprintf(ext, sizeof ext, "%03d", chunk);
    return out->setext(ext);
}

int chunkpath(bstl* style, varpath* out, const floc* loc, int chunk, int firstdisk)
{
    if (firstdisk < 0)
        firstdisk = loc->firstdisk;
    stcpath dir, name;
    if (!diskfolder(style, &dir, firstdisk + chunk))
        return 0;
    // The stream numbers its chunks by disk over the whole package, an archive within its own
    // file. With first disk 2 and chunk 1 on diskettes, both go to "disk004", but the stream's
    // piece ends in ".003" and the archive's in ".001".
    int ok = style->selfextract ? streamchunkname(style, &name, firstdisk + chunk)
                                : archivechunkname(style, &name, loc, chunk);
    return ok && out->join(dir.get(), name.get());
}

int outwalker::walk()
{
    flnode* last = nullptr;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l))
        last = l;
    if (!last)
        return 1;
    if (style->selfextract) {
        // The end of the last location gives the number of chunks, which relies on the list being
        // in disk order: first disk 2 with 3 disks makes chunks 0 to 4.
        int n = last->firstdisk + last->diskcount;
        for (int i = 0; i < n; i++) {
            stcpath name;
            if (!streamchunkname(style, &name, i) || !newdisk(i) || !onchunk(i, name))
                return 0;
        }
        return 1;
    }
    int disk = -1;
    for (flnode* l = style->locations.first(); l; l = style->locations.next(l)) {
        for (int c = 0; c < l->diskcount; c++) {
            // Files may share a disk, so newdisk is called only when the number changes. If one
            // file covers disks 0 and 1 and the next starts on 1, disk 1 is announced once. The
            // check expects numbers without gaps.
            if (l->firstdisk + c != disk) {
                check("BUILD", 145, l->firstdisk + c == disk + 1);
                disk++;
                if (!newdisk(disk))
                    return 0;
            }
            stcpath name;
            if (!archivechunkname(style, &name, l, c) || !onchunk(disk, name))
                return 0;
        }
    }
    return 1;
}

namespace {

class matcher : public outwalker {
public:
    // Only a reference to the path is kept, so it must outlive the matcher.
    matcher(bstl* s, const abspath& p) : outwalker(s), path(p) {}
    int newdisk(int) override { return 1; }
    int onchunk(int disk, const abspath& name) override
    {
        stcpath dir, full;
        if (diskfolder(style, &dir, disk) && full.join(dir.get(), name.get())
            && lstrcmpiA(full.get(), path.get()) == 0) {
            found = 1;
            return 0;
        }
        return 1;
    }
    const abspath& path;
    int found = 0;
};

}

int isoutput(bstl* style, const abspath& path)
{
    matcher m(style, path);
    // The walk's own result is no answer, since 0 can also mean that a name could not be built;
    // found is set only by a match.
    m.walk();
    return m.found;
}
