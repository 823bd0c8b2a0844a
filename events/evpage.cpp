#include "evpage.h"
#include "check.h"
#include "event.h"

#include <limits.h>
#include <new>

int evpage::bind(event* e, lecctl** controls, lecval** values)
{
    (void)e;
    controls[0] = 0;
    values[0] = 0;
    return 0;
}

davalid* makevalid(int check)
{
    davalid* v = check == ckcolour ? new (std::nothrow) davalcolor : new (std::nothrow) davalid;
    if (!v)
        return 0;
    // Colour checks and unknown kinds reach the default and get no limits here.
    switch (check) {
    case cktext: v->textlen("", 0, INT_MAX); break;
    case ckreq: v->textlen("", 1, INT_MAX); break;
    case cknum:
    case cknumtext: v->intrange("", INT_MIN, INT_MAX); break;
    case ckulong: v->ulongrange("", 0, 4294967295UL); break;
    case cktext4k: v->textlen("", 0, 4096); break;
    case ckpath: v->pathlen("", 0, 259); break;
    default: break;
    }
    return v;
}

// Items.

static evbinder* makebinder(int ctl)
{
    switch (ctl) {
    case dactl::kcombo: return new (std::nothrow) leccombo;
    case dactl::kcheck: return new (std::nothrow) leccheck;
    case dactl::kcolor: return new (std::nothrow) leccolour;
    default: return new (std::nothrow) lecedit;
    }
}

// The type must agree with the field the item's accessor returns, because pairs passes that
// address on as an untyped pointer.
static lecval* makeholder(int type)
{
    switch (type) {
    case fint: return new (std::nothrow) lecint;
    case fulong: return new (std::nothrow) leculong;
    case fpath: return new (std::nothrow) lecpath;
    default: return new (std::nothrow) lecdstr;
    }
}

evitems::evitems(const evitem* t, int count)
    : table(t), n(count), binders(new (std::nothrow) evbinder*[count + 1]()),
      holders(new (std::nothrow) lecval*[count + 1]())
{
    // A page whose parts cannot be made has no items rather than broken ones.
    for (int i = 0; binders && holders && i < n; i++) {
        binders[i] = makebinder(t[i].ctl);
        holders[i] = makeholder(t[i].type);
        if (!binders[i] || !holders[i]) {
            // Lowering n ends the loop and keeps the complete items: a failure at i = 2 leaves
            // items 0 and 1. The half-made pair is deleted here because the destructor stops at n.
            n = i;
            delete binders[i];
            delete holders[i];
            binders[i] = 0;
            holders[i] = 0;
        }
    }
    if (!binders || !holders)
        n = 0;
}

evitems::~evitems()
{
    for (int i = 0; binders && holders && i < n; i++) {
        delete binders[i];
        delete holders[i];
    }
    delete[] binders;
    delete[] holders;
}

void evitems::bindctls(HWND host)
{
    for (int i = 0; i < n; i++) {
        const evitem& it = table[i];
        // A row's own makecheck takes precedence over its check kind.
        binders[i]->bindto(host, it.id, it.makecheck ? it.makecheck() : makevalid(it.check));
        HWND h = GetDlgItem(host, it.id);
        if (it.ctl != dactl::kcombo || !h)
            continue;
        // The fill function runs before the fixed entries are added, so one that empties the combo
        // first does not wipe them.
        if (it.fill)
            it.fill(h);
        for (int k = 0; it.entries && it.entries[k]; k++)
            SendMessageA(h, CB_ADDSTRING, 0, (LPARAM)it.entries[k]);
    }
}

// Both arrays need room for n + 1 pointers, counting the closing null. The event must be of the
// class the table's accessors cast to, since nothing here checks it.
int evitems::pairs(event* e, lecctl** controls, lecval** values, lecpage* page)
{
    for (int i = 0; i < n; i++) {
        holders[i]->dataref()->value = table[i].field(e);
        controls[i] = binders[i];
        values[i] = holders[i];
    }
    controls[n] = 0;
    values[n] = 0;
    attachctls(page, controls);
    return n;
}

// Answers null for an id the table does not have; applychoice allows for that.
evbinder* evitems::binder(int id) const
{
    for (int i = 0; i < n; i++)
        if (table[i].id == id)
            return binders[i];
    return 0;
}

void evitems::unbind()
{
    for (int i = 0; i < n; i++)
        binders[i]->bound = 0;
}

int evitempage::bind(event* e, lecctl** controls, lecval** values)
{
    return items.pairs(e, controls, values, this);
}

// The generic pages.

void ev1sspage::onshown()
{
    davalid* v = new (std::nothrow) davalid;
    // The masked bit is the minimum length: 1 refuses an empty text, 0 accepts it.
    if (v)
        v->textlen("", required() & 1, INT_MAX);
    edit.bindto(host, 101, v);
}

int ev1sspage::bind(event* e, lecctl** controls, lecval** values)
{
    // The cast is unchecked, so this page may only serve kinds derived from ev1ss.
    text.r.value = &static_cast<ev1ss*>(e)->text();
    controls[0] = &edit;
    values[0] = &text;
    controls[1] = 0;
    values[1] = 0;
    attachctls(this, controls);
    return 1;
}

void ev2sspage::onshown()
{
    davalid* v1 = new (std::nothrow) davalid;
    davalid* v2 = new (std::nothrow) davalid;
    if (v1)
        v1->textlen("", required() & 1, INT_MAX);
    // Bit 1 is shifted down to give the second text's minimum length: mask 2 requires only item
    // 102, mask 3 both.
    if (v2)
        v2->textlen("", (required() >> 1) & 1, INT_MAX);
    edit1.bindto(host, 101, v1);
    edit2.bindto(host, 102, v2);
}

int ev2sspage::bind(event* e, lecctl** controls, lecval** values)
{
    ev2ss* s = static_cast<ev2ss*>(e);
    text1.r.value = &s->text1();
    text2.r.value = &s->text2();
    controls[0] = &edit1;
    values[0] = &text1;
    controls[1] = &edit2;
    values[1] = &text2;
    controls[2] = 0;
    values[2] = 0;
    attachctls(this, controls);
    return 2;
}

// The tabbed page.

evtabbedpage::evtabbedpage(const char* tpl, evtabitems** t, int n) : name(tpl), tabs(t), ntabs(n)
{
    // The strip's pages are added in array order, so a tab index from the strip also indexes tabs.
    for (int i = 0; i < ntabs; i++) {
        tabs[i]->parent = this;
        strip.addpage(tabs[i]->tabname());
    }
}

// The page owns both the tabs and the array handed to its constructor.
evtabbedpage::~evtabbedpage()
{
    for (int i = 0; i < ntabs; i++)
        delete tabs[i];
    delete[] tabs;
}

void evtabbedpage::onshown()
{
    // The strip has to exist before the tabs are bound to it.
    strip.create(host, stripid, WS_VISIBLE);
    strip.setwidthpm(229);
    strip.setheightpm(180);
    for (int i = 0; i < ntabs; i++)
        tabs[i]->bind(&strip);
}

void evtabbedpage::onhidden()
{
    strip.clear();
}

int evtabbedpage::bind(event* e, lecctl** controls, lecval** values)
{
    // With no valid current tab the page hands out no pairs.
    if (current < 0 || current >= ntabs)
        return evpage::bind(e, controls, values);
    return tabs[current]->items.pairs(e, controls, values, tabs[current]);
}

int evtabbedpage::command(UINT msg, WPARAM wp, LPARAM lp)
{
    (void)wp;
    tsnotify* n = (tsnotify*)lp;
    // lp is a notification pointer only for notifymsg, so the message is tested before n is
    // dereferenced.
    if (msg != notifymsg || !n || n->id != stripid)
        return 0;
    if (n->code == tsn_changed) {
        strip.getcur();
        return 1;
    }
    if (n->code != tsn_changing)
        return 0;
    // The strip never switches by itself: the reload shows the new tab, or
    // nothing changes when the pending values were refused.
    n->answer = 0;
    // The commit must come before current changes, because bind hands out the current tab's pairs.
    // If it is refused, the old tab and its edits stay.
    if (owner && n->index >= 0 && n->index < ntabs && owner->commit()) {
        current = n->index;
        wndobj h(host);
        // Painting is held back while the pages are rebuilt.
        h.lockupdate(1);
        owner->reloadpages();
        h.lockupdate(0);
    }
    return 1;
}

evpage* maketabbedpage(const char* tpl, const evtabdef* defs, int n)
{
    // The array starts zeroed, so after a failure part way the cleanup below can delete every
    // slot, null ones included.
    evtabitems** tabs = new (std::nothrow) evtabitems*[n]();
    int ok = tabs != 0;
    for (int i = 0; ok && i < n; i++)
        ok = (tabs[i] = new (std::nothrow) evtabitems(defs[i].name, defs[i].items, defs[i].n)) != 0;
    evpage* p = ok ? new (std::nothrow) evtabbedpage(tpl, tabs, n) : 0;
    // Ownership passes to the page only when it is constructed; until then the tabs are freed
    // here.
    if (!p && tabs) {
        for (int i = 0; i < n; i++)
            delete tabs[i];
        delete[] tabs;
    }
    return p;
}

// The switched page.

event* evsetfield::apply(event* e)
{
    // The kind is checked first because field casts the event without checking it.
    int ok = e->typeid_() == type;
    check(module, line, ok);
    // An event that already holds the value needs no replacement, so null is returned.
    if (ok && *(int*)field(e) == value)
        return 0;
    if (!ok)
        return 0;
    event* c = event::clone(e);
    // Only the clone is changed; the selected event keeps its old value. A failed clone returns
    // null, which leaves the event alone.
    if (c)
        *(int*)field(c) = value;
    return c;
}

evswitchpage::evswitchpage(const evswitchdef& d, evsubitems** byvalue)
    : evitempage(d.name, d.items, d.n), frame(d.frame), combo(d.combo), selector(d.selector),
      subs(byvalue), nsubs(d.nsubs)
{
    // Values without a sub-page have null slots.
    for (int i = 0; i < nsubs; i++)
        if (subs[i])
            subs[i]->parent = this;
    // The transform writes the same field that bind reads to choose the sub-page.
    change.type = d.type;
    change.field = d.selector;
    change.module = d.module;
    change.line = d.line;
}

evpage* makeswitchpage(const evswitchdef& d)
{
    evsubitems** subs = new (std::nothrow) evsubitems*[d.nsubs]();
    int ok = subs != 0;
    // A row with a null name leaves its slot null, so slot numbers still equal field values.
    for (int i = 0; ok && i < d.nsubs; i++)
        if (d.subs[i].name)
            ok = (subs[i] = new (std::nothrow) evsubitems(d.subs[i].name, d.subs[i].items,
                                                        d.subs[i].n)) != 0;
    evpage* p = ok ? new (std::nothrow) evswitchpage(d, subs) : 0;
    if (!p && subs) {
        for (int i = 0; i < d.nsubs; i++)
            delete subs[i];
        delete[] subs;
    }
    return p;
}

evswitchpage::~evswitchpage()
{
    for (int i = 0; i < nsubs; i++)
        delete subs[i];
    delete[] subs;
}

void evswitchpage::onshown()
{
    // The main items are bound first, then the socket to its frame, and last the sub-pages to that
    // socket.
    evitempage::onshown();
    socket.bind(host, frame);
    for (int i = 0; i < nsubs; i++)
        if (subs[i])
            subs[i]->bind(&socket);
}

int evswitchpage::bind(event* e, lecctl** controls, lecval** values)
{
    int n = items.pairs(e, controls, values, this);
    // The field value is the index of the sub-page. A value out of range or without a sub-page
    // leaves just the main pairs.
    int v = *(int*)selector(e);
    // The sub-page's pairs start on the main table's closing null: with 3 main and 2 sub items,
    // slot 3 is overwritten, the new null lands in slot 5 and the result is 5.
    if (v >= 0 && v < nsubs && subs[v])
        n += subs[v]->items.pairs(e, controls + n, values + n, subs[v]);
    return n;
}

int applychoice(evhost* owner, HWND host, evbinder* b, int comboid, evsetfield* change)
{
    HWND h = GetDlgItem(host, comboid);
    int i = h ? (int)SendMessageA(h, CB_GETCURSEL, 0, 0) : -1;
    if (!b || i < 0 || !owner)
        return 1;
    // The choice is written by the transform, not by the commit.
    b->setdirty(0);
    change->value = i;
    // Refused, the combo shows the events' value again: blank when they differ.
    if (!owner->applyselected(change) && b->bound)
        b->bound->redisplay();
    return 1;
}

int evswitchpage::command(UINT msg, WPARAM wp, LPARAM lp)
{
    (void)lp;
    // The low word of wp is the control id and the high word its notification; anything but a new
    // choice in this combo is left unhandled.
    if (msg != WM_COMMAND || LOWORD(wp) != combo || HIWORD(wp) != CBN_SELCHANGE)
        return 0;
    return applychoice(owner, host, items.binder(combo), combo, &change);
}
