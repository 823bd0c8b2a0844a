#include "dlgevft.h"
#include "check.h"
#include "evkind.h"
#include "helpsys.h"
#include "zqdoc.h"

#include <new>
#include <string.h>

void evctlpage::switched(int on)
{
    if (editor)
        editor->enablecontrols(on);
}

namespace {

// The list lines from the first; fill binds the event of the line, or the
// event given in its place (a clone that a commit writes into).
class seliter : public leciter {
public:
    seliter(dlgevft* e, int at = 0, event* instead = 0) : d(e), pos(at), alt(instead) {}
    // LB_GETSEL answers -1 for a line that does not exist, so the test is for more than 0.
    int isselected() override { return d->list.wnd && SendMessageA(d->list.wnd, LB_GETSEL, pos, 0) > 0; }
    int atend() override { return pos >= d->list.count(); }
    void next() override { pos++; }
    void fill(lecctl** controls, lecval** values) override
    {
        event* e = alt ? alt : d->eventat(pos);
        // The arrays end at a null entry, so a line without an event yields empty ones.
        controls[0] = 0;
        values[0] = 0;
        if (e)
            d->bind(e, controls, values);
    }
    dlgevft* d;
    int pos;
    event* alt;
};

class selsrc : public lecsrc {
public:
    explicit selsrc(dlgevft* e) : d(e) {}
    leciter* makeiter() override { return new (std::nothrow) seliter(d); }
    dlgevft* d;
};

// A set is an array that ends with -1: { 4, 7, -1 } counts 2, and a null set counts 0.
int countset(const int* set)
{
    int n = 0;
    while (set && set[n] != -1)
        n++;
    return n;
}

}

dlgevft::dlgevft() : doc(&thedoc)
{
    controls.editor = this;
    obs.d = this;
}

dlgevft::~dlgevft()
{
    delete source;
    delete mgr;
    delete[] stored;
}

// Positions.

int dlgevft::belongs(event* e)
{
    return eventtype() == -1 || (e && e->typeid_() == eventtype());
}

int dlgevft::listtoglobal(int i)
{
    int t = eventtype();
    if (t == -1)
        return i;
    int l = list.count();
    if (i < l)
        return doc->eventindex(i, t);
    if (l > 0)
        return listtoglobal(l - 1) + 1;
    return doc->events.count();
}

int dlgevft::globaltolist(int g)
{
    int t = eventtype();
    if (t == -1)
        return g;
    if (g == doc->events.count())
        return list.count();
    return doc->countbefore(g, t);
}

event* dlgevft::eventatglobal(int g)
{
    return g >= 0 && g < doc->events.count() ? doc->events.nodeat(g) : 0;
}

event* dlgevft::eventat(int i)
{
    int t = eventtype();
    return t == -1 ? eventatglobal(i) : doc->nthevent(i, t);
}

// The caller frees the result with delete[]. It is null when the list gave no selection array, and
// starts with -1 when nothing is selected.
int* dlgevft::selectedglobal()
{
    int* sel = list.selitems();
    if (!sel)
        return 0;
    for (int k = 0; sel[k] != -1; k++)
        sel[k] = listtoglobal(sel[k]);
    return sel;
}

// Lines.

void dlgevft::addline(int at, event* e)
{
    char line[maxline + 1];
    const char* t = linetext(e);
    strncpy(line, t ? t : "", maxline);
    // strncpy writes no terminator when it cuts a text at maxline.
    line[maxline] = 0;
    SendMessageA(list.wnd, LB_INSERTSTRING, (WPARAM)at, (LPARAM)line);
}

void dlgevft::fill()
{
    list.suspend();
    SendMessageA(list.wnd, LB_RESETCONTENT, 0, 0);
    int n = 0;
    for (event* e = doc->events.first(); e; e = doc->events.next(e))
        if (belongs(e))
            addline(n++, e);
    list.resume();
}

void dlgevft::endchange()
{
    list.fitextent();
    list.resume();
}

// Puts the selection back on the lines that the form still shows, after a click has moved it and
// the write was refused. LB_SETSEL sends no LBN_SELCHANGE, so this does not start another reload.
void dlgevft::restoreselection()
{
    SendMessageA(list.wnd, LB_SETSEL, FALSE, -1);
    for (int k = 0; stored && stored[k] != -1; k++)
        SendMessageA(list.wnd, LB_SETSEL, TRUE, stored[k]);
}

// Loading and writing back.

int dlgevft::reload(int withcommit)
{
    // The commit must come before stored is exchanged below, since it writes to the lines of the
    // old selection.
    if (withcommit && !commit()) {
        restoreselection();
        return 0;
    }
    check("DLGEVFT", 391, list.ismulti());
    int* sel = list.selitems();
    if (sel) {
        delete[] stored;
        stored = sel;
    }
    if (mgr)
        mgr->rebuild();
    return 1;
}

int dlgevft::haspending()
{
    return stored && stored[0] != -1 && mgr && mgr->modified();
}

int dlgevft::commit()
{
    if (!haspending())
        return 1;
    // The other views go first, and this form is not loaded again by their
    // writes. When they wrote into events this form shows, its untouched
    // fields hold the values from before: only the touched ones are written.
    stale = 0;
    if (!settleothers())
        return 0;
    // stale was set by replaced() during the settling. A null array then means that memory ran
    // out, and the commit is refused rather than overwriting newer values.
    lecctl** touched = stale ? touchedcontrols() : 0;
    if (stale && !touched)
        return 0;
    stale = 0;
    if (!mgr->validate()) {
        delete[] touched;
        return 0;
    }
    int n = countset(stored);
    int* indexes = new (std::nothrow) int[n + 1];
    // The parentheses clear the array, so after a failure the clean-up can delete n entries,
    // whether they were made or not.
    event** clones = new (std::nothrow) event*[n + 1]();
    int ok = indexes && clones;
    // The clones are finished before the document hears of them, so a failure halfway leaves it
    // unchanged.
    for (int k = 0; ok && k < n; k++) {
        event* e = eventat(stored[k]);
        indexes[k] = listtoglobal(stored[k]);
        clones[k] = e ? event::clone(e) : 0;
        if (!clones[k]) {
            ok = 0;
            break;
        }
        // The iterator names the stored line but binds the clone, so the form's values go there
        // and not into the live event.
        seliter at(this, stored[k], clones[k]);
        if (touched)
            applytouched(&at, touched);
        else
            mgr->applyto(&at);
    }
    if (ok) {
        indexes[n] = -1;
        clones[n] = 0;
        // The document takes over the clones but not the two arrays, which are freed below.
        doc->replaceevents(indexes, clones);
    } else {
        for (int k = 0; clones && k < n; k++)
            delete clones[k];
    }
    delete[] indexes;
    delete[] clones;
    delete[] touched;
    return ok;
}

// The result ends with null and is freed by the caller. Null itself means no memory; an untouched
// form gives an array holding just the terminator.
lecctl** dlgevft::touchedcontrols()
{
    lecctl** all = mgr->current->controls;
    int n = 0;
    while (all && all[n])
        n++;
    lecctl** t = new (std::nothrow) lecctl*[n + 1];
    if (!t)
        return 0;
    int m = 0;
    for (int i = 0; i < n; i++)
        if (all[i]->modified())
            t[m++] = all[i];
    t[m] = 0;
    return t;
}

// Binds the clone's values and overwrites those whose control was edited here. If another view has
// just changed one field and this form a different one, the clone ends up with both changes.
void dlgevft::applytouched(leciter* it, lecctl** touched)
{
    lecctl** pc = new (std::nothrow) lecctl*[mgr->maxcontrols + 1]();
    lecval** pv = new (std::nothrow) lecval*[mgr->maxcontrols + 1]();
    if (pc && pv) {
        it->fill(pc, pv);
        for (int j = 0; pc[j]; j++) {
            int mine = 0;
            for (int i = 0; touched[i] && !mine; i++)
                mine = touched[i] == pc[j];
            lecval* merged = mine ? mgr->current->valueof(pc[j]) : 0;
            if (merged && pv[j])
                pv[j]->assign(merged);
        }
    }
    delete[] pc;
    delete[] pv;
}

int dlgevft::instored(int line)
{
    for (int k = 0; stored && stored[k] != -1; k++)
        if (stored[k] == line)
            return 1;
    return 0;
}

void dlgevft::appendkeeping(event** made)
{
    // The new lines appear without a reload, so the selection and the unwritten edits of the form
    // stay.
    keepform++;
    doc->insertevents(insertposition(list.count()), made);
    keepform--;
}

// A transform goes ahead only when the pending edits were written: when
// they are refused the selection keeps its events and the author the edits.
int dlgevft::applyselected(evtransform* t)
{
    if (!writeall())
        return 0;
    int n = countset(stored);
    int* indexes = new (std::nothrow) int[n + 1];
    event** made = new (std::nothrow) event*[n + 1]();
    if (!indexes || !made) {
        delete[] indexes;
        delete[] made;
        return 0;
    }
    int m = 0;
    for (int k = 0; k < n; k++) {
        event* e = eventat(stored[k]);
        event* r = e ? t->apply(e) : 0;
        if (r) {
            indexes[m] = listtoglobal(stored[k]);
            made[m++] = r;
        }
    }
    indexes[m] = -1;
    made[m] = 0;
    if (m)
        doc->replaceevents(indexes, made);
    delete[] indexes;
    delete[] made;
    return 1;
}

// Insert, Append, Delete and drops.

int dlgevft::insertposition(int a)
{
    int l = list.count();
    if (a == -1) {
        int n = countset(stored);
        a = n ? stored[n - 1] + 1 : l;
        if (a > l)
            a = l;
    }
    if (a < l)
        return listtoglobal(a);
    if (l > 0)
        return listtoglobal(l - 1) + 1;
    // An empty list has no line to go by, so the place behind the first marker event is used, or
    // the end of the document if there is none.
    int marker = markerkind();
    if (marker != -1) {
        int g = doc->eventindex(0, marker);
        if (g >= 0)
            return g + 1;
    }
    return doc->events.count();
}

void dlgevft::insert(int a)
{
    int position = insertposition(a);
    if (!writeall())
        return;
    event* e = 0;
    if (a - 1 < 0) {
        evkind* k = getevkind(newtype());
        e = k ? k->create() : 0;
    } else {
        event* last = eventat(a - 1);
        e = last ? event::clone(last) : 0;
    }
    if (!e)
        return;
    doc->insertevent(position, e);
    // What the author types next belongs to the new event: it alone is
    // selected and shown.
    int line = globaltolist(position);
    SendMessageA(list.wnd, LB_SETSEL, FALSE, -1);
    SendMessageA(list.wnd, LB_SETSEL, TRUE, line);
    SendMessageA(list.wnd, LB_SETCARETINDEX, (WPARAM)line, 0);
    list.ensurevisible(line);
    reload(0);
}

void dlgevft::deleteselected()
{
    // The other views' edits are written first, but not this form's: they belong to the events
    // about to go.
    if (!settleothers())
        return;
    int* set = selectedglobal();
    if (!set)
        return;
    if (set[0] != -1)
        doc->deleteevents(set);
    delete[] set;
}

void dlgevft::drop(const lbdrop* d, int copy)
{
    if (!settleothers())
        return;
    // Positions are worked out after the settling, since the other views' writes can change which
    // events the list shows.
    int target = listtoglobal(d->to);
    if (d->multiple) {
        int* set = selectedglobal();
        if (!set)
            return;
        if (copy)
            doc->copyevents(set, target);
        else
            doc->moveevents(set, target);
        delete[] set;
    } else if (copy) {
        doc->copyevent(listtoglobal(d->from), target);
    } else {
        doc->moveevent(listtoglobal(d->from), target);
    }
}

// Change notifications: before the change the lines are mended, after it
// the form is loaded again.

void dlgevft::after()
{
    if (!keepform)
        reload(0);
}

void dlgevft::moved(chmove* c, int phase)
{
    if (!phase) {
        after();
        return;
    }
    int n = countset(c->set.data());
    int* lines = new (std::nothrow) int[n + 1];
    if (!lines)
        return;
    // Events of other types have no line and are left out. The positions are translated while the
    // document still has its old order, as are those in the list.
    int m = 0;
    for (int k = 0; k < n; k++)
        if (belongs(eventatglobal(c->set[k])))
            lines[m++] = globaltolist(c->set[k]);
    lines[m] = -1;
    list.suspend();
    list.movemany(lines, globaltolist(c->target));
    list.resume();
    delete[] lines;
}

void dlgevft::inserted(chinsert* c, int phase)
{
    if (!phase) {
        after();
        return;
    }
    // The first new line stands where the insertion falls in the list, and q moves on for events
    // that belong here, so they stay together in order.
    int q = globaltolist(c->position);
    list.suspend();
    for (size_t k = 0; k < c->events.size() && c->events[k]; k++)
        if (belongs(c->events[k]))
            addline(q++, c->events[k]);
    endchange();
}

void dlgevft::deleted(chdelete* c, int phase)
{
    if (!phase) {
        after();
        return;
    }
    list.suspend();
    int k = 0;
    for (size_t i = 0; i < c->set.size() && c->set[i] != -1; i++)
        if (belongs(eventatglobal(c->set[i])))
            list.remove(globaltolist(c->set[i]) - k++);
    endchange();
}

void dlgevft::replaced(chreplace* c, int phase)
{
    if (!phase) {
        after();
        return;
    }
    list.suspend();
    int k = 0;
    for (size_t i = 0; i < c->set.size() && c->set[i] != -1; i++) {
        int g = c->set[i];
        event* old = eventatglobal(g);
        event* nw = c->events[i];
        int pos = globaltolist(g) + k;
        int ob = old && belongs(old), nb = nw && belongs(nw);
        // With keepform raised the form is not reloaded after this change, so its values for the
        // line are out of date, and commit has to know.
        if (keepform && ob && instored(pos))
            stale = 1;
        if (ob && nb) {
            // The old text is copied before linetext is called again, so the comparison holds even
            // if both calls return one buffer. Both are cut at maxline like the list lines, and
            // equal ones leave the line alone.
            char before[maxline + 1];
            const char* t = linetext(old);
            strncpy(before, t ? t : "", maxline);
            before[maxline] = 0;
            char after[maxline + 1];
            t = linetext(nw);
            strncpy(after, t ? t : "", maxline);
            after[maxline] = 0;
            if (strcmp(before, after))
                list.replace(pos, after);
        } else if (ob) {
            list.remove(pos);
            k--;
        } else if (nb) {
            addline(pos, nw);
            k++;
        }
    }
    endchange();
}

// The dialog.

INT_PTR dlgevft::start()
{
    delete[] stored;
    stored = 0;
    source = new (std::nothrow) selsrc(this);
    mgr = new (std::nothrow) lecmgr(source, maxpages, maxcontrols);
    list.wnd = GetDlgItem(wnd, listid());
    createcontrols();
    // The controls page is off until a line is selected.
    enablecontrols(0);
    fill();
    list.fitextent();
    reload(0);
    keys.attach(wnd, listid(), wnd, insertid(), deleteid());
    lbdrag::ids ids = dragids();
    drag.init(wnd, listid(), wnd, ids);
    doc->addobserver(&obs);
    doc->addpending(this);
    return TRUE;
}

void dlgevft::finish()
{
    doc->removepending(this);
    doc->removeobserver(&obs);
    if (mgr)
        mgr->clear();
    destroycontrols();
    drag.detach();
    keys.detach();
    delete source;
    source = 0;
    delete mgr;
    mgr = 0;
    delete[] stored;
    stored = 0;
}

INT_PTR dlgevft::reply(LONG_PTR r)
{
    SetWindowLongPtrA(wnd, DWLP_MSGRESULT, r);
    return TRUE;
}

INT_PTR dlgevft::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        return start();
    case WM_DESTROY:
        finish();
        return FALSE;
    case leftmsg:
        left((int)wp);
        return TRUE;
    case WM_COMMAND: {
        int id = cmdid(wp);
        lbdrag::ids ids = dragids();
        if (id == listid() && cmdcode(wp) == LBN_SELCHANGE) {
            reload(1);
            return TRUE;
        }
        if (id == insertid()) {
            insert(-1);
            return TRUE;
        }
        if (id == appendid()) {
            insert(list.count());
            return TRUE;
        }
        if (id == deleteid()) {
            deleteselected();
            return TRUE;
        }
        if (id == helpid()) {
            apphelp.showactive();
            return TRUE;
        }
        // The answer is 0 when the form's edits were refused, and the selection has then been put
        // back.
        if (id == ids.press)
            return reply(reload(1));
        if (id == ids.after)
            return reply(0);
        if (id == ids.move || id == ids.copy) {
            if (lp)
                drop((const lbdrop*)lp, id == ids.copy);
            return reply(0);
        }
        if (id == helpquery)
            return reply(helptopic());
        break;
    }
    default:
        break;
    }
    // Takes what was not handled above, including commands of the form's own controls. mgr is null
    // before start() and after finish(), when messages can still arrive.
    return mgr && mgr->command(msg, wp, lp) ? TRUE : FALSE;
}
