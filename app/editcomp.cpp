/*
 * Edits the components of the install script in a list dialog whose form shows one component at a
 * time. The leaf flag picks both the page and the content of the member list box: the script's
 * events for a leaf, the components themselves for a group. The selection in that box is what is
 * stored, in events or in subs. Lines pair with nodes by position alone, so inserting, deleting,
 * moving or copying a component has to change the list and the box alike. OK commits the form and
 * then refuses a component tree with a cycle.
 */
#include "editcomp.h"
#include "application.h"
#include "check.h"
#include "cmlist.h"
#include "dlgsets.h"
#include "evlist.h"
#include "later.h"
#include "listedit.h"
#include "zqdoc.h"

#include <new>

namespace {

// The selection of the list is the stored value of the control.
class damsval : public davalid {
public:
    // The casts rely on damslb::bind attaching this validator to a damslb and on show putting a
    // cmnode in the reference.
    int checkandstore(dactl* c, daref* r) override
    {
        return ((damslb*)c)->storenode((cmnode*)r->value);
    }
    void display(dactl* c, daref* r) override { ((damslb*)c)->displaynode((cmnode*)r->value); }
};

}

// The line lock.

LRESULT lockedlinesub::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // The keyboard could change the selection of a locked line, so these messages are swallowed
    // for the whole list, whichever line has the focus.
    case WM_KEYDOWN:
    case WM_KEYUP:
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The low word is the nearest line and a nonzero high word means the point lies outside
        // the client area. Such a click is passed on, since the nearest line wasn't really hit.
        LRESULT hit = SendMessageA(h, LB_ITEMFROMPOINT, 0, lp);
        int line = LOWORD(hit);
        if (!HIWORD(hit) && owner && owner->locked(line))
            return 0;
        break;
    }
    }
    return callold(h, msg, wp, lp);
}

// The list control.

void damslb::bind(HWND dlg, int id, evlist* ev, cmlist* comps)
{
    dactl::bind(dlg, id, new damsval);
    eventlist = ev;
    complist = comps;
    mode = nothing;
    lock.owner = this;
    if (item.wnd)
        lock.attach(item.wnd);
}

void damslb::unbind()
{
    // The test covers a bind that found no control and so attached no lock.
    if (lock.isattached())
        lock.detach();
}

// LB_SETSEL raises no LBN_SELCHANGE, so the selection set by displaynode isn't taken for an edit
// by the user.
int damslb::kindcommand(UINT msg, WPARAM wp, LPARAM)
{
    return msg == WM_COMMAND && item.wnd && cmdid(wp) == GetDlgCtrlID(item.wnd)
        && cmdcode(wp) == LBN_SELCHANGE;
}

void damslb::clear()
{
    mode = nothing;
    if (item.wnd)
        SendMessageA(item.wnd, LB_RESETCONTENT, 0, 0);
}

void damslb::show(cmnode* c)
{
    if (!c) {
        attach(0);
        return;
    }
    node.value = c;
    attach(&node);
}

// An event without compdep doesn't depend on components. Its line is shown selected, ignores
// clicks and is left out when the selection is stored. Component lines are not locked.
int damslb::locked(int line) const
{
    if (mode != events || !eventlist)
        return 0;
    event* e = eventlist->nodeat(line);
    return e && !e->compdep;
}

void damslb::displaynode(cmnode* c)
{
    if (!c || !item.wnd)
        return;
    lbobj l(item.wnd);
    int want = c->leaf ? events : components;
    // The lines are refilled only when the kind changes; between two nodes of one kind only the
    // selection is redone. Edits of the component list must therefore patch the lines themselves,
    // as insertline and deleterecord do.
    if (want != mode) {
        l.suspend();
        SendMessageA(item.wnd, LB_RESETCONTENT, 0, 0);
        if (want == events) {
            for (event* e = eventlist ? eventlist->first() : nullptr; e; e = evlist::next(e))
                SendMessageA(item.wnd, LB_ADDSTRING, 0, (LPARAM)e->summary());
        } else {
            for (cmnode* n = complist->first(); n; n = cmlist::next(n))
                SendMessageA(item.wnd, LB_ADDSTRING, 0, (LPARAM)n->name.text());
        }
        mode = want;
        l.fitextent();
        l.resume();
    }
    int i = 0;
    if (mode == events) {
        // Each line is set or cleared explicitly, because lines kept from the node shown before
        // still carry its selection.
        for (event* e = eventlist ? eventlist->first() : nullptr; e; e = evlist::next(e), i++)
            SendMessageA(item.wnd, LB_SETSEL, (!e->compdep || c->hasevent(e)) ? TRUE : FALSE, i);
    } else {
        for (cmnode* n = complist->first(); n; n = cmlist::next(n), i++)
            SendMessageA(item.wnd, LB_SETSEL, c->hassub(n) ? TRUE : FALSE, i);
    }
}

int damslb::storenode(cmnode* c)
{
    // With no node or no control there is nothing to store, and that counts as success so that it
    // doesn't block the commit.
    if (!c || !item.wnd)
        return 1;
    int i = 0;
    if (c->leaf) {
        check("DAMSLB", 160, mode == events);
        // With the other kind loaded, the selected positions would name the wrong objects, so the
        // stored members are left alone.
        if (mode != events)
            return 1;
        c->events.clear(0);
        // Testing compdep keeps the locked lines out although they are selected. With a locked
        // first line, a selected second and an unselected third, only the second event is stored.
        for (event* e = eventlist ? eventlist->first() : nullptr; e; e = evlist::next(e), i++)
            if (e->compdep && SendMessageA(item.wnd, LB_GETSEL, i, 0) > 0 && !c->events.append(e)) {
                nomemorybox();
                return 0;
            }
    } else {
        check("DAMSLB", 170, mode == components);
        if (mode != components)
            return 1;
        c->subs.clear(0);
        for (cmnode* n = complist->first(); n; n = cmlist::next(n), i++)
            if (SendMessageA(item.wnd, LB_GETSEL, i, 0) > 0 && !c->subs.append(n)) {
                nomemorybox();
                return 0;
            }
    }
    return 1;
}

// The pages of the two kinds.

void comppage::attach(HWND h)
{
    host = h;
    group.clear();
    if (leafkey) {
        enabled.bind(h, 201, textlenvalid(1));
        preselected.bind(h, 202, textlenvalid(1));
        group.add(&enabled);
        group.add(&preselected);
    } else {
        expanded.bind(h, 301, new davalid);
        group.add(&expanded);
    }
    reload();
}

int comppage::reload()
{
    cmnode* n = dlg->node();
    if (!n) {
        // Without a current node the controls let go of their variables, which belonged to a node
        // that may be deleted.
        group.detach();
        return 0;
    }
    if (leafkey) {
        enabled.binddstr(&n->enabled);
        preselected.binddstr(&n->preselected);
    } else {
        expanded.bindint(&n->expanded);
    }
    return 1;
}

// The dialog.

compdlg::compdlg(cmlist* l, evlist* e)
    : comps(l), events(e), leafpage(this, 1), groupage(this, 0)
{
}

cmnode* compdlg::node() const
{
    return current >= 0 ? comps->nodeat(current) : nullptr;
}

void compdlg::init()
{
    listid = 101;
    insertid = 111;
    appendid = 112;
    deleteid = 110;
    helpid = 117;
    name.bind(wnd, 102, textlenvalid(1, 39));
    description.bind(wnd, 103, new davalid);
    exclusive.bind(wnd, 106, new davalid);
    members.bind(wnd, 104, events, comps);
    form.add(&name);
    form.add(&description);
    form.add(&exclusive);
    form.add(&members);
    pages.init();
    pages.socket.bind(wnd, 150);
    pages.add(&leafpage);
    pages.add(&groupage);
}

void compdlg::cleanup()
{
    pages.hide();
    members.unbind();
}

void compdlg::filllist()
{
    for (cmnode* n = comps->first(); n; n = cmlist::next(n))
        SendMessageA(list.wnd, LB_ADDSTRING, 0, (LPARAM)n->name.text());
}

void compdlg::linetext(int i, dstring* t)
{
    cmnode* n = comps->nodeat(i);
    t->set(n ? n->name.text() : "");
}

// The page keys are 1 for a leaf and 0 for a group. A page that already fits is only bound to the
// new node; otherwise the other page takes its place.
void compdlg::showpage(cmnode* n)
{
    int key = n->leaf ? 1 : 0;
    if (pages.current && pages.current->key() == key)
        pages.reload();
    else
        pages.show(key, 1);
}

void compdlg::clearform()
{
    EnableWindow(GetDlgItem(wnd, 105), FALSE);
    CheckDlgButton(wnd, 105, BST_UNCHECKED);
    pages.hide();
}

void compdlg::bindrecord()
{
    cmnode* n = node();
    if (!n)
        return;
    // The leaf box isn't part of the bound form, since a click on it has to change the page and
    // the member list at once, which toggleleaf does.
    EnableWindow(GetDlgItem(wnd, 105), TRUE);
    CheckDlgButton(wnd, 105, n->leaf ? BST_CHECKED : BST_UNCHECKED);
    showpage(n);
    name.binddstr(&n->name);
    description.binddstr(&n->description);
    exclusive.bindint(&n->exclusive);
    members.show(n);
}

// The page's controls sit in a group of their own, outside form, so they have to be committed here
// as well.
int compdlg::validaterecord()
{
    return pages.current ? pages.commit() : 1;
}

void compdlg::toggleleaf()
{
    cmnode* n = node();
    if (!n)
        return;
    // Pending edits are written while the flag still matches the page and the loaded lines; after
    // the flip storenode would find the wrong mode. When the commit is refused, the box goes back
    // to the unchanged flag.
    if (!commit(0)) {
        CheckDlgButton(wnd, 105, n->leaf ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // Only the flag changes. The node keeps both events and subs, and storenode rewrites just the
    // list of the current kind.
    n->leaf = !n->leaf;
    loadform();
}

INT_PTR compdlg::other(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && cmdid(wp) == 105 && cmdcode(wp) == BN_CLICKED) {
        toggleleaf();
        return TRUE;
    }
    return pages.command(msg, wp, lp);
}

// OK also refuses a component that would contain itself: the installer
// walks the tree of components and would never come back.
INT_PTR compdlg::handle(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && cmdid(wp) == IDOK) {
        // The commit comes first because cycle reads the stored subs and not the selection in the
        // list box.
        if (!commit(1))
            return TRUE;
        if (cmnode* c = cycle()) {
            errorbox("The component %s contains itself through its sub-components",
                c->name.text());
            return TRUE;
        }
        EndDialog(wnd, 0);
        return TRUE;
    }
    return editxs::handle(msg, wp, lp);
}

namespace {

// Depth-first over the sub-components of non-leaf components; state 1 while
// a node is on the path, 2 when it is known to end.
int reaches(cmnode* n, cmlist* l, char* state)
{
    int i = l->indexof(n);
    // A node outside the list has no slot in state and ends the path.
    if (i < 0)
        return 0;
    // If A contains B and B contains A, both are at 1 when A is met again, which is the cycle. A
    // component shared by two groups is at 2 on the second visit and is no cycle.
    if (state[i] == 1)
        return 1;
    if (state[i] == 2 || n->leaf)
        return 0;
    state[i] = 1;
    for (int k = 0; k < n->subs.count(); k++)
        if (reaches(n->subs[k], l, state))
            return 1;
    state[i] = 2;
    return 0;
}

}

cmnode* compdlg::cycle() const
{
    int n = comps->count();
    char* state = new (std::nothrow) char[n > 0 ? n : 1];
    if (!state)
        return nullptr;
    cmnode* found = nullptr;
    for (cmnode* c = comps->first(); c && !found; c = cmlist::next(c)) {
        for (int i = 0; i < n; i++)
            state[i] = 0;
        if (reaches(c, comps, state))
            found = c;
    }
    delete[] state;
    return found;
}

// Repeats in the member list box an insertion already made in comps; a null n, from a clone that
// failed, adds no line. LB_INSERTSTRING takes -1 as the end, so with three lines an index of 3
// becomes -1.
void compdlg::insertline(int index, cmnode* n)
{
    if (members.mode != damslb::components || !n)
        return;
    int count = (int)SendMessageA(members.item.wnd, LB_GETCOUNT, 0, 0);
    SendMessageA(members.item.wnd, LB_INSERTSTRING, index >= count ? (WPARAM)-1 : (WPARAM)index,
        (LPARAM)n->name.text());
}

void compdlg::deleterecord(int i)
{
    cmnode* n = comps->nodeat(i);
    if (!n)
        return;
    comps->removeat(i);
    // Other components may hold the node in their subs, so it is taken out everywhere before the
    // delete at the end; otherwise they would keep a dangling pointer. The inner loop runs
    // backwards because a removal shifts the entries after it.
    for (cmnode* c = comps->first(); c; c = cmlist::next(c))
        for (int k = c->subs.count() - 1; k >= 0; k--)
            if (c->subs[k] == n)
                c->subs.removeat(k);
    if (members.mode == damslb::components)
        SendMessageA(members.item.wnd, LB_DELETESTRING, (WPARAM)i, 0);
    delete n;
}

void compdlg::insertfirst(int i)
{
    insertline(i, cloneinto<cmnode>(comps, i, nullptr));
}

// The model is looked up before the clone goes in, so model is a position in the list as it was
// before the insertion.
void compdlg::insertrecord(int i, int model)
{
    insertline(i, cloneinto(comps, i, comps->nodeat(model)));
}

void compdlg::moverecord(int from, int to)
{
    comps->move(from, to);
    // The lines have to follow the nodes, because storenode matches them by position and would
    // otherwise store the wrong components.
    if (members.mode == damslb::components)
        lbobj(members.item.wnd).moveitem(from, to);
    members.display();
}

void compdlg::copyrecord(int from, int to)
{
    // When the clone fails, the lines stay untouched too, so the box and the list still agree.
    if (!cloneinto(comps, to, comps->nodeat(from)))
        return;
    if (members.mode == damslb::components)
        lbobj(members.item.wnd).copyitem(from, to);
    members.display();
}

int runcomponents(cmlist* copy, evlist* events)
{
    compdlg d(copy, events);
    return d.run("DLGEDITCOMPS") == 0;
}

void editcomponents()
{
    // Components refer to events by pointer, so the dialog gets the document's own event list
    // beside the copied components; nodes of a copied event list would match none of those
    // pointers.
    if (thedoc.valid)
        editlistcopy(thedoc.components,
            [](cmlist* copy) { return runcomponents(copy, &thedoc.events); });
}
