/*
 * Stores file references as indexes and manages the lists that hold them. Reading and writing go
 * through dfxl, so the distinct-file list must be designated, and its records present, beforehand.
 */
#include "iflist.h"
#include "check.h"
#include "doclist.h"

#include <new>

dftransl dfxl;

int indf::read(ibstrm* s)
{
    uint32_t i;
    check("IFLIST", 20, dfxl.designated() != nullptr);
    // An index above 0x7fffffff would not fit the int that at() is given.
    if (!dfxl.designated() || !s->read4(&i) || i > 0x7fffffffu)
        return 0;
    file = dfxl.at((int)i);
    return file != nullptr;
}

int indf::write(obstrm* s)
{
    check("IFLIST", 37, dfxl.designated() != nullptr);
    if (!dfxl.designated())
        return 0;
    int i = dfxl.indexof(file);
    return i >= 0 && s->write4((uint32_t)i);
}

int iflist::add(distf* f)
{
    ifnode* n = new (std::nothrow) ifnode(f);
    if (!n)
        return 0;
    insertafter(last(), n);
    return 1;
}

int iflist::copyrefs(const iflist& from)
{
    // Clearing comes first, so from must not be this same list.
    clear();
    ifnode* prev = nullptr;
    for (ifnode* r = from.first(); r; r = next(r)) {
        ifnode* n = new (std::nothrow) ifnode(r->file);
        if (!n)
            return 0;
        insertafter(prev, n);
        prev = n;
    }
    return 1;
}

void iflist::swapfile(distf* old, distf* nw)
{
    for (ifnode* r = first(); r; r = next(r))
        if (r->file == old) {
            // Only the first match is re-pointed; a second reference to old would stay.
            r->file = nw;
            return;
        }
    check("IFLIST", 79, 0);
}

int iflist::read(ibstrm* s)
{
    return readlist(s, *this, 4);
}

int iflist::write(obstrm* s)
{
    return writelist(s, *this);
}

int newifnode(ifnode** ref, dfnode** rec)
{
    *ref = nullptr;
    *rec = new (std::nothrow) dfnode;
    if (!*rec)
        return 0;
    *ref = new (std::nothrow) ifnode(*rec);
    if (!*ref) {
        // Without a reference nobody would hold the record, so it is freed here and both results
        // are null.
        delete *rec;
        *rec = nullptr;
        return 0;
    }
    return 1;
}
