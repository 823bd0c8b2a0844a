/*
 * Keeps a list of components whose events and sub-components are plain pointers, and turns those
 * pointers into indexes for storage and back. copy and read first create all nodes and then fill
 * them, since a component may name one that comes later in the list. Events are numbered by the
 * list designated in evxl, which must be set before read or write. cmview removes or exchanges
 * event pointers when the script changes, so that components do not keep pointers to events that
 * have gone.
 */
#include "cmlist.h"
#include "check.h"
#include "evlist.h"
#include "rdcount.h"
#include "zqdoc.h"

#include <unordered_map>
#include <vector>

int cmnode::assign(const cmnode& o)
{
    exclusive = o.exclusive;
    leaf = o.leaf;
    expanded = o.expanded;
    // The sub-component pointers still lead to nodes of the other list; cmlist::copy redirects
    // them afterwards.
    return name.assign(o.name) && description.assign(o.description)
        && preselected.assign(o.preselected) && enabled.assign(o.enabled)
        && events.assign(const_cast<cmnode&>(o).events.data(), o.events.count())
        && subs.assign(const_cast<cmnode&>(o).subs.data(), o.subs.count());
}

int cmnode::hasevent(const event* e) const
{
    for (int i = 0; i < events.count(); i++)
        if (events.data()[i] == e)
            return 1;
    return 0;
}

int cmnode::hassub(const cmnode* c) const
{
    for (int i = 0; i < subs.count(); i++)
        if (subs.data()[i] == c)
            return 1;
    return 0;
}

void cmnode::dropevent(const event* e)
{
    // Going backwards, a removal shifts only entries already checked, so two equal neighbours are
    // both dropped.
    for (int i = events.count() - 1; i >= 0; i--)
        if (events[i] == e)
            events.removeat(i);
}

void cmnode::swapevent(const event* old, event* nw)
{
    for (int i = events.count() - 1; i >= 0; i--)
        if (events[i] == old)
            events[i] = nw;
}

int cmlist::copy(const cmlist& source)
{
    clear();
    std::vector<cmnode*> mine;
    std::unordered_map<const cmnode*, int> at;
    cmnode* prev = nullptr;
    for (cmnode* c = source.first(); c; c = next(c)) {
        cmnode* n = new (std::nothrow) cmnode;
        if (!n)
            return 0;
        insertafter(prev, n);
        prev = n;
        at[c] = (int)mine.size();
        mine.push_back(n);
    }
    int i = 0;
    for (cmnode* c = source.first(); c; c = next(c), i++) {
        cmnode* n = mine[i];
        if (!n->assign(*c))
            return 0;
        for (int k = 0; k < n->subs.count(); k++) {
            auto it = at.find(n->subs[k]);
            // If the source's first node names its third, at yields 2 and the copy points to
            // mine[2]; a pointer outside the source becomes null.
            n->subs[k] = it == at.end() ? nullptr : mine[it->second];
        }
    }
    return 1;
}

int cmlist::holds(const event* e) const
{
    for (cmnode* c = first(); c; c = next(c))
        if (c->hasevent(e))
            return 1;
    return 0;
}

// Three ints, four empty strings and two empty counts, in short integers.
enum { mincomponent = 3 * 2 + 4 + 2 * 2 };

int cmlist::read(ibstrm* s)
{
    clear();
    int n;
    // mincomponent is 14: 6 for the ints, 4 for the strings and 4 for the counts.
    if (!readcount(s, &n, mincomponent))
        return 0;
    std::vector<cmnode*> nodes;
    cmnode* prev = nullptr;
    for (int i = 0; i < n; i++) {
        cmnode* c = new (std::nothrow) cmnode;
        if (!c)
            return 0;
        insertafter(prev, c);
        prev = c;
        nodes.push_back(c);
    }
    for (cmnode* c : nodes) {
        check("CMLIST", 226, evxl.designated() != nullptr);
        int ne, ns;
        if (!s->readint(&c->exclusive) || !s->readint(&c->leaf) || !s->readint(&c->expanded)
            || !s->readdstr(&c->name) || !s->readdstr(&c->description)
            || !s->readdstr(&c->preselected) || !s->readdstr(&c->enabled)
            || !readintcount(s, &ne, 4))
            return 0;
        for (int k = 0; k < ne; k++) {
            uint32_t i;
            event* e;
            // The bound is tested before the cast, since a larger value would not fit in an int;
            // evxl.at must also yield an event.
            if (!s->read4(&i) || i > 0x7fffffffu || !(e = evxl.at((int)i)) || !c->events.append(e))
                return 0;
        }
        if (!readintcount(s, &ns, 4))
            return 0;
        for (int k = 0; k < ns; k++) {
            uint32_t i;
            if (!s->read4(&i))
                return 0;
            // With three nodes, indexes 0 to 2 are accepted and 3 fails the read.
            if (i >= nodes.size()) {
                check("SLLIST", 149, 0);
                return 0;
            }
            if (!c->subs.append(nodes[i]))
                return 0;
        }
    }
    return 1;
}

int cmlist::write(obstrm* s)
{
    check("CMLIST", 289, evxl.designated() != nullptr);
    std::unordered_map<const cmnode*, int> at;
    int i = 0;
    for (cmnode* c = first(); c; c = next(c))
        at[c] = i++;
    if (!s->write4((uint32_t)count()))
        return 0;
    for (cmnode* c = first(); c; c = next(c)) {
        check("CMLIST", 84, evxl.designated() != nullptr);
        if (!s->writeint(c->exclusive) || !s->writeint(c->leaf) || !s->writeint(c->expanded)
            || !s->writedstr(c->name) || !s->writedstr(c->description)
            || !s->writedstr(c->preselected) || !s->writedstr(c->enabled)
            || !s->writeint(c->events.count()))
            return 0;
        for (int k = 0; k < c->events.count(); k++) {
            int e = evxl.indexof(c->events[k]);
            // An event missing from the designated list has no index to store, so the write fails.
            if (e < 0 || !s->write4((uint32_t)e))
                return 0;
        }
        if (!s->writeint(c->subs.count()))
            return 0;
        for (int k = 0; k < c->subs.count(); k++) {
            auto it = at.find(c->subs[k]);
            if (it == at.end()) {
                check("SLLIST", 40, 0);
                return 0;
            }
            if (!s->write4((uint32_t)it->second))
                return 0;
        }
    }
    return 1;
}

// The events at the ascending indexes of a set ended by -1, in one walk.
static std::vector<event*> eventsat(evlist& l, const int* set)
{
    std::vector<event*> out;
    event* e = l.first();
    int at = 0;
    for (const int* p = set; *p != -1; p++) {
        if (*p < at) {
            e = l.first();
            at = 0;
        }
        while (e && at < *p) {
            e = l.next(e);
            at++;
        }
        // Past the end e is null but is still stored, keeping out[k] in step with set[k]. For A,
        // B, C, D and the set 1, 3, -1 the result is B, D.
        out.push_back(e);
    }
    return out;
}

void cmview::deleted(docchange* c, int phase)
{
    check("CMVIEW", 20, doc != nullptr);
    // Work is done when phase is nonzero; the indexes in set must then still match doc->events,
    // with the old events in place.
    if (!doc || !phase)
        return;
    chdelete* d = static_cast<chdelete*>(c);
    for (event* e : eventsat(doc->events, d->set.data()))
        if (e)
            for (cmnode* n = doc->components.first(); n; n = doc->components.next(n))
                n->dropevent(e);
}

void cmview::replaced(docchange* c, int phase)
{
    check("CMVIEW", 57, doc != nullptr);
    if (!doc || !phase)
        return;
    chreplace* r = static_cast<chreplace*>(c);
    std::vector<event*> olds = eventsat(doc->events, r->set.data());
    for (size_t k = 0; k < olds.size(); k++) {
        event* nw = r->events[k];
        if (!olds[k])
            continue;
        for (cmnode* n = doc->components.first(); n; n = doc->components.next(n)) {
            // A replacement takes over the old event's place in a component if it has compdep set;
            // otherwise, or when it is null, the old event is dropped.
            if (nw && nw->compdep)
                n->swapevent(olds[k], nw);
            else
                n->dropevent(olds[k]);
        }
    }
}
