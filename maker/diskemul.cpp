/*
 * Keeps the books of a simulated disk, in clusters and directory entries, without touching a real
 * one. After start names the folder that stands for the disk, open walks or extends a tree of
 * entries, reserve adds bytes to the open file and close turns its size into used clusters. Until
 * then that size is counted only through current, which the free-space methods deduct.
 */
#include "diskemul.h"

#include "check.h"

#include <ctype.h>
#include <new>
#include <string.h>

int isshortchar(char c)
{
    unsigned char u = (unsigned char)c;
    if (u >= 0x80)
        return 0;
    // A zero byte is excluded first, because strchr would find it as the list's own terminator.
    return isalnum(u) || (c && strchr("$%`'-_@{}~!#()", c) != 0);
}

// Up to eight characters, then optionally a dot and up to three: "setup.exe" passes, while
// "setup.html" fails at its fourth letter and "a.b.c" at its second dot.
int isshortname(const char* name)
{
    const char* p = name;
    int n = 0;
    while (*p && *p != '.') {
        if (n == 8 || !isshortchar(*p))
            return 0;
        p++;
        n++;
    }
    if (!*p)
        return 1;
    p++;
    for (n = 0; *p; p++, n++)
        if (n == 3 || !isshortchar(*p))
            return 0;
    return 1;
}

// A short name in one case takes one entry. Any other takes one per 13 characters begun, plus one
// for its short form: "Readme.txt" mixes cases, so (10 + 12) / 13 + 1 = 2.
int nameentries(const char* name)
{
    int upper = 0, lower = 0;
    for (const char* p = name; *p; p++) {
        if (isupper((unsigned char)*p))
            upper = 1;
        else if (islower((unsigned char)*p))
            lower = 1;
    }
    if (isshortname(name) && !(upper && lower))
        return 1;
    int len = (int)strlen(name);
    return (len + 12) / 13 + 1;
}

int direntries(const emulist& list)
{
    int n = 0;
    for (emuentry* e = list.first(); e; e = emulist::next(e))
        n += nameentries(e->name.text());
    return n;
}

diskemul::diskemul(int total, unsigned csize, unsigned perclust, unsigned rootn)
    : current(0), clustersize(csize), clustersused(0), entriespercluster(perclust),
      rootentries(rootn), totalclusters(total)
{
}

diskemul::~diskemul()
{
    reset();
}

int diskemul::validgeometry(int total, unsigned csize, unsigned perclust, unsigned)
{
    return total > 0 && csize > 0 && perclust > 0;
}

int diskemul::valid() const
{
    return validgeometry(totalclusters, clustersize, entriespercluster, rootentries);
}

int64_t diskemul::clustersof(unsigned bytes) const
{
    // Rounds up, in 64 bits so that sizes near 4 GB do not wrap: with 512-byte clusters, 513 bytes
    // take 2 and 0 bytes none.
    return clustersize ? ((int64_t)bytes + clustersize - 1) / clustersize : 0;
}

void diskemul::start(const char* folder)
{
    base.set(folder);
    // Compare against the folder without a trailing backslash.
    char buf[maxpath];
    if (base.copyto(buf)) {
        size_t n = strlen(buf);
        if (n > 0 && buf[n - 1] == '\\')
            buf[n - 1] = 0, base.set(buf);
    }
    reset();
}

void diskemul::reset()
{
    current = 0;
    clustersused = 0;
    root.clear();
}

int64_t diskemul::freeclusters() const
{
    if (!valid())
        return 0;
    int64_t n = (int64_t)totalclusters - clustersused;
    if (current)
        n -= clustersof(current->total);
    return n;
}

// Unlike freeclusters, this counts the unused tail of the open file's last cluster. With one
// 512-byte cluster left and 100 bytes in the open file, full() is true but nospace() is not: 412
// bytes remain.
int64_t diskemul::freebytes() const
{
    if (!valid())
        return 0;
    int64_t n = ((int64_t)totalclusters - clustersused) * clustersize;
    if (current)
        n -= current->total;
    return n;
}

int diskemul::full() const
{
    return freeclusters() <= 0;
}

int diskemul::nospace() const
{
    return freebytes() <= 0;
}

int diskemul::takecluster()
{
    if (full())
        return 0;
    clustersused++;
    return 1;
}

// Takes all n bytes or none; a refusal leaves the file's size unchanged.
int diskemul::reserve(unsigned n)
{
    if (!current) {
        check("DISKEMUL", 251, 0);
        return 0;
    }
    if ((int64_t)n > freebytes() || (uint64_t)current->total + n > 0xFFFFFFFFu)
        return 0;
    current->total += n;
    return 1;
}

void diskemul::close(int keep)
{
    if (!current) {
        check("DISKEMUL", 264, 0);
        return;
    }
    if (keep)
        clustersused += (int)clustersof(current->total);
    current = 0;
}

int diskemul::open(const char* path, int file, int truncate)
{
    if (!valid() || base.isempty())
        return failed;
    const char* b = base.get();
    size_t bn = strlen(b);
    // The character after the base is tested too, so that "C:\out" does not accept "C:\output".
    if (_strnicmp(path, b, bn) != 0 || (path[bn] != '\\' && path[bn] != 0)) {
        check("DISKEMUL", 318, 0);
        return failed;
    }
    const char* rest = path + bn;
    if (*rest == '\\')
        rest++;
    emulist* list = &root;
    emuentry* prev = 0;
    int made = 0;
    while (*rest) {
        const char* end = strchr(rest, '\\');
        size_t len = end ? (size_t)(end - rest) : strlen(rest);
        char name[maxpath];
        if (len >= sizeof name)
            return failed;
        memcpy(name, rest, len);
        name[len] = 0;
        rest = end ? end + 1 : rest + len;
        int last = !*rest;
        if (prev) {
            if (!prev->isdir())
                return clash;
            list = &static_cast<emudir*>(prev)->entries;
        }
        emuentry* found = 0;
        for (emuentry* e = list->first(); e; e = emulist::next(e))
            if (_stricmp(e->name.text(), name) == 0) {
                found = e;
                break;
            }
        int isfile = last && file;
        if (!found) {
            made = 1;
            emuentry* e = isfile ? (emuentry*)new (std::nothrow) emufile
                                 : (emuentry*)new (std::nothrow) emudir;
            if (!e || !e->name.set(name)) {
                delete e;
                return failed;
            }
            int n = direntries(*list);
            int need = nameentries(name);
            if (list == &root) {
                if ((int64_t)rootentries < (int64_t)n + need) {
                    delete e;
                    return rootfull;
                }
            } else {
                int took = 0;
                // A directory grows by a cluster whenever a new entry's index is a multiple of
                // entriespercluster. With 16 per cluster, 15 used and 2 needed, index 16 takes
                // one. The root has a fixed number of entries and takes none.
                for (int i = 0; i < need; i++)
                    if ((unsigned)(n + i) % entriespercluster == 0) {
                        if (!takecluster()) {
                            // The entry is not added, so the clusters already taken for it go
                            // back.
                            clustersused -= took;
                            delete e;
                            return nocluster;
                        }
                        took++;
                    }
            }
            list->append(e);
            if (isfile)
                current = static_cast<emufile*>(e);
            prev = e;
            continue;
        }
        if (isfile) {
            if (found->isdir())
                return clash;
            emufile* f = static_cast<emufile*>(found);
            current = f;
            // The file now counts through current, so its used clusters come off or it would count
            // twice. Without truncate its size stays, and reserve adds to it.
            clustersused -= (int)clustersof(f->total);
            if (truncate)
                f->total = 0;
        }
        prev = found;
    }
    return made ? created : existed;
}
