/*
 * Builds the small project that the make tests run on: sources with repeatable contents, one event
 * that covers them, and a style whose output, user and temporary folders lie below the test's own
 * folder. makefixture fills the document and saves it last; the style is chosen before curstyle is
 * asked for it, so the settings reach the right one. filesbelow and locationsjson read results
 * back, as relative file names and as JSON text of the current style's locations. The document is
 * global, so a new fixture replaces the last.
 */
#include "mkfix.h"

#include <stdio.h>
#include <string.h>
#include <vector>
#include "evfile.h"
#include "evkind.h"
#include "outnames.h"
#include "walker.h"
#include "zqdoc.h"

// Writes exactly n bytes of words (kind 0), noise (1) or a repeating pattern (any other), so the
// tests have data that packs well and data that does not. The bytes depend only on the arguments.
int writesource(const std::string& path, int kind, int n, unsigned seed)
{
    static const char* const words[] = { "install", "package", "the", "file", "disk", "of", "setup",
                                         "and", "program", "window", "a", "to", "registry", "folder" };
    std::vector<unsigned char> b;
    b.reserve(n);
    unsigned x = seed * 2654435761u + 12345;
    while ((int)b.size() < n) {
        x = x * 1103515245u + 12345;
        if (kind == 0) {
            // The upper bits choose the word, because the low bits of such a generator repeat
            // after a few steps.
            const char* w = words[(x >> 16) % 14];
            for (const char* p = w; *p && (int)b.size() < n; p++)
                b.push_back((unsigned char)*p);
            if ((int)b.size() < n)
                b.push_back((x >> 8) % 11 == 0 ? '\n' : ' ');
        } else if (kind == 1) {
            b.push_back((unsigned char)(x >> 24));
        } else {
            // Repeats every 251 bytes; with seed 3 it starts 3, 2, 1, 0, 7.
            b.push_back((unsigned char)((b.size() % 251) ^ (seed & 0xFF)));
        }
    }
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    int ok = fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closed even after a short write; buffered bytes may fail only here, so the result of fclose
    // counts too.
    return fclose(f) == 0 && ok;
}

namespace {

class lister : public enumfile {
public:
    lister(size_t skip, std::vector<std::string>* o) : skip(skip), out(o) { recursive = 1; }
    int onfile(const abspath& path) override
    {
        out->push_back(path.get() + skip);
        return 1;
    }
    size_t skip;
    std::vector<std::string>* out;
};

}

std::vector<std::string> filesbelow(const std::string& dir)
{
    std::vector<std::string> out;
    // Skips the folder and one backslash, so dir must not end in a backslash itself.
    lister l(dir.size() + 1, &out);
    l.walk(conpath(dir.c_str()));
    return out;
}

bstl* curstyle()
{
    return thedoc.build ? thedoc.build->currentstyle() : nullptr;
}

int makefixture(const std::string& dir, const mkopts& o)
{
    static int kinds = initevkinds();
    (void)kinds;
    std::string src = dir + "\\src";
    CreateDirectoryA(src.c_str(), 0);
    CreateDirectoryA((src + "\\sub").c_str(), 0);
    // Tests count on some of these sizes: notes.txt gives two full blocks and a part, one.bin
    // exactly one.
    if (!writesource(src + "\\readme.txt", 0, 7000, 1) || !writesource(src + "\\random.bin", 1, 5000, 2)
        || !writesource(src + "\\pattern.dat", 2, 9000, 3) || !writesource(src + "\\empty.txt", 0, 0, 4)
        || !writesource(src + "\\sub\\notes.txt", 0, 3000, 5) || !writesource(src + "\\one.bin", 1, 1024, 6))
        return 0;
    std::string inf = dir + "\\p.inf";
    if (!thedoc.newdoc("Test App", inf.c_str()))
        return 0;
    evfile* e = new evfile;
    e->local.set(("++" + src + "\\*.*").c_str());
    e->srcdir.set("$s");
    e->tgtdir.set("$i");
    e->prep = o.compressed ? 0 : 1;
    e->xfer = 1;
    thedoc.events.insertafter(thedoc.events.last(), e);
    thedoc.setstyle(o.diskette ? 1 : 0);
    bstl* s = curstyle();
    s->selfextract = o.selfextract;
    if (o.diskette && o.clusters) {
        s->clusters = o.clusters;
        s->clustersize = o.clustersize;
    }
    // enough disk descriptions that no make stops to ask for more
    while (s->disks.count() < (o.diskette ? 400 : 1))
        s->disks.insertafter(s->disks.last(), new ddnode);
    s->rundir.set((dir + "\\run").c_str());
    s->userdir.set((dir + "\\usr").c_str());
    s->tempdir.set((dir + "\\tmp").c_str());
    return thedoc.save();
}

static std::string jsontext(const char* t)
{
    std::string out = "\"";
    for (const char* p = t; *p; p++) {
        if (*p == '\\' || *p == '"')
            out += '\\';
        out += *p;
    }
    return out + "\"";
}

// Needs a document with a current style; curstyle's null is not handled here.
std::string locationsjson()
{
    bstl* s = curstyle();
    std::string out = "{\"selfextract\": " + std::to_string(s->selfextract) + ", \"diskette\": "
        + std::to_string(s->disktype) + ", \"rundir\": " + jsontext(s->rundir.get())
        + ", \"tempdir\": " + jsontext(s->tempdir.get()) + ", \"project\": "
        + jsontext(thedoc.projectfile.get()) + ", \"locations\": [";
    int first = 1;
    for (flnode* l = s->locations.first(); l; l = s->locations.next(l)) {
        distf* f = l->file();
        std::vector<std::string> chunks;
        // One path for each disk the location spans, counted from its own first disk (-1).
        for (int c = 0; c < l->diskcount; c++) {
            stcpath p;
            chunkpath(s, &p, l, c, -1);
            chunks.push_back(jsontext(p.get()));
        }
        std::string cl;
        for (size_t i = 0; i < chunks.size(); i++)
            cl += (i ? ", " : "") + chunks[i];
        char nums[300];
        snprintf(nums, sizeof nums,
                 "\"firstdisk\": %d, \"diskcount\": %d, \"offset\": %u, \"origsize\": %u, "
                 "\"compsize\": %u, \"stored\": %d, \"valid\": %d",
                 l->firstdisk, l->diskcount, (unsigned)l->offset, (unsigned)f->origsize(),
                 (unsigned)f->compsize(), l->storedcompressed, l->valid);
        out += std::string(first ? "" : ", ") + "{\"local\": " + jsontext(f->localtext())
            + ", \"archive\": " + jsontext(f->archivetext()) + ", " + nums + ", \"chunks\": [" + cl + "]}";
        first = 0;
    }
    return out + "]}";
}
