/*
 * Edits several selected records through one group of dialog controls. A lecset collects the
 * controls the selected records share, each with its own copy of the first record's value, and
 * compares that copy with the other records. lecmgr holds one current set: rebuild makes a new one
 * from the source, and switchto turns pages off and on to match and loads the values into the
 * controls. apply goes the other way, committing the controls and assigning the merged values to
 * each selected record. The arrays end with null; a set owns its values, but not the controls or
 * pages.
 */
#include "lecmgr.h"
#include "check.h"

#include <new>
#include <string.h>

int lecpage::chainon()
{
    for (lecpage* p = this; p; p = p->parent)
        if (!p->ison())
            return 0;
    return 1;
}

void attachctls(lecpage* page, lecctl** controls)
{
    for (int i = 0; controls && controls[i]; i++)
        controls[i]->setpage(page);
}

// Value holders.

void lecvalue::assign(lecval* other)
{
    daref* o = other->dataref();
    daref* m = dataref();
    // A source that is off or of another type leaves this value untouched, so applyone changes
    // nothing in a record where the merged value is off.
    if (o->isoff() || o->type() != m->type())
        return;
    m->optional = 0;
    m->unset = 0;
    if (m->value && o->value)
        copy(m->value, o->value);
}

void lecvalue::mergecompare(lecval* other)
{
    daref* o = other->dataref();
    daref* m = dataref();
    if (m->isoff() || o->isoff() || o->type() != m->type())
        return;
    // Nothing below clears unset again, so one differing record marks the value whatever later
    // records hold.
    m->optional = 1;
    if (!m->value || !o->value || !same(m->value, o->value))
        m->unset = 1;
}

int lecdstr::same(const void* a, const void* b)
{
    return !strcmp(((const dstring*)a)->text(), ((const dstring*)b)->text());
}

void lecdstr::copy(void* to, const void* from)
{
    ((dstring*)to)->assign(*(const dstring*)from);
}

lecbuf::lecbuf(int n) : size(n > 0 ? n : 1), own(new (std::nothrow) char[n > 0 ? n : 1])
{
    if (own)
        own[0] = 0;
    r.optional = 1;
}

int lecbuf::same(const void* a, const void* b)
{
    return !strcmp((const char*)a, (const char*)b);
}

void lecbuf::copy(void* to, const void* from)
{
    // strncpy writes no terminator when the text fills the room: with size 8 at most 7 characters
    // are copied, and byte 7 is set to 0.
    strncpy((char*)to, (const char*)from, (size_t)size - 1);
    ((char*)to)[size - 1] = 0;
}

int lecpath::same(const void* a, const void* b)
{
    // The comparison ignores case, so paths that differ only in case count as the same value.
    return !lstrcmpiA(((const varpath*)a)->get(), ((const varpath*)b)->get());
}

void lecpath::copy(void* to, const void* from)
{
    ((varpath*)to)->set(((const varpath*)from)->get());
}

// The set.

template<class T>
static T** makearray(int n)
{
    // The extra null entry ends the array for the loops that run without a count.
    T** a = new (std::nothrow) T*[n + 1];
    if (a)
        memset(a, 0, sizeof(T*) * (size_t)(n + 1));
    return a;
}

template<class T>
static int indexin(T** a, T* p)
{
    for (int i = 0; a && a[i]; i++)
        if (a[i] == p)
            return i;
    return -1;
}

lecset::~lecset()
{
    // The values go first, because freevalues finds the end of values by the null that closes
    // controls.
    freevalues();
    delete[] controls;
    delete[] values;
    delete[] pages;
}

void lecset::freevalues()
{
    for (int i = 0; values && controls && controls[i]; i++) {
        delete values[i];
        values[i] = 0;
    }
}

int lecset::count() const
{
    int n = 0;
    while (controls && controls[n])
        n++;
    return n;
}

void lecset::removeat(int i)
{
    delete values[i];
    for (; controls[i]; i++) {
        controls[i] = controls[i + 1];
        values[i] = values[i + 1];
    }
}

int lecset::build(lecsrc* src, int maxpages, int maxcontrols)
{
    return collect(src, maxcontrols) && collectpages(maxpages);
}

int lecset::collect(lecsrc* src, int maxcontrols)
{
    freevalues();
    delete[] controls;
    delete[] values;
    controls = makearray<lecctl>(maxcontrols);
    values = makearray<lecval>(maxcontrols);
    lecctl** pc = makearray<lecctl>(maxcontrols);
    lecval** pv = makearray<lecval>(maxcontrols);
    leciter* it = src ? src->makeiter() : 0;
    // Without a source or enough memory the set ends up with no controls and the result is 0, but
    // switchto can still install it.
    int ok = controls && values && pc && pv && it;
    int first = 1;
    for (; ok && !it->atend(); it->next()) {
        if (!it->isselected())
            continue;
        if (first) {
            first = 0;
            // fill is told no size, so maxcontrols has to cover the controls of the largest
            // record.
            it->fill(controls, values);
            // The set keeps copies: the records' holders stay theirs.
            for (int i = 0; controls[i];) {
                check("LECMGR", 127, values[i] != 0);
                if (!values[i]) {
                    removeat(i);
                    continue;
                }
                lecval* copy = values[i]->clone();
                copy->reset();
                copy->assign(values[i]);
                values[i] = copy;
                i++;
            }
        } else {
            memset(pc, 0, sizeof(lecctl*) * (size_t)(maxcontrols + 1));
            memset(pv, 0, sizeof(lecval*) * (size_t)(maxcontrols + 1));
            it->fill(pc, pv);
            merge(pc, pv);
        }
    }
    delete it;
    delete[] pc;
    delete[] pv;
    if (!ok) {
        freevalues();
        if (controls)
            controls[0] = 0;
    }
    return ok;
}

// The set keeps the controls every record has, in the first record's order;
// each merged value is compared with the record's value of its own control.
void lecset::merge(lecctl** c, lecval** v)
{
    for (int i = 0; controls[i];) {
        if (indexin(c, controls[i]) < 0)
            removeat(i);
        else
            i++;
    }
    int n = count();
    for (int j = 0; c[j]; j++) {
        // The same position is tried first to spare a search. With A, C in the set and B, A, C in
        // the record, B is skipped and A and C are found by searching.
        int k = j < n && controls[j] == c[j] ? j : indexin(controls, c[j]);
        if (k < 0)
            continue;
        check("LECMGR", 202, values[k] != 0);
        if (values[k] && v[j])
            values[k]->mergecompare(v[j]);
    }
}

int lecset::collectpages(int maxpages)
{
    delete[] pages;
    pages = makearray<lecpage>(maxpages);
    if (!pages)
        return 0;
    int n = 0;
    for (int i = 0; controls && controls[i]; i++) {
        lecpage* p = controls[i]->page();
        check("LECMGR", 81, p != 0);
        if (p && n < maxpages && indexin(pages, p) < 0)
            pages[n++] = p;
    }
    // n grows while this runs, so a parent added here has its own parent looked up in turn, up to
    // the root or to maxpages.
    for (int i = 0; i < n; i++) {
        lecpage* p = pages[i]->parent;
        if (p && n < maxpages && indexin(pages, p) < 0)
            pages[n++] = p;
    }
    return 1;
}

int lecset::haspage(lecpage* p) const
{
    return indexin(pages, p) >= 0;
}

void lecset::load()
{
    for (int i = 0; controls && controls[i]; i++)
        controls[i]->load(values[i]);
}

int lecset::modified()
{
    for (int i = 0; controls && controls[i]; i++)
        if (controls[i]->modified())
            return 1;
    return 0;
}

int lecset::commitmodified()
{
    // Stops at the first control that refuses; modified controls before it have already been
    // committed.
    for (int i = 0; controls && controls[i]; i++)
        if (controls[i]->modified() && !controls[i]->commit())
            return 0;
    return 1;
}

int lecset::command(UINT msg, WPARAM wp, LPARAM lp)
{
    for (int i = 0; controls && controls[i]; i++)
        if (controls[i]->command(msg, wp, lp))
            return 1;
    for (int i = 0; pages && pages[i]; i++)
        if (pages[i]->command(msg, wp, lp))
            return 1;
    return 0;
}

lecval* lecset::valueof(lecctl* c) const
{
    int i = indexin(controls, c);
    return i >= 0 ? values[i] : 0;
}

// The manager.

lecmgr::lecmgr(lecsrc* src, int mp, int mc)
    : maxpages(mp), maxcontrols(mc), source(src), current(new lecset)
{
}

lecmgr::~lecmgr()
{
    // Switching to an empty set detaches the controls and turns pages off while the old values
    // still exist.
    clear();
    delete current;
}

int lecmgr::rebuild()
{
    lecset* next = new lecset;
    int ok = next->build(source, maxpages, maxcontrols);
    switchto(next);
    return ok;
}

void lecmgr::clear()
{
    switchto(new lecset);
}

static int childon(lecpage** pages, lecpage* p)
{
    for (int i = 0; pages[i]; i++)
        if (pages[i]->parent == p && pages[i]->ison())
            return 1;
    return 0;
}

// Pages go off children first and on parents first; pages both sets need
// stay on, so their controls are not made again. A pass that changes
// nothing ends the loop (a page that is always on never turns off).
void lecmgr::switchto(lecset* next)
{
    lecpage** old = current->pages;
    int detached = 0;
    for (int postponed = 1, acted = 1; old && postponed && acted;) {
        postponed = acted = 0;
        for (int i = 0; old[i]; i++) {
            lecpage* p = old[i];
            if (!p->chainon() || next->haspage(p))
                continue;
            // With P before its child C in the array, the first pass postpones P and turns C off,
            // and the second pass turns P off.
            if (childon(old, p)) {
                postponed = 1;
                continue;
            }
            // The old set's controls let go of their values before a page goes off, which is why
            // the later loop over them is skipped once detached is set.
            for (int k = 0; current->controls && current->controls[k]; k++)
                current->controls[k]->load(0);
            detached = 1;
            p->off();
            acted += !p->ison();
        }
    }
    lecpage** pages = next->pages;
    for (int postponed = 1, acted = 1; pages && postponed && acted;) {
        postponed = acted = 0;
        for (int i = 0; pages[i]; i++) {
            lecpage* p = pages[i];
            if (p->ison())
                continue;
            if (p->parent && !p->parent->ison()) {
                postponed = 1;
                continue;
            }
            p->on();
            acted += p->ison();
        }
    }
    // A control the new set does not have would keep a merged value that is
    // deleted with the old set: it is detached, whatever its page does.
    for (int k = 0; !detached && current->controls && current->controls[k]; k++)
        if (!next->valueof(current->controls[k]))
            current->controls[k]->load(0);
    // The manager owns next from here on. Its values are loaded last, after the loop that turns
    // its pages on.
    delete current;
    current = next;
    current->load();
}

int lecmgr::modified()
{
    return current->modified();
}

int lecmgr::validate()
{
    return !modified() || current->commitmodified();
}

// Pairs the record's values with the merged ones by control; a control outside the set leaves its
// value alone. It reads the set's values and not the controls, so edits have to be committed
// before.
void lecmgr::applyone(leciter* it)
{
    lecctl** pc = makearray<lecctl>(maxcontrols);
    lecval** pv = makearray<lecval>(maxcontrols);
    if (pc && pv) {
        it->fill(pc, pv);
        for (int j = 0; pc[j]; j++) {
            lecval* merged = current->valueof(pc[j]);
            if (merged && pv[j])
                pv[j]->assign(merged);
        }
    }
    delete[] pc;
    delete[] pv;
}

int lecmgr::apply()
{
    if (!modified())
        return 1;
    if (!validate())
        return 0;
    // source is not null here: without one collect leaves no controls, and modified would have
    // returned 0 above.
    leciter* it = source->makeiter();
    if (!it)
        return 0;
    for (; !it->atend(); it->next())
        if (it->isselected())
            applyone(it);
    delete it;
    return 1;
}

void lecmgr::applyto(leciter* it)
{
    // Makes neither the commit nor the selection test of apply, so pending edits have to go
    // through validate first.
    applyone(it);
}

void lecmgr::load()
{
    current->load();
}

int lecmgr::command(UINT msg, WPARAM wp, LPARAM lp)
{
    return current->command(msg, wp, lp);
}
