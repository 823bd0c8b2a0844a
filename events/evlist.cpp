#include "evlist.h"
#include "check.h"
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

void evtransl::designate(evlist* l)
{
    list = l;
    byindex.clear();
    byevent.clear();
}

void evtransl::refresh()
{
    if (!list || (int)byindex.size() == list->count())
        return;
    byindex.clear();
    byevent.clear();
    int i = 0;
    for (event* e = list->first(); e; e = list->next(e), i++) {
        byindex.push_back(e);
        byevent[e] = i;
    }
}

int evtransl::indexof(const event* e)
{
    refresh();
    auto it = byevent.find(e);
    if (it == byevent.end()) {
        check("SLLIST", 40, 0);
        return -1;
    }
    return it->second;
}

event* evtransl::at(int i)
{
    refresh();
    if (i < 0 || i >= (int)byindex.size()) {
        check("SLLIST", 149, 0);
        return nullptr;
    }
    return byindex[i];
}
