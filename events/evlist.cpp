/*
 * Stores the script as a count followed by each event's type id and data, and rebuilds it by
 * creating each event through the kind registry. A failed read returns 0 and leaves the events
 * already read in the list.
 */
#include "evlist.h"
#include "evkind.h"
#include "rdcount.h"

evtransl evxl;

// The smallest stored event: its type id, two ints and two empty strings.
enum { minevent = 3 * 2 + 2 };

int evlist::read(ibstrm* s)
{
    clear();
    int n;
    if (!readcount(s, &n, minevent))
        return 0;
    event* prev = nullptr;
    for (int i = 0; i < n; i++) {
        int type;
        if (!s->readint(&type))
            return 0;
        evkind* k = getevkind(type);
        event* e = k ? k->create() : nullptr;
        if (!e)
            return 0;
        // The event is not yet in the list, so it must be deleted here.
        if (!e->load(s)) {
            delete e;
            return 0;
        }
        insertafter(prev, e);
        prev = e;
    }
    return 1;
}

int evlist::write(obstrm* s)
{
    if (!s->write4((uint32_t)count()))
        return 0;
    for (event* e = first(); e; e = next(e))
        if (!s->writeint(e->typeid_()) || !e->save(s))
            return 0;
    return 1;
}
