// The document's edits of the install script and their notifications.
#include "zqdoc.h"
#include "check.h"

#include <algorithm>

// The set must end by -1. An empty set gives a vector holding just the -1, so the result can be
// walked like any other set.
std::vector<int> copyindexes(const int* set)
{
    std::vector<int> v;
    for (; *set != -1; set++)
        v.push_back(*set);
    v.push_back(-1);
    return v;
}

// n counts from 0 among the events of the one type and falls only on a match. With types 12, 33,
// 12, n = 1 and type 12 give the third event.
event* zqdoc::nthevent(int n, int type)
{
    if (n < 0)
        return nullptr;
    for (event* e = events.first(); e; e = events.next(e))
        if (e->typeid_() == type && n-- == 0)
            return e;
    return nullptr;
}

// A negative n is handed back unchanged, and -1 also means that there are too few events of the
// type.
int zqdoc::eventindex(int n, int type)
{
    if (n < 0)
        return n;
    int i = 0;
    for (event* e = events.first(); e; e = events.next(e), i++)
        if (e->typeid_() == type && n-- == 0)
            return i;
    return -1;
}

// The way back from eventindex: with types 12, 33, 34, 12, eventindex(1, 12) is 3 and
// countbefore(3, 12) is 1. A k past the end counts the whole list.
int zqdoc::countbefore(int k, int type)
{
    if (k < 0)
        return k;
    int n = 0;
    for (event* e = events.first(); e && k > 0; e = events.next(e), k--)
        if (e->typeid_() == type)
            n++;
    return n;
}

// Runs once per phase, so a complete edit adds 2 to edits. The observer vector itself is walked,
// so an observer must not be added or removed from inside its callback. compview is told after the
// others.
void zqdoc::notify(docchange* c, int phase)
{
    current.edits++;
    for (docobserver* o : observers)
        c->notify(o, phase);
    c->notify(&compview, phase);
}

void zqdoc::removeobserver(docobserver* o)
{
    observers.erase(std::remove(observers.begin(), observers.end(), o), observers.end());
}

void zqdoc::removepending(docpending* p)
{
    pendings.erase(std::remove(pendings.begin(), pendings.end(), p), pendings.end());
}

// The writes are edits themselves: while they run, the editors they reach
// are not asked again. A copy of the list is walked, since a write may
// make or close an editor.
int zqdoc::settle(docpending* editor)
{
    if (settling)
        return 1;
    settling = 1;
    std::vector<docpending*> all = pendings;
    int ok = 1;
    // The search compares pointers only, so an editor closed by an earlier write is passed over
    // before anything is called on it. The first refusal ends the walk; what was written before it
    // stays written.
    for (docpending* p : all)
        if (p != editor && std::find(pendings.begin(), pendings.end(), p) != pendings.end() &&
            !p->writepending()) {
            ok = 0;
            break;
        }
    settling = 0;
    return ok;
}

void zqdoc::moveevents(const int* set, int target)
{
    chmove c(set, target);
    notify(&c, 1);
    // movemany gets its own copy, so observers find the same set in the record in both phases.
    std::vector<int> work = c.set;
    events.movemany(work.data(), target);
    notify(&c, 0);
}

void zqdoc::moveevent(int index, int target)
{
    int set[] = { index, -1 };
    moveevents(set, target);
}

namespace {

// The copy step: a clone of the event at from goes to index to.
class clonestep : public copyseq {
public:
    explicit clonestep(evlist& l) : list(l) {}
    int copy(int from, int to) override
    {
        // A failed clone answers 0 before the list is touched.
        event* e = event::clone(list.nodeat(from));
        if (!e)
            return 0;
        list.insertat(to, e);
        return 1;
    }
    evlist& list;
};

}

void zqdoc::copyevents(const int* set, int position)
{
    chinsert c;
    c.position = position;
    // The record carries the source events, not their clones, and is filled before the list
    // changes, while the indexes still fit.
    for (const int* p = set; *p != -1; p++)
        c.events.push_back(events.nodeat(*p));
    c.events.push_back(nullptr);
    notify(&c, 1);
    std::vector<int> work = copyindexes(set);
    clonestep step(events);
    copyset(&step, work.data(), position);
    notify(&c, 0);
}

void zqdoc::copyevent(int index, int position)
{
    int set[] = { index, -1 };
    copyevents(set, position);
}

void zqdoc::insertevents(int position, event* const* add)
{
    chinsert c;
    c.position = position;
    for (event* const* p = add; *p; p++)
        c.events.push_back(*p);
    c.events.push_back(nullptr);
    notify(&c, 1);
    // Position 0 has no predecessor and inserts at the front; position 3 inserts behind the event
    // at index 2. The given events themselves are linked in, not copies.
    event* prev = position > 0 ? events.nodeat(position - 1) : nullptr;
    for (event* const* p = add; *p; p++) {
        events.insertafter(prev, *p);
        prev = *p;
    }
    notify(&c, 0);
}

void zqdoc::insertevent(int position, event* e)
{
    event* add[] = { e, nullptr };
    insertevents(position, add);
}

void zqdoc::dropfromcomponents(event* e)
{
    for (cmnode* n = components.first(); n; n = components.next(n))
        n->dropevent(e);
}

// A set that is not strictly ascending inside the list would remove the
// wrong events: it is refused with a check report and changes nothing.
int zqdoc::deleteevents(const int* set)
{
    if (*set == -1)
        return 1;
    // Starting at -1 also refuses other negative indexes. In a list of five, {1, 3} passes, while
    // {3, 1}, {2, 2} and {5} are refused before any observer hears of the edit.
    int last = -1;
    for (const int* p = set; *p != -1; p++) {
        if (*p <= last || *p >= events.count()) {
            check("ZQDOC", 840, 0);
            return 0;
        }
        last = *p;
    }
    chdelete c(set);
    notify(&c, 1);
    std::vector<event*> gone;
    int k = 0;
    for (const int* p = set; *p != -1; p++, k++) {
        // The k events already removed have moved the rest forward: for {1, 3}, the second removal
        // is at index 2.
        int at = *p - k;
        event* e = events.nodeat(at);
        events.removeafter(at ? events.nodeat(at - 1) : nullptr);
        dropfromcomponents(e);
        // Deletion waits until the phase 0 notification is over, so observers can still use
        // pointers they hold to the removed events.
        gone.push_back(e);
    }
    notify(&c, 0);
    for (event* e : gone)
        delete e;
    return 1;
}

void zqdoc::replaceevents(const int* set, event* const* nw)
{
    chreplace c;
    c.set = copyindexes(set);
    for (size_t k = 0; c.set[k] != -1; k++)
        c.events.push_back(nw[k]);
    notify(&c, 1);
    std::vector<event*> gone;
    for (size_t k = 0; c.set[k] != -1; k++) {
        int at = c.set[k];
        event* prev = at ? events.nodeat(at - 1) : nullptr;
        event* old = prev ? events.next(prev) : events.first();
        if (!old) {
            delete nw[k];
            continue;
        }
        // One event leaves and one enters at the same place, so later indexes need no correction.
        // Components that refer to the old event are switched to the new one before the old is
        // deleted.
        events.removeafter(prev);
        events.insertafter(prev, nw[k]);
        for (cmnode* n = components.first(); n; n = components.next(n))
            n->swapevent(old, nw[k]);
        gone.push_back(old);
    }
    notify(&c, 0);
    for (event* e : gone)
        delete e;
}

void zqdoc::replaceevent(int index, event* e)
{
    int set[] = { index, -1 };
    event* nw[] = { e };
    replaceevents(set, nw);
}

void zqdoc::setstyle(int i)
{
    int ok = build && i >= 0 && i < build->styles.count();
    // A missing build or an index out of range is reported; choosing the current style again
    // returns quietly, without a notification or a counted edit.
    check("ZQDOC", 893, ok);
    if (!ok || i == build->current)
        return;
    chstyle c(build->current);
    notify(&c, 1);
    build->current = i;
    notify(&c, 0);
}
