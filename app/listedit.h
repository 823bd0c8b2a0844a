// What the list editors of components, user dialogs, controls, auxiliary
// files and the screen designer's pages share.
#pragma once

#include "dactl.h"
#include "dlgsets.h"
#include "editxs.h"
#include "subdlg.h"

#include <new>

// A new node at position at, a copy of model when there is one; null when
// memory runs out (the list is then unchanged).
template<class N, class L>
N* cloneinto(L* list, int at, const N* model)
{
    N* n = new (std::nothrow) N;
    if (!n)
        return nullptr;
    if (model && !n->assign(*model)) {
        delete n;
        return nullptr;
    }
    list->insertat(at, n);
    return n;
}

// Edit on a copy of a list: on OK the copy's nodes take the list's place and
// count one edit. Only the nodes change places (what else the list holds,
// such as the install files made from them, stays); the old ones go with the
// copy.
template<class L, class F>
void editlistcopy(L& list, F run)
{
    L copy;
    if (!copy.copy(list) || !run(&copy))
        return;
    list.sllist::swap(copy);
    countedit();
}

// Unlink the node at i from the list and free it.
template<class L>
void deleteat(L* list, int i)
{
    auto* n = list->nodeat(i);
    list->removeat(i);
    delete n;
}

// A list editor over one list of nodes N, each line the text linelabel() gives
// of its node; records are inserted as copies, moved and deleted in the list.
// Its template has the list at 101 and Insert, Append, Delete and Help at 105
// to 108.
template<class L, class N>
class nodeeditor : public editxs {
public:
    explicit nodeeditor(L* l) : items(l)
    {
        listid = 101;
        insertid = 105;
        appendid = 106;
        deleteid = 107;
        helpid = 108;
    }

protected:
    virtual const char* linelabel(N* n) = 0;
    void filllist() override
    {
        for (N* n = items->first(); n; n = L::next(n))
            SendMessageA(list.wnd, LB_ADDSTRING, 0, (LPARAM)linelabel(n));
    }
    void linetext(int i, dstring* t) override
    {
        N* n = items->nodeat(i);
        t->set(n ? linelabel(n) : "");
    }
    N* record() { return items->nodeat(current); }
    void deleterecord(int i) override { deleteat(items, i); }
    void insertfirst(int i) override { cloneinto<N>(items, i, nullptr); }
    void insertrecord(int i, int model) override { cloneinto(items, i, items->nodeat(model)); }
    void moverecord(int from, int to) override { items->move(from, to); }
    void copyrecord(int from, int to) override { cloneinto(items, to, items->nodeat(from)); }

    L* items;
};

// A keyed page whose controls are one group, bound each time it is shown.
class grouppage : public subdlgpage {
public:
    void close() override { group.detach(); group.clear(); }
    int commit() override { return group.commitall(); }
    int validate() override { return group.commitall(); }
    int handle(UINT msg, WPARAM wp, LPARAM lp) override { return group.command(msg, wp, lp); }

    HWND host = 0;
    dagroup group;
};

// Validators: a text of min to max characters, a path of min characters, a
// whole number of at least min.
davalid* textlenvalid(int min, int max = INT_MAX);
davalid* pathvalid(int min);
davalid* intvalid(int min = INT_MIN);

// The open-file dialog over the owner; the chosen path goes into the control,
// which counts as modified. 1 when a file was chosen.
int browseinto(HWND owner, dactl* c, const char* title, const char* filter, const char* defext);

// Commit every control of the group but one, whose modified state stays.
int commitallbut(dagroup* g, dactl* except);

// An editable combo box: its text is the value; entering it says CBN_SETFOCUS.
class dacomboedit : public daedit {
public:
    int focuscode() const override { return CBN_SETFOCUS; }
};
