#include "walker.h"
#include "check.h"
#include "fileops.h"
#include "msgpump.h"

#include <ctype.h>
#include <string.h>

namespace {

int isdots(const char* name)
{
    return !strcmp(name, ".") || !strcmp(name, "..");
}

int isreparse(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

int isslash(char c)
{
    return c == '\\' || c == '/';
}

// The length of the root of a full path: "c:\", "\\server\share\",
// "\\?\c:\", "\\?\UNC\server\share\", "\\.\device\"; 0 when the
// text has no root of a known form.
size_t rootlength(const char* t)
{
    if (isalpha((unsigned char)t[0]) && t[1] == ':')
        return isslash(t[2]) ? 3 : 2;
    if (!isslash(t[0]) || !isslash(t[1]))
        return 0;
    size_t i = 2;
    int parts = 2;                  // server and share
    if ((t[2] == '?' || t[2] == '.') && isslash(t[3])) {
        i = 4;
        if (!_strnicmp(t + 4, "UNC", 3) && isslash(t[7]))
            i = 8;
        else if (isalpha((unsigned char)t[4]) && t[5] == ':')
            return isslash(t[6]) ? 7 : 6;
        else
            parts = 1;              // a device or volume name
    }
    for (; parts > 0; parts--) {
        size_t start = i;
        while (t[i] && !isslash(t[i]))
            i++;
        if (i == start)
            return 0;
        if (t[i])
            i++;
    }
    return i;
}

// A path that a deleting walk must never start from: empty, unresolvable, or
// one that resolves to a root (a drive, a UNC share, a device). It is judged
// on the full path the system resolves, so that every spelling of a root
// ("q:\.", "q:\sub\..", "Q:/.", "q:." at the drive's root, ".") is one.
int isdeleteroot(const abspath& p)
{
    return p.resolvesroot();
}

}

int abspath::resolvesroot() const
{
    char t[maxpath];
    if (!copybounded(t, sizeof t, get()) || !t[0])
        return 1;
    char full[maxpath];
    DWORD n = GetFullPathNameA(t, sizeof full, full, 0);
    if (n == 0 || n >= sizeof full)
        return 1;
    size_t root = rootlength(full);
    if (root == 0)
        return 1;
    // What remains after the root must name something, and no part of it may
    // be made of dots and blanks alone: the system drops those from a name or
    // climbs with them (a "\\?\" path keeps its ".." unresolved).
    int parts = 0;
    for (const char* r = full + root; *r;) {
        while (isslash(*r))
            r++;
        if (!*r)
            break;
        int named = 0;
        for (; *r && !isslash(*r); r++)
            named |= *r != '.' && *r != ' ';
        if (!named)
            return 1;
        parts++;
    }
    return parts == 0;
}

namespace {

const char searchlog[] = "c:\\search.log";

// Restores the check log of before the search on every way out.
struct logswitch {
    const char* old;
    logswitch() : old(checklog()) { setchecklog(searchlog); }
    ~logswitch() { setchecklog(old); }
};

}

int enumfile::onentry(const abspath& path, int isdir)
{
    return isdir ? ondir(path) : onfile(path);
}

int enumfile::onfile(const abspath&) { return 1; }
int enumfile::ondir(const abspath&) { return 1; }
int enumfile::cancontinue() { return 1; }

int enumfile::proceed()
{
    pumpmessages(1);
    int r = cancontinue();
    pumpmessages(1);
    return r;
}

int enumfile::walk(const abspath& dir)
{
    if (!dir.exists())
        return 0;
    check("ENUMFILE", 47, dir.isroot() || dir.isdir());
    stcpath pattern;
    if (!pattern.join(dir.get(), "*.*"))
        return 0;
    findrec r;
    if (!pattern.findfirst(&r))
        return 1;
    int stopped = 0;
    do {
        if (!proceed()) {
            stopped = 1;
            break;
        }
        if (isdots(r.data.cFileName))
            continue;
        stcpath full;
        if (!full.join(dir.get(), r.data.cFileName)) {
            stopped = 1;   // a name we cannot form must not be passed over in silence
            break;
        }
        int isdir = (r.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isdir && recursive && !isreparse(r.data.dwFileAttributes) && !walk(full)) {
            stopped = 1;
            break;
        }
        if (!onentry(full, isdir)) {
            stopped = 1;
            break;
        }
    } while (pattern.findnext(&r));
    pattern.findclose(&r);
    return !stopped;
}

int enumfile::search(const abspath& pattern)
{
    logswitch log;
    checkfail("entering %s", pattern.get());
    char dir[maxpath], name[maxpath];
    drivedir(pattern.get(), dir);
    if (!nameext(pattern.get(), name))
        return 0;
    findrec r;
    int stopped = 0;
    if (pattern.findfirst(&r)) {
        do {
            if (!proceed()) {
                stopped = 1;
                break;
            }
            if (isdots(r.data.cFileName) || (r.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                continue;
            stcpath file;
            if (!file.join(dir, r.data.cFileName) || !onfile(file)) {
                stopped = 1;
                break;
            }
        } while (pattern.findnext(&r));
        pattern.findclose(&r);
    }
    if (stopped)
        return 0;
    if (!recursive)
        return 1;
    checkfail("searching into subdirectories of %s", dir);
    stcpath all;
    if (all.join(dir, "*.*") && all.findfirst(&r)) {
        do {
            if (!proceed()) {
                stopped = 1;
                break;
            }
            DWORD a = r.data.dwFileAttributes;
            if (isdots(r.data.cFileName) || !(a & FILE_ATTRIBUTE_DIRECTORY) || isreparse(a))
                continue;
            stcpath sub;
            if (!sub.join(dir, r.data.cFileName) || !sub.join(sub.get(), name) || !search(sub)) {
                stopped = 1;
                break;
            }
        } while (all.findnext(&r));
        all.findclose(&r);
    }
    checkfail("leaving %s", pattern.get());
    return !stopped;
}

int rmvisitor::onfile(const abspath& path)
{
    return path.remove();
}

int rmvisitor::ondir(const abspath& path)
{
    return path.rmtree();
}

int abspath::clear() const
{
    // Never through a link: that would empty the directory it points at.
    int a;
    if (isdeleteroot(*this) || getattr(&a) != 0 || isreparse((DWORD)a))
        return 0;
    rmvisitor v;
    return walk(&v);
}

int abspath::rmtree() const
{
    if (isdeleteroot(*this))
        return 0;
    int a;
    if (getattr(&a) == 0 && isreparse((DWORD)a)) {
        // The link itself goes, not what it points at.
        char t[maxpath];
        return copyto(t) && RemoveDirectoryA(t);
    }
    clear();
    return rmdir();
}

int abspath::walk(enumfile* walker) const
{
    walker->recursive = 0;
    return walker->walk(*this);
}
