#include "bldinfo.h"
#include "check.h"
#include "fpath.h"
#include "zqdoc.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

int bldinfo::setdefaults(const char* dir)
{
    struct def {
        const char* name;
        const char* run;
        const char* tmp;
        int diskette;
    };
    static const def defs[] = {
        { "Online Package", "%s\\online\\run", "%s\\online\\tmp", 0 },
        { "Diskette Package", "%s\\flop\\run", "%s\\flop\\tmp", 1 },
    };
    bsnode* prev = styles.last();
    for (const def& d : defs) {
        bsnode* s = new (std::nothrow) bsnode;
        if (!s)
            return 0;
        dstring run, usr, tmp;
        run.printf(d.run, dir);
        usr.printf("%s\\usr", dir);
        tmp.printf(d.tmp, dir);
        if (!s->name.set(d.name) || !s->rundir.set(run.text()) || !s->userdir.set(usr.text())
            || !s->tempdir.set(tmp.text())) {
            delete s;
            return 0;
        }
        if (d.diskette) {
            s->disktype = 1;
            s->selfextract = 1;
        }
        styles.insertafter(prev, s);
        prev = s;
    }
    current = 0;
    return 1;
}

int bldinfo::read(ibstrm* s)
{
    // current comes first in the stream but can be checked only once styles is loaded; -1 means no
    // current style, and an empty list admits nothing else.
    return s->readint(&current) && files.read(s) && styles.read(s) && current >= -1
        && current < styles.count();
}

int bldinfo::write(obstrm* s)
{
    return s->writeint(current) && files.write(s) && styles.write(s);
}

namespace {

// Records that name one file in one way merge: their keys are equal when
// both paths name the same file as the file system sees it (the case of any
// letter aside, as distf::equals compares) and the compressed flags agree.
std::string keyof(const distf* f)
{
    std::string k, archive;
    folded(f->localtext(), &k);
    folded(f->archivetext(), &archive);
    k += '\0';
    k += archive;
    k += f->compressed ? '1' : '0';
    return k;
}

// The records of a list under construction, found by key; appending keeps
// its own tail so large projects stay linear.
class recset {
public:
    void add(dfnode* d)
    {
        list.insertafter(tail, d);
        tail = d;
        bykey.emplace(keyof(d), d);
    }
    dfnode* find(const distf* f) const
    {
        auto it = bykey.find(keyof(f));
        return it == bykey.end() ? nullptr : it->second;
    }
    dflist list;
private:
    dfnode* tail = nullptr;
    std::unordered_map<std::string, dfnode*> bykey;
};

// A style's new locations before they replace the old ones.
struct newlocs {
    bstl* style;
    fllist list;
};

// Keep what the old locations knew of files that did not change: search
// from the cursor to the end, then from the start.
void keepknown(fllist& nw, fllist& old)
{
    std::vector<flnode*> olds;
    std::unordered_map<std::string, std::vector<int>> bykey;
    for (flnode* l = old.first(); l; l = old.next(l)) {
        // Positions are pushed in list order, so each vector is ascending, as lower_bound below
        // requires.
        bykey[keyof(l->file())].push_back((int)olds.size());
        olds.push_back(l);
    }
    int cursor = 0;
    for (flnode* l = nw.first(); l; l = nw.next(l)) {
        auto it = bykey.find(keyof(l->file()));
        if (it == bykey.end())
            continue;
        const std::vector<int>& at = it->second;
        // With old files A, B, C and new files C, A, C is found at 2 and moves the cursor to 3; no
        // A lies at or after 3, so the search wraps to position 0.
        auto p = std::lower_bound(at.begin(), at.end(), cursor);
        int i = p != at.end() ? *p : at.front();
        flnode* o = olds[i];
        cursor = i + 1;
        // An entry that is not valid still moves the cursor but passes on no data.
        if (!o->valid)
            continue;
        l->firstdisk = o->firstdisk;
        l->diskcount = o->diskcount;
        l->offset = o->offset;
        l->storedcompressed = o->storedcompressed;
        l->sourcetime = o->sourcetime;
        l->valid = 1;
        distf* f = l->file();
        f->osize = o->file()->osize;
        f->csize = o->file()->csize;
        // Equal keys allow the archive names to differ in case, so the earlier spelling is put
        // back.
        f->archive.set(o->file()->archivetext());
    }
}

}

int bldinfo::updatelocations(zqdoc& doc, int always)
{
    sidoc& c = doc.current;
    // The last counts are stored after full success only, so an update that failed after an edit
    // is tried again on the next call.
    if (!always && c.edits == c.lastedits && c.updates == c.lastupdates)
        return 1;

    std::vector<fileowner*> owners;
    for (bsnode* s = styles.first(); s; s = styles.next(s))
        owners.push_back(s);
    if (doc.screen)
        owners.push_back(doc.screenowner());
    owners.push_back(&doc.auxfiles);
    owners.push_back(&doc.dialogs);
    for (event* e = doc.events.first(); e; e = doc.events.next(e))
        owners.push_back(e);

    // Pass 1: the distinct files.
    recset n;
    iflist t;
    int ok = 1;
    for (fileowner* o : owners) {
        if (!o->getfiles(&t, 1)) {
            check("BLDINFO", 511, 0);
            // Keep every record the failed owner may still refer to alive.
            std::unordered_set<distf*> known;
            for (dfnode* d = n.list.first(); d; d = n.list.next(d))
                known.insert(d);
            for (dfnode* d = files.first(); d; d = files.next(d))
                known.insert(d);
            iflist left;
            // A failed rebuild may have left new records in the owner's list; rebuild 0 fetches
            // them without making more, and the set keeps out records already held by n or files,
            // so none is owned twice.
            if (o->getfiles(&left, 0))
                for (ifnode* r = left.first(); r; r = left.next(r))
                    if (known.insert(r->file).second)
                        n.add(static_cast<dfnode*>(r->file));
            ok = 0;
            break;
        }
        while (ifnode* r = t.first()) {
            distf* rec = r->file;
            t.removeafter(nullptr);
            delete r;
            if (dfnode* e = n.find(rec)) {
                e->aux = e->aux || rec->aux;
                // The owner's list still points at rec, so it must be switched to e before rec is
                // deleted.
                o->swapfile(rec, e);
                delete rec;
            } else
                n.add(static_cast<dfnode*>(rec));
        }
    }

    // Pass 2: the locations of each style, in owner order.
    std::vector<newlocs*> built;
    for (bsnode* s = ok ? styles.first() : nullptr; s && ok; s = styles.next(s)) {
        // Marks are per style: one record may be named by several owners, yet gets one location in
        // each style that uses it.
        for (dfnode* d = n.list.first(); d; d = n.list.next(d))
            d->mark = 0;
        newlocs* nl = new (std::nothrow) newlocs;
        if (!nl) {
            check("BLDINFO", 578, 0);
            ok = 0;
            break;
        }
        nl->style = s;
        built.push_back(nl);
        flnode* tail = nullptr;
        for (fileowner* o : owners) {
            if (!o->isforstyle(s))
                continue;
            if (!o->getfiles(&t, 0)) {
                check("BLDINFO", 564, 0);
                ok = 0;
                break;
            }
            for (ifnode* r = t.first(); r && ok; r = t.next(r)) {
                if (r->file->mark)
                    continue;
                flnode* l = new (std::nothrow) flnode;
                if (!l) {
                    check("BLDINFO", 578, 0);
                    ok = 0;
                    break;
                }
                l->ref.file = r->file;
                r->file->mark = 1;
                nl->list.insertafter(tail, l);
                tail = l;
            }
            if (!ok)
                break;
        }
        if (ok)
            keepknown(nl->list, s->locations);
    }

    if (!ok) {
        // The old locations stay and so do the old records they name; the
        // new records stay alive for the owners that refer to them.
        for (newlocs* nl : built)
            delete nl;
        // New records come first, then the old ones are moved over one by one; files ends up
        // holding both.
        dfnode* tail = n.list.last();
        while (dfnode* d = files.first()) {
            files.removeafter(nullptr);
            n.list.insertafter(tail, d);
            tail = d;
        }
        files.swap(n.list);
        return 0;
    }
    // The swap puts the old locations into nl, which frees them before the records they name go.
    for (newlocs* nl : built) {
        nl->style->locations.swap(nl->list);
        delete nl;
    }
    files.swap(n.list);     // the old records go with n
    c.lastedits = c.edits;
    c.lastupdates = c.updates;
    c.locchanges++;
    return 1;
}
