/*
 * Ties the Events editor's controls to the fields of events and swaps events for new ones when the
 * kind combo changes. bind() takes one event: it points the common value holders at the event's
 * fields, then the page of the event's kind adds its own pairs. The pages belong to the kinds, so
 * createcontrols() claims them and destroycontrols() lets them go. Kinds and combo entries are
 * matched by caption, because an entry's position need not be the kind's place in the table. The
 * view at the end hosts the dialog in an MDI child.
 */
#include "editvs.h"
#include "check.h"
#include "evkind.h"
#include "evpage.h"

#include <limits.h>

evview eventsview;

namespace {

// The position in this list is the number kept in the event's undo field, so "Don't undo" is 1;
// reordering would change the meaning of stored events.
const char* const undomodes[] = { "Undo", "Don't undo", "Don't log it down" };

// A new event of the kind for every selected event of another kind, with
// the old one's common fields.
class kindchange : public evtransform {
public:
    event* apply(event* e) override
    {
        // An event already of the kind gets no replacement, so the fields of its kind are not
        // lost.
        if (e->typeid_() == type)
            return 0;
        evkind* k = getevkind(type);
        event* n = k ? k->create() : 0;
        if (n)
            n->copybase(e);
        return n;
    }
    int type = 0;
};

davalid* textcheck(int min)
{
    davalid* v = new (std::nothrow) davalid;
    if (v)
        v->textlen("", min, INT_MAX);
    return v;
}

}

void editvs::createcontrols()
{
    kind.bindto(wnd, idkind, makevalid(cknum));
    // A condition needs at least one character; the description below may be empty.
    cond.bindto(wnd, idcond, textcheck(1));
    undo.bindto(wnd, idundo, makevalid(cknum));
    compdep.bindto(wnd, idcompdep, new (std::nothrow) davalid);
    desc.bindto(wnd, iddesc, textcheck(0));
    socket.bind(wnd, idpages);
    HWND combo = GetDlgItem(wnd, idkind);
    for (int i = 0; i < evkindcount(); i++) {
        evkind* k = evkindat(i);
        evpage* p = k->page();
        p->parent = &controls;
        p->owner = this;
        p->bind(&socket);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)k->caption());
    }
    for (const char* m : undomodes)
        SendMessageA(GetDlgItem(wnd, idundo), CB_ADDSTRING, 0, (LPARAM)m);
    if (font.pointstopixels(wnd))
        font.setonwindow(GetDlgItem(wnd, iddesc));
}

void editvs::destroycontrols()
{
    font.restore();
    font.destroy();
    for (int i = 0; i < evkindcount(); i++) {
        evpage* p = evkindat(i)->page();
        // Only pages that still name this editor as owner are released; one claimed by another
        // editor since then keeps its binding.
        if (p->owner == this) {
            p->owner = 0;
            p->bind((tdsocket*)0);
        }
    }
}

int editvs::bind(event* e, lecctl** c, lecval** v)
{
    // The combo's index is no field of the event, so this holder keeps the number itself while the
    // others point into the event.
    hkind.reset();
    hkind.own = indexofkind(e->typeid_());
    hdesc.r.value = &e->description;
    hcond.r.value = &e->condition;
    hundo.r.value = &e->undo;
    hcompdep.r.value = &e->compdep;
    lecctl* mine[ncommon + 1] = { &kind, &desc, &cond, &undo, &compdep, 0 };
    lecval* vals[ncommon] = { &hkind, &hdesc, &hcond, &hundo, &hcompdep };
    for (int i = 0; i < ncommon; i++) {
        c[i] = mine[i];
        v[i] = vals[i];
    }
    // Closes the arrays after the five common pairs. attachctls() therefore sees only those, and a
    // page then writes its pairs from slot 5 on, over this null.
    c[ncommon] = 0;
    v[ncommon] = 0;
    attachctls(&controls, c);
    evkind* k = findevkind(e->typeid_());
    int n = ncommon;
    if (k)
        n += k->page()->bind(e, c + ncommon, v + ncommon);
    return n;
}

void editvs::enablecontrols(int on)
{
    for (evbinder* b : { (evbinder*)&kind, (evbinder*)&cond, (evbinder*)&undo, (evbinder*)&compdep,
                         (evbinder*)&desc })
        if (b->bound)
            b->bound->enable(on);
    EnableWindow(GetDlgItem(wnd, iddelete), on ? TRUE : FALSE);
}

int editvs::indexofkind(int type)
{
    evkind* k = findevkind(type);
    int i = k ? (int)SendMessageA(GetDlgItem(wnd, idkind), CB_FINDSTRINGEXACT, (WPARAM)-1,
                                  (LPARAM)k->caption()) : CB_ERR;
    // A kind without an entry fails the check and falls back to entry 0.
    check("EDITVS", 284, i != CB_ERR);
    return i == CB_ERR ? 0 : i;
}

int editvs::kindofindex(int i)
{
    HWND combo = GetDlgItem(wnd, idkind);
    char text[256] = "";
    int n = (int)SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0);
    // CB_GETLBTEXT knows no buffer size, so the length is asked first: 255 characters and the null
    // fit, while a longer entry or CB_ERR leaves the text empty.
    if (n >= 0 && n < (int)sizeof text)
        SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
    for (int k = 0; k < evkindcount(); k++)
        if (!lstrcmpiA(evkindat(k)->caption(), text))
            return evkindat(k)->typeid_();
    check("EDITVS", 309, 0);
    return 0;
}

void editvs::changekind()
{
    int i = (int)SendMessageA(GetDlgItem(wnd, idkind), CB_GETCURSEL, 0, 0);
    if (i < 0)
        return;
    kindchange t;
    t.type = kindofindex(i);
    // The choice is carried out by the transform, not written as a field, so the combo must not
    // count as edited. If applyselected() gives 0, the combo shows its former kind again.
    kind.setdirty(0);
    if (!applyselected(&t) && kind.bound)
        kind.bound->redisplay();
}

int editvs::helptopic()
{
    for (int k = 0; stored && stored[k] != -1; k++) {
        event* e = eventat(stored[k]);
        if (e && e->helpid())
            return e->helpid();
    }
    return notopic;
}

INT_PTR editvs::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && cmdid(wp) == idkind && cmdcode(wp) == CBN_SELCHANGE) {
        changekind();
        return TRUE;
    }
    return dlgevft::handle(msg, wp, lp);
}

// The view.

int evview::open(mdiframe* frame)
{
    static mdicls cls;
    if (!cls.name) {
        cls.name = "wndclassMDIeditvs";
        cls.background = (HBRUSH)(COLOR_WINDOW + 1);
        cls.cursor = LoadCursor(0, IDC_ARROW);
        cls.icon = LoadIconA(GetModuleHandleA(0), "ICONEVENTS");
        if (!cls.reg()) {
            // The name doubles as the "registered" mark; clearing it lets the next open try again.
            cls.name = 0;
            return 0;
        }
    }
    mdichildparams p;
    p.title = "Events";
    p.frame = frame;
    p.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return create(cls, p) && dialog;
}

void evview::close()
{
    if (wnd)
        destroy();
}

LRESULT evview::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    dlg.hostmessage(wnd, msg, wp);
    return mdidlgchild::handle(msg, wp, lp);
}

HWND evview::createdlg()
{
    return dlg.createowned(wnd, "DLGEDITEVENTS") ? dlg.wnd : 0;
}

void evview::destroydlg()
{
    if (dlg.wnd)
        DestroyWindow(dlg.wnd);
}
