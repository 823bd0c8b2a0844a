#include "walker.h"
#include "check.h"
#include "fileops.h"
#include "msgpump.h"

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

// A path that a deleting walk must never start from: empty, the root of the
// current drive, a drive root or a UNC share.
int isdeleteroot(const abspath& p)
{
    char t[maxpath];
    if (!copybounded(t, sizeof t, p.get()))
        return 1;
    size_t n = strlen(t);
    while (n > 0 && (t[n - 1] == '\\' || t[n - 1] == '/'))
        t[--n] = 0;
    return n == 0 || conpath(t).isroot();
}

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
